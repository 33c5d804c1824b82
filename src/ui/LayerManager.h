#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

class FadeLayer;
class LayerBase;

/// Builds every screen once and shows one at a time, at once (SetLayer) or behind the cover (ChangeLayer).
class LayerManager : public SingletonComponent<LayerManager> {
public:
    std::vector<engine::WeakRef<engine::Node>> _layers; // the first is shown at start
    engine::WeakRef<engine::Node> _fade;                // node carrying the FadeLayer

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

    [[nodiscard]] FadeLayer* Fade() const;
    void DeactivateAll();
    /// The component named like the layer's node; logs when the layout has no such layer.
    [[nodiscard]] LayerBase* LayerComponent(const std::string& name, const char* operation) const;
};
