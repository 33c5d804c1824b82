#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/ResultLayerBase.h"

/// Shown 1.2 s after a correct answer. "next" leads to the next screen (or the cushion screen of the
/// diagnosis flow); a confetti burst follows the showing by 0.1 s. Its trap (the ads' clear-screen trap) can be
/// closed only 0.5 s after it opened, and "next" stays refused until it is closed.
class ClearLayer : public ResultLayerBase {
public:
    static constexpr float PARTICLE_DELAY = 0.1f;
    /// The effect of the particle registry, and where it plays (world units, 100 canvas units each).
    static constexpr const char* PARTICLE_NAME = "clear";
    static constexpr engine::Vec3 PARTICLE_POSITION{0, 2, 10};

    // Layout fields.
    bool useCushionLayer = false;
    bool useParticle = true;
    float ParticleScale = 1;

    /// The "clear" effect at ParticleScale.
    void PlayClearParticle();

    [[nodiscard]] engine::Node* NextButton() const { return _btnNext.Get(); }

protected:
    [[nodiscard]] TrapScreen TrapKind() const override { return TrapScreen::Clear; }
    [[nodiscard]] const char* ResultName() const override { return "Clear"; }
    [[nodiscard]] bool Cleared() const override { return true; }
    [[nodiscard]] ScreenRole NextRole() const override {
        return useCushionLayer ? ScreenRole::Cushion : ScreenRole::Next;
    }
    void OnResultShown(GameManager& game) override;
    void OnCreate() override;

private:
    engine::WeakRef<engine::Node> _btnNext;
};
