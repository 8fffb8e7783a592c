// The level catalogue joined to the game's services: release dates are
// compared with the install date of the news record, and the chapters still
// to come are scheduled as notifications of the game's store.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "levels/catalogue_link.h"
#include "levels/info.h"
#include "levels/support/catalogue_fixture.h"
#include "services/news/news_record.h"
#include "services/notifications/notification_store.h"
#include "services/service_host.h"
#include "services_fixture.h"

namespace {

using levels_testing::EpisodeSpec;
using levels_testing::LevelsJson;
using services_test::ServicesTest;

class ChapterNotificationsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ServiceHost::Get().isNotificationsAllowed = [] { return true; };
        Info::Reset();
    }
    void TearDown() override {
        Info::Reset();
        Info::SetResourceReader(nullptr);
        Info::SetFirstRun(nullptr);
        Info::SetNotifier(nullptr);
        ServiceHost::Get().scheduleChapterNotifications = [] {};
        ServicesTest::TearDown();
    }
    static std::string Date(const engine::DateTime& d) { return d.ToString(EpisodeInfo::kDateFormat); }
};

}  // namespace

TEST_F(ChapterNotificationsTest, ReleasesComparedWithTheInstallDateAndComingChaptersScheduled) {
    const auto now = engine::DateTime::Now(engine::Time());
    // The first two of the file lead the list for a new player, whatever their dates.
    const std::string levels = LevelsJson({EpisodeSpec("first", Date(now.AddDays(-90)), false, 2),
                                           EpisodeSpec("second", Date(now.AddDays(-80)), false, 2),
                                           EpisodeSpec("old", Date(now.AddDays(-40)), false, 2),
                                           EpisodeSpec("fresh", Date(now.AddDays(-2)), false, 2),
                                           EpisodeSpec("soon", Date(now.AddDays(3)), false, 2),
                                           EpisodeSpec("later", Date(now.AddDays(9)), false, 2)});
    Info::SetResourceReader([levels](std::string_view path) -> std::optional<engine::JsonNode> {
        if (path != Info::kLevelsResource) return std::nullopt;
        return engine::JsonNode::Parse(levels);
    });
    NewsRecord::SetFirstRun(now.AddDays(-10));
    ConnectCatalogueToServices();
    Info::Init();

    // Released since the install goes above what was there before it.
    std::vector<std::string> order;
    for (const auto& e : Info::episodes()) order.push_back(e->path);
    EXPECT_EQ(order, (std::vector<std::string>{"fresh", "first", "second", "old"}));

    std::vector<std::string> names;
    for (const auto& n : Notifications::NotificationStore::GetNotificationsList()) names.push_back(n.name);
    EXPECT_EQ(names, (std::vector<std::string>{"new_chapter_soon", "new_chapter_later"}));

    // Scheduling again (a granted permission) replaces them rather than adding more.
    ServiceHost::Get().scheduleChapterNotifications();
    EXPECT_EQ(Notifications::NotificationStore::GetNotificationsList().size(), 2u);
}
