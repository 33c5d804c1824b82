#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// A section answered by picking an item from the panel "ItemSelect" ("ItemSelect/item1" ... "item5", item k
/// passing k): the panel hides, the chosen item shows as "AnswerImage" over the illustration (twice its size
/// where the section's ItemZoom is 1), and "btn_yes" confirms it or "btn_no" takes it back. With
/// _useAnswerLocation a tap on the illustration moves the picture there, and the answer is right only when
/// the picture's centre lies in the answer rectangle. The result screen follows 1.1 s after "yes", once per
/// showing. Slots without an item are hidden; a section with one item shows it in the fifth slot.
///
/// Beyond the base's children: "Illustration/AnswerImage" (a sibling of "StageImage", whose button's clicks
/// reach OnClickStageImage), "question_text", "ConfirmPanel" (shown with "btn_yes" and "btn_no"), and in it
/// "place_hint", shown with _useAnswerLocation.
class ItemPlayLayer : public PlayScreenBase {
public:
    static constexpr float CHECK_DELAY_SECONDS = 0.1f;
    static constexpr float ITEM_RESULT_SECONDS = 1.0f;

    // Layout settings.
    bool _isQuestion = true;
    bool _useAnswerLocation = false;
    engine::WeakRef<engine::Node> _itemSelect;
    std::vector<engine::WeakRef<engine::Node>> _items;
    /// The nodes of the slots' pictures, in the order of _items.
    std::vector<engine::WeakRef<engine::Node>> _itemImage;
    engine::Vec3 _zoomOnScale{2, 2, 0};
    engine::Vec3 _zoomOffScale{1, 1, 0};

    /// An item button: item `itemNum` (1 to 5) is picked and waits for "yes" or "no".
    void SetConfirm(int itemNum);
    void OnPointerClickBtnYes();
    void OnPointerClickBtnNo();
    /// The back key: "no" while a picked item waits for its confirmation, else as the back button.
    void OnBackKey() override;
    /// A click on the illustration at a canvas point: places the picked item there (with _useAnswerLocation).
    void OnClickStageImage(engine::Vec2 canvasPoint);
    /// With _isQuestion off the question stands in "question_text" and play is live at once.
    void ShowQuestion() override;

    /// The answer picture's centre in illustration pixels (origin top left, y down).
    [[nodiscard]] engine::Vec2 GetStageImagePosition() const;
    [[nodiscard]] int SelectedItemNum() const { return _selectedItemNum; }
    [[nodiscard]] engine::Node* AnswerImageNode() const { return _answerImageObj.Get(); }

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;

private:
    engine::WeakRef<engine::Node> _answerImageObj;
    engine::WeakRef<engine::Text> _questionText;
    engine::WeakRef<engine::Node> _confirmPanel;
    int _selectedItemNum = -1;

    void SetItemImages();
    void PlaceMarkers(int sections);
    void SetConfirmShown(bool shown);
    void SetItemPanelShown(bool shown);
    [[nodiscard]] engine::Image* SlotImage(std::size_t slot) const;
};
