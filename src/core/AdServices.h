#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

/// What the hint and questionnaire dialogs ask of the ad managers. The ads layer implements these on its
/// manager components; the dialogs find them in the live tree, so a build or a test without ads simply
/// has none.

/// The mediation SDK's rewarded video.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    /// The action run once a video has been watched to its reward; it replaces the one set before.
    virtual void SetRewardCallback(std::function<void()> callback) = 0;
    /// Shows a rewarded video when one is ready; otherwise logs "Ad not ready" and shows nothing.
    virtual void ShowRewardedAd() = 0;
};

/// The rectangle ad slots under dialogs and result screens.
class IRectangleAds {
public:
    virtual ~IRectangleAds() = default;
    /// The weighted slot draw: 0, 1, 2 = rectangle slots 1 to 3, 3 to 5 = the second SDK's slot.
    [[nodiscard]] virtual int CheckRectangleAdPercent(bool isTrap) = 0;
    /// Shows the ordinary rectangle of a drawn slot at a placement ("QandA").
    virtual void ShowRectangle(int slot, const std::string& placement) = 0;
    /// Shows the trap rectangle of a drawn slot at a placement.
    virtual void ShowTrapRectangle(int slot, const std::string& placement) = 0;
};

/// The first component of the live tree holding `node` that implements I, or null.
template <class I> [[nodiscard]] I* FindAdService(const engine::Node& node) {
    const engine::Node* root = &node;
    while (root->Parent())
        root = root->Parent();
    std::vector<I*> found;
    root->GetComponentsInChildren<I>(found);
    return found.empty() ? nullptr : found.front();
}
