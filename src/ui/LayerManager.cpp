#include "ui/LayerManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/PicturePrefetch.h"
#include "ui/FadeLayer.h"
#include "ui/LayerBase.h"

COMPONENT_CLASS(LayerManager, b) {
    b.Field("_layers", &LayerManager::_layers);
    b.Field("_fade", &LayerManager::_fade);
    b.Field("_routes", &LayerManager::_routes);
}

namespace {

/// The screen of a layer node: the component named like the node, else its one screen component (an edition's
/// screen under a name of its own, answering to the standard one through LayerBase::_names).
LayerBase* LayerOf(engine::Node& node) {
    if (auto* named = dynamic_cast<LayerBase*>(node.GetComponent(node.Name()))) return named;
    LayerBase* found = nullptr;
    for (const auto& component : node.Components()) {
        auto* layer = dynamic_cast<LayerBase*>(component.get());
        if (!layer) continue;
        if (found) return nullptr;
        found = layer;
    }
    return found;
}

struct RoleEntry {
    ScreenRole role;
    const char* name;
    const char* standardScreen;
};

constexpr RoleEntry ROLES[] = {
    {ScreenRole::Top, "Top", "TopLayer"},
    {ScreenRole::StageSelect, "StageSelect", "StageSelectLayer"},
    {ScreenRole::Play, "Play", "PlayLayer"},
    {ScreenRole::Clear, "Clear", "ClearLayer"},
    {ScreenRole::Miss, "Miss", "MissLayer"},
    {ScreenRole::Next, "Next", "NextLayer"},
    {ScreenRole::Retry, "Retry", "RetryLayer"},
    {ScreenRole::Score, "Score", "ScoreLayer"},
    {ScreenRole::Result, "Result", "ResultLayer"},
    {ScreenRole::Cushion, "Cushion", "CushionLayer"},
    {ScreenRole::Confirm, "Confirm", "ConfirmLayer"},
};

// Decodes a screen's pictures on the asset loader's worker, scaled to the size they are drawn at, so that showing
// it only uploads them.
void DecodeAhead(const engine::Services& services, const engine::Node& layer) {
    if (engine::Assets* assets = services.assets)
        assets->PrefetchDrawn(engine::PicturesShownBy(layer, assets->GetPlacement()));
}

} // namespace

FadeLayer* LayerManager::Fade() const {
    engine::Node* node = _fade.Get();
    return node ? node->GetComponent<FadeLayer>() : nullptr;
}

const char* LayerManager::RoleName(ScreenRole role) {
    for (const RoleEntry& entry : ROLES) {
        if (entry.role == role) return entry.name;
    }
    return "";
}

void LayerManager::CheckRoutes() const {
    for (const auto& [role, screen] : _routes) {
        if (std::none_of(std::begin(ROLES), std::end(ROLES),
                         [&name = role](const RoleEntry& e) { return name == e.name; }))
            engine::Log::Error("LayerManager: the route table names an unknown role \"" + role + "\"");
    }
}

std::string LayerManager::Route(ScreenRole role) const {
    for (const RoleEntry& entry : ROLES) {
        if (entry.role != role) continue;
        auto it = _routes.find(entry.name);
        return it == _routes.end() ? entry.standardScreen : it->second;
    }
    return {};
}

void LayerManager::AddOtherName(const std::string& name, engine::Node& node) {
    auto [it, added] = _layersDictionary.try_emplace(name, node.Ref());
    if (added || it->second.Get() == &node) return;
    const engine::Node* owner = it->second.Get();
    engine::Log::Error("LayerManager: " + node.Path() + " cannot answer to \"" + name +
                       "\": " + (owner ? owner->Path() : std::string("another layer")) + " does");
}

std::vector<std::string> LayerManager::OtherNames(const engine::Node& node, const std::string& except) const {
    std::vector<std::string> names;
    for (const auto& [name, ref] : _layersDictionary) {
        if (ref.Get() == &node && name != except) names.push_back(name);
    }
    return names;
}

void LayerManager::Initialize() {
    CheckRoutes();
    if (FadeLayer* fade = Fade())
        fade->Create();
    else
        engine::Log::Error("LayerManager: no FadeLayer set in the layout");
    std::string first;
    std::vector<LayerBase*> created;
    for (const auto& ref : _layers) {
        engine::Node* node = ref.Get();
        if (!node) continue;
        LayerBase* layer = LayerOf(*node);
        if (!layer) {
            engine::Log::Error("LayerManager: layer node " + node->Path() + " has no component named " + node->Name());
            continue;
        }
        // Pictures are decoded ahead only for a screen about to be shown: all of them at once would hold
        // every screen's art in memory.
        layer->Create();
        _layersDictionary[node->Name()] = node->Ref();
        created.push_back(layer);
        node->SetActive(false);
        if (first.empty()) first = node->Name();
    }
    // A screen's own name wins over another screen's other name, whatever the order of the list.
    for (LayerBase* layer : created) {
        for (const std::string& name : layer->_names)
            AddOtherName(name, *layer->GetNode());
    }
    if (!first.empty()) SetLayer(first);
}

LayerBase* LayerManager::LayerComponent(const std::string& name, const char* operation) const {
    LayerBase* layer = GetLayer(name);
    if (!layer) engine::Log::Error(std::string("LayerManager.") + operation + ": no layer named \"" + name + "\"");
    return layer;
}

void LayerManager::DeactivateAll() {
    for (const auto& [name, ref] : _layersDictionary) {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    }
}

void LayerManager::SetLayer(const std::string& name) {
    // A screen this layout lacks leaves the current one up: switching would leave no screen at all.
    LayerBase* layer = LayerComponent(name, "SetLayer");
    if (!layer) return;
    _prevLayerName = _layerName;
    _layerName = name;
    DeactivateAll();
    DecodeAhead(GetServices(), *layer->GetNode());
    layer->Initialize();
}

void LayerManager::ChangeLayer(const std::string& name, bool dispLayer) {
    // The cover fades in before the switch: time for the worker to decode the next screen's pictures.
    if (LayerBase* layer = GetLayer(name)) DecodeAhead(GetServices(), *layer->GetNode());
    if (FadeLayer* fade = Fade()) fade->CrossFade(name, dispLayer);
}

void LayerManager::BackLayer() {
    LayerBase* layer = LayerComponent(_prevLayerName, "BackLayer");
    if (!layer) return;
    DeactivateAll();
    DecodeAhead(GetServices(), *layer->GetNode());
    layer->Initialize();
    _layerName = _prevLayerName;
}

void LayerManager::PreInitialize(const std::string& name) {
    if (LayerBase* layer = LayerComponent(name, "PreInitialize")) {
        layer->PreInitialize();
        DecodeAhead(GetServices(), *layer->GetNode());
    }
}

void LayerManager::SetCover(float param, float time) {
    if (FadeLayer* fade = Fade()) fade->SetCover(param, time);
}

LayerBase* LayerManager::GetLayer(const std::string& layerName) const {
    auto it = _layersDictionary.find(layerName);
    engine::Node* node = it == _layersDictionary.end() ? nullptr : it->second.Get();
    return node ? LayerOf(*node) : nullptr;
}
