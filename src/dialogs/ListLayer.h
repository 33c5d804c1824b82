#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

/// The case list behind the header's list button: four category tabs ("CaseList", "SiteList",
/// "SuspectList", "SpecialList") over one panel that lists, for the chosen category, the cases with their
/// state, the questions solved per case, the hints opened per case, or the player's totals. The header's
/// back button and the back key return to the screen it was opened from.
class ListLayer : public LayerBase {
public:
    // Layout fields, kept for layouts that lay the categories out as node lists; the screen does not read them.
    std::vector<engine::WeakRef<engine::Node>> CaseList, CaseLockList, CaseOpenList;
    std::vector<engine::WeakRef<engine::Node>> SiteList, SiteLockList, SiteOpenList;
    std::vector<engine::WeakRef<engine::Node>> SuspectList, SuspectLockList, SuspectOpenList;
    std::vector<engine::WeakRef<engine::Node>> SpecialList, SpecialLockList, SpecialOpenList;

    /// The chosen category, a UIManager::DialogType; the page kind flicks turn.
    std::int32_t _selectDialog = 0;

    void OnPointerClickBtnBack();
    void FlickRightCallback();
    void FlickLeftCallback();
    void OnBackKey() override { OnPointerClickBtnBack(); }

    /// The panel's text for a category, from the content and the progress records.
    [[nodiscard]] std::string ListText(int category) const;

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    /// The screen the list was opened from; the list's own name never, so a second tap on the list
    /// button does not trap the player in it.
    std::string _returnLayer;

    void Select(int category);
    void ShowSelected();
};
