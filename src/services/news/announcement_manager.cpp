/*
 * Fetches the news response, stores the last one that parsed and turns it into windows: a
 * required-update alert, a recommended-update dialog or a series of announcements. Start and
 * DoManualRequest both run MakeRequest, which ends in Finish; that marks the manager as loaded and
 * calls OnSceneLoadComplete, which shows the windows or waits for the level list. The static
 * methods work on the single instance that Awake records. What has been shown is kept in
 * NewsRecord and goes into the query of the next request. Windows are opened through the callbacks
 * in windows, so nothing appears while those are unset.
 */
#include "services/news/announcement_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/net/http_client.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "platform/device.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/news/slack_logger.h"
#include "services/service_host.h"

namespace {

engine::Preferences& Prefs() {
    return engine::Engine::Get().prefs();
}

std::optional<AnnouncementManager::SettingsJSON>& LoadedSettings() {
    static std::optional<AnnouncementManager::SettingsJSON> settings;
    return settings;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// ---- settings and class-wide operations ------------------------------------

AnnouncementManager::SettingsJSON& AnnouncementManager::Settings() {
    if (!LoadedSettings()) LoadSettings();
    return *LoadedSettings();
}

void AnnouncementManager::LoadSettings() {
    auto& s = LoadedSettings();
    // Read from this engine's preferences: a later engine in the process reads its own.
    engine::Engine::Get().ForgetAtShutDown(&s, [] { LoadedSettings().reset(); });
    // The defaults must be in place before anything below runs. SaveSettings calls Settings(),
    // which would call LoadSettings again without end if the optional were still empty.
    s = SettingsJSON{};
    if (Prefs().HasKey(SETTNIGS_KEY)) {
        // Text that does not parse leaves the defaults standing. In text that does, a missing
        // serverKind reads as 0 and a missing address keeps its default.
        if (const auto json = engine::JsonNode::Parse(Prefs().GetString(SETTNIGS_KEY))) {
            s->serverKind = static_cast<ServerKind>((*json)["serverKind"].AsInt(0));
            s->devServerAddress = (*json)["devServerAddress"].AsString(s->devServerAddress);
        }
    } else {
        SaveSettings();
    }
}

void AnnouncementManager::SaveSettings() {
    const auto& s = Settings();
    auto o = engine::JsonNode::MakeObject();
    o.Set("serverKind",
          engine::JsonNode::MakeNumber(std::to_string(static_cast<int>(s.serverKind))));
    o.Set("devServerAddress", engine::JsonNode::MakeString(s.devServerAddress));
    Prefs().SetString(SETTNIGS_KEY, o.ToJson());
}

void AnnouncementManager::SetDevServerAddress(const std::string& address) {
    if (Settings().devServerAddress == address) return;
    Settings().devServerAddress = address;
    SaveSettings();
}

std::string AnnouncementManager::announceSrcUrl() {
    return ServiceHost::Get().deployment().newsUrl();
}

std::string AnnouncementManager::MakeUpdateImageLink() {
    return ServiceHost::Get().deployment().contentUrl() + "/Misc/icon_picture.png";
}

std::string AnnouncementManager::AndroidUpdateURL() {
    return ServiceHost::Get().deployment().Get("storeUrl");
}

// Also true after a failed request, since Finish sets loaded_ either way.
bool AnnouncementManager::IsResponseReceived() {
    return instance_ && instance_->loaded_;
}

bool AnnouncementManager::IsUpdateAvailable() {
    return instance_ && instance_->loaded_ && instance_->response_ &&
           instance_->response_->Type == News::ResponseTypes::UpdateRecommended;
}

void AnnouncementManager::ShowUpdateDialog() {
    if (!instance_ || !instance_->response_) return;
    instance_->GetRecommendedUpdateDialogWithImage();
}

void AnnouncementManager::RedirectForUpdate() {
    if (!instance_ || !instance_->response_) return;
    OpenLink(instance_->UpdateLink());
}

void AnnouncementManager::DoManualRequest() {
    if (!instance_) {
        engine::Log::Warning("No instance of AnnouncementManager exist. Can't make request");
        return;
    }
    instance_->StartRoutine(instance_->MakeRequest());
}

void AnnouncementManager::ClearCookies() {
    if (instance_) instance_->response_.reset();
    Prefs().DeleteKey(RESP_KEY);
    // Taken before the reset, which would wipe it, and put back after; the other fields return to
    // their defaults. ResetResponseAndPrefs, by contrast, keeps nothing back.
    const double fr = NewsRecord::Prefs().fr;
    NewsRecord::Prefs() = NewsRecord::PrefsJSON{};
    NewsRecord::Prefs().fr = fr;
    NewsRecord::SavePrefs();
}

void AnnouncementManager::ResetResponseAndPrefs() {
    if (instance_) instance_->response_.reset();
    Prefs().DeleteKey(RESP_KEY);
    Prefs().DeleteKey(PREFS_KEY);
    NewsRecord::Unload();
    NewsRecord::Prefs();
}

bool AnnouncementManager::IsWebAddress(const std::string& url) {
    const bool http = StartsWithNoCase(url, "http://") && url.size() > 7;
    const bool https = StartsWithNoCase(url, "https://") && url.size() > 8;
    if (!http && !https) return false;
    // One address, nothing a shell or a terminal would read as more.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::optional<std::string> AnnouncementManager::PictureAddress(
    const News::AnnouncementShared& announcement) {
    const auto& img = announcement.image();
    if (!img || img->empty()) return std::nullopt;
    if (IsWebAddress(*img)) return img;
    // The update window's own picture comes from the content server, whatever its scheme.
    const std::string content = ServiceHost::Get().deployment().contentUrl();
    // rfind from position 0 is a starts-with test. The check for an empty content address is
    // needed because an empty prefix would match every string.
    if (!content.empty() && img->rfind(content, 0) == 0) return img;
    engine::Log::Warning("Announcement picture address is not a web address; not fetched");
    return std::nullopt;
}

// Scales the picture, keeping its proportions, so that its shorter side meets the box. In a 300 x
// 300 box, 100 x 200 becomes 300 x 600 and 200 x 100 becomes 600 x 300, so the longer side can
// stick out. A size of zero or less gives the box itself and avoids the division.
std::pair<float, float> AnnouncementManager::FitPicture(float w, float h, float W, float H) {
    if (w <= 0 || h <= 0) return {W, H};
    if (w < h) return {W, h * W / w};
    return {w * H / h, H};
}

bool AnnouncementManager::OpenLink(const std::string& url) {
    if (!IsWebAddress(url)) {
        if (!url.empty()) engine::Log::Warning("News link is not a web address; not opened");
        return false;
    }
    if (!platform::Platform::Exists()) return false;
    return platform::Platform::Get().links().OpenUrl(url);
}

// ---- life cycle -------------------------------------------------------------

void AnnouncementManager::Awake() {
    engine::Log::Info("AnnouncementManager.Awake()");
    // A second manager destroys itself and leaves the first in charge. It returns before
    // subscribing, so its OnDestroy removes no subscription and does not clear instance_; the
    // checks in Start and Update keep it from acting meanwhile.
    if (instance_ && instance_ != this) {
        engine::Destroy(*this);
        return;
    }
    instance_ = this;
    ServiceHost::Get().OnSceneLoadComplete.Add(this, &AnnouncementManager::OnSceneLoadComplete);
    subscribed_ = true;
}

void AnnouncementManager::Start() {
    if (instance_ != this) return;
    engine::Log::Info("AnnouncementManager.Start()");
    StartRoutine(MakeRequest());
}

void AnnouncementManager::Update() {
    if (instance_ != this) return;
    // Real time once a frame, so play time does not depend on the frame rate.
    const float dt = engine::Time().unscaledDeltaTime();
    NewsRecord::SetPlayTime(NewsRecord::playTime() + dt);
    saveTimer_ += dt;
    // The record is saved here once per savePeriod, not every frame. The timer restarts from 0, so
    // any overshoot is dropped.
    if (saveTimer_ >= savePeriod) {
        saveTimer_ = 0;
        NewsRecord::SavePrefs();
    }
}

void AnnouncementManager::OnDestroy() {
    if (subscribed_)
        ServiceHost::Get().OnSceneLoadComplete.Remove(this,
                                                      &AnnouncementManager::OnSceneLoadComplete);
    subscribed_ = false;
    if (instance_ == this) instance_ = nullptr;
}

// ---- request ----------------------------------------------------------------

engine::Routine AnnouncementManager::MakeRequest() {
    const std::string url = announceSrcUrl();
    engine::Log::Info("AnnouncementManager.MakeRequest() {}", url);
    std::vector<std::string> shown;
    for (const auto& c : NewsRecord::shownCookies()) shown.push_back(c.c);
    const std::string cookie = News::Request::CookieText(shown);

    auto& host = ServiceHost::Get();
    News::RequestFacts facts;
    facts.deviceId = platform::Platform::Exists() ? platform::Platform::Get().device().deviceId()
                                                  : std::string();
    facts.version = host.version.ThreePartText();
    facts.affiliate = host.affiliate;
    facts.language = host.language;
    // Whole hours, cut and not rounded: 1.9 hours are sent as 1.
    const auto hours = static_cast<std::int32_t>(NewsRecord::playTime() / secondsPerHour);
    const std::string query = News::Request::MakeRequestString(
        cookie, NewsRecord::recommendedShown(), NewsRecord::FirstRun(), hours, true, facts,
        engine::Time().LocalOffsetMinutes());

    // Stays false on every failure, be it no address, an HTTP error or a body that does not parse,
    // and then the stored response is tried. Finish runs in all these cases, so listeners are not
    // left waiting.
    bool received = false;
    if (url.empty()) {
        engine::Log::Warning("News request [] error: no news address is set");
    } else {
        const engine::HttpRequest request = engine::Engine::Get().http().Get(url + "?" + query);
        co_await request;
        if (request.result() == engine::HttpResult::Success && request.status() == 200) {
            const std::string body = request.text();
            try {
                auto parsed = News::Response::FromStream(body, &News::Response::VerifyingDecrypt);
                engine::Log::Info("AnnouncementManager.MakeRequest: Response: {}",
                                  parsed.ToString());
                // Saved before the move on the next line, which empties parsed.
                SaveResponse(parsed);
                response_ = std::move(parsed);
                received = true;
            } catch (const std::exception& e) {
                // The body may carry a reporting token: only its size goes to the log.
                engine::Log::Error("News response parse error: {}\nResponse length: {}", e.what(),
                                   body.size());
            }
        } else {
            const std::string error = request.error().empty()
                                          ? "status " + std::to_string(request.status())
                                          : request.error();
            engine::Log::Warning("News request [{}] error: {}", url, error);
        }
    }
    if (!received) LoadLastResponse();
    Finish();
}

void AnnouncementManager::Finish() {
    // Must come first, because OnSceneLoadComplete returns at once while loaded_ is false.
    loaded_ = true;
    if (response_) SlackLogger::OnResponseLoaded(*response_);
    OnSceneLoadComplete();
    OnResponceReceived.Invoke();
    // Listeners are called for one response and then dropped; whoever wants the next one has to
    // subscribe again.
    OnResponceReceived.Clear();
}

void AnnouncementManager::SaveResponse(const News::Response& r) {
    Prefs().SetString(RESP_KEY, r.StoredString);
}

void AnnouncementManager::LoadLastResponse() {
    if (!Prefs().HasKey(RESP_KEY)) return;
    try {
        response_ = News::Response::FromStream(Prefs().GetString(RESP_KEY),
                                               &News::Response::VerifyingDecrypt);
    } catch (const std::exception& e) {
        // An altered record counts as none; the request still ends as loaded.
        engine::Log::Warning("Stored news response no longer parses: {}", e.what());
    }
}

// ---- what the response asks for --------------------------------------------

void AnnouncementManager::OnSceneLoadComplete() {
    // Called both by the scene event and by Finish. If the scene is ready before the response,
    // this call does nothing and the one from Finish does the work.
    if (!loaded_) return;
    auto unsubscribe = [this] {
        if (subscribed_)
            ServiceHost::Get().OnSceneLoadComplete.Remove(
                this, &AnnouncementManager::OnSceneLoadComplete);
        subscribed_ = false;
    };
    using T = News::ResponseTypes;
    if (!response_ || response_->Type == T::Unknown || response_->Type == T::ServerError ||
        response_->Type == T::RequestParamError) {
        unsubscribe();
        return;
    }
    // Checked before the scene test below, so the alert can appear in any scene. With the app at
    // 1.4.0 and 1.5.0 required it is shown; with 1.3.0 required the code goes on, and the last
    // test then opens nothing for this type.
    if (response_->Type == T::UpdateRequired && response_->RequiredVersion &&
        !response_->RequiredVersion->empty()) {
        // A version that does not read as one is not newer.
        const auto required = AppVersion::Parse(*response_->RequiredVersion);
        if (required && ServiceHost::Get().version < *required) {
            unsubscribe();
            ShowRequiredUpdateDialog();
            return;
        }
    }
    if (ServiceHost::Get().currentScene != "LevelList") {
        // An earlier response may have ended the subscription, so a manual request made in another
        // scene has to renew it to be shown on the level list.
        if (!subscribed_) {
            ServiceHost::Get().OnSceneLoadComplete.Add(this,
                                                       &AnnouncementManager::OnSceneLoadComplete);
            subscribed_ = true;
        }
        return;
    }
    // Ends the subscription before the windows start, so coming back to the level list does not
    // show the same response again.
    unsubscribe();
    if (response_->Type == T::Ok || response_->Type == T::UpdateRecommended)
        StartRoutine(ShowAnnouncementsRoutine());
}

std::string AnnouncementManager::UpdateLink() const {
    if (response_ && response_->OverrideUpdateUrl && !response_->OverrideUpdateUrl->empty())
        return *response_->OverrideUpdateUrl;
    return AndroidUpdateURL();
}

void AnnouncementManager::ShowRequiredUpdateDialog() {
    if (!windows.showRequiredUpdateAlert) return;
    auto& host = ServiceHost::Get();
    const std::string message = response_->UpdateMessage && !response_->UpdateMessage->empty()
                                    ? *response_->UpdateMessage
                                    : host.localize("AlertDialog_UpdateMessage");
    // Copied into the button's lambda, because response_ may be replaced or cleared before the
    // button is pressed.
    const std::string link = UpdateLink();
    windows.showRequiredUpdateAlert(host.localize("AlertDialog_UpdateTitle"), message,
                                    host.localize("Button_Update"), [link] { OpenLink(link); });
}

std::shared_ptr<NewsWindowHandle> AnnouncementManager::GetRecommendedUpdateDialogWithImage() {
    if (!windows.showAnnouncement || !response_) return nullptr;
    auto& host = ServiceHost::Get();
    const std::string text = response_->UpdateMessage && !response_->UpdateMessage->empty()
                                 ? *response_->UpdateMessage
                                 : host.localize("ConfirmDialog_UpdateAvailableMessage");
    const News::AnnouncementShared update(std::string(), text, host.localize("Button_Update"),
                                          MakeUpdateImageLink(), UpdateLink());
    auto window = windows.showAnnouncement(update);
    if (!window) return nullptr;
    const std::string link = UpdateLink();
    // The window holds this callback, so a shared pointer inside it would keep the window alive
    // through itself. The weak one gives null once the window is gone.
    std::weak_ptr<NewsWindowHandle> weak = window;
    window->OnButton.Add([link, weak] {
        OpenLink(link);
        if (auto w = weak.lock(); w && w->close) w->close();
    });
    const std::string version = response_->RecommendedVersion.value_or("");
    // Recorded when the window starts to hide, whether or not the update button was pressed. The
    // same version is then skipped by ShowAnnouncementsRoutine.
    window->OnHideStart.Add([version] { NewsRecord::SetRecommendedShown(version); });
    return window;
}

engine::Routine AnnouncementManager::ShowAnnouncementsRoutine() {
    if (!response_) co_return;
    // A copy, because the routine waits between windows and a new request or ClearCookies can
    // change response_ meanwhile; a reference would then point to other or destroyed data.
    const News::Response response = *response_;
    if (response.Type == News::ResponseTypes::UpdateRecommended &&
        response.RecommendedVersion.value_or("") != NewsRecord::recommendedShown()) {
        if (auto window = GetRecommendedUpdateDialogWithImage()) {
            while (!window->hidden) co_await engine::RealSeconds(kPollStep);
            co_await engine::RealSeconds(kBetweenWindows);
        }
    }
    for (std::size_t i = 0; i < response.Announcements.size(); ++i) {
        if (!windows.showAnnouncement) co_return;
        const auto& announcement = response.Announcements[i];
        auto window = windows.showAnnouncement(announcement);
        if (!window) co_return;
        const std::string cookie = announcement.cookie().value_or("");
        // The announcement counts as shown once its window has fully appeared, not when it is
        // closed. The list is read at that moment, so cookies added since the routine began are
        // kept.
        window->OnShowComplete.Add([cookie] {
            auto cookies = NewsRecord::shownCookies();
            cookies.push_back({cookie});
            NewsRecord::SetShownCookies(std::move(cookies));
        });
        const std::string link = announcement.Url().value_or("");
        std::weak_ptr<NewsWindowHandle> weak = window;
        window->OnButton.Add([link, weak] {
            engine::Log::Info("Open URL: {}", engine::LogText(link));
            if (!link.empty()) OpenLink(link);
            if (auto w = weak.lock(); w && w->close) w->close();
        });
        while (!window->hidden) co_await engine::RealSeconds(kPollStep);
        // No pause follows the last window: three announcements have two pauses between them.
        if (i + 1 < response.Announcements.size()) co_await engine::RealSeconds(kBetweenWindows);
    }
}
