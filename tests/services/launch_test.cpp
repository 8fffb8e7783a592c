#include <gtest/gtest.h>

#include "engine/storage/json_node.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "services/ads/age_wheel.h"
#include "services/analytics/service_startup.h"
#include "services/news/announcement_manager.h"
#include "services/service_host.h"
#include "services/services_root.h"
#include "services_fixture.h"

using services_test::ServicesTest;

namespace {

// The gate's windows as the window system would make them: components on
// their own nodes, whose close raises the hide and removes them.
class LaunchTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AdsManager::gateWindows.showTerms = [this](std::function<void()> onAccept) {
            auto handle = Handle(Persistent("TermsWindow"));
            accept = std::move(onAccept);
            return handle;
        };
        AdsManager::gateWindows.showAgeQuestion = [this](std::function<void(int)> onSubmit) {
            auto handle = Handle(Persistent("AgeQuestionDialog"));
            submit = [onSubmit, handle](int years) {
                onSubmit(years);
                handle->close();
            };
            return handle;
        };
        windowsOpened = 0;
    }
    void TearDown() override {
        AdsManager::ResetForTests();
        AdsManager::gateWindows = {};
        ServicesTest::TearDown();
    }
    std::shared_ptr<ServiceWindow> Handle(engine::Node& node) {
        ++windowsOpened;
        auto h = std::make_shared<ServiceWindow>();
        h->close = [w = h.get(), &node] {
            if (w->hidden) return;
            w->OnHideStart.Invoke();
            w->hidden = true;
            engine::Destroy(node);
        };
        handles.push_back(h);
        return h;
    }
    void Start(bool firstRun) {
        ServiceHost::Get().firstRunSession = firstRun;
        ServicesRoot::AddTo(Persistent());
        FirebaseManager::Init();
        Frame();
        if (AdsManager::IsNeedToShowTerms()) {
            AdsManager::ShowTerms();
        } else {
            AdsManager::InitTerms();
        }
    }
    std::function<void()> accept;
    std::function<void(int)> submit;
    int windowsOpened = 0;
    std::vector<std::shared_ptr<ServiceWindow>> handles;
};

}  // namespace

TEST_F(LaunchTest, AFreshStartAsksTermsThenAgeAndTheNextLaunchNeither) {
    Start(true);
    ASSERT_TRUE(accept);
    EXPECT_EQ(windowsOpened, 1);
    EXPECT_EQ(engine::Time().timeScale(), 0.f);
    accept();
    Frame();
    ASSERT_TRUE(submit);
    // The wheel glides to 21 when it opens; submitting without touching it gives 21.
    const AgeWheel wheel;
    submit(wheel.AgeAt(wheel.PositionOfAge(AgeWheel::kInitialAge)));
    Frames(3);
    EXPECT_EQ(engine::Time().timeScale(), 1.f);
    EXPECT_EQ(prefs().GetInt("AdsManager.GDPR"), 1);
    const auto record = engine::JsonNode::Parse(prefs().GetString("UserAgeData"));
    ASSERT_TRUE(record);
    EXPECT_EQ(prefs().GetString("UserAgeData").rfind("{\"age\":21,\"agqst\":\"", 0), 0u);
    Seconds(1);
    EXPECT_TRUE(AdsManager::inited());
    EXPECT_NE(AnnouncementManager::instance(), nullptr);
    prefs().Save();

    AdsManager::ResetForTests();
    Relaunch();
    windowsOpened = 0;
    Start(false);
    Seconds(1);
    EXPECT_EQ(windowsOpened, 0);
    EXPECT_TRUE(AdsManager::inited());
}
