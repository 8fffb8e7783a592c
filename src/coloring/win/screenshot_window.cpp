/*
 * Takes the picture in Start, shows it with a press and flash animation, and starts a routine that
 * waits, stops game time and opens the share sheet. The sheet's answer, or a failure to open it,
 * closes the window. Hiding puts the saved time scale back before the fade. The window's tweens
 * are unscaled and the wait counts real seconds, so neither depends on game speed.
 */
#include "coloring/win/screenshot_window.h"

#include "camera/game_camera.h"
#include "camera/screen_capture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "services/sharing/sharing.h"

namespace {

constexpr float kPressScale = 0.97f;
constexpr float kFlashAlpha = 0.1f;

}  // namespace

// Clears the three layers so that nothing shows before the picture and the opening animation are
// ready.
void ScreenshotWindow::Awake() {
    for (auto* g : {screenshot.get(), flash.get(), back.get()})
        if (g) g->alpha = 0.f;
}

void ScreenshotWindow::Start() {
    GameCamera* camera = GameCamera::instance();
    if (camera) camera->FakeTouch();
    ScreenshotCamera* capture = ScreenshotCamera::instance();
    // A scene without its own capture camera gets one on the game camera at the first picture.
    if (!capture && camera && camera->camera) {
        auto& made = camera->node().AddComponent<ScreenshotCamera>();
        made.gameCamera = camera->camera;
        capture = &made;
    }
    if (capture) screenTex = capture->GetScreenImage(true);
    if (auto* raw = image.get()) raw->SetTexture(screenTex);
    // The frame waits for its picture: an empty frame would read as a blank white box.
    if (auto* frame = screenshot.get(); frame && node().activeSelf()) frame->alpha = screenTex ? 1.f : 0.f;
    StartRoutine(ShareImageRoutine(kShareDelay));
}

void ScreenshotWindow::ShowWindow(bool immediate) {
    OnShowStart.Invoke(*this);
    node().SetActive(true);
    auto* frame = screenshot.get();
    // The texture is null until Start has taken it; if the window is already active by then, Start
    // reveals the frame itself.
    const float frameAlpha = screenTex ? 1.f : 0.f;
    if (immediate || !frame) {
        if (frame) frame->alpha = frameAlpha;
        ShowWindowComplete();
        return;
    }
    if (auto* b = back.get()) b->alpha = 1.f;
    frame->alpha = frameAlpha;
    engine::Transform& t = frame->transform();
    auto scale = [&t] { return t.localScale().x; };
    auto setScale = [&t](float s) { t.SetLocalScale(s); };
    // Press and release take 0.2 + 0.1 + 0.1 + 0.2 = 0.6 seconds, well inside kShareDelay. The
    // window counts as shown only after the release.
    Tweens().To(scale, setScale, kPressScale, 0.1f).Delay(0.2f).Ease(engine::Ease::Flash).Unscaled().LinkTo(*frame)
        .OnComplete([this, scale, setScale] {
            Tweens().To(scale, setScale, 1.f, 0.2f).Delay(0.1f).Ease(engine::Ease::InCubic).Unscaled().OnComplete(
                [this] { ShowWindowComplete(); });
        });
    // The flash shares the press's delay of 0.2 seconds, so both begin together.
    if (auto* f = flash.get())
        Tweens().To(f->alpha, kFlashAlpha, 0.2f).Delay(0.2f).Ease(engine::Ease::Flash).Unscaled().LinkTo(*f).OnComplete(
            [this] {
                if (auto* fl = flash.get()) Tweens().To(fl->alpha, 0.f, 0.2f).Ease(engine::Ease::InCubic).Unscaled().LinkTo(*fl);
            });
}

engine::Routine ScreenshotWindow::ShareImageRoutine(float delay) {
    co_await engine::RealSeconds{delay};
    // Read after the wait, right before the stop, so a speed changed in the meantime is the one
    // restored.
    originalTimeScale = engine::Time().timeScale();
    // The scene stands still behind the share sheet.
    engine::Time().SetTimeScale(0.f);
    // Means that sharing has begun, whatever the player then chooses. It lets outside taps through
    // and tells HideWindow that there is a time scale to restore.
    shared = true;
    engine::Image picture;
    if (screenTex) {
        picture.width = screenTex->width();
        picture.height = screenTex->height();
        picture.pixels = screenTex->pixels();
    }
    // The sheet may answer after the window is gone; the reference then yields null and the answer
    // is dropped.
    engine::Ref<ScreenshotWindow> self(this);
    try {
        Sharing::ShareImage(std::move(picture), true, [self](bool isShared, const std::string& target) {
            if (auto* w = self.get()) w->OnShareComplete(isShared, target);
        });
    } catch (const std::exception& e) {
        engine::Log::Warning("Sharing failed: {}", e.what());
        // Treated like an answer from the sheet, or the window would stay open with game time
        // stopped.
        OnShareComplete(false, std::string());
    }
}

void ScreenshotWindow::OnShareComplete(bool, const std::string&) { Close(); }

void ScreenshotWindow::HideWindow(bool immediate) {
    showComplete_ = false;
    OnHideStart.Invoke(*this);
    // Before sharing begins, originalTimeScale is only its default of 1, and restoring it would
    // overwrite the real speed.
    if (shared) RestoreTimeScale();
    if (immediate) {
        for (auto* g : {flash.get(), screenshot.get(), back.get()})
            if (g) g->alpha = 0.f;
        HideWindowComplete();
        return;
    }
    if (auto* b = back.get()) b->alpha = 0.f;
    if (auto* f = flash.get()) f->alpha = 0.f;
    auto* frame = screenshot.get();
    if (!frame) {
        HideWindowComplete();
        return;
    }
    Tweens().To(frame->alpha, 0.f, 0.2f).Ease(engine::Ease::OutCubic).Unscaled().LinkTo(*frame).OnComplete(
        [this] { HideWindowComplete(); });
}

void ScreenshotWindow::RestoreTimeScale() {
    // Restores once, so that a repeated hide can't undo a speed set since.
    if (timeRestored_) return;
    timeRestored_ = true;
    engine::Time().SetTimeScale(originalTimeScale);
}

void ScreenshotWindow::OnOutsideClick() {
    if (shared) Window::OnOutsideClick();
}

void ScreenshotWindow::RemapRefs(const engine::RefRemap& remap) {
    Window::RemapRefs(remap);
    image.Remap(remap);
    screenshot.Remap(remap);
    flash.Remap(remap);
    back.Remap(remap);
}
