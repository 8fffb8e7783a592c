/*
 * Three components read rendered pixels back: two render one extra frame of a camera into an
 * off-screen target and wrap the result in a new texture, while the third saves the renderer's
 * screen as a PNG. The level camera gets a fresh target per call and then its old one back,
 * whereas the preview camera keeps its target between calls and is switched off after each
 * picture.
 */
#include "camera/screen_capture.h"

#include <fmt/format.h>

#include <filesystem>

#include "base/banner_space.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/storage/paths.h"
#include "engine/text/date_time.h"

namespace {

// The camera registered last, by Awake or SetInstance; callers must allow for null.
ScreenshotCamera* registered = nullptr;  // not owned

// Renders `camera` once into `target` and reads it back; the camera's own
// target is put back afterwards.
engine::Image RenderInto(engine::Camera& camera,
                         const std::shared_ptr<engine::RenderTarget>& target) {
    const auto previous = camera.targetTexture();
    camera.SetTargetTexture(target);
    camera.Render();
    camera.SetTargetTexture(previous);
    return target->Read();
}

std::shared_ptr<engine::Texture> ToTexture(engine::Image image) {
    return std::make_shared<engine::Texture>(image.width, image.height, std::move(image.pixels),
                                             true);
}

}  // namespace

ScreenshotCamera* ScreenshotCamera::instance() {
    return registered;
}
void ScreenshotCamera::SetInstance(ScreenshotCamera* camera) {
    registered = camera;
}

void ScreenshotCamera::Awake() {
    registered = this;
}

void ScreenshotCamera::OnDestroy() {
    // A camera replaced by a later one must not clear its successor's registration when it goes.
    if (registered == this) registered = nullptr;
}

std::shared_ptr<engine::Texture> ScreenshotCamera::GetScreenImage(bool excludeBannerArea) {
    if (!gameCamera) return nullptr;
    engine::Camera& cam = *gameCamera;
    const int w = cam.pixelWidth();
    const int h = cam.pixelHeight();
    if (w <= 0 || h <= 0) return nullptr;
    engine::Image image = RenderInto(cam, std::make_shared<engine::RenderTarget>(w, h, true));
    // Rows count from the bottom: for a 1080 x 1920 view and a 150-pixel banner, the crop starts
    // at row 150 and keeps 1770 rows. The clamp to h - 1 leaves at least one row however tall the
    // banner is.
    if (excludeBannerArea && BannerSpace::isBannerShown()) {
        // The banner's rows are the bottom ones; keep what lies above it.
        const int b = std::clamp(BannerSpace::bannerHeightPixels(w, h), 0, h - 1);
        image = engine::Crop(image, 0, b, w, h - b);
    }
    if (fixTransparency) engine::MakeOpaque(image);
    return ToTexture(std::move(image));
}

void SavePreviewCamera::Start() {
    Prepare();
}

void SavePreviewCamera::Prepare() {
    // Start and GetPreview both come here, in either order, and the setup runs once. prepared_
    // stays false while there is no camera, so a later call can still do the work.
    if (prepared_ || !previewCamera) return;
    prepared_ = true;
    previewCamera->SetEnabled(false);
    // A target already assigned to the camera is kept, and its size then decides the picture's
    // instead of kPreviewSize.
    if (!previewCamera->targetTexture()) {
        previewTexTemp = std::make_shared<engine::RenderTarget>(kPreviewSize, kPreviewSize, true);
        previewCamera->SetTargetTexture(previewTexTemp);
    }
}

void SavePreviewCamera::OnDestroy() {
    // Only the target made in Prepare is detached; one assigned from elsewhere stays on the
    // camera.
    if (previewCamera && previewTexTemp && previewCamera->targetTexture() == previewTexTemp)
        previewCamera->SetTargetTexture(nullptr);
    previewTexTemp.reset();
}

std::shared_ptr<engine::Texture> SavePreviewCamera::GetPreview() {
    Prepare();
    if (!previewCamera || !previewCamera->targetTexture()) return nullptr;
    engine::Camera& cam = *previewCamera;
    cam.SetEnabled(true);
    cam.Render();
    cam.SetEnabled(false);
    engine::Image image = cam.targetTexture()->Read();
    return ToTexture(std::move(image));
}

std::string ScreenShooter::FileName() const {
    std::string name = "Screenshot";
    if (addBundleId) name += "_" + applicationId;
    if (addResolution)
        name += fmt::format("_{}x{}", engine::Screen::width(), engine::Screen::height());
    // One reading of the clock serves both parts, so the date and the time agree even around
    // midnight.
    const auto now = engine::DateTime::Now(engine::Time());
    if (addDate) name += fmt::format("_{:04}-{:02}-{:02}", now.year(), now.month(), now.day());
    if (addTime) name += fmt::format("_{:02}-{:02}-{:02}", now.hour(), now.minute(), now.second());
    return name + ".png";
}

void ScreenShooter::Update() {
    if (!engine::Engine::Get().input().GetKeyDown(hotkey)) return;
    const std::filesystem::path target =
        folder.empty() ? engine::DataDir() / "Screenshots" : std::filesystem::path(folder);
    std::error_code error;
    std::filesystem::create_directories(target, error);
    DoScreenShot(target.string());
}

bool ScreenShooter::DoScreenShot(const std::string& folderName) {
    const std::string path = (std::filesystem::path(folderName) / FileName()).string();
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer) {
        engine::Log::Error("Screenshot failed: nothing is drawn without a display ({})", path);
        return false;
    }
    std::string error;
    if (!engine::SavePng(renderer->ReadScreen(), path, &error)) {
        engine::Log::Error("Screenshot failed: {} ({})", error, path);
        return false;
    }
    engine::Log::Info("Screenshot created: {}", path);
    return true;
}
