#pragma once
// Turning what a camera sees into a picture.
// - ScreenshotCamera renders the level's game camera into a texture at
//   screen resolution: with the banner strip cut away for the picture the
//   player shares, or the full frame for the stored level previews.
// - SavePreviewCamera renders a dedicated preview camera into a fixed
//   512 x 512 picture, for the preview stored with a saved cake.
// - ScreenShooter writes the whole screen to a PNG file whose name records
//   the app, the resolution, the date and the time: a developer operation.
// Pictures are made on the main thread and belong to the caller.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/image.h"

namespace engine {
class Camera;
class RenderTarget;
class Texture;
}  // namespace engine

class ScreenshotCamera : public engine::Cloneable<ScreenshotCamera> {
  public:
    static ScreenshotCamera* instance();
    static void SetInstance(ScreenshotCamera* camera);

    engine::Ref<engine::Camera> gameCamera;
    bool fixTransparency = true;

    // The game camera's view as a new texture (pixels kept, bottom row
    // first); without the banner's rows when `excludeBannerArea` is set and
    // a banner is shown.
    std::shared_ptr<engine::Texture> GetScreenImage(bool excludeBannerArea);

    void Awake() override;
    void OnDestroy() override;
};

class SavePreviewCamera : public engine::Cloneable<SavePreviewCamera> {
  public:
    static constexpr int kPreviewSize = 512;  // pixels

    engine::Ref<engine::Camera> previewCamera;
    std::shared_ptr<engine::RenderTarget> previewTexTemp;

    std::shared_ptr<engine::Texture> GetPreview();

    void Start() override;
    void OnDestroy() override;

  private:
    void Prepare();
    bool prepared_ = false;
};

class ScreenShooter : public engine::Cloneable<ScreenShooter> {
  public:
    bool addBundleId = true;
    bool addResolution = true;
    bool addDate = true;
    bool addTime = true;
    // The application identifier written into the name.
    std::string applicationId = "frostory";
    // The developer's key that takes a picture of the screen as it stands, into `folder` (the
    // data folder's "Screenshots" when empty).
    engine::Key hotkey = engine::Key::F8;
    std::string folder;

    void Update() override;

    // "Screenshot_<id>_<w>x<h>_<yyyy-MM-dd>_<HH-mm-ss>.png", as the options say.
    std::string FileName() const;
    // Captures the screen into `folderName`; false (and the error logged) when
    // the file could not be written.
    bool DoScreenShot(const std::string& folderName);
};
