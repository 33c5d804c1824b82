/*
 * Turns the stage content and the progress records into one text panel with four category tabs.
 * Opening the screen and tapping a tab both end in ShowSelected, which tints the tabs and rewrites
 * the title and the body, the latter through ListText. _selectDialog ties these together: it
 * indexes CATEGORIES and is also cast to UIManager::DialogType, so the two orders have to match.
 * OnInitialize notes the previous layer, and the back action returns there.
 */
#include "dialogs/ListLayer.h"

#include <array>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/HintMarkers.h"
#include "dialogs/DialogKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/LayerManager.h"
#include "ui/ModelManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ListLayer, b) {
    b.Base("LayerBase");
    b.Field("CaseList", &ListLayer::CaseList)
        .Field("CaseLockList", &ListLayer::CaseLockList)
        .Field("CaseOpenList", &ListLayer::CaseOpenList)
        .Field("SiteList", &ListLayer::SiteList)
        .Field("SiteLockList", &ListLayer::SiteLockList)
        .Field("SiteOpenList", &ListLayer::SiteOpenList)
        .Field("SuspectList", &ListLayer::SuspectList)
        .Field("SuspectLockList", &ListLayer::SuspectLockList)
        .Field("SuspectOpenList", &ListLayer::SuspectOpenList)
        .Field("SpecialList", &ListLayer::SpecialList)
        .Field("SpecialLockList", &ListLayer::SpecialLockList)
        .Field("SpecialOpenList", &ListLayer::SpecialOpenList)
        .Field("_selectDialog", &ListLayer::_selectDialog)
        .Method("OnPointerClickBtnBack", &ListLayer::OnPointerClickBtnBack);
}

namespace {

// `tab` is the name of a child node of "tabs/", used both to wire the click and to tint it;
// `title` is the heading the panel shows for that category.
struct Category {
    const char* tab;
    const char* title;
};

// In DialogType order.
constexpr std::array<Category, 4> CATEGORIES{{
    {"CaseList", "事件ファイル"},
    {"SiteList", "捜査の進み具合"},
    {"SuspectList", "使ったヒント"},
    {"SpecialList", "探偵の記録"},
}};

constexpr engine::Color TAB_CHOSEN{1, 1, 1, 1};
constexpr engine::Color TAB_OTHER{0.55f, 0.55f, 0.6f, 1};

// A stage without a record reads the same as a locked one. Any status other than clear or lock
// falls to the default and reads as in progress.
std::string StateOf(const LevelSaveData* record) {
    if (!record) return "未開放";
    switch (record->status) {
    case LevelSaveData::STATUS_CLEAR:
        return "解決済み";
    case LevelSaveData::STATUS_LOCK:
        return "未開放";
    default:
        return "捜査中";
    }
}

// Only section indexes 0 to sections - 1 are asked about, so a marker for a section the stage does
// not have is not counted and the result cannot exceed `sections`. With 3 sections and markers
// open for 0 and 2 it gives 2.
int OpenedHints(const LevelSaveData* record, int sections) {
    if (!record) return 0;
    const std::vector<std::string> markers = HintMarkers::Split(record->hints);
    int opened = 0;
    for (int i = 0; i < sections; ++i)
        opened += HintMarkers::IsOpen(markers, i) ? 1 : 0;
    return opened;
}

} // namespace

