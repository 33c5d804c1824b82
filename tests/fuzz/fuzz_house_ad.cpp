// The house-ad server's answer, read as the ad manager reads it: bounded JSON, then its two addresses.
#include "content/JsonUtility_QZ.h"
#include "engine/base/JsonParse.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    nlohmann::json answer;
    std::string error;
    engine::JsonLimits limits;
    limits.maxDepth = 16; // the ad manager's bound
    if (!engine::ParseJson(fuzz::Text(data, size), answer, error, limits)) return 0;
    std::string appUrl, imageUrl;
    const bool hasApp =
        JsonUtility_QZ::IsKeyData(answer, "app_url") && JsonUtility_QZ::GetData(answer, "app_url", appUrl);
    const bool hasImage =
        JsonUtility_QZ::IsKeyData(answer, "image_url") && JsonUtility_QZ::GetData(answer, "image_url", imageUrl);
    if (!hasApp || !hasImage) JsonUtility_QZ::DumpLog(answer, "");
    return 0;
}
