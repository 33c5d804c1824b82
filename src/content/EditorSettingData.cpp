/*
 * Loads the edition's settings record by name and maps its keys to the members.
 */
#include "content/EditorSettingData.h"

#include "content/SettingsAsset.h"

std::optional<EditorSettingData> EditorSettingData::Load(engine::Assets* assets) {
    return SettingsAsset::Load<EditorSettingData>("EditorSettingData", assets);
}

template <> const JsonMapping<EditorSettingData>& JsonMapping<EditorSettingData>::Of() {
    // All values are texts but TARGET_DIRECTORY_NUMBER, a 32-bit integer: "12" is read as 12 and
    // 2.5 rounds to 2, while null or 3000000000 fails the whole record. Null for a text gives "".
    static const JsonMapping mapping{
        {"TARGET_DIRECTORY_NAME", &EditorSettingData::TARGET_DIRECTORY_NAME},
        {"TARGET_DIRECTORY_NUMBER", &EditorSettingData::TARGET_DIRECTORY_NUMBER},
        {"PRIVACY_POLICY", &EditorSettingData::PRIVACY_POLICY},
        {"REMOTE_URL", &EditorSettingData::REMOTE_URL},
        {"SHARE_TEXT", &EditorSettingData::SHARE_TEXT},
        {"REVIEW_DEFAULT_TEXT", &EditorSettingData::REVIEW_DEFAULT_TEXT},
        {"REVIEW_HINT_TEXT", &EditorSettingData::REVIEW_HINT_TEXT},
        {"PUSH_TEXT_48H", &EditorSettingData::PUSH_TEXT_48H},
        {"PUSH_TEXT_168H", &EditorSettingData::PUSH_TEXT_168H},
        {"RECRUIT_URL", &EditorSettingData::RECRUIT_URL},
    };
    return mapping;
}
