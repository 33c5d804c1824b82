/*
 * Lays the stages out as tiles on pages set side by side, and moves the strip that carries them.
 * The grid is built once, on the first showing that has both stages and templates; later showings
 * keep it, classify the tiles again and return to the page last viewed. The page buttons change
 * _currentPage and leave the movement to ShowPage. A tile's name is its stage index in decimal,
 * which ties the click handler and Entry to _tiles, and the lock marker that RefreshTile sets is
 * what IsLocked reads back.
 */
#include "screens/play/StageSelectPageLayer.h"

#include <algorithm>
#include <charconv>

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(StageSelectPageLayer, b) {
    b.Base("LayerBase");
    // Within this class the grid sizes and offsets are read only by CreateList, so changing them
    // after the grid is made moves no tile.
    b.Field("Page", &StageSelectPageLayer::Page)
        .Field("Listitem", &StageSelectPageLayer::Listitem)
        .Field("_numOfLines", &StageSelectPageLayer::_numOfLines)
        .Field("_numOfColumns", &StageSelectPageLayer::_numOfColumns)
        .Field("offsetX", &StageSelectPageLayer::offsetX)
        .Field("offsetY", &StageSelectPageLayer::offsetY)
        .Method("OnPointerBtnNextPage", &StageSelectPageLayer::OnPointerBtnNextPage)
        .Method("OnPointerBtnBackPage", &StageSelectPageLayer::OnPointerBtnBackPage)
        .Method("OnPointerBtnBack", &StageSelectPageLayer::OnPointerBtnBack);
}

using engine::Log;

namespace {

/// Rows of a page stand this much higher than a plain centring would put them (room for the page's heading).
constexpr float ROWS_RAISED = 50;

// A null node or a missing child is passed over, so a tile template may leave out markers it does
// not use.
void SetShown(engine::Node* node, const char* path, bool shown) {
    if (engine::Node* child = node ? node->Find(path) : nullptr) child->SetActive(shown);
}

/// "01", "02", ... "10", "100": two digits at least.
std::string TwoDigits(int number) {
    std::string text = std::to_string(number);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

} // namespace

int StageSelectPageLayer::PageCount(int stages, int perPage) {
    // Keeps the division below from a zero divisor. With 30 tiles per page, 60 stages give 89 / 30
    // = 2 pages and 61 give 90 / 30 = 3.
    if (perPage <= 0 || stages <= 0) return 1;
    return (stages + perPage - 1) / perPage;
}

void StageSelectPageLayer::OnCreate() {
    engine::Node* node = GetNode();
    _content = engine::WeakRef(node->Find("StageItemPage/Content"));
    _btnNextPage = engine::WeakRef(node->Find("btn_next_page"));
    _btnBackPage = engine::WeakRef(node->Find("btn_back_page"));
    CreateCommon("stage_text");
    // Starting states only: ShowPage sets both buttons from the current page and the number of
    // pages made.
    if (engine::Node* next = _btnNextPage.Get()) next->SetActive(true);
    if (engine::Node* back = _btnBackPage.Get()) back->SetActive(false);
    SetPointerClick("btn_next_page", [this] { OnPointerBtnNextPage(); });
    SetPointerClick("btn_back_page", [this] { OnPointerBtnBackPage(); });
}

void StageSelectPageLayer::CreateList() {
    engine::Node* content = _content.Get();
    const engine::Node* page = Page.Get();
    const engine::Node* item = Listitem.Get();
    if (!content || !page || !item) {
        Log::Error("StageSelectPageLayer: " + GetNode()->Path() +
                   " needs \"StageItemPage/Content\" and the Page and Listitem templates");
        return;
    }
    // Before the content has arrived there is nothing to lay out; the grid is made on a later showing.
    if (_stageNum == 0) return;
    // Cleared only after both early returns, so a showing that could not build the grid leaves the
    // next one to try again.
    _isFirstOpen = false;
    // A layout value of 0 would otherwise make the divisions below divide by zero.
    const int lines = std::max(1, _numOfLines);
    const int columns = std::max(1, _numOfColumns);
    const int pages = PageCount(_stageNum, lines * columns);
    for (int k = 0; k < pages; ++k) {
        engine::Node* copy = engine::Instantiate(*page, content);
        copy->SetName("Page" + std::to_string(k));
        copy->SetActive(true);
        copy->Rect().anchoredPosition = {PAGE_WIDTH * static_cast<float>(k), 0};
        _page.push_back(copy->Ref());
    }
    const float px = offsetX + TILE_PITCH;
    const float py = offsetY + TILE_PITCH;
    // Half the grid's extent, so that it is centred on the page. With the default fields the pitch
    // is 130, hx = 130 * 5 / 2 = 325 and hy = 130 * 4 / 2 + 50 = 310: tiles run from x = -325 to
    // 325 and from y = 310 down to -210.
    const float hx = px * static_cast<float>(lines - 1) / 2;
    const float hy = py * static_cast<float>(columns - 1) / 2 + ROWS_RAISED;
    _tiles.clear();
    for (int s = 0; s < _stageNum; ++s) {
        // Tiles fill a row, then the rows of a page, then the next page. With 6 x 5 tiles, stage
        // index 37 gets page 37 / 30 = 1, column 37 % 6 = 1 and row (37 / 6) % 5 = 1, which places
        // it at x = -195, y = 180.
        const int p = s / (lines * columns);
        const int e = s % lines;
        const int g = (s / lines) % columns;
        engine::Node* pageNode = _page[static_cast<std::size_t>(p)].Get();
        engine::Node* tile = engine::Instantiate(*item, pageNode);
        const std::string name = std::to_string(s);
        tile->SetName(name);
        tile->SetActive(true);
        tile->Rect().anchoredPosition = {px * static_cast<float>(e) - hx, hy - py * static_cast<float>(g)};
        if (auto* id = tile->FindComponentOrNull<engine::Text>("Button/stage_id")) id->SetText(TwoDigits(s + 1));
        SetShown(tile, "Button/stage_id", false);
        // The path is put together from node names, so page and tile must be named before this.
        // The handler keeps its own copy of the name, which is local to one pass of the loop.
        SetPointerClick(CANVAS_STAGEITEMPAGE_PATH + pageNode->Name() + "/" + name + "/Button",
                        [this, name] { OnPointerClickBtnListItem(name); });
        _tiles.push_back(tile->Ref());
    }
}

void StageSelectPageLayer::OnInitialize() {
    GameManager* game = BeginShowing();
    if (!game) return;
    if (_isFirstOpen) CreateList();
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i)
        RefreshTile(i, *game);
    // The page survives between showings. The inner max keeps the upper bound at 0 when no page
    // was made, as std::clamp needs a low bound no greater than the high one.
    _currentPage = std::clamp(_currentPage, 0, std::max(0, PagesMade() - 1));
    ShowPage(0);
    EndShowing(*game);
    if (engine::Text* clear = _clearText.Get())
        clear->SetText(std::to_string(game->GetAllClearCount()) + "/" + std::to_string(game->GetAllStageCount()));
}

