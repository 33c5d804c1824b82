#pragma once

#include <filesystem>

#include "engine/scene/SingletonComponent.h"
#include "sdk/EventLog.h"
#include "sdk/StandInSettings.h"

namespace engine {
class Node;
} // namespace engine

namespace sdk {

/// The node that stands for the platform's SDKs: an overlay canvas drawn over every screen, carrying one
/// component per stand-in (mediation, the two rectangle SDKs, attribution, install tracking, event and game
/// analytics, local notifications) and the views they show. It holds the run's StandInSettings, the event
/// log and the data directory the stand-ins keep their files in.
class SdkOverlay : public SingletonComponent<SdkOverlay> {
public:
    static constexpr const char* NODE_NAME = "SdkOverlay";
    static constexpr const char* NAME = NODE_NAME;
    /// Above every canvas of the game.
    static constexpr int SORTING_ORDER = 1000;

    /// Adds the overlay and every stand-in under `scene` (before the game's layout, so that managers find
    /// their SDKs when they wake).
    static SdkOverlay& Create(engine::Node& scene, const StandInSettings& settings,
                              const std::filesystem::path& dataDirectory);
    /// The overlay node of the live tree that holds `anyNode`; a bare one (no stand-ins, default settings,
    /// nothing recorded) is made when the tree has none, for plugins that only need somewhere to draw.
    static engine::Node& Of(engine::Node& anyNode);

    [[nodiscard]] StandInSettings& Settings() { return _settings; }
    [[nodiscard]] const EventLog& Events() const { return _events; }
    [[nodiscard]] const std::filesystem::path& DataDirectory() const { return _dataDirectory; }

    /// Hands the back key to the overlay of `anyNode`'s tree: true when a full-screen view of a stand-in is
    /// up, which then owns the key (whatever it does with it), false when the game may have it.
    [[nodiscard]] static bool TakeBackKey(engine::Node& anyNode);
    /// The app's own dialogs are drawn under the overlay: while one is up, the rectangle views shown before
    /// it are covered (kept, not drawn), as an app hides its native ad views behind a dialog of its own.
    static void CoverRectangles(engine::Node& anyNode, bool covered);

    /// Game time now in the world of `from`, which the stand-ins stamp on what they record.
    [[nodiscard]] static double Now(const engine::Component& from);
    /// Whether the device of `from`'s world has a network (true without a device): ads do not load offline.
    [[nodiscard]] static bool Online(const engine::Component& from);

private:
    StandInSettings _settings;
    std::filesystem::path _dataDirectory;
    EventLog _events;
};

/// Base of the stand-ins. They live beside SdkOverlay on its node; one made elsewhere (a test's own node)
/// runs with default settings and records nothing.
template <class T> class StandIn : public SingletonComponent<T> {
protected:
    [[nodiscard]] SdkOverlay* Overlay() const {
        engine::Node* node = this->GetNode();
        return node ? node->template GetComponent<SdkOverlay>() : nullptr;
    }
    [[nodiscard]] StandInSettings& Settings() {
        SdkOverlay* overlay = Overlay();
        return overlay ? overlay->Settings() : _fallback;
    }
    [[nodiscard]] EventLog Events() const {
        SdkOverlay* overlay = Overlay();
        return overlay ? overlay->Events() : EventLog();
    }
    /// Where the stand-in's views go: the overlay node.
    [[nodiscard]] engine::Node& ViewRoot() const { return *this->GetNode(); }
    [[nodiscard]] double Now() const { return SdkOverlay::Now(*this); }
    [[nodiscard]] bool Online() const { return SdkOverlay::Online(*this); }

private:
    StandInSettings _fallback;
};

} // namespace sdk
