/*
 * Plays the layout's sounds by id, each on a child node of its own with an AudioSource. One-shot
 * sounds go to playingSounds, which Update sweeps when they end; loops go to loopingSounds and
 * stay until a Stop. Separate switches for music and effects decide whether Play starts anything.
 * AwakeSingleton restores them from the save record, and SetSoundTypeOnOff stops or restarts
 * sounds to match.
 */
#include "ui/SoundManager.h"

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

template <> struct engine::EnumNames<SoundManager::SoundType> {
    static std::vector<std::pair<std::string, SoundManager::SoundType>> Get() {
        return {{"SoundEffect", SoundManager::SoundType::SoundEffect}, {"Music", SoundManager::SoundType::Music}};
    }
};

// A sound record of the layout: {"id", "audioClip", "type", "playAndLoopOnStart", "clipVolume"}.
template <> struct engine::FieldCodec<SoundManager::SoundInfo> {
    static std::string Decode(const nlohmann::json& j, SoundManager::SoundInfo& out, FieldContext& ctx) {
        if (!j.is_object()) return "expected a sound record";
        // Stops at the first bad entry and returns its key with the reason. An unknown key is an
        // error too, so a misspelt one is reported instead of ignored; keys left out keep the
        // record's existing values.
        for (const auto& [key, value] : j.items()) {
            std::string error;
            if (key == "id")
                error = FieldCodec<std::string>::Decode(value, out.id, ctx);
            else if (key == "audioClip")
                error = FieldCodec<std::string>::Decode(value, out.audioClip, ctx);
            else if (key == "type")
                error = FieldCodec<SoundManager::SoundType>::Decode(value, out.type, ctx);
            else if (key == "playAndLoopOnStart")
                error = FieldCodec<bool>::Decode(value, out.playAndLoopOnStart, ctx);
            else if (key == "clipVolume")
                error = FieldCodec<float>::Decode(value, out.clipVolume, ctx);
            else
                error = "unknown key \"" + key + "\"";
            if (!error.empty()) return key + ": " + error;
        }
        // Done after the loop, since the keys can come in any order. A record with only the id
        // "click" plays the clip "click".
        if (out.audioClip.empty()) out.audioClip = out.id;
        return {};
    }
    static nlohmann::json Encode(const SoundManager::SoundInfo& v) {
        return {{"id", v.id},
                {"audioClip", v.audioClip},
                {"type", FieldCodec<SoundManager::SoundType>::Encode(v.type)},
                {"playAndLoopOnStart", v.playAndLoopOnStart},
                {"clipVolume", v.clipVolume}};
    }
};

COMPONENT_CLASS(SoundManager, b) { b.Field("soundInfos", &SoundManager::soundInfos); }

void SoundManager::AwakeSingleton() {
    if (SaveManager* save = SaveManager::Instance(*this)) save->Register(*this);
    playingSounds.clear();
    loopingSounds.clear();
    // Both switches start on only when there is no record to load.
    if (!LoadSave()) {
        IsMusicOn = true;
        IsSoundEffectsOn = true;
    }
}

void SoundManager::Start() {
    for (const SoundInfo& info : soundInfos) {
        if (info.playAndLoopOnStart) Play(info.id, true, 0);
    }
}

void SoundManager::Update() {
    // Loops are not swept here. An entry whose source is already gone is dropped without touching
    // a node.
    std::erase_if(playingSounds, [](const PlayingSound& p) {
        engine::AudioSource* source = p.Source();
        if (source && source->IsPlaying()) return false;
        if (source) source->GetNode()->Destroy();
        return true;
    });
}

void SoundManager::OnDestroy() {
    if (SaveManager* save = SaveManager::Find(*this)) save->Retire(*this);
}

const SoundManager::SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    // The list entries keep this pointer, so soundInfos must not be resized or reordered while
    // sounds are listed.
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) {
        engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    // A type that is off starts nothing, not even muted, so a request made meanwhile is lost.
    if (!IsOn(info->type)) return;
    engine::Node* player = GetNode()->CreateChild("sound_" + id);
    auto* source = player->AddComponent<engine::AudioSource>();
    source->clip = info->audioClip;
    source->loop = loop;
    source->volume = info->clipVolume;
    // A negative delay counts as none.
    source->Play(playDelay > 0 ? playDelay : 0);
    (loop ? loopingSounds : playingSounds).push_back({info, engine::WeakRef(source)});
}

// Ends all matches in both lists, so several copies of one sound stop together. An entry whose
// source is gone is still removed.
template <class Pred> void SoundManager::StopWhere(Pred pred) {
    for (auto* list : {&playingSounds, &loopingSounds}) {
        std::erase_if(*list, [&pred](const PlayingSound& p) {
            if (!pred(p)) return false;
            if (engine::AudioSource* source = p.Source()) {
                source->Stop();
                source->GetNode()->Destroy();
            }
            return true;
        });
    }
}

void SoundManager::Stop(const std::string& id) {
    StopWhere([&id](const PlayingSound& p) { return p.soundInfo && p.soundInfo->id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([type](const PlayingSound& p) { return p.soundInfo && p.soundInfo->type == type; });
}

template <class Fn> void SoundManager::ForEachSource(const std::string& id, Fn fn) {
    // Reaches each live copy of the sound, looping or not, and passes over entries whose source is
    // gone.
    for (auto* list : {&playingSounds, &loopingSounds}) {
        for (const PlayingSound& p : *list) {
            if (p.soundInfo && p.soundInfo->id == id && p.Source()) fn(*p.Source());
        }
    }
}

void SoundManager::Pause(const std::string& id) {
    ForEachSource(id, [](engine::AudioSource& source) { source.Pause(); });
}

void SoundManager::UnPause(const std::string& id) {
    ForEachSource(id, [](engine::AudioSource& source) { source.UnPause(); });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    // Without this check, switching music on twice would start its loops a second time on top of
    // the first.
    if (IsOn(type) == isOn) return;
    (type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn) = isOn;
    // The switch must already be set here, because PlayAtStart goes through Play, which refuses a
    // type that is off. Only entries marked playAndLoopOnStart come back; other sounds that were
    // stopped do not.
    if (isOn)
        PlayAtStart(type);
    else
        Stop(type);
}

void SoundManager::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : soundInfos) {
        if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0);
    }
}

Utilities::JsonValue SoundManager::Save() {
    Utilities::JsonValue record = Utilities::JsonValue::object();
    record["is_music_on"] = IsMusicOn;
    record["is_sound_effects_on"] = IsSoundEffectsOn;
    return record;
}

bool SoundManager::LoadSave() {
    SaveManager* save = SaveManager::Find(*this);
    if (!save) return false;
    std::optional<Utilities::JsonValue> record = save->LoadSave(*this);
    // Returning false leaves both switches untouched, and AwakeSingleton then sets the defaults.
    if (!record) return false;
    // A key that is missing or not a boolean reads as off, so a record holding only "is_music_on":
    // true turns the effects off.
    auto read = [&record](const char* key) {
        auto it = record->find(key);
        return it != record->end() && it->is_boolean() && it->get<bool>();
    };
    IsMusicOn = read("is_music_on");
    IsSoundEffectsOn = read("is_sound_effects_on");
    return true;
}