void StageSelectPageLayer::RefreshTile(int index, GameManager& game) {
    engine::Node* tile = _tiles[static_cast<std::size_t>(index)].Get();
    if (!tile) return;
    const StageStatus status = Classify(game, index);
    // "clear" marks an open stage and "icon_clear" a cleared one, whatever their names suggest.
    SetShown(tile, "Button/clear", status == StageStatus::Open);
    SetShown(tile, "Button/icon_clear", status == StageStatus::Clear);
    SetShown(tile, "Button/lock", status == StageStatus::Lock);
    SetShown(tile, "Button/stage_id", status != StageStatus::Lock);
}

void StageSelectPageLayer::ShowPage(float seconds) {
    if (engine::Node* next = _btnNextPage.Get()) next->SetActive(_currentPage + 1 < PagesMade());
    if (engine::Node* back = _btnBackPage.Get()) back->SetActive(_currentPage > 0);
    engine::Node* content = _content.Get();
    if (!content) return;
    // A slide still running would go on moving the strip after the new position is set.
    _slide.Kill();
    const float x = -PAGE_WIDTH * static_cast<float>(_currentPage);
    if (seconds <= 0)
        content->Rect().anchoredPosition.x = x;
    else
        _slide = engine::MoveXTo(content, x, seconds);
}

void StageSelectPageLayer::OnPointerBtnNextPage() {
    // With no pages made the second test holds too (1 >= 0), so the index cannot leave the range.
    if (_onClicked || _currentPage + 1 >= PagesMade()) return;
    ScreenKit::PlaySound(*this, "btn_click");
    ++_currentPage;
    ShowPage(PAGE_SLIDE_SECONDS);
}

void StageSelectPageLayer::OnPointerBtnBackPage() {
    if (_onClicked || _currentPage <= 0) return;
    ScreenKit::PlaySound(*this, "btn_click");
    --_currentPage;
    ShowPage(PAGE_SLIDE_SECONDS);
}

engine::Node* StageSelectPageLayer::Entry(const std::string& itemName) const {
    int stage = -1;
    // A name with no leading number, or one too large for an int, gives no entry; a negative
    // number is caught by the range test below.
    if (std::from_chars(itemName.data(), itemName.data() + itemName.size(), stage).ec != std::errc()) return nullptr;
    return stage >= 0 && stage < static_cast<int>(_tiles.size()) ? _tiles[static_cast<std::size_t>(stage)].Get()
                                                                 : nullptr;
}

// Answers from the lock marker as last refreshed, not from the save data. A stage without a tile
// counts as locked, a tile without a lock child as open.
bool StageSelectPageLayer::IsLocked(int stage) const {
    const engine::Node* tile =
        stage >= 0 && stage < static_cast<int>(_tiles.size()) ? _tiles[static_cast<std::size_t>(stage)].Get() : nullptr;
    const engine::Node* lock = tile ? tile->Find("Button/lock") : nullptr;
    return !tile || (lock && lock->ActiveSelf());
}

void StageSelectPageLayer::GoToPlay(const std::string& itemName, GameManager& game) {
    ZoomToPlay(itemName);
    Log::Info("### Play stage " + std::to_string(game.Flow().Stage() + 1) + ", section " +
              std::to_string(game.Flow().Section() + 1));
}
