// The template "ScenesManager/ScenesManager": the overlay canvas above every
// other, with its backdrop and the launch picture.
#include "app/look_hooks.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/screen_match.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/cake_logo.h"
#include "camera/screen_capture.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
// Above the window canvas: the overlay covers windows too.
constexpr int kOverlaySortingOrder = 1000;
// The picture stands a little above the middle, leaving room below for start-up's bar.
constexpr float kPictureRise = 180.f;

// The launch picture: the game's lockup, the mark over the name.
constexpr float kLockupWidth = 520.f;

engine::Node& BuildScenesManager(engine::Node* parent) {
    auto& root = ShellView::Rect(parent, "ScenesManager");
    root.node().AddComponent<engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
    root.node().AddComponent<engine::CanvasScaler>();
    root.node().AddComponent<ScreenMatch>();
    auto& fadeRect = ShellView::Stretch(&root.node(), "Fade");
    auto& back = ShellView::Fill(ShellView::Stretch(&fadeRect.node(), "back"),
                                 LookHooks::Color(ScenesFade::kBackColorKey));
    auto& picture =
        ShellView::Sized(&fadeRect.node(), "image", {1000.f, 1000.f}, {0.f, kPictureRise});
    widgets::Lockup(picture.node(), kLockupWidth);
    auto fade = std::make_unique<ScenesFade>();
    fade->back.Reset(&back);
    fade->image.Reset(&picture.node());
    ScenesFade& overlay = *fade;
    fadeRect.node().AddComponent(std::move(fade));
    // The developer's screenshot key, kept across scenes with the overlay.
    if (engine::Engine::Exists() && engine::Engine::Get().options().developer)
        root.node().AddComponent<ScreenShooter>();
    auto manager = std::make_unique<ScenesManager>();
    manager->fade.Reset(&overlay);
    root.node().AddComponent(std::move(manager));
    return root.node();
}
}  // namespace

void RegisterScenesManagerTemplate() {
    Templates::Register(ScenesManager::kTemplate, BuildScenesManager);
}
