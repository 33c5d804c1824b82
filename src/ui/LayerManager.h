#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ScreenRole.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

class FadeLayer;
class LayerBase;

/// Builds every screen once and shows one at a time, at once (SetLayer) or behind the cover (ChangeLayer).
/// A screen answers to its node's name and to the names its layout gives it (LayerBase::_names); the
/// screens of the game's roles come from the route table, so an edition's own screens stand in for the
/// standard ones without any screen knowing.
class LayerManager : public SingletonComponent<LayerManager> {
public:
    std::vector<engine::WeakRef<engine::Node>> _layers; // the first is shown at start
    engine::WeakRef<engine::Node> _fade;                // node carrying the FadeLayer
    /// Role ("Play", "StageSelect", ...) to the name of the screen that plays it; a role left out is played
    /// by the screen of the standard name ("PlayLayer", "StageSelectLayer").
    std::map<std::string, std::string> _routes;

    /// The name of the screen of `role` in this layout.
    [[nodiscard]] std::string Route(ScreenRole role) const;
    /// The role's name as the route table writes it ("StageSelect").
    [[nodiscard]] static const char* RoleName(ScreenRole role);
    /// Every name the layer of `node` answers to besides `except`.
    [[nodiscard]] std::vector<std::string> OtherNames(const engine::Node& node, const std::string& except) const;

    [[nodiscard]] const std::string& LayerNanme() const { return _layerName; }
    [[nodiscard]] const std::string& PrevLayerName() const { return _prevLayerName; }

    void Initialize();
    void SetLayer(const std::string& name);
    void ChangeLayer(const std::string& name, bool dispLayer);
    void BackLayer();
    void PreInitialize(const std::string& name);
    void SetCover(float param, float time);
    [[nodiscard]] LayerBase* GetLayer(const std::string& layerName) const;
    [[nodiscard]] const std::map<std::string, engine::WeakRef<engine::Node>>& Layers() const {
        return _layersDictionary;
    }

private:
    std::map<std::string, engine::WeakRef<engine::Node>> _layersDictionary;
    std::string _layerName;
    std::string _prevLayerName;
    /// Logs the route table's entries that name no role.
    void CheckRoutes() const;
    /// Adds a name a layer answers to besides its own; one another layer holds stays with it (logged).
    void AddOtherName(const std::string& name, engine::Node& node);

    [[nodiscard]] FadeLayer* Fade() const;
    void DeactivateAll();
    /// The component named like the layer's node; logs when the layout has no such layer.
    [[nodiscard]] LayerBase* LayerComponent(const std::string& name, const char* operation) const;
};
