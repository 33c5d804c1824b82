#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sdk/SdkOverlay.h"

namespace sdk {

/// Stand-in for the local notification plugin. Registered notifications are kept in "notifications.json" in
/// the data directory ({"scheduled": [...], "delivered": [...]}, each entry with its "delay" in seconds,
/// "text" and "title"), as the device would keep them across launches. One is delivered (a log line, and it
/// moves to "delivered") once its delay has passed on the game clock; CancelAll drops every scheduled one.
class LocalNotificationSdk : public StandIn<LocalNotificationSdk> {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    /// Delivered notifications kept in the file, the newest ones.
    static constexpr std::size_t MAX_DELIVERED = 32;
    /// Scheduled notifications past this many are refused, as a device caps them.
    static constexpr std::size_t MAX_SCHEDULED = 64;

    struct Notification {
        double delay = 0; // seconds from registration
        std::string text;
        std::string title;
        double due = 0; // game time at which it is delivered
    };

    /// Reads what an earlier launch left scheduled (its delays count again from now).
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    void Register(double delaySeconds, const std::string& text, const std::string& title);
    void CancelAll();

    [[nodiscard]] const std::vector<Notification>& Scheduled() const { return _scheduled; }
    [[nodiscard]] const std::vector<Notification>& Delivered() const { return _delivered; }

    void Update() override;

private:
    bool _initialized = false;
    std::vector<Notification> _scheduled;
    std::vector<Notification> _delivered;

    [[nodiscard]] std::filesystem::path File() const;
    void Write() const;
};

} // namespace sdk
