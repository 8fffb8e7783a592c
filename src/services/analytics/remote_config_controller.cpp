/*
 * Runs the remote configuration cycle and serves its values through typed look-ups. Init chains
 * initialise, defaults, fetch and activate through callbacks, and the last one sets synced_, which
 * opens the look-ups. The getters go through Find and write to the caller's variable only when a
 * usable value is held. The extension functions at the end bind each key to its type, and reach
 * the controller through C().
 */
#include "services/analytics/remote_config_controller.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/platform.h"

namespace {
constexpr const char* kPrefix = "FirebaseRemoteConfigController: ";
constexpr std::chrono::hours kCacheExpiration{2};
// Kept apart from the controller so that Exists() can answer without creating it.
bool& Created() {
    static bool created = false;
    return created;
}
// Asked for on each call rather than stored, so no reference is kept beyond the platform it came
// from. A platform must exist when this is called.
platform::RemoteConfig& Client() {
    return platform::Platform::Get().remoteConfig();
}
}  // namespace

// The controller is never deleted, so the callbacks that capture it in Init stay valid however
// late they arrive.
FirebaseRemoteConfigController& FirebaseRemoteConfigController::Instance() {
    static FirebaseRemoteConfigController* controller = new FirebaseRemoteConfigController();
    Created() = true;
    return *controller;
}

bool FirebaseRemoteConfigController::Exists() {
    return Created();
}

// The type of each entry should suit the getter that reads its key: 64-bit integers for AsLong,
// 8.0 for AsDouble. "ad_sdk" and the two Kochava thresholds have no entry, so the caller's own
// value is their built-in fallback.
const platform::RemoteDefaults& FirebaseRemoteConfigController::defaults() {
    static const platform::RemoteDefaults table = {
        {"interstitial_first_interval", std::int64_t{60}},
        {"interstitial_regular_interval", std::int64_t{240}},
        {"interstitial_first_intrvl_noob", std::int64_t{60}},
        {"interstitial_reg_intrvl_noob", std::int64_t{360}},
        {"interstitial_noob_period", 8.0},
        {"episode_sort", std::int64_t{2}},
        {"level_list_variant", std::string("WithoutInsta")},
        {"mediation_enabled", true},
        {"init_vibration", false},
        {"ads_low_floor", true},
    };
    return table;
}

void FirebaseRemoteConfigController::Init() {
    // The values synced are this engine's platform's; a later game syncs its own.
    if (engine::Engine::Exists()) engine::Engine::Get().ForgetAtShutDown(this, [this] { synced_ = false; });
    // The steps are nested because each may start only once the one before has reported back. The
    // results of initialising and of setting defaults are not examined; the cycle goes on either
    // way.
    Client().EnsureInitialized([this](platform::TaskResult) {
        Client().SetDefaults(defaults(), [this](platform::TaskResult) {
            Client().Fetch(kCacheExpiration, [this](platform::TaskResult fetched) {
                // A cancelled or faulted fetch is only logged. Activation still follows, so a
                // launch without network also becomes ready.
                if (fetched == platform::TaskResult::Canceled)
                    engine::Log::Error("{}Fetch task canceled", kPrefix);
                if (fetched == platform::TaskResult::Faulted)
                    engine::Log::Error("{}Fetch task faulted", kPrefix);
                // synced_ means that the cycle has ended, not that fresh values arrived.
                Client().Activate([this](platform::TaskResult, bool) { synced_ = true; });
            });
        });
    });
}

