#pragma once

#include <string>

#include "core/PlayFlow.h"
#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

class GameManager;
struct Section;
namespace engine {
class Image;
class ScrollView;
class Text;
} // namespace engine

/// What the next screens share: following a result, the answer of the section just played (its picture and
/// explanation), the clear recorded once per result (clear count, stage completion, the resume point, the save
/// record, the section's once-only milestones) and the ads told it is shown (a rectangle ad or the banner, and
/// the interstitial count). The selection moves on when the screen is shown, so "list" leaves the game pointing
/// at the following section. "next" goes on to it (or to a score or result screen, or, after the last stage, to
/// the content's epilogue and then the stage select); "share" shares the prepared message.
///
/// Children it works with: "title" (optional), "answerImage", "explane" and "explane/Text", and the buttons
/// "btn_next", "btn_share", "btn_list".
class NextLayerBase : public LayerBase {
public:
    // Layout fields.
    /// Composite format of the "title" text; {0} is the stage number counted from 1.
    std::string _titleText = "{0}";
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name
    bool _useRectangle = false;
    bool _isScoreLayer = false;
    bool _isResultLayer = false;
    bool _useIllust = true;

    virtual void OnPointerClickBtnNext();
    virtual void OnPointerClickBtnShare();
    virtual void OnPointerClickBtnList();
    /// The back key: as "list".
    void OnBackKey() override { OnPointerClickBtnList(); }

    [[nodiscard]] const std::string& ShareText() const { return _shareText; }
    /// The stage was completed by this result and a result screen follows it.
    [[nodiscard]] bool IsLastSection() const { return _isResultLayer && _stageCompleted; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnPreInitialize() override { ScrollToTop(); }

    /// Shows the answer of the section just played; the picture form unless a twin has another.
    virtual void ShowAnswer(const Section& section);
    /// The rectangle comes from a new draw of the slots rather than from the one the result drew.
    [[nodiscard]] virtual bool NewRectangleDraw() const { return false; }
    /// A stage completed with a result screen to follow moves the selection on to the following stage.
    [[nodiscard]] virtual bool AdvancesToResult() const { return true; }
    /// Leaves for the screen "next" leads to, the play screen entered as after "next".
    virtual void GoOn(const PlayFlow::NextRoute& route);
    /// The content's ending has taken the place of the answer.
    virtual void OnEpilogueShown() {}

    [[nodiscard]] engine::Node* AnswerObject() const { return _answerObj.Get(); }
    /// The stage completed by this result gives way to its result screen once.
    void EndLastSection() { _stageCompleted = false; }

private:
    engine::WeakRef<engine::Node> _answerObj;
    engine::WeakRef<engine::Image> _answerImage;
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
