/*
 * The press takes its own copy of the selection, each move passes the pointer's step to Apply, and
 * the release hands the outcome to Commit. Moves and releases without an accepted press do
 * nothing, as isDown stays false.
 */
#include "designer/controls/decor_drag_control.h"

#include "cake/live/cake_decor.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_context_menu.h"

void DecorDragControl::OnButtonDown() {
    if (!decor) return;
    if (!BeginDrag()) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon(IconName());
    touchPos = drag::PointerPosition();
    dragged_.clear();
    if (decors) {
        dragged_.reserve(decors->size());
        for (auto& d : *decors)
            if (d && d->decorInfo) dragged_.push_back(d);
    } else {
        dragged_.push_back(decor);
    }
    Capture(Live());
}

void DecorDragControl::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    // The start point advances only when Apply returns true, so refused steps add up: after a
    // refused move from 100 to 104, a move to 110 is measured from 100.
    if (Apply(Live(), drag::Between(touchPos, pointer))) touchPos = pointer;
}

void DecorDragControl::OnButtonUp() {
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon(IconName());
    std::vector<CakeDecor*> entries;
    std::vector<bool> alive;
    for (auto& d : dragged_) {
        // One flag per dragged entry, but entries holds only the live ones: of three with the
        // middle one gone, alive is true, false, true and entries has two.
        alive.push_back(static_cast<bool>(d));
        if (d) entries.push_back(d.get());
    }
    Commit(entries, alive);
    EndDrag();
    dragged_.clear();
}

std::vector<CakeDecor*> DecorDragControl::Live() const {
    std::vector<CakeDecor*> live;
    for (auto& d : dragged_)
        if (d) live.push_back(d.get());
    return live;
}

CakeEditHistory* DecorDragControl::History() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->history.get() : nullptr;
}