// The result points into `values`, which the caller owns and must keep alive while using it. It is
// null before the sync, without a platform, or when the key is absent.
const platform::RemoteValue* FirebaseRemoteConfigController::Find(
    const std::string& key, platform::RemoteValues& values) const {
    // The platform check must come before Client(), since synced_ can still be true when no
    // platform exists.
    if (!synced_ || !platform::Platform::Exists()) return nullptr;
    values = Client().AllValues();
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Converts the key's value into `value` when it is held; a value of another type is logged and
// ignored.
template <class T, class Convert>
static void Read(const platform::RemoteValue* v, const std::string& key, T& value, Convert convert,
                 const char* type) {
    if (!v) return;
    // The cast narrows a long to int and a double to float, so a remote integer has to fit an int.
    if (const auto converted = convert(*v))
        value = static_cast<T>(*converted);
    else
        engine::Log::Error("{}value of {} is no {}", kPrefix, key, type);
}

void FirebaseRemoteConfigController::GetIntegerValue(const std::string& key, int& value) const {
    platform::RemoteValues values;
    Read(
        Find(key, values), key, value, [](const platform::RemoteValue& v) { return v.AsLong(); },
        "integer");
}

void FirebaseRemoteConfigController::GetFloatValue(const std::string& key, float& value) const {
    platform::RemoteValues values;
    Read(
        Find(key, values), key, value, [](const platform::RemoteValue& v) { return v.AsDouble(); },
        "number");
}

void FirebaseRemoteConfigController::GetBooleanValue(const std::string& key, bool& value) const {
    platform::RemoteValues values;
    Read(
        Find(key, values), key, value, [](const platform::RemoteValue& v) { return v.AsBool(); },
        "boolean");
}

void FirebaseRemoteConfigController::GetStringValue(const std::string& key,
                                                    std::string& value) const {
    platform::RemoteValues values;
    // Strings bypass Read: AsString is assigned directly, with no failed conversion to log.
    if (const auto* v = Find(key, values)) value = v->AsString();
}

namespace FirebaseRemoteConfigControllerExtensions {

namespace {
// Creates the controller if there is none yet; a look-up made that early finds it unsynced and
// leaves the caller's value.
const FirebaseRemoteConfigController& C() {
    return FirebaseRemoteConfigController::Instance();
}
}  // namespace

// Exists() is tested first so that polling for readiness does not itself create the controller.
bool IsReady() {
    return FirebaseRemoteConfigController::Exists() && C().synced();
}

// The five keys are read independently, so a missing or mistyped one leaves just its own argument
// unchanged.
void GetInterstitialIntervals(int& first, int& regular, int& noviceFirst, int& noviceRegular,
                              float& novicePeriod) {
    C().GetIntegerValue("interstitial_first_interval", first);
    C().GetIntegerValue("interstitial_regular_interval", regular);
    C().GetIntegerValue("interstitial_first_intrvl_noob", noviceFirst);
    C().GetIntegerValue("interstitial_reg_intrvl_noob", noviceRegular);
    C().GetFloatValue("interstitial_noob_period", novicePeriod);
}

std::string GetAdSdk(const std::string& fallback) {
    std::string v = fallback;
    C().GetStringValue("ad_sdk", v);
    return v;
}

void GetEnableAdMediation(bool& value) {
    C().GetBooleanValue("mediation_enabled", value);
}
// Overloads are chosen by constness: a literal or const argument comes here, a plain bool variable
// goes to the in-out version. The local v is not const, so the inner call reaches that version
// instead of recursing. The episode sort, level list and vibration pairs work the same way.
bool GetEnableAdMediation(const bool& defaultValue) {
    bool v = defaultValue;
    GetEnableAdMediation(v);
    return v;
}
bool GetLowFloorInterstitial(const bool& defaultValue) {
    bool v = defaultValue;
    C().GetBooleanValue("ads_low_floor", v);
    return v;
}
void GetEpisodeSort(int& value) {
    C().GetIntegerValue("episode_sort", value);
}
int GetEpisodeSort(const int& defaultValue) {
    int v = defaultValue;
    GetEpisodeSort(v);
    return v;
}
void GetLevelListVariant(std::string& value) {
    C().GetStringValue("level_list_variant", value);
}
std::string GetLevelListVariant(const std::string& defaultValue) {
    std::string v = defaultValue;
    GetLevelListVariant(v);
    return v;
}
void GetVibrationInitState(bool& value) {
    C().GetBooleanValue("init_vibration", value);
}
bool GetVibrationInitState(const bool& defaultValue) {
    bool v = defaultValue;
    GetVibrationInitState(v);
    return v;
}
void GetKochavaThresholds(int& firstRun, int& notFirstRun) {
    C().GetIntegerValue("kochava_threshold_first_run", firstRun);
    C().GetIntegerValue("kochava_threshold_not_first_run", notFirstRun);
}

}  // namespace FirebaseRemoteConfigControllerExtensions
