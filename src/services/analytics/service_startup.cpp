/*
 * Brings up the Firebase, Facebook and Kochava integrations at launch. Firebase checks
 * availability before starting analytics and remote configuration, while Facebook initialises its
 * SDK and then its reporter. The Kochava component keeps two thresholds, refreshed from remote
 * configuration and saved in the preferences, and compares the user's slot with one of them. Its
 * gate therefore depends on the remote configuration cycle that Firebase starts: until that
 * finishes, the gate stays at its first wait.
 */
#include "services/analytics/service_startup.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/text/date_time.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/social.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_reporters.h"
#include "services/analytics/remote_config_controller.h"
#include "services/news/slack_logger.h"
#include "services/service_host.h"

namespace {
constexpr const char* kFirebasePrefix = "FirebaseManager: ";
constexpr const char* kFacebookPrefix = "FacebookManager: ";
}  // namespace

void FirebaseManager::Init() {
    try {
        // Both pointers are set before the check because the callback captures nothing and reaches
        // them as static members.
        analytics_ = &FirebaseAnalyticsController::Instance();
        remoteConfig_ = &FirebaseRemoteConfigController::Instance();
        platform::Platform::Get().analytics().CheckAvailability(
            [](std::optional<platform::ServiceAvailability> status) {
                // An empty status means the check itself did not complete, as opposed to
                // completing with a reason why Firebase is unavailable. Either way neither
                // controller is started.
                if (!status) {
                    engine::Log::Error("{}Firebase init task not completed", kFirebasePrefix);
                    return;
                }
                if (*status != platform::ServiceAvailability::Available) {
                    engine::Log::Error("{}Firebase not available. Current status = {}",
                                       kFirebasePrefix, platform::ToString(*status));
                    return;
                }
                analytics_->Init();
                remoteConfig_->Init();
            });
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to initialize Firebasse:\n{}", e.what());
    }
}

void FacebookManager::Init() {
    // Must be set first, since OnInitComplete uses it and may be called directly a few lines
    // below.
    analytics_ = &FacebookAnalyticsController::Instance();
    auto& social = platform::Platform::Get().social();
    // An SDK that is already up is not initialised twice; the completion step is run by hand
    // instead.
    if (social.isInitialized()) {
        OnInitComplete();
        return;
    }
    const auto& settings = ServiceHost::Get().deployment();
    social.Initialize(settings.Get("facebookAppId"), settings.Get("facebookClientToken"),
                      &OnInitComplete);
}

// Reached both directly and as the SDK's callback. The callback brings no result, so success is
// read from isInitialized(); on failure neither app activation nor the reporter is started.
void FacebookManager::OnInitComplete() {
    auto& social = platform::Platform::Get().social();
    if (!social.isInitialized()) {
        engine::Log::Error("{}Failed to Initialize the Facebook SDK", kFacebookPrefix);
        return;
    }
    social.ActivateApp();
    // Deferred app links were only asked for by builds before this date.
    const auto cutoff = engine::DateTime::FromParts(2021, 8, 2);
    // Decided from the clock at run time: at or after the cutoff the fetch is skipped.
    if (engine::DateTime::Now(engine::Time()) < *cutoff) {
        social.FetchDeferredAppLink([](const platform::AppLinkResult& result) {
            const std::string text = DeepLinkReport(result);
            if (text.empty()) {
                engine::Log::Info("FB DeepLink info is empty");
                return;
            }
            SlackLogger::SendToSlack("FB DeepLink for " +
                                     platform::Platform::Get().device().deviceName() + ":\n" +
                                     text);
        });
    }
    // Does not wait for the link's answer, which may arrive later.
    analytics_->Init();
}

// Empty parts are left out along with their labels, so a result with nothing in it gives an empty
// text, which the caller tests for. A url of "x" and an extra a=1 give "Url: x", "Extras:" and an
// indented "a: 1" on three lines.
std::string FacebookManager::DeepLinkReport(const platform::AppLinkResult& r) {
    std::string s;
    auto line = [&](const char* label, const std::string& value) {
        if (!value.empty()) s += std::string(label) + value + "\n";
    };
    line("Error: ", r.error);
    line("Url: ", r.url);
    line("Ref: ", r.ref);
    line("RawResult: ", r.rawResult);
    line("TargetUrl: ", r.targetUrl);
    auto block = [&](const char* title, const std::map<std::string, std::string>& entries) {
        if (entries.empty()) return;
        s += std::string(title) + "\n";
        for (const auto& [k, v] : entries) s += fmt::format("\t{}: {}\n", k, v);
    };
    block("ResultDictionary:", r.resultDictionary);
    block("Extras:", r.extras);
    return s;
}

// The first instance wins. A later one destroys itself and leaves instance_ alone, while the first
// is kept across scene loads.
void KochavaController::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(*this);
        return;
    }
    instance_ = this;
    if (engine::Engine::Exists()) engine::Engine::Get().scenes().DontDestroyOnLoad(node());
}

void KochavaController::Start() {
    // Keeps a duplicate that is already marked for destruction from doing any work.
    if (instance_ != this) return;
    auto& prefs = engine::Engine::Get().prefs();
    if (!prefs.HasKey(kInfoKey)) return;
    // Restores the thresholds saved by an earlier run. The current members are passed as defaults
    // for absent fields, and text that does not parse leaves both unchanged.
    if (const auto json = engine::JsonNode::Parse(prefs.GetString(kInfoKey))) {
        firstRunThreshold = (*json)["frt"].AsInt(firstRunThreshold);
        notFirstRunThreshold = (*json)["nfrt"].AsInt(notFirstRunThreshold);
    }
}

// Only the registered instance clears the pointer; a destroyed duplicate must not unregister the
// one still in use.
void KochavaController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::Routine KochavaController::AttributionGate() {
    // There is no timeout, so without a finished configuration cycle nothing below runs.
    co_await engine::Until([] { return FirebaseRemoteConfigControllerExtensions::IsReady(); });
    FirebaseRemoteConfigControllerExtensions::GetKochavaThresholds(firstRunThreshold,
                                                                   notFirstRunThreshold);
    // Saved before the consent wait, so the next launch has these thresholds even if consent never
    // comes in this one. Doubled braces print single ones: 10 and 5 give {"frt":10,"nfrt":5}.
    engine::Engine::Get().prefs().SetString(
        kInfoKey,
        fmt::format("{{\"frt\":{},\"nfrt\":{}}}", firstRunThreshold, notFirstRunThreshold));
    co_await engine::Until([] { return AdsManager::gdprConsentUpdated(); });
    auto& host = ServiceHost::Get();
    const bool firstRun = host.firstRunSession;
    const int slot = host.userSlotNumber();
    const int threshold = firstRun ? firstRunThreshold : notFirstRunThreshold;
    // The comparison is strict: a threshold of 30 lets slot 29 pass but not slot 30.
    if (slot < threshold)
        engine::Log::Info(
            "KochavaController: Kochava enabled = {} because user slot num = {} and first_run = {} "
            " "
            "(threshold = {})",
            "True", slot, firstRun ? "True" : "False", threshold);
}

void KochavaCallback::OnAttributionCallback(const std::string& result) {
    engine::Log::Info("OnAttributionCallback");
    // The result is passed as an argument, not as the format text, so braces inside it are printed
    // as they are.
    engine::Log::Info("{}", result);
}
