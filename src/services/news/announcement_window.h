#pragma once
// The behaviour of the window that shows one announcement (or the
// recommended update): its texts, whether it has a picture to fetch, and
// its buttons. The picture is fetched only from a web address (or the
// content server) and fitted to cover its holder; a failed download hides
// the picture area and leaves the window usable. Its view draws it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/render/image.h"
#include "services/news/news_protocol.h"

class AnnouncementWindow : public engine::Cloneable<AnnouncementWindow> {
  public:
    void Start() override;
    void OnButton();
    void OnCloseButton();

    // Set by the opener before the window starts.
    News::AnnouncementShared announcement;
    engine::Event<> OnClick;
    std::function<void()> close;

    std::string title = "-";
    std::string message;
    std::string buttonLabel;
    bool imageShown = false;  // the picture's holder
    bool imageReady = false;  // the picture itself, once fetched
    bool loadingIndicator = false;
    engine::Image picture;

  private:
    engine::Routine LoadImageRoutine(std::string url);
};
