/*
 * Keeps two records of windows: one by name, for finding a window to show again, and
 * openedWindows, in show order, for the back key and the open queries. ShowWindow finds or makes a
 * window and lists it as open; HideWindow takes it off that list as its hide begins, and
 * DestroyWindow clears the rest once the hide completes. The static calls reach the manager
 * through instance(), which makes one, or existing(), which doesn't. Back actions are held apart,
 * and Update turns to them when no window is open.
 */
#include "app/windows/windows_manager.h"

#include <algorithm>

#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/process_singleton.h"
#include "app/templates.h"
#include "app/windows/window.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace {
engine::Ref<WindowsManager> g_instance;
}

WindowsManager* WindowsManager::existing() {
    return g_instance.get();
}

WindowsManager* WindowsManager::instance() {
    if (!g_instance) {
        engine::Node* made = Templates::Instantiate(kTemplate);
        if (!made) {
            engine::Log::Error("WindowsManager: no template {}", kTemplate);
            return nullptr;
        }
    }
    // The node made above is used just for the null check; g_instance is claimed in the new
    // manager's Awake.
    return g_instance.get();
}

void WindowsManager::Awake() {
    // The flag keeps a second copy from handling the back key or releasing the first one's claim
    // before it goes.
    duplicate_ = !ClaimProcessSingleton(*this, g_instance);
    if (duplicate_) return;
}

void WindowsManager::OnDestroy() {
    if (!duplicate_ && g_instance.get() == this) g_instance.Reset();
}

namespace {
struct BackAction {
    engine::Ref<engine::Component> owner;
    std::function<void()> action;
};
// Latest last; an owner that is gone takes its entry with it when the key is next pressed.
std::vector<BackAction>& SceneBacks() {
    static std::vector<BackAction> backs;
    return backs;
}
}  // namespace

void WindowsManager::SetBackAction(engine::Component& owner, std::function<void()> action) {
    // The manager takes the key: a scene that shows no window yet still needs it.
    instance();
    // Removed and added again, so an owner has one entry at most and its newest action counts as
    // the latest.
    ClearBackAction(owner);
    SceneBacks().push_back({engine::Ref<engine::Component>(&owner), std::move(action)});
}

void WindowsManager::ClearBackAction(const engine::Component& owner) {
    std::erase_if(SceneBacks(), [&](const BackAction& b) { return b.owner.get() == &owner; });
}

void WindowsManager::Update() {
    if (duplicate_ || !engine::Engine::Exists() || !engine::Engine::Get().input().GetKeyDown(engine::Key::Escape))
        return;
    // Dead refs go first, so back() below is a live window and a list of dead ones counts as
    // empty.
    std::erase_if(openedWindows, [](const engine::Ref<Window>& w) { return !w; });
    if (!openedWindows.empty()) {
        openedWindows.back()->OnOutsideClick();
        // The press ends here even if the window is still showing and ignores it, so it doesn't
        // fall through to the scene.
        return;
    }
    auto& backs = SceneBacks();
    std::erase_if(backs, [](const BackAction& b) { return !b.owner; });
    // Latest first, passing over owners that are inactive or have no action: with A then B added
    // and B disabled, A's action runs.
    for (auto it = backs.rbegin(); it != backs.rend(); ++it) {
        if (!it->owner->isActiveAndEnabled() || !it->action) continue;
        // A copy: the action may leave the scene, which clears the list.
        const auto action = it->action;
        action();
        return;
    }
}

Window* WindowsManager::Make(const std::string& name, WindowLayer layer) {
    engine::Node* parent = nullptr;
    if (layer == WindowLayer::Dialog) parent = dialogsLayer.get();
    if (layer == WindowLayer::Window) parent = windowsLayer.get();
    engine::Node* made = Templates::Instantiate(kWindowsFolder + name, parent);
    if (!made) {
        engine::Log::Error("WindowsManager: no window template {}{}", kWindowsFolder, name);
        return nullptr;
    }
    made->SetName(name);
    Window* window = made->GetComponent<Window>();
    if (!window) {
        engine::Log::Error("WindowsManager: the template {}{} carries no window", kWindowsFolder,
                           name);
        engine::DestroyImmediate(*made);
        return nullptr;
    }
    // RemoveWindow looks the entry up by type, so it must equal the key used here.
    window->type = name;
    windows[name].Reset(window);
    return window;
}

