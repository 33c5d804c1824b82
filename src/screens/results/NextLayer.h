#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

class GameManager;
struct Section;
namespace engine {
class Image;
class ScrollView;
class Text;
} // namespace engine

/// Follows a result: shows the answer of the section just played (its picture and explanation, or the
/// word-entry answer), records the clear (clear count, stage completion, the resume point, the save record),
/// has the section's once-only milestones sent, and tells the ads it is shown (a rectangle ad or the banner, and
/// the interstitial count). The selection moves on when the screen is shown, so "list" leaves the game pointing at the
/// following section. "next" goes on to it (or to a score or result screen, or, after the last stage, to the
/// content's epilogue and then the stage select); "share" shares the prepared message.
class NextLayer : public LayerBase {
public:
    // Layout fields.
    /// Composite format of the "title" text; {0} is the stage number counted from 1.
    std::string _titleText = "{0}";
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name
    bool _useRectangle = false;
    bool _isScoreLayer = false;
    bool _isResultLayer = false;
    bool _useIllust = true;

    void OnPointerClickBtnNext();
    void OnPointerClickBtnShare();
    void OnPointerClickBtnList();
    /// The back key: as "list".
    void OnBackKey() override { OnPointerClickBtnList(); }

    [[nodiscard]] const std::string& ShareText() const { return _shareText; }
    /// The stage was completed by this result and a result screen follows it.
    [[nodiscard]] bool IsLastSection() const { return _isResultLayer && _stageCompleted; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnPreInitialize() override { ScrollToTop(); }

private:
    engine::WeakRef<engine::Node> _answerObj;
    engine::WeakRef<engine::Image> _answerImage;
    engine::WeakRef<engine::Node> _mojiObj;
    engine::WeakRef<engine::Text> _answerText;
    engine::WeakRef<engine::ScrollView> _textScroll;
    engine::WeakRef<engine::Text> _title;
    std::string _shareText;
    bool _stageCompleted = false;
    bool _epilogueShown = false; // the content's ending is on this showing of the screen

    void SetAnswerData(const GameManager& game, const Section& section);
    void ScrollToTop();
    /// After the last case: the content's ending in place of the explanation, once per showing. False when
    /// the content has none (or it is already up), and the caller goes on to the list.
    bool ShowEpilogue();
};
