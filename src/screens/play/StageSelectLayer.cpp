/*
 * Lists the stages in a scrolled view and starts a chosen one. Each showing runs OnInitialize,
 * which builds the list once, classifies the stages, refreshes the rows in view and writes the
 * clear counts. After that StageListView drives the rows: it calls MakeRow for new ones and
 * OnRowShown for those that enter. Refreshing a row queues its thumbnail, and Update decodes the
 * queue in small portions. GoToPlay selects the section and runs the fade that ends in the play
 * screen.
 */
#include "screens/play/StageSelectLayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/ScreenKit.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(StageSelectLayer, b) {
    b.Base("LayerBase");
    b.Field("_contentNode", &StageSelectLayer::_contentNode)
        .Field("Listitem", &StageSelectLayer::Listitem)
        .Field("_useRestartDialog", &StageSelectLayer::_useRestartDialog)
        .Field("_startContinue", &StageSelectLayer::_startContinue)
        .Field("_isDoubleObjectClearText", &StageSelectLayer::_isDoubleObjectClearText)
        .Field("_openTitleColor", &StageSelectLayer::_openTitleColor)
        .Field("_clearTitleColor", &StageSelectLayer::_clearTitleColor)
        .Field("_closeTitleColor", &StageSelectLayer::_closeTitleColor)
        .Field("_openIdColor", &StageSelectLayer::_openIdColor)
        .Field("_clearIdColor", &StageSelectLayer::_clearIdColor)
        .Field("_closeIdColor", &StageSelectLayer::_closeIdColor)
        .Field("_stageIdText", &StageSelectLayer::_stageIdText)
        .Field("_stageIdStringType", &StageSelectLayer::_stageIdStringType)
        .Field("_rowSpacing", &StageSelectLayer::_rowSpacing)
        .Field("_listPadding", &StageSelectLayer::_listPadding)
        .Method("OnPointerBtnBack", &StageSelectLayer::OnPointerBtnBack)
        .Method("OnPointerBtnConfig", &StageSelectLayer::OnPointerBtnConfig);
}

using engine::Log;

namespace {

void SetShown(const engine::WeakRef<engine::Node>& ref, bool shown) {
    if (engine::Node* node = ref.Get()) node->SetActive(shown);
}

void SetTextAndColor(engine::Text* widget, const std::string* text, engine::Color color) {
    if (!widget) return;
    // Null text leaves the widget's words alone and changes just the colour.
    if (text) widget->SetText(*text);
    widget->SetColor(color);
}

} // namespace

void StageSelectLayer::OnCreate() {
    engine::Node* node = GetNode();
    // A content node set in the layout takes precedence over the default path.
    if (!_contentNode.Get()) _contentNode = engine::WeakRef(node->Find("ScrollView/Viewport/Content"));
    // With separate texts the cleared count and the total have a widget each; otherwise one text
    // shows both, such as "12/40".
    CreateCommon(_isDoubleObjectClearText ? "clear_text" : "stage_text");
    if (_isDoubleObjectClearText) _allText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("all_text"));
    SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
}

void StageSelectLayer::OnInitialize() {
    GameManager* game = BeginShowing();
    if (!game) return;
    // The flag stays false while there are no stages or the template is missing, so creation is
    // tried again at the next showing.
    if (!_isFirstCreateDone) CreateList();

    // A new number makes every row's stamp out of date at once, so rows out of view are refreshed
    // when they next come in.
    ++_showing;
    // Covers every stage, including those whose rows have not been made and which RefreshRow would
    // not reach.
    for (int i = 0; i < _stageNum; ++i)
        Classify(*game, i);
    // Rows that stay in view across showings get no OnRowShown, because the list reports only rows
    // that enter, so they are refreshed here.
    for (int i = _listView.FirstVisible(); i < _listView.LastVisible(); ++i)
        RefreshRow(i, *game);
    // On the first showing the visible range is still empty and the loop above does nothing; this
    // call makes the first rows.
    _listView.Update();

    EndShowing(*game);
    if (_isDoubleObjectClearText) {
        if (auto* clear = _clearText.Get()) clear->SetText(std::to_string(game->GetAllStageClearCount()));
        if (auto* all = _allText.Get()) all->SetText(std::to_string(game->GetAllStageCount()));
    } else if (auto* clear = _clearText.Get()) {
        clear->SetText(std::to_string(game->GetAllClearCount()) + "/" + std::to_string(game->GetAllStageCount()));
    }
}

