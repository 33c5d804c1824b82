// A layout file through the loader: node trees, rects, components and their fields, prefab references.
#include "engine/assets/Assets.h"
#include "engine/base/JsonParse.h"
#include "engine/scene/Layout.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    nlohmann::json document;
    std::string error;
    if (!engine::ParseJson(fuzz::Text(data, size), document, error)) return 0;
    engine::LayoutLoader loader({engine::Assets::BundledRoot()});
    std::unique_ptr<engine::Node> tree = loader.LoadFromJson(document, "fuzz.json");
    return 0;
}
