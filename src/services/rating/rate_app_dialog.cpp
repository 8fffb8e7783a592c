/*
 * Decides when a rating prompt is due and carries a star tap through to its outcome. A tap reaches
 * Rating::SetRating, whose OnValueChanged unlocks Submit; Submit then reads the stored value,
 * posts it and goes on to either the thank-you window or the review routine. The score at the last
 * prompt lives in the preferences, while the current score and the rated flag belong to
 * ServiceHost. Windows open and close through the `openWindow` and `close` callbacks, which are
 * skipped when empty.
 */
#include "services/rating/rate_app_dialog.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/storage/preferences.h"
#include "platform/platform.h"
#include "platform/review.h"
#include "services/analytics/game_event.h"
#include "services/service_host.h"

namespace {
engine::Preferences& Prefs() {
    return engine::Engine::Get().prefs();
}
}  // namespace

void Rating::Start() {
    for (auto* item : items) item->OnClick.Add(this, &Rating::SetRating);
}

void Rating::SetRating(int newRating) {
    filled.assign(static_cast<std::size_t>(starCount), false);
    // With five stars a rating of 3 gives {true, true, true, false, false}. The `i < starCount`
    // bound keeps a larger rating inside the vector, though value_ and the event still carry the
    // number as given.
    for (int i = 0; i < starCount && i < newRating; ++i) filled[static_cast<std::size_t>(i)] = true;
    for (auto* item : items) item->fill = item->value <= newRating;
    value_ = newRating;
    OnValueChanged.Invoke(newRating);
}

float RateAppDialog::PrevLevel() {
    return Prefs().HasKey(prevLevelKey) ? Prefs().GetFloat(prevLevelKey) : 0.f;
}

void RateAppDialog::SetPrevLevel(float score) {
    Prefs().SetFloat(prevLevelKey, score);
}

void RateAppDialog::Cheat_ResetLastScore() {
    Prefs().DeleteKey(prevLevelKey);
    Prefs().SetFloat(prevLevelKey, 0.f);
}

bool RateAppDialog::TryToShowWindow() {
    auto& host = ServiceHost::Get();
    if (host.isAppRated()) return false;
    if (host.currentScene != "LevelList") return false;
    const float score = host.score();
    // With nothing stored the first prompt needs a score of 4; one shown at 5.5 stores 5.5, so the
    // next needs 9.5. The stored score moves only after the three checks have passed, so a refused
    // call loses no progress.
    if (score - PrevLevel() < kScoreBetweenPrompts) return false;
    if (openWindow) openWindow("RateAppDialog");
    SetPrevLevel(score);
    return true;
}

void RateAppDialog::Awake() {
    if (!rating) rating = GetComponent<Rating>();
    if (rating) rating->OnValueChanged.Add(this, &RateAppDialog::OnStarsChanged);
    submitInteractable = false;
}

void RateAppDialog::OnStarsChanged(int) {
    ServiceHost::Get().playSound("button_tap");
    submitInteractable = true;
}

void RateAppDialog::OnSubmitButtonClick() {
    if (!submitInteractable || !rating) return;
    ServiceHost::Get().playSound("button_tap");
    const int value = rating->value();
    GameEventManagerExtensions::TriggerRateAppEvent(GameEventManager::instance(), value);
    // With the default threshold of 5, four stars open the thank-you and five start the review
    // routine. That routine may run on over later frames, and the rated flag below is set without
    // waiting for its answer.
    if (value < minRatingForRedirect) {
        if (openWindow) openWindow("RateMessage");
    } else {
        StartRoutine(AndroidRateDialog());
    }
    ServiceHost::Get().setAppRated(true);
}

void RateAppDialog::OnRateMessageHidden() {
    if (close) close();
}

void RateAppDialog::OnCloseButtonClick() {
    ServiceHost::Get().playSound("button_tap");
    if (close) close();
}

engine::Routine RateAppDialog::AndroidRateDialog() {
    // The answers may come after this dialog has gone; they then land in the shared state only.
    struct Answer {
        bool done = false;
        platform::ReviewError error = platform::ReviewError::NoError;
    };
    auto& review = platform::Platform::Get().review();
    auto request = std::make_shared<Answer>();
    review.RequestReviewFlow([request](platform::ReviewError e) { *request = {true, e}; });
    // Plain pointers in the awaited lambda: the shared owners stay in this frame.
    co_await engine::Until([r = request.get()] { return r->done; });
    if (request->error != platform::ReviewError::NoError) {
        engine::Log::Error("RateAppDialog Request Error: {}", platform::ToString(request->error));
        co_return;
    }
    // The second step gets its own Answer, since `done` has to start at false again for the second
    // wait.
    auto launch = std::make_shared<Answer>();
    review.LaunchReviewFlow([launch](platform::ReviewError e) { *launch = {true, e}; });
    co_await engine::Until([r = launch.get()] { return r->done; });
    if (launch->error != platform::ReviewError::NoError) {
        engine::Log::Error("RateAppDialog Launch Error: {}", platform::ToString(launch->error));
        co_return;
    }
    co_await engine::Seconds(kCloseAfterReviewSeconds);
    if (close) close();
}
