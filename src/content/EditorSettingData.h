#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/JsonMapping.h"

namespace engine {
class Assets;
}

/// The edition's built-in settings record ("settings/EditorSettingData.json"): where the content document
/// lives, the privacy-policy and recruit pages, the share message and the review and reminder texts.
/// Users load it at the moment they need a value; nothing caches it.
struct EditorSettingData {
    std::string TARGET_DIRECTORY_NAME;
    std::int32_t TARGET_DIRECTORY_NUMBER = 0;
    std::string PRIVACY_POLICY;
    /// Address of the content document. "file:" followed by a relative path names a file under the asset
    /// root (the overlay of --assets first); the content loader turns it into an absolute file:// URL.
    std::string REMOTE_URL;
    /// Share message; "{0}" is the stage name, "{1}" the section number counted from 1.
    std::string SHARE_TEXT;
    std::string REVIEW_DEFAULT_TEXT;
    std::string REVIEW_HINT_TEXT;
    std::string PUSH_TEXT_48H;
    std::string PUSH_TEXT_168H;
    std::string RECRUIT_URL;

    /// The record of this build; nothing (with a warning) when the file is missing or malformed.
    /// Through `assets`, or the bundled assets when null.
    [[nodiscard]] static std::optional<EditorSettingData> Load(engine::Assets* assets = nullptr);
};

template <> const JsonMapping<EditorSettingData>& JsonMapping<EditorSettingData>::Of();
