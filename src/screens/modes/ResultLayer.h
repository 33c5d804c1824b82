#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

namespace engine {
class Image;
class ScrollView;
class Text;
} // namespace engine

/// The result of a finished diagnosis (or of a stage whose next screen leads here): its subject
/// ("resultSubject"), picture ("answerImage/resultImage") and text ("explane/Text", scrolled to the top), from
/// the chosen answer of a single-question diagnosis or the stage's result for its score. "next" goes on to the
/// following stage (the stage select after the last), "list" to the stage select, "share" shares _shareText
/// with the subject.
class ResultLayer : public LayerBase {
public:
    // Layout fields.
    /// Composite format of the share message: {0} the diagnosis's name, {1} its outcome's subject.
    std::string _shareText = "{0}：{1}";

    void OnPointerClickBtnNext();
    void OnPointerClickBtnShare();
    void OnPointerClickBtnList();
    void OnBackKey() override { OnPointerClickBtnList(); }

    [[nodiscard]] const std::string& ShareMessage() const { return _shareMessage; }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Node> _answerObj;
    engine::WeakRef<engine::Text> _subjectText;
    engine::WeakRef<engine::Image> _resultImage;
    engine::WeakRef<engine::Text> _resultText;
    engine::WeakRef<engine::ScrollView> _textScroll;
    engine::WeakRef<engine::Text> _answerText;
    std::string _shareMessage;
    bool _left = false;
};
