/*
 * Checks the Platform registry, which owns one provider for each service and passes the frame
 * update on to them. The tests swap providers, call Update and see who reacts. The registry has a
 * main-thread queue of its own, so its Update is called here in place of the fixture's Frame.
 * Other tests cover the installed instance, refused options and a start over malformed records.
 */
#include "platform/platform.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads.h"
#include "platform/consent.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_consent.h"
#include "platform/device.h"
#include "platform/links.h"
#include "platform/remote_config.h"
#include "platform_fixture.h"

using namespace platform;

namespace {

// Takes the place of the real link service without starting a process: it accepts every link,
// keeps it and counts the updates it gets.
class FakeLinks : public LinkOpener {
  public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void Update() override { ++updates; }
    std::vector<std::string> opened;
    int updates = 0;
};

}  // namespace

class RegistryTest : public PlatformTest {
  protected:
    PlatformOptions Options() {
        PlatformOptions o;
        // The registry receives only a pointer; the clock stays the fixture's and outlives a
        // registry built in the test body.
        o.clock = &clock;
        o.dataDir = dataDir;
        o.cacheDir = cacheDir;
        return o;
    }
};

TEST_F(RegistryTest, ServicesAreReplaceableAndUpdatedEveryFrame) {
    Platform p(Options());
    auto fake = std::make_unique<FakeLinks>();
    // Taken before the move, which leaves the unique_ptr empty. The reference stays valid for as
    // long as the registry holds the fake.
    FakeLinks& links = *fake;
    p.SetLinks(std::move(fake));
    EXPECT_TRUE(p.links().OpenUrl("https://frostory.example"));
    EXPECT_EQ(links.opened.size(), 1u);
    p.Update();
    p.Update();
    EXPECT_EQ(links.updates, 2);
    // The accessors are used without a null check, so an empty provider is refused when it is set.
    EXPECT_THROW(p.SetLinks(nullptr), std::invalid_argument);
}

TEST_F(RegistryTest, DesktopProvidersAnswerThroughTheRegistrysUpdate) {
    Platform p(Options());
    bool initialised = false;
    p.ads().Initialize(true, [&](const auto&) { initialised = true; });
    std::optional<TaskResult> fetched;
    p.remoteConfig().Fetch(std::chrono::hours(2), [&](TaskResult r) { fetched = r; });
    // Neither call may answer from inside itself; both callbacks wait for the registry's Update.
    EXPECT_FALSE(initialised);
    p.Update();
    EXPECT_TRUE(initialised);
    EXPECT_EQ(fetched, TaskResult::Completed) << "no address: the fetch ends at once";
    EXPECT_EQ(p.device().safeArea().width, 540.f) << "no window: the fallback size";
}

TEST_F(RegistryTest, AReplacedProviderAnswersNobody) {
    Platform p(Options());
    bool oldAnswered = false;
    // Both requests are still unanswered when their providers are replaced and destroyed, so the
    // following Update has to drop the answers and not deliver them.
    p.consent().RequestUpdate(false, [&](const std::string&) { oldAnswered = true; });
    p.analytics().CheckAvailability([&](std::optional<ServiceAvailability>) { oldAnswered = true; });
    // The new providers use the same queue and data folder as the old ones, so only the change of
    // owner can keep the old answers away.
    p.SetConsent(std::make_unique<DesktopConsent>(p.mainThread(), dataDir, false));
    p.SetAnalytics(std::make_unique<DesktopAnalytics>(p.mainThread(), clock, dataDir));
    p.Update();
    EXPECT_FALSE(oldAnswered);
    EXPECT_EQ(p.consent().consentStatus(), ConsentStatus::Unknown) << "the new one was never asked";
}

TEST_F(RegistryTest, TheInstalledRegistryIsTheOneGetGives) {
    EXPECT_FALSE(Platform::Exists());
    EXPECT_THROW(Platform::Get(), std::logic_error);
    auto p = std::make_unique<Platform>(Options());
    // Install takes ownership and empties p, so the address has to be noted first for the
    // comparison.
    Platform* raw = p.get();
    Platform::Install(std::move(p));
    EXPECT_EQ(&Platform::Get(), raw);
    // Installing null removes the instance. Without this the registry would outlive the test and
    // the fixture's clock it points to.
    Platform::Install(nullptr);
    EXPECT_FALSE(Platform::Exists());

    // Nothing is filled in, not even the clock, and the constructor has to refuse that by
    // throwing.
    PlatformOptions missing;
    EXPECT_THROW(Platform{missing}, std::invalid_argument);
}

TEST_F(RegistryTest, RecordsOfTheWrongShapeNeverStopTheStart) {
    // The texts are valid JSON, so parsing succeeds and the wrong types show up only when a field
    // is read: a string for a flag, a number and null for the ids, text for a fire time.
    const std::vector<std::pair<const char*, const char*>> records = {
        {"consent.json", R"({"answered": "yes", "personalized": 3})"},
        {"remote_config.json",
         R"({"address": 5, "fetchedAt": "soon", "fetched": [1], "active": {"a": {}}})"},
        {"device.json", R"({"advertisingId": 12, "deviceId": null})"},
        {"notifications.json",
         R"({"channels": [{"id": 1, "importance": "high"}], "scheduled": [{"id": "x", "fireTime": "now", "color": [1, "g", 0, 1]}, 7], "permission": "Allowed"})"},
    };
    for (const auto& [file, text] : records) std::ofstream(root / "data" / file) << text;
    std::unique_ptr<Platform> p;
    ASSERT_NO_THROW(p = std::make_unique<Platform>(Options()));
    EXPECT_EQ(p->consent().consentStatus(), ConsentStatus::Unknown);
    // 32 hexadecimal digits and 4 hyphens make 36 characters, the length of a new id.
    EXPECT_EQ(p->device().advertisingId().size(), 36u) << "a damaged id is made anew";
    EXPECT_TRUE(p->remoteConfig().AllValues().empty());
    // One frame follows because the odd schedule entries must not throw when due times are checked
    // either.
    p->Update();
}
