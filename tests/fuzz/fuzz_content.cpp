// The content document through the reader and its record mapping, as a download is read.
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    JsonReadError error;
    std::optional<RemoteData> doc =
        JsonMapping<RemoteData>::Parse(fuzz::Text(data, size), error, RemoteDataManager::CONTENT_LIMITS);
    if (doc && doc->Data_a) (void)doc->Data_a->size();
    return 0;
}
