#pragma once
// AnnouncementManager: the news feed's client. Once per launch it sends the
// news request, keeps the response (and stores it, scrambled as received,
// for launches without network), hands its reporting switches to the error
// reporter, and then shows what it asks for in the lobby: a blocking alert
// when an update is required, an update window when one is recommended
// (once per version), and the server's announcements one after another.
//
// The windows themselves are drawn by the UI; the manager reaches them
// through `windows`, which the app fills. Links and picture addresses from
// the server are only followed when they are http or https.
//
// A component on the start-up scene's persistent object; the first one made
// is `instance()`, any later one removes itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "services/news/news_protocol.h"
#include "services/news/news_record.h"
#include "services/service_host.h"

using NewsWindowHandle = ServiceWindow;

struct NewsWindows {
    // A dialog that OK never closes; `onOk` runs on each press.
    std::function<void(const std::string& title, const std::string& message,
                       const std::string& okLabel, std::function<void()> onOk)>
        showRequiredUpdateAlert;
    // The announcement window, kept across scene changes; null when none can be shown.
    std::function<std::shared_ptr<NewsWindowHandle>(const News::AnnouncementShared& announcement)>
        showAnnouncement;
};

class AnnouncementManager : public engine::Cloneable<AnnouncementManager> {
  public:
    enum class ServerKind { Live = 0, Staging = 1, Dev = 2 };
    struct SettingsJSON {
        ServerKind serverKind = ServerKind::Live;
        std::string devServerAddress = "127.0.0.1:80";
    };

    static constexpr const char* PREFS_KEY = NewsRecord::PREFS_KEY;
    static constexpr const char* RESP_KEY = "News.Response";
    static constexpr const char* SETTNIGS_KEY = "News.Settings";
    static constexpr float savePeriod = 900;
    static constexpr double secondsPerHour = 3600;
    // Pauses of the announcement sequence, real seconds.
    static constexpr float kPollStep = 0.1f;
    static constexpr float kBetweenWindows = 0.4f;

    static AnnouncementManager* instance() { return instance_; }
    static inline NewsWindows windows;
    // Raised once when a request ends; its listeners are then dropped.
    static inline engine::Event<> OnResponceReceived;

    // The "News.Info" record.
    static engine::DateTime FirstRun() { return NewsRecord::FirstRun(); }
    static double playTime() { return NewsRecord::playTime(); }
    static const std::string& recommendedShown() { return NewsRecord::recommendedShown(); }

    static SettingsJSON& Settings();
    static void LoadSettings();
    static void SaveSettings();
    static ServerKind UseServer() { return ServerKind::Live; }
    static std::string DevServerAddress() { return Settings().devServerAddress; }
    static void SetDevServerAddress(const std::string& address);

    // The news address (a deployment setting; its path is "/frostory").
    static std::string liveUrl() { return announceSrcUrl(); }
    static std::string announceSrcUrl();
    static std::string AndroidUpdateURL();
    static bool IsResponseReceived();
    static bool IsUpdateAvailable();
    static void ShowUpdateDialog();
    static void RedirectForUpdate();
    static void DoManualRequest();
    static void ClearCookies();
    static void ResetResponseAndPrefs();

    // Only http and https addresses are fetched or opened.
    static bool IsWebAddress(const std::string& url);
    // The picture to fetch for an announcement; none for a missing, empty or non-web address.
    static std::optional<std::string> PictureAddress(const News::AnnouncementShared& announcement);
    // The picture's size in its W x H holder: it covers the holder, keeping its proportions.
    static std::pair<float, float> FitPicture(float w, float h, float W, float H);

    const std::optional<News::Response>& response() const { return response_; }
    bool loaded() const { return loaded_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine MakeRequest();
    engine::Routine ShowAnnouncementsRoutine();
    void OnSceneLoadComplete();
    void Finish();
    void SaveResponse(const News::Response& r);
    void LoadLastResponse();
    std::string UpdateLink() const;
    void ShowRequiredUpdateDialog();
    std::shared_ptr<NewsWindowHandle> GetRecommendedUpdateDialogWithImage();
    static std::string MakeUpdateImageLink();
    static bool OpenLink(const std::string& url);

    static inline AnnouncementManager* instance_ = nullptr;
    std::optional<News::Response> response_;
    bool loaded_ = false;
    bool subscribed_ = false;
    float saveTimer_ = 0;
};
