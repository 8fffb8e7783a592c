#include "services/ads/ad_prompt.h"

void AdPrompt::OnWatchButtonClick() {
    if (playSound) playSound("button_tap");
    OnWatchAd.Invoke();
    if (close) close();
}
