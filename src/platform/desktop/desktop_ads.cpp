/*
 * Plays the part of an ad network with a list of timed requests and a queue of posted events. Load
 * calls add an entry to pending_ with a due time; Update() takes out the due ones, decides success
 * or failure and posts the answer. A full-screen ad passes from its Show() through RequestShow()
 * into onScreen_, where presentation() measures it against the clock until Close() empties the
 * slot. State changes mostly at once, while handlers hear of it later through the queue.
 */
#include "platform/desktop/desktop_ads.h"

#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/main_thread_queue.h"

namespace platform {

namespace {
constexpr const char* kAdapterName = "HouseAds";
constexpr const char* kNoFill = "No fill";
}  // namespace

// Ads outlive nothing: they reach the network through a pointer that the
// network's life token vouches for, since the game may hold an ad past it.
class DesktopAdNetwork::Banner : public BannerAd, public std::enable_shared_from_this<Banner> {
  public:
    Banner(DesktopAdNetwork& network, std::weak_ptr<void> life)
        : network_(&network), life_(std::move(life)) {}

    // A second call while a load is in flight or done is ignored. A failed load clears loading_
    // and leaves loaded_ false, so the owner may call again.
    void Load() override {
        if (loaded_ || loading_ || life_.expired()) return;
        loading_ = true;
        network_->RequestBannerLoad(shared_from_this());
    }
    void Show() override { visible_ = loaded_; }
    // Clearing showOnLoaded_ too keeps a banner hidden when Hide() comes between Update()
    // finishing the load and the posted task that would show it.
    void Hide() override { visible_ = showOnLoaded_ = false; }
    bool isLoaded() const override { return loaded_; }
    bool isVisible() const override { return visible_; }
    float heightPixels() const override { return loaded_ ? height_ : 0.f; }

