/*
 * Runs the countdown text over a small table of durations and unit templates.
 */
#include "levels/announce_episode_item.h"

#include <gtest/gtest.h>

namespace {

TEST(AnnouncementCountdown, ShowsTheTwoLargestUnitsThatAreNotZero) {
    // The first duration is 2 days, 0 hours, 5 minutes and 7 seconds: the zero hours are skipped
    // and the seconds dropped as a third unit. Fractions are cut, so 0.5 leaves no text.
    const struct {
        double seconds;
        bool asian;
        const char* expected;
    } cases[] = {
        {2 * 86400 + 5 * 60 + 7, false, "2d 5m"},
        {2 * 86400 + 5 * 60 + 7, true, "2d5m"},
        {3 * 3600 + 59, false, "3h 59s"},
        {42.9, false, "42s"},
        {0.5, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnnounceEpisodeItem::CountdownText(c.seconds, "{0}d", "{0}h", "{0}m", "{0}s", c.asian), c.expected)
            << c.seconds;
}

}  // namespace
