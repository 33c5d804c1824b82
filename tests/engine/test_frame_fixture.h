#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// A virtual-clock engine (1/60 s frames) with a scene to put probes in.
class FrameTest : public ::testing::Test {
public:
    engine::Engine engine;

    FrameTest() { engine::Log::SetEcho(false); }
    ~FrameTest() override { engine::Log::SetEcho(true); }

    engine::Node& Scene() { return engine.Scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    [[nodiscard]] std::uint64_t Frame() { return engine.GetClock().FrameCount(); }
    [[nodiscard]] double Now() { return engine.GetClock().Time(); }
};

// A component whose Start and Update run whatever the test gives it.
class Probe : public engine::Component {
public:
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    int updates = 0;

    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
};

inline Probe* AddProbe(engine::Node& parent, const std::string& name) {
    return parent.CreateChild(name)->AddComponent<Probe>();
}
