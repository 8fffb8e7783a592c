#pragma once
// ScreenshotWindow: takes a picture of the cake as the game camera sees it
// (no UI in it, and without the banner strip), shows it with a camera flash,
// and after a moment hands it to the share sheet with the watermark. The
// game stands still while the sheet is up; whatever the sheet answers closes
// the window and brings the game's speed back. Before the sheet opens, taps
// outside and the back key are ignored.

#include <memory>
#include <string>

#include "app/windows/window.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class RawImage;
class Texture;
}  // namespace engine

class ScreenshotWindow : public engine::Cloneable<ScreenshotWindow, Window> {
  public:
    static constexpr const char* kName = "ScreenshotWindow";
    static constexpr float kShareDelay = 1.5f;

    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::CanvasGroup> screenshot;
    engine::Ref<engine::CanvasGroup> flash;
    engine::Ref<engine::CanvasGroup> back;
    std::shared_ptr<engine::Texture> screenTex;
    float originalTimeScale = 1.f;
    bool shared = false;

    void OnOutsideClick() override;

    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    void ShowWindow(bool immediate) override;
    void HideWindow(bool immediate) override;

  private:
    engine::Routine ShareImageRoutine(float delay);
    void OnShareComplete(bool isShared, const std::string& target);
    void RestoreTimeScale();
    bool timeRestored_ = false;
};
