#pragma once

#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "e2e/GameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "screens/front/OpeningLayer.h"
#include "screens/front/TopLayer.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

/// The standard edition booted headless, with lookups for the front screens.
class FrontTest : public GameFixture {
protected:
    [[nodiscard]] double Now() { return E().GetClock().Time(); }
    [[nodiscard]] engine::Node* Node(const std::string& path) const { return app->Canvas()->Find(path); }
    [[nodiscard]] LayerManager& Layers() { return *LayerManager::Find(&E()); }
    [[nodiscard]] UIManager& UI() { return *UIManager::Find(&E()); }
    [[nodiscard]] GameManager& Game() { return *GameManager::Find(&E()); }
    [[nodiscard]] TopLayer& Top() const { return *Node("Layers/TopLayer")->GetComponent<TopLayer>(); }
    [[nodiscard]] float HeaderY() const { return Node("Header")->Rect().anchoredPosition.y; }
    [[nodiscard]] int Pref(const std::string& key) { return app->GetPrefs().GetInt(key, -1); }
    [[nodiscard]] int Playing(const std::string& clip) { return app->GetAudio().PlayingCount(clip); }
    [[nodiscard]] bool Played(const std::string& clip) { return app->GetAudio().WasPlayed(clip); }

    /// The opening copy under the top screen, or null.
    [[nodiscard]] OpeningLayer* Opening() const {
        engine::Node* copy = Top().OpeningCopy();
        return copy && !copy->IsPendingDestroy() ? copy->GetComponent<OpeningLayer>() : nullptr;
    }

    /// Before the first frame: a plain screen named "PlayLayer" when the layout has none yet, so that
    /// "start" has a play screen to go to.
    void AddStandInPlayLayer() {
        engine::Node* layers = Node("Layers");
        if (layers->Find("PlayLayer")) return;
        engine::Node* node = layers->CreateChild("PlayLayer");
        node->Rect().anchorMin = {0, 0};
        node->Rect().anchorMax = {1, 1};
        std::unique_ptr<engine::Component> screen = engine::ComponentRegistry::Get().Create("ProfileLayer");
        engine::ComponentRegistry::SetClassName(*screen, "PlayLayer");
        node->AttachComponent(std::move(screen));
        LayerManager::Find(&E())->_layers.push_back(node->Ref());
    }

    /// Boots, then runs until the top screen shows and every slide has settled.
    void BootToTop(engine::RunOptions options = {}) {
        Boot(std::move(options));
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().Wait(0.5));
    }
};
