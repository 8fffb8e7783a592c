/*
 * Follows desktop notifications through their life on a wall clock the test moves by hand. An
 * entry is scheduled, becomes displayed when a frame finds its fire time reached, and leaves the
 * tray when opened or cleared. Schedules, channels and the permission answer are stored in the
 * data folder, so a second object over the same dataDir acts as a relaunch. The constructor's last
 * argument is the API level, which decides whether permission has to be asked for.
 */
#include <string>

#include "platform/desktop/desktop_notifications.h"
#include "platform_fixture.h"

using namespace platform;
using namespace std::chrono_literals;

class NotificationsTest : public PlatformTest {
  protected:
    // The time is relative to the pinned clock, so a test never really waits; a negative duration
    // makes a notification that is already due.
    Notification At(std::chrono::system_clock::duration fromNow, std::string data = {}) {
        Notification n;
        n.title = "Frostory";
        n.text = "A new chapter is out";
        n.fireTime = clock.Now() + fromNow;
        n.intentData = std::move(data);
        return n;
    }
};

TEST_F(NotificationsTest, ScheduledNotificationsSurviveARestartAndShowWhenDue) {
    {
        DesktopNotifications notifications(clock, dataDir, 30);
        notifications.RegisterChannel({"default", "Default Channel",
                                       "Default channel for notifications",
                                       NotificationImportance::High});
        notifications.Schedule(1, At(1h, R"({"episode":"spring"})"), "default");
        notifications.Schedule(2, At(3h), "default");
        // Three calls leave two entries: the id is the key, and the later call replaces both the
        // data and the fire time, which moves from one hour to two.
        notifications.Schedule(1, At(2h, R"({"episode":"summer"})"), "default");  // replaces id 1
        Frame(notifications);
        EXPECT_EQ(notifications.scheduled().size(), 2u);
        EXPECT_TRUE(notifications.displayed().empty());
    }
    // At 2h 1min id 1, due at 2h, is ready, while id 2, due at 3h, has to stay scheduled.
    clock.ShiftWallClock(2h + 1min);
    // The channel is not registered again here, so finding it shows that channels are stored along
    // with the schedule.
    DesktopNotifications notifications(clock, dataDir, 30);
    ASSERT_EQ(notifications.channels().size(), 1u);
    EXPECT_EQ(notifications.channels()[0].importance, NotificationImportance::High);
    Frame(notifications);
    ASSERT_EQ(notifications.displayed().size(), 1u);
    EXPECT_EQ(notifications.displayed()[0].id, 1);
    EXPECT_EQ(notifications.displayed()[0].notification.intentData, R"({"episode":"summer"})");
    EXPECT_EQ(notifications.scheduled().size(), 1u);

    // Being displayed is not enough to give opening data; only a tap through Open sets it.
    EXPECT_FALSE(notifications.TakeOpeningIntentData());
    EXPECT_FALSE(notifications.Open(2)) << "not in the tray yet";
    EXPECT_TRUE(notifications.Open(1));
    EXPECT_EQ(notifications.TakeOpeningIntentData(), R"({"episode":"summer"})");
    EXPECT_FALSE(notifications.TakeOpeningIntentData()) << "a tap opens the app once";
    EXPECT_TRUE(notifications.displayed().empty()) << "a tapped notification leaves the tray";

    notifications.Cancel(2);
    EXPECT_TRUE(notifications.scheduled().empty());
    // The object that cancelled is still alive, so the change has to be in the file already and
    // not wait for its destructor.
    DesktopNotifications reloaded(clock, dataDir, 30);
    EXPECT_TRUE(reloaded.scheduled().empty());
}

TEST_F(NotificationsTest, ClearingTheTrayKeepsWhatIsStillScheduled) {
    DesktopNotifications notifications(clock, dataDir, 30);
    // A time one second in the past is shown on the next frame and not discarded.
    notifications.Schedule(1, At(-1s), "default");
    notifications.Schedule(2, At(1h), "default");
    Frame(notifications);
    ASSERT_EQ(notifications.displayed().size(), 1u);
    notifications.ClearDisplayed();
    EXPECT_TRUE(notifications.displayed().empty());
    EXPECT_EQ(notifications.scheduled().size(), 1u);
}

TEST_F(NotificationsTest, PermissionFlowFromApiLevel33) {
    struct Case {
        NotificationPermission answer;
        bool shows;
    };
    for (const Case& c :
         {Case{NotificationPermission::Allowed, true}, Case{NotificationPermission::Denied, false},
          Case{NotificationPermission::DeniedDontAskAgain, false}}) {
        // The previous round stored its answer here. Left in place, it would make the next object
        // start from that answer and not from NotRequested.
        std::filesystem::remove(root / "data" / "notifications.json");
        DesktopNotifications notifications(clock, dataDir, 33);
        EXPECT_EQ(notifications.permission(), NotificationPermission::NotRequested);
        // The scripted answer is not applied by the request itself: the state stays RequestPending
        // until a frame has run.
        notifications.permissionAnswer = c.answer;
        notifications.Schedule(7, At(1min), "default");
        notifications.RequestPermission();
        EXPECT_EQ(notifications.permission(), NotificationPermission::RequestPending);
        Frame(notifications);
        EXPECT_EQ(notifications.permission(), c.answer) << ToString(c.answer);
        // The notification is due after one minute, so two minutes make it due in every round;
        // whether it shows then depends on the answer alone.
        clock.ShiftWallClock(2min);
        Frame(notifications);
        EXPECT_EQ(notifications.displayed().size(), c.shows ? 1u : 0u) << ToString(c.answer);
        // A second object reads the answer while the first is still alive, so it has to be saved
        // as soon as it is given.
        EXPECT_EQ(DesktopNotifications(clock, dataDir, 33).permission(), c.answer)
            << "kept across launches";
    }
    EXPECT_EQ(DesktopNotifications(clock, root.string() + "/other", 32).permission(),
              NotificationPermission::Allowed)
        << "below level 33 there is nothing to ask";
}

TEST_F(NotificationsTest, ADamagedFileStartsEmpty) {
    std::ofstream(root / "data" / "notifications.json") << "{\"scheduled\": [ {\"id\": 1,";
    DesktopNotifications notifications(clock, dataDir, 30);
    EXPECT_TRUE(notifications.scheduled().empty());
    notifications.Schedule(3, At(1h), "default");
    // The damaged file does not block later writes: the new schedule is stored and can be read
    // back.
    EXPECT_EQ(DesktopNotifications(clock, dataDir, 30).scheduled().size(), 1u);
}
