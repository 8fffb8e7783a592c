/*
 * Exercises the notification store, the scheduling of dated events and the permission prompt on
 * top of the fixture's preferences and a desktop notification device. The fixture ties the host's
 * permission hooks to one flag: going through the host setter with false also empties the list,
 * while writing the flag directly leaves the list alone. Notifications travel from a builder or a
 * list of definitions into the store and on to preferences, so persistence is checked by saving,
 * unloading and reading the list again. Dates come from the engine clock, which the tests shift or
 * freeze instead of waiting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/desktop/desktop_notifications.h"
#include "services/news/announcement_manager.h"
#include "services/news/news_record.h"
#include "services/notifications/notification_store.h"
#include "services/notifications/special_notifications.h"
#include "services/service_host.h"
#include "services_fixture.h"

using namespace Notifications;
using services_test::ServicesTest;

namespace {

// The host hooks installed here capture this, so they may be called only while the fixture object
// of the running test is alive.
class NotificationsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ServiceHost::Get().isNotificationsAllowed = [this] { return allowed; };
        ServiceHost::Get().setNotificationsAllowed = [this](bool v) {
            allowed = v;
            // Only switching off touches the store. Switching back on restores nothing, so
            // whatever was cleared has to be scheduled again.
            if (!v) NotificationStore::ClearAllNotifications();
        };
    }
    // Reads the engine clock, not the system's, so a value taken after ShiftWallClock includes the
    // shift and one taken before it does not.
    engine::DateTime Now() const { return engine::DateTime::Now(engine::Time()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& n : NotificationStore::GetNotificationsList()) out.push_back(n.name);
        return out;
    }
    // The title has English and Russian versions but the text only English, so a run in Russian
    // meets one translated field and one without a translation.
    static NotificationDef Event(const std::string& id, engine::DateTime date) {
        return {id, {{"en", "Title " + id}, {"ru", "Заголовок " + id}}, {{"en", "Text"}}, date};
    }
    bool allowed = true;
};

}  // namespace

TEST_F(NotificationsTest, ANameScheduledAgainReplacesTheEarlierOne) {
    const auto at = Now().AddDays(2);
    NotificationBuilder("new_chapter_Episodes/summer", at).Title("Summer").Send();
    NotificationBuilder("new_chapter_Episodes/summer", at).Title("Summer again").Send();
    const auto list = NotificationStore::GetNotificationsList();
    ASSERT_EQ(list.size(), 1u);
    // The surviving entry has id 1 and the counter read back below is 2, so the counter stays
    // ahead of the id in use.
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].FireTime(), at);

    // Stored with 64-bit ticks, it reads back exactly.
    prefs().Save();
    // Unload drops the loaded copy, so the next list call must go back to preferences. Without it
    // the check would only see the value still in memory.
    NotificationStore::Unload();
    EXPECT_EQ(NotificationStore::GetNotificationsList()[0].FireTime(), at);
    EXPECT_EQ(NotificationStore::Instance().autoIncrement, 2);
}

// The notifications and the news record are read from an engine's preferences: a second game in
// the process, on another data folder, finds none of the first one's.
TEST_F(NotificationsTest, AGameOnAnotherDataFolderFindsNoneOfTheFirstGamesRecords) {
    NotificationBuilder("special_event_a", Now().AddDays(1)).Send();
    AnnouncementManager::SetDevServerAddress("http://first.example");
    const auto firstRun = NewsRecord::FirstRun();
    ASSERT_EQ(Names().size(), 1u);

    const auto first = root;
    // The new root and its two subfolders must be in place before Relaunch, which starts the
    // engine again on them.
    root = first / "another";
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "cache");
    Relaunch();
    // Set after the relaunch, so that it acts on the new engine's clock. The first run recorded on
    // this folder is then 86400 seconds after the other one, give or take a second.
    engine::Time().FreezeWallClock(std::chrono::system_clock::time_point(std::chrono::seconds(1772366400 + 86400)));
    EXPECT_TRUE(Names().empty());
    EXPECT_NE(AnnouncementManager::DevServerAddress(), "http://first.example");
    EXPECT_NEAR(NewsRecord::FirstRun().SecondsSince(firstRun), 86400, 1);
    EXPECT_TRUE(prefs().HasKey("News.Info"));
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached. A
    // failing ASSERT would return from the body with root still on the nested folder.
    root = first;
}

TEST_F(NotificationsTest, SwitchedOffNothingIsScheduledAndSwitchingOffEmptiesTheList) {
    NotificationBuilder("special_event_a", Now().AddDays(1)).Send();
    ServiceHost::Get().setNotificationsAllowed(false);
    EXPECT_TRUE(NotificationStore::GetNotificationsList().empty());
    EXPECT_EQ(prefs().GetString("NotificationsStore"),
              "{\"notifications\":[],\"autoIncrement\":1}");
    // Send is silent when notifications are off: the stored text, counter included, stays exactly
    // as the clearing left it.
    NotificationBuilder("special_event_b", Now().AddDays(1)).Send();
    EXPECT_EQ(prefs().GetString("NotificationsStore"),
              "{\"notifications\":[],\"autoIncrement\":1}");
}

TEST_F(NotificationsTest, EntriesThatFiredAreDroppedWhenTheStoreLoads) {
    NotificationBuilder("special_event_soon", Now().AddSeconds(3600)).Send();
    NotificationBuilder("special_event_later", Now().AddDays(3)).Send();
    prefs().Save();
    NotificationStore::Unload();
    // A day later the entry set one hour ahead is 23 hours past, while the one set three days
    // ahead still has two to go. Loading is what drops the first, hence the Unload before this.
    engine::Time().ShiftWallClock(std::chrono::hours(24));
    EXPECT_EQ(Names(), (std::vector<std::string>{"special_event_later"}));
}

TEST_F(NotificationsTest, SpecialEventsWithinFourteenDaysAreScheduledInThePlayersLanguage) {
    // 00:30 local: an event 15 days on is 14 days 23.5 h ahead.
    const auto midnight = Now().date();
    // Moves the clock back to midnight and on by 1800 seconds. At 12:00, for example, the shift is
    // -43200 + 1800 = -41400 seconds. midnight was taken earlier and stays valid, as the day does
    // not change.
    engine::Time().ShiftWallClock(
        std::chrono::seconds(static_cast<long>(-Now().SecondsSince(midnight) + 1800)));
    // One entry for each outcome: near has 14 whole days to go and passes, far has 15 and is left
    // out, today began half an hour ago, and undated has no date to schedule by.
    const std::vector<NotificationDef> events = {Event("near", midnight.AddDays(15)),
                                                 Event("far", midnight.AddDays(16)),
                                                 Event("today", midnight),
                                                 {"undated", {}, {}, std::nullopt}};
    NotificationsList::ScheduleSpecialNotifications(events);
    EXPECT_EQ(Names(), (std::vector<std::string>{"special_event_near"}));
    const auto first = NotificationStore::GetNotificationsList()[0];
    // The notification fires on the event's own day at 00:30, the time of day the clock was moved
    // to.
    EXPECT_EQ(first.FireTime(), midnight.AddDays(15).AddSeconds(1800));

    // A language change schedules them again, under a new id.
    ServiceHost::Get().language = "ru";
    NotificationsList::ScheduleSpecialNotifications(events);
    const auto again = NotificationStore::GetNotificationsList();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_GT(again[0].id, first.id);

    // The shipped list reads.
    const auto& shipped = NotificationsList::SpecialNotifications();
    ASSERT_FALSE(shipped.empty());
    EXPECT_TRUE(shipped[0].date.has_value());
    EXPECT_FALSE(NotificationDef::In(shipped[0].title, "de").empty());
}

// The prompt button asks the player first, and only while notifications are off.
TEST_F(NotificationsTest, ThePromptButtonAsksFirstOnlyWhileNotificationsAreOff) {
    const auto folder = root / "prompt-device";
    std::filesystem::create_directories(folder);
    auto device = std::make_unique<platform::DesktopNotifications>(engine().clock(), folder.string(), 33);
    // The device would grant permission at once, so if the prompt asked it too early, allowed
    // would turn true and the check before yes() would fail.
    device->permissionAnswer = platform::NotificationPermission::Allowed;
    platformPtr->SetNotifications(std::move(device));
    std::vector<std::string> asked;
    std::function<void()> yes;
    ServiceHost::Get().showConfirm = [&](const std::string& text, const std::string& ok, std::function<void()> onOk) {
        asked = {text, ok};
        // The callback is kept, not run, which lets the test hold the dialog open for some frames
        // and answer later.
        yes = std::move(onOk);
    };
    auto& prompt = Persistent().AddComponent<NotificationPrompt>();

    allowed = true;
    prompt.OnButtonClick();
    EXPECT_TRUE(asked.empty());

    allowed = false;
    prompt.OnButtonClick();
    EXPECT_EQ(asked, (std::vector<std::string>{"ConfirmDialog_NotificationPromptMessage", "Button_Yes"}));
    Frames(5);
    EXPECT_FALSE(allowed) << "nothing is requested before the player says yes";
    ASSERT_TRUE(yes);
    yes();
    Frames(5);
    EXPECT_TRUE(allowed);
}

TEST_F(NotificationsTest, ThePermissionRequestFollowsThePlayersAnswer) {
    struct Case {
        platform::NotificationPermission answer;
        bool switchedOn;
        std::size_t messages;
    };
    const Case cases[] = {{platform::NotificationPermission::Allowed, true, 0},
                          {platform::NotificationPermission::DeniedDontAskAgain, false, 1}};
    for (const auto& c : cases) {
        // Each answer gets a folder of its own, so nothing the first device leaves on disk can
        // affect the second case.
        const auto folder = root / ("device-" + std::to_string(static_cast<int>(c.answer)));
        std::filesystem::create_directories(folder);
        auto device =
            std::make_unique<platform::DesktopNotifications>(engine().clock(), folder.string(), 33);
        device->permissionAnswer = c.answer;
        // Ownership moves to the platform on the next line. The raw pointer is used only within
        // this pass, before the following case installs another device.
        auto* raw = device.get();
        platformPtr->SetNotifications(std::move(device));
        allowed = false;
        std::vector<std::string> messages;
        ServiceHost::Get().showMessage = [&](const std::string& t) { messages.push_back(t); };

        NotificationPrompt::CheckNotificationsStatus();  // not asked yet: unchanged
        EXPECT_FALSE(allowed);
        auto& prompt = Persistent().AddComponent<NotificationPrompt>();
        bool called = false;
        // The completion callback is expected whether the player allows or denies, so a caller can
        // continue from it without checking the answer first.
        NotificationPrompt::ProcessNotificationEnable(prompt, [&] { called = true; });
        Frames(5);
        EXPECT_EQ(raw->permission(), c.answer);
        EXPECT_EQ(allowed, c.switchedOn);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_TRUE(called);

        // Asked again once denied for good: straight to the settings message.
        if (!c.switchedOn) {
            // No frames run before the checks, so the message must come within the call itself. It
            // is the second one, after the message of the first refusal, and a null callback is
            // accepted.
            NotificationPrompt::ProcessNotificationEnable(prompt, nullptr);
            EXPECT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages.back(), "MessageWindow_NotificationSettingsMessage");
        }
    }
}