    DesktopAdNetwork* network_;
    std::weak_ptr<void> life_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    bool showOnLoaded_ = false;  // loaded, to show when the load is told
    bool personalized_ = false;
    float height_ = 0.f;
};

class DesktopAdNetwork::FullScreen : public FullScreenAd,
                                     public std::enable_shared_from_this<FullScreen> {
  public:
    FullScreen(DesktopAdNetwork& network, std::weak_ptr<void> life, bool rewarded)
        : network_(&network), life_(std::move(life)), rewarded_(rewarded) {}

    bool isRewarded() const override { return rewarded_; }
    bool CanShow() const override { return !used_ && !life_.expired(); }
    void Show() override {
        if (life_.expired()) return;
        network_->RequestShow(shared_from_this());
    }

    DesktopAdNetwork* network_;
    std::weak_ptr<void> life_;
    bool rewarded_;
    bool used_ = false;
    bool personalized_ = false;
};

// A request's kind is told by `done`: set means full screen, empty means banner. The banner is
// held weakly, so dropping it before the load is due cancels the request.
struct DesktopAdNetwork::PendingLoad {
    double due = 0.0;
    bool rewarded = false;
    std::weak_ptr<Banner> banner;  // set for banner loads
    FullScreenAdLoaded done;       // set for full-screen loads
};

DesktopAdNetwork::DesktopAdNetwork(MainThreadQueue& queue, const engine::Clock& clock,
                                   ScreenSize screenSize, HouseAdSettings settings)
    : queue_(queue),
      clock_(clock),
      screenSize_(std::move(screenSize)),
      settings_(std::move(settings)) {}

// Defined here because destroying pending_ needs the complete PendingLoad, which the header only
// declares.
DesktopAdNetwork::~DesktopAdNetwork() = default;

double DesktopAdNetwork::now() const {
    return clock_.realtimeSinceStartup();
}

void DesktopAdNetwork::Initialize(bool startMediation,
                                  std::function<void(const std::vector<AdAdapterStatus>&)> done) {
    // House ads need no mediation; with it switched off the adapter list is empty.
    std::vector<AdAdapterStatus> adapters;
    if (startMediation) adapters.push_back({kAdapterName, true});
    // The flag turns true inside the posted task, so isInitialized() still reads false when
    // Initialize() returns.
    queue_.Post(life(), [this, adapters, done = std::move(done)] {
        initialized_ = true;
        if (done) done(adapters);
    });
}

std::shared_ptr<BannerAd> DesktopAdNetwork::CreateBanner(const std::string& /*unitId*/) {
    auto banner = std::make_shared<Banner>(*this, life());
    banners_.push_back(banner);
    return banner;
}

void DesktopAdNetwork::RequestBannerLoad(const std::shared_ptr<Banner>& banner) {
    pending_.push_back({now() + settings_.loadSeconds, false, banner, {}});
}

void DesktopAdNetwork::LoadInterstitial(const std::string& unitId, FullScreenAdLoaded done) {
    Load(false, unitId, std::move(done));
}

void DesktopAdNetwork::LoadRewarded(const std::string& unitId, FullScreenAdLoaded done) {
    Load(true, unitId, std::move(done));
}

void DesktopAdNetwork::Load(bool rewarded, const std::string& /*unitId*/, FullScreenAdLoaded done) {
    pending_.push_back({now() + settings_.loadSeconds, rewarded, {}, std::move(done)});
}

void DesktopAdNetwork::Update() {
    const double t = now();
    std::vector<PendingLoad> due;
    // With loadSeconds at 0.5, a request made at 10.0 is due at 10.5: an update at 10.4 keeps it,
    // one at 10.5 takes it out.
    std::erase_if(pending_, [&](PendingLoad& p) {
        if (p.due > t) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Initialisation and fill are judged when the load falls due, not when it was requested, so a
    // request made before initialisation ends can still succeed.
    for (auto& p : due) {
        // A network that has not initialised serves nothing, as a real one would.
        const std::string error = !initialized_     ? "Ad network is not initialized"
                                  : !settings_.fill ? kNoFill
                                                    : "";
        if (p.done) {
            std::shared_ptr<FullScreenAd> ad;
            if (error.empty()) {
                auto made = std::make_shared<FullScreen>(*this, life(), p.rewarded);
                // Consent is read once, at load; a later change of the answer leaves this ad's
                // flag as it is.
                made->personalized_ = personalizedAllowed();
                ad = std::move(made);
            }
            queue_.Post(life(), [done = std::move(p.done), ad, error] { done(ad, error); });
            continue;
        }
        auto banner = p.banner.lock();
        if (!banner) continue;
        banner->loading_ = false;
        if (!error.empty()) {
            queue_.Post(life(), [banner, error] { banner->OnLoadFailed.Invoke(error); });
            continue;
        }
        const glm::ivec2 screen = screenSize_ ? screenSize_() : glm::ivec2(0);
        banner->loaded_ = true;
        banner->showOnLoaded_ = true;
        banner->personalized_ = personalizedAllowed();
        // A 540 pixel wide screen gives 540 * 50 / 360 = 75 pixels at the default ratio. Without a
        // screen size source the width, and so the height, is 0.
        banner->height_ = std::round(static_cast<float>(screen.x) * settings_.bannerHeightPerWidth);
        const AdRevenue paid{settings_.currency, settings_.bannerMicros};
        // The banner shows when its load is told, not before: the screen's layout makes room for
        // it on that news, and a banner drawn earlier stands over the controls in the meantime.
        queue_.Post(life(), [banner, paid] {
            banner->visible_ = banner->visible_ || banner->showOnLoaded_;
            banner->showOnLoaded_ = false;
            banner->OnLoaded.Invoke();
            banner->OnPaid.Invoke(paid);
        });
    }
    // The list doesn't own its banners, so entries whose owner let go are swept out here.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
}

void DesktopAdNetwork::RequestShow(const std::shared_ptr<FullScreen>& ad) {
    std::string error;
    // The first matching reason wins, and the forced failure is used up only when neither earlier
    // check refused the ad.
    if (ad->used_)
        error = "The ad was already shown";
    else if (onScreen_)
        error = "Another ad is on screen";
    else if (!failNextShow_.empty())
        error = std::exchange(failNextShow_, {});
    // A refused show spends the ad as well: CanShow() is false from here on, and another try needs
    // a newly loaded ad.
    ad->used_ = true;
    if (!error.empty()) {
        queue_.Post(life(), [ad, error] { ad->OnFailedToShow.Invoke(error); });
        return;
    }
    // This shared pointer keeps the ad alive while it is on screen, even if the game drops its
    // own.
    onScreen_ = ad;
    shownAt_ = now();
    const AdRevenue paid{settings_.currency,
                         ad->rewarded_ ? settings_.rewardedMicros : settings_.interstitialMicros};
    queue_.Post(life(), [ad, paid] {
        ad->OnOpened.Invoke();
        ad->OnPaid.Invoke(paid);
    });
}

std::optional<HouseAdPresentation> DesktopAdNetwork::presentation() const {
    if (!onScreen_) return std::nullopt;
    HouseAdPresentation p;
    p.rewarded = onScreen_->rewarded_;
    p.personalized = onScreen_->personalized_;
    // Subtracting in double before narrowing keeps fractions of a second exact enough after a long
    // run.
    p.elapsedSeconds = static_cast<float>(now() - shownAt_);
    p.lengthSeconds = p.rewarded ? settings_.rewardedSeconds : settings_.closableAfterSeconds;
    p.rewardReady = p.rewarded && p.elapsedSeconds >= p.lengthSeconds;
    // With the default settings an interstitial at 1.5 s can't close yet, and at 2 s it can. A
    // rewarded ad at 3 of 5 s can close, but without its reward.
    p.canClose = p.rewarded || p.elapsedSeconds >= p.lengthSeconds;
    return p;
}

bool DesktopAdNetwork::personalizedAllowed() const {
    return !personalizedAllowed_ || personalizedAllowed_();
}

std::optional<bool> DesktopAdNetwork::visibleBannerPersonalized() const {
    // The first visible banner in creation order answers; visibleBannerHeight() takes the tallest
    // instead.
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->visible_) return b->personalized_;
    return std::nullopt;
}

float DesktopAdNetwork::visibleBannerHeight() const {
    float height = 0.f;
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->visible_) height = std::max(height, b->height_);
    return height;
}

bool DesktopAdNetwork::Close() {
    // The snapshot comes before the slot is emptied, since presentation() has nothing to report
    // afterwards. Emptying it at once lets another ad be shown before the closed event is
    // delivered.
    const auto p = presentation();
    if (!p || !p->canClose) return false;
    auto ad = std::exchange(onScreen_, nullptr);
    const bool rewarded = p->rewardReady;
    queue_.Post(life(), [ad, rewarded] {
        if (rewarded) ad->OnRewardEarned.Invoke();
        ad->OnClosed.Invoke();
    });
    return true;
}

void DesktopAdNetwork::ClickFullScreen() {
    // The task holds its own pointer, so the click reaches this ad even if it's closed before the
    // queue runs.
    if (auto ad = onScreen_) queue_.Post(life(), [ad] { ad->OnClicked.Invoke(); });
}

void DesktopAdNetwork::ClickBanner() {
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->visible_)
            queue_.Post(life(), [b] { b->OnClicked.Invoke(); });
}

}  // namespace platform
