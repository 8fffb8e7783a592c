#pragma once
// ConsentForm: the ad network's consent form, drawn by the game where the
// network's own form would appear - on the first launch in a region whose
// rules ask for it, and again from the privacy button in settings. The
// player consents, declines, or opens the options and says whether ads may
// be chosen from their data. The answer goes back to the consent component
// through `answer`, which stores it as its own; the view draws the window
// and forwards the taps. Neither the backdrop nor the back key dismisses the
// form: the network waits for an answer.
//
// ConsentFormPresenter opens the window whenever the desktop consent
// component has a form waiting for the player. A component on the services'
// object, which lives for the whole launch.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

class ConsentForm : public engine::Cloneable<ConsentForm> {
  public:
    static constexpr const char* kName = "ConsentForm";

    // Personalised ads or not; either is an answer.
    std::function<void(bool personalizedAds)> answer;
    std::function<void()> close;

    // The options page is showing; its switch starts from the last answer.
    bool managing = false;
    bool personalizedAds = false;

    void OnConsentButton();
    void OnDeclineButton();
    void OnManageButton();
    void OnPersonalizedChanged(bool on) { personalizedAds = on; }
    void OnConfirmButton();
    void OnLearnMoreButton();

  private:
    void Answer(bool personalized);
    bool answered_ = false;
};

class ConsentFormPresenter : public engine::Cloneable<ConsentFormPresenter> {
  public:
    // Opens the form window and returns it; null when none can be shown. The services' windows
    // set it; tests leave it empty.
    static inline std::function<ConsentForm*()> open;

    void Update() override;

  private:
    engine::Ref<ConsentForm> shown_;
};
