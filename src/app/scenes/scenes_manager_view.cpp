// The template "ScenesManager/ScenesManager": the overlay canvas above every
// other, with its backdrop and the launch picture.
#include "app/look_hooks.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/screen_match.h"
#include "app/shell_view.h"
#include "app/templates.h"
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

// The launch picture: a three-tier cake on a plate and the game's name.
void LaunchPicture(engine::Node& picture) {
    const engine::Color accent = LookHooks::Color("Accent");
    const engine::Color cocoa = LookHooks::Color("Text");
    ShellView::Fill(ShellView::Sized(&picture, "Plate", {620.f, 40.f}, {0.f, -190.f}),
                    {0.93f, 0.88f, 0.84f, 1.f}, 20.f);
    ShellView::Fill(ShellView::Sized(&picture, "Tier1", {520.f, 170.f}, {0.f, -95.f}),
                    {0.98f, 0.86f, 0.89f, 1.f}, 40.f);
    ShellView::Fill(ShellView::Sized(&picture, "Tier2", {380.f, 150.f}, {0.f, 60.f}),
                    {0.99f, 0.91f, 0.82f, 1.f}, 36.f);
    ShellView::Fill(ShellView::Sized(&picture, "Tier3", {240.f, 130.f}, {0.f, 195.f}), accent,
                    32.f);
    ShellView::Fill(ShellView::Sized(&picture, "Cherry", {70.f, 70.f}, {0.f, 295.f}),
                    {0.78f, 0.1f, 0.22f, 1.f}, 35.f);
    auto& title =
        ShellView::Label(picture, "Title", {900.f, 180.f}, {0.f, -380.f}, "Frostory", 130.f, true);
    title.SetColor(cocoa);
}

engine::Node& BuildScenesManager(engine::Node* parent) {
    auto& root = ShellView::Rect(parent, "ScenesManager");
    root.node().AddComponent<engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
    root.node().AddComponent<engine::CanvasScaler>();
    root.node().AddComponent<ScreenMatch>();
    auto& fadeRect = ShellView::Stretch(&root.node(), "Fade");
    auto& back = ShellView::Fill(ShellView::Stretch(&fadeRect.node(), "back"),
                                 LookHooks::Color("Background"));
    auto& picture =
        ShellView::Sized(&fadeRect.node(), "image", {1000.f, 1000.f}, {0.f, kPictureRise});
    LaunchPicture(picture.node());
    auto fade = std::make_unique<ScenesFade>();
    fade->back.Reset(&back);
    fade->image.Reset(&picture.node());
    ScenesFade& overlay = *fade;
    fadeRect.node().AddComponent(std::move(fade));
    auto manager = std::make_unique<ScenesManager>();
    manager->fade.Reset(&overlay);
    root.node().AddComponent(std::move(manager));
    return root.node();
}
}  // namespace

void RegisterScenesManagerTemplate() {
    Templates::Register(ScenesManager::kTemplate, BuildScenesManager);
}
