#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

class GameManager;

/// The time-leap play screen: a section answered by tapping the spot of the illustration, as on the standard
/// screen, in one of two times. A section whose SectionID is 1 is played in the "before" time, every other one
/// in the "after" time; each time has its own illustration widget, frame and badge picture, and the "after"
/// time adds the pora button, which shows the stage's "before" picture. There is no stage title: every showing
/// opens the question at once. A tap is judged at once, one per showing.
///
/// Beyond the base's children: the two illustrations (each with its "AnswerLayer", its button bound to
/// OnClickStageImage), the frames, the badge "StateTimeleap" and "btn_pora".
class TL_PlayLayer : public PlayScreenBase {
public:
    static constexpr int BEFORE_SECTION_ID = 1;
    static constexpr float TL_MARKER_SPACING = 132;
    static constexpr float SHAKE_SECONDS = 0.5f;

    // Layout settings.
    bool _isShake = false;
    engine::WeakRef<engine::Node> _stageImage_before;
    engine::WeakRef<engine::Node> _stageImage_after;
    engine::WeakRef<engine::Node> _flame_before;
    engine::WeakRef<engine::Node> _flame_after;
    engine::WeakRef<engine::Node> _btnPora;
    engine::WeakRef<engine::Node> _stateTimeleap;
    engine::PictureRef _stateTimeleap_before;
    engine::PictureRef _stateTimeleap_after;

    // Bound by the layout.
    void OnClickStageImage(engine::Vec2 canvasPoint);
    void OnClickAnswer();
    void OnPointerClickBtnPora();
    void OnPointerClickHint() override;

    void ShowQuestion() override;

    /// The section shown is a "before" one.
    [[nodiscard]] bool IsBeforeTime() const { return _before; }
    /// The illustration's anchored position when the section's pictures were set.
    [[nodiscard]] engine::Vec3 AddPosition() const { return _addPosition; }

protected:
    void OnPlayCreate() override;
    void ChooseIllustration(const Section& section) override;
    /// The question at once, over the scene dimmed as after a title.
    void OpenShowing() override;
    [[nodiscard]] float MarkerSpacing() const override { return TL_MARKER_SPACING; }

private:
    engine::Vec3 _addPosition{};
    /// What every tap starts with: its sound, the refusal once this showing's mark is down, the haptic. The game
    /// manager, or null when the tap is refused.
    const GameManager* BeginTap(const char* sound);
    bool _before = true;
};
