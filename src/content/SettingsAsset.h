#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/JsonMapping.h"

/// Built-in settings records, JSON files under "settings/" of the asset root, loaded afresh on every use.
/// A missing or malformed record is a warning naming the file and no record.
namespace engine {
class Assets;
}

class SettingsAsset {
public:
    /// Through `assets` (the game's loader, overlay first), or the bundled assets when null (tools, tests).
    template <class R>
    [[nodiscard]] static std::optional<R> Load(const std::string& name, engine::Assets* assets = nullptr) {
        std::optional<nlohmann::json> json = LoadJson(name, assets);
        if (!json) return std::nullopt;
        std::optional<R> record(std::in_place);
        JsonReadError error;
        if (!JsonMapping<R>::Of().Read(*json, *record, error)) {
            WarnUnreadable(name, error);
            return std::nullopt;
        }
        return record;
    }

private:
    static std::optional<nlohmann::json> LoadJson(const std::string& name, engine::Assets* assets);
    static void WarnUnreadable(const std::string& name, const JsonReadError& error);
};
