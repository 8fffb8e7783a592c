#pragma once
// The rating prompt. RateAppDialog decides when the lobby asks for a rating
// (not once rated, only in the lobby, and only after the score has grown by
// 4 since the last prompt) and runs the dialog's buttons: a rating of at
// least `minRatingForRedirect` stars leads to the platform's review flow,
// a lower one to a short thank-you message. Either way the rating is posted
// and the app counts as rated. Rating is the row of stars.
//
// Both are components of the dialog's template; the dialog's look is its
// view's. `openWindow` and `close` connect them to the window system.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

// One star: its number (1 for the first) and whether its fill shows.
class RatingItem : public engine::Cloneable<RatingItem> {
  public:
    int value = 0;
    bool fill = false;
    engine::Event<int> OnClick;
    void FireOnClick() { OnClick.Invoke(value); }
};

class Rating : public engine::Cloneable<Rating> {
  public:
    // Subscribes SetRating to every star's tap.
    void Start() override;
    std::vector<RatingItem*> items;  // left to right; owned by their nodes
    int value() const { return value_; }
    // Fills stars 1..n and raises OnValueChanged(n).
    void SetRating(int newRating);
    int starCount = 5;
    std::vector<bool> filled;
    engine::Event<int> OnValueChanged;

  private:
    int value_ = 0;
};

class RateAppDialog : public engine::Cloneable<RateAppDialog> {
  public:
    static constexpr const char* prevLevelKey = "RateApp.PrevLevel";
    static constexpr float kScoreBetweenPrompts = 4.f;
    static constexpr float kCloseAfterReviewSeconds = 0.25f;

    // Opens a window by name; the app's window system sets it.
    static inline std::function<void(const std::string& name)> openWindow;

    static bool TryToShowWindow();
    static float PrevLevel();
    static void SetPrevLevel(float score);
    static void Cheat_ResetLastScore();

    void Awake() override;
    void OnStarsChanged(int value);
    void OnSubmitButtonClick();
    void OnCloseButtonClick();
    // The thank-you message has finished hiding.
    void OnRateMessageHidden();

    Rating* rating = nullptr;
    int minRatingForRedirect = 5;
    bool submitInteractable = false;  // the submit button's state
    std::function<void()> close;

  private:
    engine::Routine AndroidRateDialog();
};

// "Windows/RateAppDialog" and "Windows/RateMessage"; also points `openWindow` at the window system.
void RegisterRatingTemplates();
