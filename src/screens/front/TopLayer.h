#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Routine.h"
#include "screens/front/TopLayerBase.h"

/// The standard title screen: the shared title screen with an opening, either pictures shortly after the
/// first showing of a run (Startup) or a typed story on the first "start" of a run (Playtap), and a profile
/// button the layout may bind.
class TopLayer : public TopLayerBase {
public:
    enum class IsOpening { None = 0, Startup = 1, Playtap = 2 };

    /// Seconds after the first showing at which the Startup opening begins.
    static constexpr float STARTUP_OPENING_DELAY = 1.5f;

    // Layout fields.
    IsOpening _isOpening = IsOpening::None;
    /// Inactive template of the opening; a copy goes under this screen's node when it is shown.
    engine::WeakRef<engine::Node> OpeningLayer;

    void ShowOpening();

    // Bound by the layout where an edition offers them.
    void OnPointerBtnOpening();
    void OnPointerBtnProfile();

    /// The back key: the typed story takes it as a tap; otherwise nothing (a phone would leave the app here,
    /// and a desktop game does not quit on a stray key).
    void OnBackKey() override;

    /// The opening copy now under this screen, or null.
    [[nodiscard]] engine::Node* OpeningCopy() const { return _opening.Get(); }

protected:
    void OnInitialize() override;
    /// The first "start" of a run in Playtap mode opens the story instead.
    void EnterPlay() override;

private:
    engine::WeakRef<engine::Node> _opening;

    engine::Routine DelayMethod(float waitTime, std::function<void()> action);
};

template <> struct engine::EnumNames<TopLayer::IsOpening> {
    static std::vector<std::pair<std::string, TopLayer::IsOpening>> Get() {
        return {{"None", TopLayer::IsOpening::None},
                {"Startup", TopLayer::IsOpening::Startup},
                {"Playtap", TopLayer::IsOpening::Playtap}};
    }
};
