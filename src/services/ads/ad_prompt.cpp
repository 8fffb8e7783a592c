/*
 * Handles the watch tap: sound, OnWatchAd, then close if set.
 */
#include "services/ads/ad_prompt.h"

#include "services/service_host.h"

void AdPrompt::OnWatchButtonClick() {
    ServiceHost::Get().playSound("button_tap");
    OnWatchAd.Invoke();
    if (close) close();
}
