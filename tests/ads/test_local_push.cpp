// Reminders: two scheduled whenever the app goes to the background, all cancelled when it comes back.
#include "ads/AdsFixture.h"
#include "ads/LocalPushManager.h"
#include "content/EditorSettingData.h"
#include "sdk/LocalNotificationSdk.h"

namespace {

// Sends the app to the background and back and compares two views of the reminders: the plugin's
// own lists and the file it keeps on disk. The file outlives a second Start(), which is how a test
// plays a kill and relaunch.
class LocalPushTest : public adstest::AdsTest {
protected:
    void Start() {
        World();
        Add<LocalPushManager>("LocalPushManager");
        Frames(1);
    }
    [[nodiscard]] nlohmann::json File() const {
        // A file that does not exist is read as JSON null, so parsing does not throw and a missing
        // list has size 0.
        return nlohmann::json::parse(engine::ReadFile(dir / "notifications.json").value_or("null"));
    }
    [[nodiscard]] sdk::LocalNotificationSdk& Plugin() const { return *sdk::LocalNotificationSdk::Find(eng.get()); }
};

TEST_F(LocalPushTest, GoingToTheBackgroundSchedulesBothRemindersAndComingBackCancelsThem) {
    Start();
    Lifecycle().Pause();
    const EditorSettingData texts = *EditorSettingData::Load();
    // The delays are in seconds: 259200 is three days and 604800 is seven.
    const nlohmann::json expected = {
        {{"delay", 259200}, {"text", texts.PUSH_TEXT_48H}, {"title", "Come Back!!"}},
        {{"delay", 604800}, {"text", texts.PUSH_TEXT_168H}, {"title", "Come Back!!"}},
    };
    EXPECT_EQ(File()["scheduled"], expected);
    Lifecycle().Resume();
    EXPECT_EQ(File()["scheduled"], nlohmann::json::array());
    EXPECT_TRUE(Plugin().Scheduled().empty());
}

TEST_F(LocalPushTest, AReminderComesOnlyAfterItsWholeDelayAway) {
    struct Case {
        const char* name;
        double away;
        std::size_t delivered, stillScheduled;
    };
    // Four days are 345600 seconds, past the first delay but short of the second. Eight days are
    // 691200 and pass both.
    const Case cases[] = {
        {"ten minutes", 600, 0, 2},
        {"four days", 4 * 86400, 1, 1},
        {"eight days", 8 * 86400, 2, 0},
    };
    for (const Case& c : cases) {
        // Reminders left from the case before would otherwise be loaded again at the start.
        std::filesystem::remove(dir / "notifications.json");
        Start();
        Lifecycle().Pause();
        // One long frame stands for the whole time away.
        eng->RunFrame(c.away);
        EXPECT_EQ(Plugin().Delivered().size(), c.delivered) << c.name;
        EXPECT_EQ(Plugin().Scheduled().size(), c.stillScheduled) << c.name;
        EXPECT_EQ(File()["delivered"].size(), c.delivered) << c.name;
        Lifecycle().Resume();
        EXPECT_TRUE(Plugin().Scheduled().empty()) << c.name;
    }
    EXPECT_TRUE(engine::Log::Contains("[LocalNotificationSdk] delivered \"Come Back!!\""));
}

TEST_F(LocalPushTest, ALaunchAfterTheAppWasKilledInTheBackgroundKeepsTwoPending) {
    Start();
    Lifecycle().Pause();
    Start(); // killed in the background; the device kept what was scheduled
    EXPECT_EQ(Plugin().Scheduled().size(), 2u);
    // Going to the background again replaces the two pending reminders. If it only added to them,
    // there would be four.
    Lifecycle().Pause();
    EXPECT_EQ(Plugin().Scheduled().size(), 2u);
    EXPECT_EQ(File()["scheduled"].size(), 2u);
}

TEST_F(LocalPushTest, AnUnreadableFileIsKeptAsideAndTheScheduleStartsEmpty) {
    // The JSON breaks off in the middle, as after an interrupted write.
    dir.Write("notifications.json", "{\"scheduled\": [");
    Start();
    EXPECT_TRUE(std::filesystem::exists(dir / "notifications.json.broken-1"));
    EXPECT_TRUE(Plugin().Scheduled().empty());
    // The set-aside file must not get in the way of writing a new one.
    Lifecycle().Pause();
    EXPECT_EQ(File()["scheduled"].size(), 2u);
}

} // namespace
