#pragma once
// The ad network's client: banner, interstitial and rewarded formats. This
// is the network's side only; pacing, consent checks and what the game does
// with the events live in the game's ad manager, which owns the ads it loads.
//
// Every event and completion arrives on the main thread during a platform
// update, never from inside the call that caused it. Revenue and reward
// events of a full-screen ad are raised before its closed event, because
// closing is where the game lets the ad go. A handler may drop its ad while
// the ad's own event runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "platform/service.h"

namespace platform {

struct AdRevenue {
    std::string currency;     // ISO 4217 code, "USD"
    std::int64_t micros = 0;  // millionths of one unit of the currency
};

// One mediation adapter as the network reports it after initialising.
struct AdAdapterStatus {
    std::string name;
    bool ready = false;
};

// A banner at the bottom of the screen, full screen width. Shows itself as soon
// as it has loaded; the owner destroys it by letting the last pointer go.
class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isVisible() const = 0;
    // Height in screen pixels; known once loaded.
    virtual float heightPixels() const = 0;

    engine::Event<> OnLoaded;
    engine::Event<const std::string&> OnLoadFailed;  // the network's error text
    engine::Event<const AdRevenue&> OnPaid;
    engine::Event<> OnClicked;
    engine::Event<> OnOpened;  // a click took the player out of the game
    engine::Event<> OnClosed;  // ... and back
};

// A loaded interstitial or rewarded ad. Shown at most once.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool isRewarded() const = 0;
    virtual bool CanShow() const = 0;
    // Starts showing it; OnOpened follows on a later frame, or OnFailedToShow.
    virtual void Show() = 0;

    engine::Event<> OnOpened;
    engine::Event<> OnClosed;
    engine::Event<const std::string&> OnFailedToShow;
    engine::Event<const AdRevenue&> OnPaid;
    engine::Event<> OnClicked;
    engine::Event<> OnRewardEarned;  // rewarded ads only, before OnClosed
};

// Either the ad or the network's reason for not giving one.
using FullScreenAdLoaded =
    std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

class AdNetwork : public Service {
  public:
    // `startMediation` false keeps the mediation adapters from starting.
    virtual void Initialize(bool startMediation,
                            std::function<void(const std::vector<AdAdapterStatus>&)> done) = 0;
    virtual bool isInitialized() const = 0;
    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
    virtual void LoadInterstitial(const std::string& unitId, FullScreenAdLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unitId, FullScreenAdLoaded done) = 0;
};

}  // namespace platform
