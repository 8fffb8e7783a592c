#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "platform/remote_config.h"
#include "platform_fixture.h"

using namespace platform;

namespace {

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
        o.clock = &clock;
        o.dataDir = dataDir;
        o.cacheDir = cacheDir;
        return o;
    }
};

TEST_F(RegistryTest, ServicesAreReplaceableAndUpdatedEveryFrame) {
    Platform p(Options());
    auto fake = std::make_unique<FakeLinks>();
    FakeLinks& links = *fake;
    p.SetLinks(std::move(fake));
    EXPECT_TRUE(p.links().OpenUrl("https://frostory.example"));
    EXPECT_EQ(links.opened.size(), 1u);
    p.Update();
    p.Update();
    EXPECT_EQ(links.updates, 2);
    EXPECT_THROW(p.SetLinks(nullptr), std::invalid_argument);
}

TEST_F(RegistryTest, DesktopProvidersAnswerThroughTheRegistrysUpdate) {
    Platform p(Options());
    bool initialised = false;
    p.ads().Initialize(true, [&](const auto&) { initialised = true; });
    std::optional<TaskResult> fetched;
    p.remoteConfig().Fetch(std::chrono::hours(2), [&](TaskResult r) { fetched = r; });
    EXPECT_FALSE(initialised);
    p.Update();
    EXPECT_TRUE(initialised);
    EXPECT_EQ(fetched, TaskResult::Completed) << "no address: the fetch ends at once";
    EXPECT_EQ(p.device().safeArea().width, 540.f) << "no window: the fallback size";
}

TEST_F(RegistryTest, TheInstalledRegistryIsTheOneGetGives) {
    EXPECT_FALSE(Platform::Exists());
    EXPECT_THROW(Platform::Get(), std::logic_error);
    auto p = std::make_unique<Platform>(Options());
    Platform* raw = p.get();
    Platform::Install(std::move(p));
    EXPECT_EQ(&Platform::Get(), raw);
    Platform::Install(nullptr);
    EXPECT_FALSE(Platform::Exists());

    PlatformOptions missing;
    EXPECT_THROW(Platform{missing}, std::invalid_argument);
}
