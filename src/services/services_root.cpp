/*
 * Attaches the long-lived service components to the given node in a fixed order and links two of
 * them: the tracking checker gets a pointer to the time tracker.
 */
#include "services/services_root.h"

#include "engine/core/node.h"
#include "services/ads/ads_manager.h"
#include "services/ads/consent_form.h"
#include "services/ads/house_ads.h"
#include "services/ads/tracking_state_checker.h"
#include "services/analytics/analytics_trackers.h"
#include "services/analytics/service_startup.h"
#include "services/news/announcement_manager.h"
#include "services/news/slack_logger.h"
#include "services/storage_notice.h"

void ServicesRoot::AddTo(engine::Node& node) {
    // The reporter first, so that errors of the others' start reach it.
    node.AddComponent<SlackLogger>();
    node.AddComponent<StorageNotice>();
    node.AddComponent<AnalyticsRevenueTracker>();
    auto& time = node.AddComponent<AnalyticsTimeTracker>();
    node.AddComponent<AdsManager>();
    node.AddComponent<HouseAdsOverlay>();
    node.AddComponent<ConsentFormPresenter>();
    node.AddComponent<AnnouncementManager>();
    node.AddComponent<KochavaController>();
    auto& tracking = node.AddComponent<TrackingStateChecker>();
    // This address was taken before the later AddComponent calls, so it relies on components
    // staying in place once they are added.
    tracking.timeTracker = &time;
}