void StageSelectLayer::Update() {
    // Runs first so that thumbnails queued by rows entering now can load in the same frame, and
    // rows that have just left are known to be out of view.
    _listView.Update();
    LoadPendingThumbnails();
}

void StageSelectLayer::CreateList() {
    engine::Node* content = _contentNode.Get();
    const engine::Node* item = Listitem.Get();
    if (!content || !item) {
        Log::Error("StageSelectLayer: " + GetNode()->Path() + " needs a content node and a Listitem template");
        return;
    }
    // Before the content has arrived there is nothing to list; the rows are made on a later showing.
    if (_stageNum == 0) return;
    // The pitch is the template's height plus the spacing: 180 and 20 put the rows 200 apart.
    const float height = item->Size().y;
    _listView.Reset(content->Parent(), content, _stageNum, height, height + _rowSpacing, _listPadding);
    _listView.MakeRow = [this](int index) { return MakeRow(index); };
    _listView.OnRowShown = [this](int index) { OnRowShown(index); };
    // Sized before the list's first Update, because MakeRow and OnRowShown index _rows without a
    // range check.
    _rows.assign(static_cast<std::size_t>(_stageNum), {});
    _isFirstCreateDone = true;
    // Removed only once the real list is set up, so a failed attempt leaves the placeholder in
    // place.
    if (engine::Node* placeholder = GetNode()->Find("StageItemList")) placeholder->Destroy();
}

engine::Node* StageSelectLayer::MakeRow(int index) {
    engine::Node* content = _contentNode.Get();
    const engine::Node* item = Listitem.Get();
    if (!content || !item) return nullptr;
    const std::string name = std::to_string(index);
    engine::Node* row = engine::Instantiate(*item, content);
    // Stays hidden until StageListView::Show has placed it at its position.
    row->SetActive(false);
    // The name is the row's index and must be set before the click is registered, which finds the
    // button by path. Row 12's button then reports "12".
    row->SetName(name);
    Row& widgets = _rows[static_cast<std::size_t>(index)];
    widgets.node = row->Ref();
    // Parts that a template lacks stay empty references, and the refresh code skips them.
    widgets.lock = engine::WeakRef(row->Find("Button/lock"));
    widgets.clear = engine::WeakRef(row->Find("Button/clear"));
    widgets.open = engine::WeakRef(row->Find("Button/open_icon"));
    widgets.stageText = engine::WeakRef(row->FindComponentOrNull<engine::Text>("Button/stage_text"));
    widgets.titleText = engine::WeakRef(row->FindComponentOrNull<engine::Text>("Button/title_text"));
    widgets.image = engine::WeakRef(row->FindComponentOrNull<engine::RawImage>("Button/Image"));
    SetPointerClick(CANVAS_SCROLLVIEW_PATH + name + "/Button", [this, name] { OnPointerClickBtnListItem(name); });
    return row;
}

void StageSelectLayer::OnRowShown(int index) {
    GameManager* game = GameManager::Find(*this);
    // The stamp limits a row to one refresh per showing, however often it scrolls in and out.
    if (game && _rows[static_cast<std::size_t>(index)].refreshed != _showing) RefreshRow(index, *game);
}

std::string StageSelectLayer::ThumbnailPath(int index, const GameManager& game) const {
    const StageData* stage = ScreenKit::StageAt(*this, index);
    if (!stage) return {};
    // The stage's own picture comes first, then that of the section the flow stands at. An empty
    // result means no picture, and the loader skips it.
    if (!stage->Illust.empty()) return ScreenKit::PicturePath("illust/stage/", stage->Illust);
    const Section* section = ScreenKit::SectionAt(*this, index, game.Flow().Section());
    return section ? ScreenKit::PicturePath("illust/stage/", section->Illust) : std::string();
}