Window* WindowsManager::ShowWindow(const std::string& name, WindowLayer layer, bool immediate,
                                   bool deferred) {
    WindowsManager* self = instance();
    if (!self) return nullptr;
    Window* window = nullptr;
    // A closing window keeps its name entry until it is destroyed, so it is passed over here and
    // Make puts the new window in its place.
    if (auto it = self->windows.find(name);
        it != self->windows.end() && it->second && !it->second->closing())
        window = it->second.get();
    if (!window) window = self->Make(name, layer);
    if (!window) return nullptr;
    // Listed before Show, because an immediate show can complete inside that call and its
    // listeners may ask for the open windows.
    self->openedWindows.emplace_back(window);
    window->node().SetAsLastSibling();
    window->Show(immediate, deferred);
    // For a deferred show this fires before the window's own OnShowStart, which waits
    // kDeferredShowDelay.
    OnWindowShow.Invoke(*window, immediate);
    return window;
}

AlertDialog* WindowsManager::Alert(const std::string& title, const std::string& message,
                                   const std::string& okLabel) {
    auto* alert =
        dynamic_cast<AlertDialog*>(ShowWindow(AlertDialog::kName, WindowLayer::Dialog, false));
    if (!alert) return nullptr;
    // The texts go in after ShowWindow has returned, so OnWindowShow listeners run before they are
    // set.
    alert->SetTitle(title);
    alert->SetMessage(message);
    alert->SetOkLabel(okLabel);
    return alert;
}

MessageDialog* WindowsManager::ShowMessage(const std::string& text, WindowLayer layer,
                                           bool immediate) {
    auto* dialog = dynamic_cast<MessageDialog*>(ShowWindow(MessageDialog::kName, layer, immediate));
    if (dialog) dialog->SetMessage(text);
    return dialog;
}

ConfirmDialog* WindowsManager::ShowConfirm(const std::string& text, WindowLayer layer,
                                           bool immediate) {
    auto* dialog = dynamic_cast<ConfirmDialog*>(ShowWindow(ConfirmDialog::kName, layer, immediate));
    if (dialog) dialog->SetMessage(text);
    return dialog;
}

void WindowsManager::HideWindow(Window& window, bool immediate) {
    // An immediate hide destroys the window inside Hide; its memory stays until the frame's
    // safe point, so the listeners below still get it.
    window.Hide(immediate);
    // Uses existing() rather than instance(), because a hide must not make a manager.
    if (WindowsManager* self = existing()) {
        auto& list = self->openedWindows;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const engine::Ref<Window>& w) { return w == &window; });
        // Off the list while an animated hide still runs, so the next back press can reach the
        // window below.
        if (it != list.end()) list.erase(it);
    }
    OnWindowHide.Invoke(window, immediate);
}

void WindowsManager::HideAllWindows(bool immediate) {
    WindowsManager* self = existing();
    if (self) {
        // Walk a copy from the top: hiding destroys windows and edits the list.
        const auto snapshot = self->openedWindows;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            Window* window = it->get();
            if (!window || window->keepOnSceneChange) continue;
            HideWindow(*window, immediate);
        }
    }
    // Sent even when no manager lives or some windows were kept.
    OnAllWindowsHide.Invoke(immediate);
}

void WindowsManager::DestroyWindow(Window& window) {
    if (WindowsManager* self = existing()) {
        // Has to run while the window is alive, as it reads the window's type.
        RemoveWindow(window);
        std::erase_if(self->openedWindows,
                      [&](const engine::Ref<Window>& w) { return !w || w == &window; });
    }
    engine::Destroy(window.node());
}

void WindowsManager::RemoveWindow(Window& window) {
    WindowsManager* self = existing();
    if (!self) return;
    auto it = self->windows.find(window.type);
    // The name may already belong to a newer window made while this one was closing; that entry
    // has to stay.
    if (it != self->windows.end() && (!it->second || it->second == &window))
        self->windows.erase(it);
}

bool WindowsManager::IsWindowOpened(const std::string& name) {
    return GetOpenedWindow(name) != nullptr;
}

Window* WindowsManager::GetOpenedWindow(const std::string& name) {
    // Goes bottom to top, so the lowest window wins if two share the name.
    for (Window* w : GetOpenedWindows())
        if (w->type == name) return w;
    return nullptr;
}

int WindowsManager::openedWindowsCount() {
    return static_cast<int>(GetOpenedWindows().size());
}

std::vector<Window*> WindowsManager::GetOpenedWindows() {
    std::vector<Window*> out;
    if (WindowsManager* self = existing())
        for (const auto& w : self->openedWindows)
            if (w) out.push_back(w.get());
    return out;
}
