#pragma once
// WindowsManager: makes windows from their templates ("Windows/" + name),
// parents them to the window or the dialog layer, keeps the windows that
// exist by name and the open ones in the order they were shown (the last is
// on top), owns the back key and destroys a window when its hide has
// finished. A back press goes to the top window; with no window open it is
// the scene's way back (its exit button, a level's back button), so one
// press does one thing. One per process, made from "Windows/WindowsManager"
// on first use; it survives scene changes, and a second copy destroys itself.
//
// A window that is closing counts as gone: asking for it again makes a new
// one from its template, and the closing one takes only its own entries with
// it when it is destroyed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine
class Window;
class SafeArea;
class AlertDialog;
class MessageDialog;
class ConfirmDialog;

class WindowsManager : public engine::Cloneable<WindowsManager> {
  public:
    static constexpr const char* kTemplate = "Windows/WindowsManager";
    static constexpr const char* kWindowsFolder = "Windows/";

    enum class WindowLayer { Window = 0, Dialog = 1 };

    // Set by the template.
    engine::Ref<engine::Canvas> windowsCanvas;
    // The panel that keeps both layers on the part of the screen nothing covers.
    engine::Ref<SafeArea> safeArea;
    engine::Ref<engine::Node> windowsLayer;
    engine::Ref<engine::Node> dialogsLayer;

    static inline engine::Event<Window&, bool> OnWindowShow;
    static inline engine::Event<Window&, bool> OnWindowHide;
    static inline engine::Event<bool> OnAllWindowsHide;

    // The manager, made from its template when there is none (null only when the template is
    // missing).
    static WindowsManager* instance();
    // The manager when one lives, without making one.
    static WindowsManager* existing();

    static Window* ShowWindow(const std::string& name, WindowLayer layer, bool immediate,
                              bool deferred = false);
    // The window named like the class (T::kName); null when the window made is not a T.
    template <class T>
    static T* ShowWindow(WindowLayer layer, bool immediate) {
        return dynamic_cast<T*>(ShowWindow(T::kName, layer, immediate));
    }
    static Window* ShowDialog(const std::string& name, WindowLayer layer, bool immediate) {
        return ShowWindow(name, layer, immediate);
    }
    static Window* ShowDialogDeffered(const std::string& name, WindowLayer layer) {
        return ShowWindow(name, layer, false, true);
    }
    static AlertDialog* Alert(const std::string& title, const std::string& message,
                              const std::string& okLabel);
    static MessageDialog* ShowMessage(const std::string& text, WindowLayer layer, bool immediate);
    static ConfirmDialog* ShowConfirm(const std::string& text, WindowLayer layer, bool immediate);

    static void HideWindow(Window& window, bool immediate);
    static void HideAllWindows(bool immediate);
    static void DestroyWindow(Window& window);
    static void RemoveWindow(Window& window);

    static bool IsWindowOpened(const std::string& name);
    static Window* GetOpenedWindow(const std::string& name);
    static int openedWindowsCount();
    // The open windows, bottom to top.
    static std::vector<Window*> GetOpenedWindows();

    // What the back key does while no window is open: the action of the latest owner that is
    // alive, active and enabled, and only that one. An owner's action lasts until it is gone
    // or clears it; setting it again replaces it.
    static void SetBackAction(engine::Component& owner, std::function<void()> action);
    static void ClearBackAction(const engine::Component& owner);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Window* Make(const std::string& name, WindowLayer layer);
    bool duplicate_ = false;
    std::map<std::string, engine::Ref<Window>> windows;
    std::vector<engine::Ref<Window>> openedWindows;
};
