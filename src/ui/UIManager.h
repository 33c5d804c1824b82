#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"
#include "engine/tween/Tween.h"

class DialogBase;
namespace engine {
class Image;
}

/// Shows and hides dialogs by name over the screens, with two dimming images, and slides the header bar.
class UIManager : public SingletonComponent<UIManager> {
public:
    enum class DialogType { CaseBackground = 0, SiteCondition = 1, Suspect = 2, Special = 3 };
    enum class Advertisement { FOOTER_BANNER = 0, RECTANGLE = 1 };

    static constexpr float HEADER_SHOWN_Y = 609;
    static constexpr float HEADER_HIDDEN_Y = 725;
    static constexpr float DIM_ALPHA = 0.95f;

    std::vector<engine::WeakRef<engine::Node>> _dialogs;
    engine::WeakRef<engine::Node> _header;
    engine::WeakRef<engine::Node> _dialogFade; // node with the second dimming image
    engine::WeakRef<engine::Node> OverFade;    // node with the first dimming image
    engine::WeakRef<engine::Node> KeyText;
    float HeaderDispTime = 0.25f;
    float DialogDispTime = 0.5f;
    int OpenedPage = 0;
    int NowPage = 1;
    int MaxPage = 4;

    void Initialize();
    void ShowDialog(const std::string& name);
    void ShowNoAniDialog(const std::string& name);
    void HideDialog(const std::string& name, bool isFadeOut);
    [[nodiscard]] DialogBase* GetDialog(const std::string& dialogname) const;
    /// The IsHeader property: slides the header in (true) or out over HeaderDispTime.
    void SetIsHeader(bool shown);
    /// The CallbackBtnBack property: the header's back button runs this.
    void SetCallbackBtnBack(std::function<void()> callback);
    void SetHeaderItem();
    void FlickDialog(DialogType type, int direction, int num);
    /// Flick paging of a dialog with pages: a right flick turns back a page (none before page 1), a left
    /// flick forward (none past MaxPage).
    void FlickRight(DialogType type);
    void FlickLeft(DialogType type);

    /// The back key (Escape): a shown system dialog of the SDK first, then the topmost dialog, else the
    /// shown screen.
    void OnBackKey();

    [[nodiscard]] engine::Image* OverFadeImage() const;
    [[nodiscard]] engine::Image* DialogFadeImage() const;
    /// Dialogs now slid in or sliding in, most recently shown first.
    [[nodiscard]] std::vector<std::string> ShownDialogs() const;
    [[nodiscard]] const std::map<std::string, engine::WeakRef<engine::Node>>& Dialogs() const {
        return _dialogsDictionary;
    }

private:
    std::map<std::string, engine::WeakRef<engine::Node>> _dialogsDictionary;
    std::vector<std::string> _shownOrder; // most recent last
    engine::Tween _headerTween;
    engine::Tween _overFadeTween;
    engine::Tween _dialogFadeTween;

    void Show(const std::string& name, float overFadeAlpha, float overFadeTime, float dialogFadeAlpha,
              float dialogFadeTime);
    /// The second dimming goes just under `dialog`, so that a dialog shown over another dims the one below.
    void PlaceDialogFadeUnder(engine::Node& dialog);
};
