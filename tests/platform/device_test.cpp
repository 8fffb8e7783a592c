/*
 * Checks the desktop device, review and vibration services. The screen size and the folders come
 * from options the test supplies, so those results do not depend on the machine's display. Device
 * ids are made once, stored in device.json and read back by later instances over the same folder.
 * Review answers arrive through the queue and need a frame, while device facts and recorded
 * vibration calls are read directly.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_review.h"
#include "platform/desktop/desktop_vibration.h"
#include "platform_fixture.h"

using namespace platform;

class DeviceTest : public PlatformTest {
  protected:
    DesktopDeviceOptions Options() {
        DesktopDeviceOptions o;
        o.dataDir = dataDir;
        o.cacheDir = cacheDir;
        o.screenSize = [] { return glm::ivec2(1080, 2400); };
        return o;
    }
};

TEST_F(DeviceTest, LocaleNamesGiveLanguageAndCountry) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // The codeset after the dot and the modifier after @ are dropped, so "sr_RS@latin" gives sr
    // and RS. A hyphen separates as well as an underscore, and the country is raised to upper
    // case: "pt-br" gives pt and BR. C and POSIX name no language and fall back to en without a
    // country.
    for (const Case& c :
         {Case{"ru_RU.UTF-8", "ru", "RU"}, Case{"en_GB", "en", "GB"}, Case{"de", "de", ""},
          Case{"sr_RS@latin", "sr", "RS"}, Case{"pt-br", "pt", "BR"}, Case{"C", "en", ""},
          Case{"POSIX", "en", ""}, Case{"", "en", ""}, Case{"C.UTF-8", "en", ""}}) {
        const Locale l = ParseLocale(c.name);
        EXPECT_EQ(l.language, c.language) << c.name;
        EXPECT_EQ(l.country, c.country) << c.name;
    }
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "fr_CA.UTF-8", 1);
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // LC_ALL is set but empty and so counts as unset; LC_MESSAGES then comes before LANG, giving
    // CA and not RU.
    EXPECT_EQ(SystemLocale().country, "CA") << "the first variable that is set wins";
}

TEST_F(DeviceTest, IdsAreRandomOnceAndKept) {
    std::string advertising, device;
    {
        DesktopDevice d(Options());
        advertising = d.advertisingId();
        device = d.deviceId();
    }
    // The shape of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
    // b.
    EXPECT_TRUE(std::regex_match(
        advertising,
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << advertising;
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9a-f]{16}"))) << device;
    // The record of the ids is the player's alone, also one an older build left readable.
    const std::string record = dataDir + "/device.json";
    struct stat st {};
    ASSERT_EQ(::stat(record.c_str(), &st), 0);
    // The mask strips the file type bits from st_mode, leaving the permissions; 0600 is read and
    // write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::chmod(record.c_str(), 0644);
    // The file was just widened to 0644. Opening it again has to keep both ids and also narrow the
    // mode back to 0600.
    DesktopDevice again(Options());
    EXPECT_EQ(again.advertisingId(), advertising);
    EXPECT_EQ(again.deviceId(), device);
    ASSERT_EQ(::stat(record.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    auto other = Options();
    // A folder without a record gets a new id, so the id belongs to the data folder and not to the
    // machine.
    other.dataDir = root.string() + "/elsewhere";
    EXPECT_NE(DesktopDevice(other).advertisingId(), advertising);
}

TEST_F(DeviceTest, ScreenFactsAndAPrivateTemporaryFolder) {
    DesktopDevice d(Options());
    EXPECT_EQ(d.screenSize(), glm::ivec2(1080, 2400));
    EXPECT_EQ(d.safeArea(), (engine::Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(d.sdkLevel(), 0);
    EXPECT_EQ(d.refreshRate(), 60) << "without a display";
    EXPECT_FALSE(d.deviceModel().empty());
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with "Linux".
    EXPECT_EQ(d.operatingSystem().rfind("Linux", 0), 0u) << d.operatingSystem();
    EXPECT_TRUE(d.isNetworkReachable());
    // The option is changed after construction and takes effect at once, so it has to be read on
    // each call and not copied at the start.
    d.options().networkReachable = false;
    EXPECT_FALSE(d.isNetworkReachable());

    ::umask(022);
    // With the cache folder gone, both levels have to be created. Under a umask of 022 a plain
    // mkdir with 0777 would leave 0755, so 0700 shows that the narrower mode is asked for.
    std::filesystem::remove_all(root / "cache");
    const std::string tmp = d.temporaryFolder();
    struct stat st {};
    ASSERT_EQ(::stat(tmp.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(tmp.rfind(cacheDir, 0), 0u);
    ASSERT_EQ(::stat(cacheDir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folders made on the way are private too";
}

TEST_F(DeviceTest, ReviewFlowNeedsARequestAndCountsItsPrompt) {
    DesktopReview review(queue);
    std::optional<ReviewError> launched;
    // Launching without a request before it still answers, with an error, on the next frame.
    review.LaunchReviewFlow([&](ReviewError e) { launched = e; });
    Frame(review);
    EXPECT_EQ(launched, ReviewError::NoReviewFlow);

    std::optional<ReviewError> requested;
    review.RequestReviewFlow([&](ReviewError e) { requested = e; });
    EXPECT_FALSE(requested);
    Frame(review);
    EXPECT_EQ(requested, ReviewError::NoError);
    review.LaunchReviewFlow([&](ReviewError e) { launched = e; });
    Frame(review);
    EXPECT_EQ(launched, ReviewError::NoError);
    EXPECT_EQ(review.promptsShown(), 1);

    review.FailRequests(ReviewError::ServiceUnavailable);
    review.RequestReviewFlow([&](ReviewError e) { requested = e; });
    Frame(review);
    EXPECT_EQ(requested, ReviewError::ServiceUnavailable);
    EXPECT_STREQ(ToString(*requested), "ServiceUnavailable");
    // The failed request leaves nothing to launch, although an earlier one had succeeded. The
    // variable launched last held NoError, so the new value proves the callback ran, and the
    // prompt count stays at 1.
    review.LaunchReviewFlow([&](ReviewError e) { launched = e; });
    Frame(review);
    EXPECT_EQ(launched, ReviewError::NoReviewFlow);
    EXPECT_EQ(review.promptsShown(), 1);
}

TEST_F(DeviceTest, VibrationIsUnsupportedAndRecordsTheCalls) {
    DesktopVibration vibration;
    EXPECT_FALSE(vibration.hasVibrator());
    vibration.Vibrate(40);
    vibration.VibratePattern({0, 30, 60, 30}, -1);
    vibration.Cancel();
    // Calls are recorded as text in call order even though hasVibrator is false; a pattern's
    // timings are joined with commas.
    EXPECT_EQ(vibration.calls(),
              (std::vector<std::string>{"vibrate 40", "pattern 0,30,60,30 repeat -1", "cancel"}));
}