// Builds the whole body as one string, one row per line. The special category returns early with
// totals; the others walk the stages and differ only in what follows the case name.
std::string ListLayer::ListText(int category) const {
    const GameManager* game = GameManager::Find(*this);
    const auto& stages = RemoteDataManager::GetData(game ? game->GetWorld() : nullptr);
    std::string text;
    // The newline goes before a row, and only when text is already there, so the result neither
    // starts nor ends with an empty line.
    auto line = [&text](const std::string& row) { text += (text.empty() ? "" : "\n") + row; };
    if (category == static_cast<int>(UIManager::DialogType::Special)) {
        // The totals all come from the game manager, so without one the panel stays empty. The
        // per-case lists still work then, with each case shown as locked.
        if (!game) return text;
        line("解決した事件　" + std::to_string(game->GetAllStageClearCount()) + " / " + std::to_string(stages.size()));
        line("解いた問題　" + std::to_string(game->GetAllClearCount()) + " / " +
             std::to_string(game->GetAllStageCount()));
        line("使ったヒント　" + std::to_string(game->HintCount));
        return text;
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageData& stage = stages[i];
        // Records are looked up by the stage's position in the content list, not by its StageId,
        // which serves only as the number in the label. Reordering the list would therefore pair
        // records with other cases.
        const auto record = game ? game->levelSaveDatas.Get(static_cast<int>(i)) : nullptr;
        const bool locked = !record || record->status == LevelSaveData::STATUS_LOCK;
        // A case not yet opened keeps its name to itself.
        const std::string name =
            "File." + std::to_string(stage.StageId) + "　" + (locked ? "？？？？" : stage.StageName);
        const int sections = static_cast<int>(stage.Section.size());
        if (category == static_cast<int>(UIManager::DialogType::SiteCondition)) {
            // Capped so that a record ahead of the content cannot show more solved than exist: a
            // clearLevel of 7 with 5 sections gives "5 / 5". No record counts as 0.
            const int cleared = record ? std::min(record->clearLevel, sections) : 0;
            line(name + "　" + std::to_string(cleared) + " / " + std::to_string(sections) + " 問");
        } else if (category == static_cast<int>(UIManager::DialogType::Suspect)) {
            line(name + "　" + std::to_string(OpenedHints(record.get(), sections)) + " / " + std::to_string(sections));
        } else {
            line(name + "　" + StateOf(record.get()));
        }
    }
    return text;
}

void ListLayer::OnCreate() {
    // The position in CATEGORIES becomes the category number. Each handler captures its own copy,
    // because the loop variable is gone by the time a tab is tapped.
    for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
        const int category = static_cast<int>(i);
        SetPointerClick(std::string("tabs/") + CATEGORIES[i].tab, [this, category] { Select(category); });
    }
}

void ListLayer::OnInitialize() {
    if (LayerManager* layers = LayerManager::Find(*this)) {
        // An empty name, or the list's own, leaves the earlier _returnLayer untouched instead of
        // clearing it.
        const std::string& previous = layers->PrevLayerName();
        if (!previous.empty() && previous != GetNode()->Name()) _returnLayer = previous;
    }
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnBack(); });
    if (ModelManager* model = ModelManager::Find(*this)) {
        // The flick handlers read _selectDialog when they run, so a flick acts on the tab chosen
        // at that moment rather than the one chosen on opening.
        model->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
        model->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
    }
    ShowSelected();
}

void ListLayer::Select(int category) {
    dialogs::PlaySound(*this, "btn_click");
    _selectDialog = category;
    ShowSelected();
}

void ListLayer::ShowSelected() {
    // _selectDialog is also a registered field, so its value need not come from a tab. Anything
    // outside 0 to 3 becomes 0 here, before it is used as an index into CATEGORIES below.
    if (_selectDialog < 0 || _selectDialog >= static_cast<int>(CATEGORIES.size())) _selectDialog = 0;
    engine::Node* node = GetNode();
    for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
        engine::Node* tab = node->Find(std::string("tabs/") + CATEGORIES[i].tab);
        if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr)
            image->SetColor(static_cast<int>(i) == _selectDialog ? TAB_CHOSEN : TAB_OTHER);
    }
    if (engine::Node* title = node->Find("panel/title"))
        if (auto* text = title->GetComponent<engine::Text>()) text->SetText(CATEGORIES[_selectDialog].title);
    if (engine::Node* body = node->Find("panel/body"))
        if (auto* text = body->GetComponent<engine::Text>()) text->SetText(ListText(_selectDialog));
}

void ListLayer::OnPointerClickBtnBack() {
    dialogs::PlaySound(*this, "btn_click");
    // "TopLayer" is the fallback while no previous screen has been recorded.
    if (LayerManager* layers = LayerManager::Instance(*this))
        layers->SetLayer(_returnLayer.empty() ? "TopLayer" : _returnLayer);
}

void ListLayer::FlickRightCallback() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->FlickRight(static_cast<UIManager::DialogType>(_selectDialog));
}

void ListLayer::FlickLeftCallback() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->FlickLeft(static_cast<UIManager::DialogType>(_selectDialog));
}
