#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "screens/common/PlayScreenAddOn.h"

namespace engine {
class Image;
class Node;
class Text;
} // namespace engine
class PlayScreenBase;

/// The before/after comparison, a component beside the standard play screen on its node. The play screen
/// shows the stage's `Illust2` (the after picture, the one the questions are about). When the stage's title
/// card closes on a stage with a before picture (`Illust`), the before picture is laid over it under a
/// "BEFORE" banner; a tap switches to the after picture under "AFTER" and the play screen asks its question.
/// During play "btn_before" shows the before picture again until the next tap. Each banner unfolds, stays
/// and folds in BANNER_SECONDS; the first switch waits for the opening banner to end.
///
/// Children by path under its node: "Effect" (the banner, unfolded by its vertical scale), "Effect/Text",
/// "BeforeImage", "TouchBefore", "TouchPlayBefore", "btn_before", "TapText", "TapText_Bg".
class ComparisonPlayLayer : public PlayScreenAddOn {
public:
    static constexpr float UNFOLD_SECONDS = 0.5f;
    static constexpr float HOLD_SECONDS = 1.0f;
    static constexpr float BANNER_SECONDS = UNFOLD_SECONDS * 2 + HOLD_SECONDS;
    static constexpr const char* BEFORE = "BEFORE";
    static constexpr const char* AFTER = "AFTER";
    static constexpr const char* TAP_TO_CHANGE = "-タップしたら変化-";
    static constexpr const char* TAP_TO_RETURN = "タップしたら戻ります。";

    /// Finds the widgets and wires the three tap areas; once, when the component is first active.
    void Create();
    /// Every showing starts without a before phase: a stage after one that had it keeps nothing of it, and
    /// "btn_before" is there only for a stage that has a before picture.
    void Initialize();

    /// The opening before phase of the current stage, as its title card closes: the header gives way, the
    /// before picture covers the after one and waits for a tap.
    void StartBefore(const std::string& picture);
    /// Unfolds the banner with `txt`; `callback` runs once it has folded away. A banner started over a
    /// running one takes over the callbacks still due.
    void PlayEffectText(const std::string& txt, std::function<void()> callback);
    /// The first switch: the after picture, the header back, and the question once the banner is gone.
    void ChangeAfter();

    void SetBtnBeforeShown(bool shown);

    void OnPointerUpTouchBefore();
    void OnPointerUpBtnBefore();
    void OnPointerUpBtnTouchPlayBefore();

    [[nodiscard]] std::string IllustrationName(const StageData& stage, int section) const override;
    /// During play, a look back at the before picture ends as its tap ends it; otherwise the screen's.
    [[nodiscard]] bool TakeBackKey() override;

    [[nodiscard]] engine::Image* BeforeImage() const;
    [[nodiscard]] engine::Node* TouchBefore() const { return _touchBefore.Get(); }
    [[nodiscard]] engine::Node* TouchPlayBefore() const { return _touchPlayBefore.Get(); }
    [[nodiscard]] engine::Node* BtnBefore() const { return _btnBefore.Get(); }
    [[nodiscard]] engine::Text* TapText() const;
    [[nodiscard]] engine::Node* TapTextBg() const { return _tapTextBg.Get(); }
    /// A banner is playing: the first switch waits.
    [[nodiscard]] bool TouchBlocked() const { return _touchBlock; }

    void OnEnable() override;
    /// A banner still under way when the screen leaves is dropped with what it would have run.
    void OnDisable() override;

private:
    engine::WeakRef<engine::Node> _effectImage;
    engine::WeakRef<engine::Component> _effectText;
    engine::WeakRef<engine::Component> _beforeImage;
    engine::WeakRef<engine::Node> _touchBefore;
    engine::WeakRef<engine::Node> _touchPlayBefore;
    engine::WeakRef<engine::Node> _btnBefore;
    engine::WeakRef<engine::Component> _tapText;
    engine::WeakRef<engine::Node> _tapTextBg;
    bool _created = false;
    bool _touchBlock = false;
    engine::Sequence _banner;
    std::vector<std::function<void()>> _bannerDone;

    [[nodiscard]] PlayScreenBase* PlayScreen() const;
    /// The before picture over the after one, at its size, with the tap text under it.
    void ShowBeforePicture(const char* tapText);
    void HideBeforePicture();
    void EndBanner();
};
