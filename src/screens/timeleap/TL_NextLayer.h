#pragma once

#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "screens/results/NextLayerBase.h"

namespace engine {
class Image;
} // namespace engine

/// The time-leap next screen. When the section "next" leads to is an "after" one (SectionID 2), the time
/// warp plays over the screen ("warp", with the text "warpText" on it) and the play screen follows 3.8 s
/// after the press. The warp takes the screen: no button, header control or back key works until it has
/// handed over, and it ends with the screen. Its rectangle is a new draw; with _isResultLayer the stage is
/// completed but stays selected for its result screen.
class TL_NextLayer : public NextLayerBase {
public:
    static constexpr int AFTER_SECTION_ID = 2;
    /// Seconds from the press to the play screen.
    static constexpr float WARP_HAND_OVER = 3.8f;

    void OnPointerClickBtnNext() override;
    void OnPointerClickBtnShare() override;
    void OnPointerClickBtnList() override;

    /// The time-warp sequence.
    void showWarp(); // NOLINT(readability-identifier-naming): the system's own name
    /// The warp is running.
    [[nodiscard]] bool IsWarping() const { return _warping; }

    /// Leaving ends the warp where it is.
    void OnDisable() override;

protected:
    void OnCreate() override;
    void OnInitialize() override;
    [[nodiscard]] bool NewRectangleDraw() const override { return true; }
    [[nodiscard]] bool AdvancesToResult() const override { return false; }
    void GoOn(const PlayFlow::NextRoute& route) override;

private:
    engine::WeakRef<engine::Image> _warpBg;
    engine::WeakRef<engine::Image> _warpText;
    engine::Sequence _warp;
    bool _warping = false;

    void EndWarp();
};