void StageSelectLayer::RefreshRow(int index, GameManager& game) {
    const StageData* stage = ScreenKit::StageAt(*this, index);
    Row& row = _rows[static_cast<std::size_t>(index)];
    // Returns before the stamp is set, so a row that could not be refreshed remains due in this
    // showing.
    if (!stage || !row.node.Get()) return;
    row.refreshed = _showing;
    const StageStatus status = Classify(game, index);
    const bool open = status == StageStatus::Open;
    const bool cleared = status == StageStatus::Clear;
    SetShown(row.open, open);
    SetShown(row.clear, cleared);
    // Whatever is neither open nor cleared counts as locked, so just one of the three icons is on.
    // IsLocked later reads this icon's state.
    SetShown(row.lock, !open && !cleared);

    std::string number = StageNumberText(stage->StageId);
    // Rows with a picture show the bare stage id, without prefix or padding, and queue the picture
    // instead of loading it here.
    if (row.image.Get()) {
        number = std::to_string(stage->StageId);
        // Keeps an index from standing in the queue twice when a row is refreshed again before its
        // picture has loaded.
        if (std::find(_pendingThumbnails.begin(), _pendingThumbnails.end(), index) == _pendingThumbnails.end())
            _pendingThumbnails.push_back(index);
    }
    SetTextAndColor(row.stageText.Get(), &number, open ? _openIdColor : cleared ? _clearIdColor : _closeIdColor);
    SetTextAndColor(row.titleText.Get(), &stage->StageName,
                    open      ? _openTitleColor
                    : cleared ? _clearTitleColor
                              : _closeTitleColor);
    // Called last, so an override finds the row fully set and can change it without being
    // overwritten.
    OnRowRefreshed(*row.node.Get(), status, game);
}

void StageSelectLayer::LoadPendingThumbnails() {
    const GameManager* game = GameManager::Find(*this);
    int decoded = 0;
    // Only real decodes use up the frame's budget. With a budget of 1 and rows 3, 4 and 5 queued,
    // where 3 already has its picture, 3 is dropped, 4 is decoded and 5 waits for the next frame.
    while (!_pendingThumbnails.empty() && decoded < THUMBNAILS_PER_FRAME && game) {
        const int index = _pendingThumbnails.front();
        // Taken off before the checks, so an entry that can't be loaded does not block those
        // behind it.
        _pendingThumbnails.erase(_pendingThumbnails.begin());
        // A row that left the view meanwhile asks again when it comes back.
        if (!_listView.IsVisible(index)) continue;
        auto* image = _rows[static_cast<std::size_t>(index)].image.Get();
        const std::string path = ThumbnailPath(index, *game);
        // An unchanged path means the picture was requested before, so a later showing does not
        // spend budget on it again.
        if (!image || path.empty() || image->texture.path == path) continue;
        image->texture.path = path;
        // Decoded here, in the update pass, rather than in the middle of drawing.
        [[maybe_unused]] auto picture = image->GetTexture();
        ++decoded;
    }
}

// Accepts two spellings of a minimum width: "D3" and "000" both turn stage 7 into "007" and leave
// 1234 as it is, with _stageIdText in front. An empty format means no padding. Anything else, such
// as a lone "D", is logged and also gives the plain number.
std::string StageSelectLayer::StageNumberText(int stageId) const {
    const std::string& format = _stageIdStringType;
    std::size_t width = 0;
    const auto layoutError = [&](const std::string& what) {
        Log::Error("StageSelectLayer " + GetNode()->Path() + ": _stageIdStringType \"" + format + "\" " + what +
                   "; the stage number is plain");
    };
    if (format.size() >= 2 && (format[0] == 'D' || format[0] == 'd') &&
        std::all_of(format.begin() + 1, format.end(), [](unsigned char c) { return std::isdigit(c); })) {
        std::size_t parsed = 0;
        // A number too large for size_t comes back as an error instead of wrapping to a small
        // width, so it takes the same branch as one above MAX_NUMBER_WIDTH.
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
        if (error != std::errc() || end != format.data() + format.size() || parsed > MAX_NUMBER_WIDTH) {
            layoutError("is wider than " + std::to_string(MAX_NUMBER_WIDTH) + " digits");
        } else {
            width = parsed;
        }
    } else if (!format.empty() && format.find_first_not_of('0') == std::string::npos) {
        if (format.size() > MAX_NUMBER_WIDTH) {
            layoutError("is wider than " + std::to_string(MAX_NUMBER_WIDTH) + " digits");
        } else {
            width = format.size();
        }
    } else if (!format.empty()) {
        layoutError("is no number format");
    }
    // Widened so that negating the smallest int can't overflow. The sign is set aside so that the
    // zeros go behind it: -7 at width 3 gives "-007", not "0-7".
    const std::int64_t id = stageId;
    std::string digits = std::to_string(id < 0 ? -id : id);
    // The comparison also guards the unsigned subtraction, which would wrap for numbers longer
    // than the width.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return _stageIdText + (stageId < 0 ? "-" : "") + digits;
}

