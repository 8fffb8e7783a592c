/*
 * Follows vibration requests from VibrationManager and the developer window down to a recording
 * vibrator installed in the platform. The vibrator turns each request into a line of text in the
 * fixture's list, and the tests compare that list. The on/off switch lives in static state and in
 * the preferences, so the order of calls within a test matters.
 */
#include "app/sound/vibration_manager.h"

#include <stdexcept>

#include "engine/support/listening.h"
#include "look_fixture.h"
#include "platform/platform.h"
#include "platform/vibration.h"

namespace {

// Records what reaches the vibrator.
class RecordingVibrator : public platform::VibrationService {
public:
    // Keeps a reference to the caller's list, because the platform takes ownership of the vibrator
    // and the test still has to read the calls. The list must outlive the platform.
    explicit RecordingVibrator(std::vector<std::string>& calls, bool has) : calls_(calls), has_(has) {}
    bool hasVibrator() const override { return has_; }
    void Vibrate(int ms) override { calls_.push_back("buzz " + std::to_string(ms)); }
    // Writes the timings and then the repeat value after an r: {100, 50, 100} with -1 becomes
    // "pattern 100 50 100 r-1".
    void VibratePattern(const std::vector<std::int64_t>& p, int repeat) override {
        std::string s = "pattern";
        for (auto v : p) s += " " + std::to_string(v);
        calls_.push_back(s + " r" + std::to_string(repeat));
    }
    void Cancel() override { calls_.push_back("cancel"); }

private:
    std::vector<std::string>& calls_;
    bool has_;
};

class VibrationManagerTest : public LookTest {
protected:
    // Installs a platform of its own on the fixture's clock and folders; the vibrator has to be
    // set before the platform is handed over.
    VibrationManagerTest() {
        platform::PlatformOptions po;
        po.clock = &engine_->clock();
        po.dataDir = Options().dataDir;
        po.cacheDir = Options().cacheDir;
        auto p = std::make_unique<platform::Platform>(po);
        p->SetVibration(std::make_unique<RecordingVibrator>(calls, true));
        platform::Platform::Install(std::move(p));
    }
    // Runs before the base fixture is torn down, so the platform goes while the engine clock it
    // points to and the calls list still exist.
    ~VibrationManagerTest() override { platform::Platform::Install(nullptr); }
    std::vector<std::string> calls;
};

TEST_F(VibrationManagerTest, PatternsReachTheVibratorOnlyWhileSwitchedOn) {
    EXPECT_TRUE(VibrationManager::IsVibrationSupported());
    VibrationManager::VibratePeek();
    VibrationManager::VibratePop();
    VibrationManager::VibrateNope();
    VibrationManager::VibrateStrong();
    EXPECT_EQ(calls, (std::vector<std::string>{"buzz 5", "buzz 50", "pattern 200 100 100 r-1", "buzz 400"}));
    calls.clear();
    VibrationManager::SetVibrationEnabled(false);
    VibrationManager::VibratePeek();
    VibrationManager::VibrateNope();
    EXPECT_TRUE(calls.empty());
    // Vibration lies below the switch: a direct call still buzzes while VibrationManager is off.
    // The space after the comma is accepted by the parser.
    Vibration::Vibrate(Vibration::ParsePattern("100, 50,100"), -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pattern 100 50 100 r-1"}));
    // Each entry must be a plain whole number, so "1e3" is refused rather than read as 1000 or cut
    // to 1.
    for (const char* bad : {"100,x,100", "", "100,,5", "1e3"})
        EXPECT_THROW(Vibration::ParsePattern(bad), std::invalid_argument) << bad;
}

TEST_F(VibrationManagerTest, TheSwitchIsStoredAsOnOrOffAndOnlyExactOnReadsAsOn) {
    int raised = 0;
    const engine::testing::Listening listening1(VibrationManager::OnVibrationEnabledChange(), [&] { ++raised; });
    // Vibration is on when nothing is stored, so this changes nothing: no event is raised and no
    // key is written.
    VibrationManager::SetVibrationEnabled(true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(prefs().HasKey(VibrationManager::VIBRATION_VAR_NAME));
    VibrationManager::SetVibrationEnabled(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(prefs().GetString(VibrationManager::VIBRATION_VAR_NAME), "Off");
    for (auto [stored, on] : {std::pair{"On", true}, {"on", false}, {"ON", false}, {"Off", false}, {"yes", false}}) {
        prefs().SetString(VibrationManager::VIBRATION_VAR_NAME, stored);
        // Reads the stored text again. The first round turns the switch from off to on, yet the
        // count of events checked at the end stays at 1: loading is not announced as a change.
        VibrationManager::Init();
        EXPECT_EQ(VibrationManager::vibrationEnabled(), on) << stored;
    }
    EXPECT_EQ(raised, 1);
}

}  // namespace

#include "app/look/look_install.h"
#include "app/sound/vibrations_window.h"
#include "app/templates.h"
#include "engine/core/node.h"

namespace {

TEST_F(VibrationManagerTest, TheDeveloperWindowPlaysATypedPatternWhateverTheSwitchAndWarnsOnABadOne) {
    InstallLook();
    engine::Node* made = Templates::Instantiate("Windows/VibrationsWindow");
    ASSERT_NE(made, nullptr);
    auto* window = made->GetComponent<VibrationsWindow>();
    ASSERT_NE(window, nullptr);
    Frames(1);
    VibrationManager::SetVibrationEnabled(false);
    // The window's input already holds a pattern when it is made, and that pattern plays although
    // the switch is off.
    window->OnPatternButtonClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"pattern 100 50 100 r-1"}));
    window->patternInput->SetText("100,soon");
    window->OnPatternButtonClick();
    // The bad pattern neither throws out of the click nor reaches the vibrator, not even its valid
    // first entry.
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
