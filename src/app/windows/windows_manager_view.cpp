// The template "Windows/WindowsManager": a canvas above every scene's own,
// with the window layer under the dialog layer, both kept inside the screen's
// safe area.
#include "app/screen_match.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "base/safe_area.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {
// Above the scenes' canvases, below the scene-change overlay.
constexpr int kWindowsSortingOrder = 100;

engine::Node& BuildWindowsManager(engine::Node* parent) {
    auto& root = ShellView::Rect(parent, "WindowsManager");
    auto& canvas = root.node().AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kWindowsSortingOrder);
    root.node().AddComponent<engine::CanvasScaler>();
    root.node().AddComponent<ScreenMatch>();
    auto& safe = ShellView::Stretch(&root.node(), "SafeArea");
    auto& safeArea = safe.node().AddComponent<SafeArea>();
    safe.node().AddComponent<SafeAreaController>();
    auto& windows = ShellView::Stretch(&safe.node(), "WindowsLayer");
    auto& dialogs = ShellView::Stretch(&safe.node(), "DialogsLayer");
    auto manager = std::make_unique<WindowsManager>();
    manager->windowsCanvas.Reset(&canvas);
    manager->safeArea.Reset(&safeArea);
    manager->windowsLayer.Reset(&windows.node());
    manager->dialogsLayer.Reset(&dialogs.node());
    root.node().AddComponent(std::move(manager));
    return root.node();
}
}  // namespace

void RegisterWindowsManagerTemplate() {
    Templates::Register(WindowsManager::kTemplate, BuildWindowsManager);
}