engine::Node* StageSelectLayer::Entry(const std::string& itemName) const {
    return GetNode()->Find(CANVAS_SCROLLVIEW_PATH + itemName);
}

bool StageSelectLayer::IsLocked(int stage) const {
    // An index outside the list counts as locked. Otherwise the answer comes from the lock icon as
    // RefreshRow last set it, not from the saved progress.
    if (stage < 0 || stage >= static_cast<int>(_rows.size())) return true;
    const engine::Node* lock = _rows[static_cast<std::size_t>(stage)].lock.Get();
    return lock && lock->ActiveSelf();
}

void StageSelectLayer::GoToPlay(const std::string& itemName, GameManager& game) {
    const int stage = game.Flow().Stage();
    [[maybe_unused]] const int finished = game.GetFinishedSection(stage);
    const StageData* data = ScreenKit::StageAt(*this, stage);
    const int sections = data ? static_cast<int>(data->Section.size()) : 0;
    // Looks for the first section, leaving out the last, for which GetPlayStageIdAndSectionId is
    // false. With four sections of which 0 and 1 return true, next is 2. It stays 0 when none is
    // found, as for a stage with one section or no data.
    int next = 0;
    for (int k = 0; k + 1 < sections; ++k) {
        if (!game.GetPlayStageIdAndSectionId(stage, k)) {
            next = k;
            break;
        }
    }
    if (_useRestartDialog && game.IsTutorialPlayed) {
        Log::Warning("StageSelectLayer: no restart dialog takes over here; the stage starts as usual");
    }
    // The section is selected before the fade starts, so the flow is settled when the callback
    // opens the play screen. Without _startContinue the stage begins at section 0 and the tutorial
    // flag is cleared.
    if (_startContinue) {
        game.Flow().SelectSection(next);
    } else {
        game.Flow().SelectSection(0);
        game.IsTutorialPlayed = false;
    }
    UIManager* ui = UIManager::Instance(*this);
    engine::Image* over = ui ? ui->OverFadeImage() : nullptr;
    engine::Sequence fade = Tweens().Sequence();
    if (over) {
        fade.Append(engine::FadeTo(over, 0, TRANSITION_STEP));
    } else {
        // Without an overlay a pause of the same length takes the fade's place, so the zoom starts
        // at the same moment either way.
        fade.AppendInterval(TRANSITION_STEP);
    }
    // Runs after GoToPlay has returned, so the name is captured by value and the game manager is
    // looked up again instead of keeping the reference.
    fade.AppendCallback([this, itemName] {
            ZoomToPlay(itemName);
            if (GameManager* shown = GameManager::Instance(*this)) SendPlayEvent(*shown);
        })
        .SetTarget(*GetNode());
}

void StageSelectLayer::SendPlayEvent(GameManager& game) {
    const std::string numbers = PlayKit::StageNumbers(game);
    // The stage numbers are part of the event's name and not a parameter, so different numbers are
    // logged as different events.
    game.SendFirebaseLogEvent("Play_" + numbers);
    Log::Info("### Firebase Analytics Log Event : Play ### " + numbers);
}

void StageSelectLayer::OnPointerBtnConfig() {
    ScreenKit::PlaySound(*this, "btn_click");
    ScreenKit::ShowDialog(*this, "ConfigDialog", 0.5f);
}
