// A script through the parser that checks every line before a run starts.
#include "engine/script/Script.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const engine::Script script = engine::Script::Parse(fuzz::Text(data, size), "fuzz.txt");
    (void)script;
    return 0;
}
