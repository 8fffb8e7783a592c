#include "services/news/announcement_window.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/news/announcement_manager.h"
#include "services/service_host.h"

void AnnouncementWindow::Start() {
    title.clear();
    message = announcement.text().value_or("");
    // Only a missing line gives the default label; an empty one stays empty.
    buttonLabel =
        announcement.button() ? *announcement.button() : ServiceHost::Get().localize("Button_Ok");
    const auto picture = AnnouncementManager::PictureAddress(announcement);
    imageShown = picture.has_value();
    if (!picture) return;
    imageReady = false;
    loadingIndicator = true;
    StartRoutine(LoadImageRoutine(*picture));
}

engine::Routine AnnouncementWindow::LoadImageRoutine(std::string url) {
    const engine::HttpRequest request = engine::Engine::Get().http().Get(url);
    co_await request;
    engine::Image image;
    std::string error = request.error();
    if (request.result() == engine::HttpResult::Success &&
        !engine::DecodePicture(request.body(), image, &error)) {
        if (error.empty()) error = "not a picture";
    } else if (request.result() != engine::HttpResult::Success && error.empty()) {
        error = engine::HttpResultName(request.result());
    }
    if (request.result() != engine::HttpResult::Success || image.empty()) {
        engine::Log::Error("Unable to download Announcement image; url={}, error={}",
                           engine::LogText(url), error);
        imageShown = false;
        co_return;
    }
    picture = std::move(image);
    imageReady = true;
    loadingIndicator = false;
}

void AnnouncementWindow::OnButton() {
    ServiceHost::Get().playSound("button_tap");
    OnClick.Invoke();
}

void AnnouncementWindow::OnCloseButton() {
    ServiceHost::Get().playSound("button_tap");
    if (close) close();
}
