/*
 * Guards showing and hiding with flags and leaves the motion to the virtual ShowWindow and
 * HideWindow. An override must end in the matching Complete call: one lets outside clicks through,
 * the other has the manager destroy the window. Close goes through the manager, which calls back
 * into Hide and updates its open list.
 */
#include "app/windows/window.h"

#include "app/windows/windows_manager.h"
#include "engine/core/node.h"

void Window::Show(bool immediate, bool deferred) {
    if (shown_) return;
    shown_ = true;
    if (!deferred) {
        ShowWindow(immediate);
        return;
    }
    deferredShow_ =
        Tweens().Call(kDeferredShowDelay, [this, immediate] { ShowWindow(immediate); }).Unscaled();
}

void Window::Hide(bool immediate) {
    if (!shown_) return;
    shown_ = false;
    closing_ = true;
    // A hide within the 0.1 seconds of a deferred show cancels it, so it can't start on a closing
    // window.
    deferredShow_.Kill();
    HideWindow(immediate);
}

void Window::OnOutsideClick() {
    if (!showComplete_) return;
    OnCancel.Invoke(*this);
    Close();
}

void Window::Close() {
    WindowsManager::HideWindow(*this, false);
}

void Window::ShowWindow(bool) {
    OnShowStart.Invoke(*this);
    node().SetActive(true);
    ShowWindowComplete();
}

void Window::ShowWindowComplete() {
    showComplete_ = true;
    OnShowComplete.Invoke(*this);
}

void Window::HideWindow(bool) {
    showComplete_ = false;
    OnHideStart.Invoke(*this);
    HideWindowComplete();
}

void Window::HideWindowComplete() {
    OnHideComplete.Invoke(*this);
    WindowsManager::DestroyWindow(*this);
}
