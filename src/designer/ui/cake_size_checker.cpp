/*
 * Follows the tracker's count of colourable parts and decides when the author should be warned
 * about it. In a play-test the checks start out switched off; the editor's first cake change
 * starts a routine that switches them on once every element has loaded. Counts that arrive
 * meanwhile are stored but not judged.
 */
#include "designer/ui/cake_size_checker.h"

#include <engine/core/node.h>

#include "app/profile.h"
#include "app/windows/windows_manager.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_objects_tracker.h"
#include "designer/cake_editor_base.h"

void CakeSizeChecker::Awake() { skipCheck = Profile::isPlaytest; }

void CakeSizeChecker::Start() {
    ColoredObjectsTracker::OnCountChanged.Add(this, &CakeSizeChecker::OnTrackerCountChanged);
    if (skipCheck && CakeEditorBase::instanse()) {
        waitingForCake_ = true;
        CakeEditorBase::instanse()->OnCakeChange.Add(this, &CakeSizeChecker::OnFirstCakeChange);
    }
}

void CakeSizeChecker::OnDestroy() {
    ColoredObjectsTracker::OnCountChanged.Remove(this, &CakeSizeChecker::OnTrackerCountChanged);
    if (waitingForCake_ && CakeEditorBase::instanse())
        CakeEditorBase::instanse()->OnCakeChange.Remove(this, &CakeSizeChecker::OnFirstCakeChange);
}

void CakeSizeChecker::OnFirstCakeChange() {
    // Listens once: further changes while the cake is being rebuilt must not start a second
    // routine.
    if (CakeEditorBase* editor = CakeEditorBase::instanse())
        editor->OnCakeChange.Remove(this, &CakeSizeChecker::OnFirstCakeChange);
    waitingForCake_ = false;
    StartRoutine(WaitForCake());
}

engine::Routine CakeSizeChecker::WaitForCake() {
    // With no editor or no cake there is nothing to wait for, and the wait ends at once.
    co_await engine::Until([] {
        CakeEditorBase* editor = CakeEditorBase::instanse();
        CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
        return !cake || cake->IsAllElementsLoaded();
    });
    skipCheck = false;
}

void CakeSizeChecker::OnTrackerCountChanged() { OnCountChanged(ColoredObjectsTracker::ObjectsCount()); }

void CakeSizeChecker::OnCountChanged(int count) {
    currentCount = count;
    if (skipCheck) return;
    const int warned = lastWarnedCount;
    // From a last warning of 0, a count of 300 warns, 319 stays quiet and 320 warns again. Falling
    // to 299 resets the memory, so reaching 300 warns afresh.
    if (count < warningCount) {
        lastWarnedCount = 0;
    } else if (count - warned >= warningInterval) {
        // Noted before Warn looks for open windows, so a step passed while another window is open
        // counts as warned.
        lastWarnedCount = count;
        Warn();
    } else if (warned - count > warningInterval) {
        // A cake that shrank warns again after growing by the interval.
        lastWarnedCount = warned - warningInterval;
    }
}

void CakeSizeChecker::Warn() {
    if (WindowsManager::openedWindowsCount() != 0) return;
    WindowsManager::ShowWindow(kWindowName, WindowsManager::WindowLayer::Window, false);
}
