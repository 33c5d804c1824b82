/*
 * Gives each UI test an engine on a virtual clock, with assets and audio plugged in before the
 * canvas exists, and advances time only in frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

/// A running engine with the bundled assets and a silent audio player, and an empty canvas node.
class UiFixture : public ::testing::Test {
protected:
    engine::Assets assets;
    engine::Audio audio{assets};
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(engine::ClockMode::Virtual);
    engine::Node* canvas = nullptr;

    void SetUp() override {
        engine::Log::Clear();
        eng->GetServices().assets = &assets;
        eng->GetServices().audio = &audio;
        canvas = eng->Scene().CreateChild("Canvas");
        canvas->SetSize({750, 1334});
    }
    // The engine goes first, while the assets and audio its services point to still exist.
    void TearDown() override { eng.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->RunFrame();
            audio.Update(1.0f / 60.0f);
        }
    }
    // Rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};
