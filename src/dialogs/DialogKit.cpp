/*
 * Gives the dialogs null-tolerant shortcuts to the managers, the remote records, the selected
 * content and the widgets of referenced nodes. Lookups start from the calling component's world,
 * so no state is kept here apart from one empty Status used as a fallback. The text helpers work
 * on their arguments alone.
 */
#include "dialogs/DialogKit.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"
#include "ui/SoundManager.h"

namespace dialogs {

void PlaySound(const engine::Component& from, const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance(from)) sound->Play(id);
}

void OpenURL(const engine::Component& from, const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("no address to open");
        return;
    }
    if (engine::Device* device = from.GetServices().device) device->OpenURL(url);
}

const Status& RemoteStatus(const engine::Component& from) { return RemoteDataManager::GetStatus(from.GetWorld()); }

const Status& ReviewStatus(const engine::Component& from) {
    // Static, so the reference returned when the data or its record is absent stays valid after
    // the call.
    static const Status none;
    const RemoteData* data = RemoteDataManager::GetRemoteData(from.GetWorld());
    return data && data->Status ? *data->Status : none;
}

const StageData* SelectedStage(const engine::Component& from) {
    const GameManager* game = GameManager::Instance(from);
    if (!game) return nullptr;
    const StageData* stage = game->Flow().CurrentStage();
    if (!stage) engine::Log::Warning("no stage " + std::to_string(game->Flow().Stage()) + " in the content");
    return stage;
}

const Section* CurrentSection(const engine::Component& from) {
    const StageData* stage = SelectedStage(from);
    if (!stage) return nullptr;
    // SelectedStage has just reached a stage through the manager, so Find's result is used without
    // a null test.
    const PlayFlow& flow = GameManager::Find(from)->Flow();
    const Section* section = flow.CurrentSectionOrNull();
    if (!section)
        engine::Log::Warning("no section " + std::to_string(flow.Section()) + " in stage " +
                             std::to_string(flow.Stage()));
    return section;
}

// Copies the pattern from left to right, swapping in an argument wherever a valid placeholder
// starts. With the arguments "A" and "2", "{0}-{1}" becomes "A-2", while "{2}" has no argument and
// stays as written.
std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    // One pass, so an argument that itself holds "{1}" is never expanded.
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        // One or two characters must stand between the braces: "{}" and "{123}" are ordinary text,
        // "{12}" can be a placeholder. The limit also keeps the index below 100.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            std::size_t index = 0;
            bool digits = true;
            for (std::size_t k = i + 1; k < close; ++k) {
                digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
                // A character that is no digit spoils the index, but digits is then false and the
                // index is not used.
                index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
            }
            if (digits && index < args.size()) {
                out += *(args.begin() + index);
                i = close + 1;
                continue;
            }
        }
        // Anything that was not replaced moves on by one character, so a lone "{" is copied and
        // the scan resumes right after it.
        out += pattern[i++];
    }
    return out;
}

std::string WithoutPng(std::string name) {
    // The search resumes at the cut, so a repeated ending goes too: "a.png.png" becomes "a".
    for (std::size_t at = name.find(".png"); at != std::string::npos; at = name.find(".png", at))
        name.erase(at, 4);
    return name;
}

void SetPlayTimerCount(const engine::Component& from, bool isCount) {
    LayerManager* layers = LayerManager::Find(from);
    // The play screen is found by its role, so this works whatever name the layout's route gives
    // it.
    if (LayerBase* play = layers ? layers->GetLayer(layers->Route(ScreenRole::Play)) : nullptr)
        play->SetGameTimerCount(isCount);
}

void SetIsPlaying(const engine::Component& from, bool playing) {
    if (GameManager* game = GameManager::Instance(from)) game->Flow().SetPlaying(playing);
}

engine::Text* TextOf(const engine::WeakRef<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageOf(const engine::WeakRef<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<engine::Image>() : nullptr;
}

void SetActive(const engine::WeakRef<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

engine::WeakRef<engine::Node> RefOf(engine::Node* node) { return node ? node->Ref() : engine::WeakRef<engine::Node>(); }

} // namespace dialogs
