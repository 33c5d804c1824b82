#pragma once

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "screens/common/StageSelectBase.h"

/// The stage select as a grid of numbered tiles on pages that slide sideways, with next-page and back-page
/// buttons. Its entries follow the list's rules (StageSelectBase); play starts at the stage's first section,
/// 0.4 s after the tap, without the list's fade, and no play event is sent from here.
///
/// Pages hold _numOfLines x _numOfColumns tiles, as many pages as the stages need (none left empty), 750
/// units apart on the strip "StageItemPage/Content"; each page is named "Page" + its index, each tile the
/// stage index in decimal, so that tile k of page p is "StageItemPage/Content/Page<p>/<k>/Button".
class StageSelectPageLayer : public StageSelectBase {
public:
    static constexpr const char* CANVAS_STAGEITEMPAGE_PATH = "StageItemPage/Content/";
    static constexpr float PAGE_WIDTH = 750;
    static constexpr float TILE_PITCH = 110;
    static constexpr float PAGE_SLIDE_SECONDS = 0.6f;

    // Layout fields.
    engine::WeakRef<engine::Node> Page;
    engine::WeakRef<engine::Node> Listitem;
    /// Tiles per row, and rows per page.
    int _numOfLines = 6;
    int _numOfColumns = 5;
    /// Gaps added to the tile pitch.
    float offsetX = 20;
    float offsetY = 20;

    void OnPointerBtnNextPage();
    void OnPointerBtnBackPage();

    /// Pages the stages fill: stages / per page, rounded up; at least one.
    [[nodiscard]] static int PageCount(int stages, int perPage);
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    [[nodiscard]] int PagesMade() const { return static_cast<int>(_page.size()); }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    [[nodiscard]] engine::Node* Entry(const std::string& itemName) const override;
    [[nodiscard]] bool IsLocked(int stage) const override;
    void GoToPlay(const std::string& itemName, GameManager& game) override;

private:
    engine::WeakRef<engine::Node> _content;
    engine::WeakRef<engine::Node> _btnNextPage;
    engine::WeakRef<engine::Node> _btnBackPage;
    std::vector<engine::WeakRef<engine::Node>> _page;
    /// Tile of each stage, by stage index.
    std::vector<engine::WeakRef<engine::Node>> _tiles;
    engine::Tween _slide;
    int _currentPage = 0;
    bool _isFirstOpen = true;

    void CreateList();
    void RefreshTile(int index, GameManager& game);
    /// Slides the strip to the current page and shows the buttons that lead somewhere from it.
    void ShowPage(float seconds);
};
