/*
 * Shows one editor's objects, hides the other's, and activates or deactivates each editor's
 * current mode to match. Start, the button and outside callers all end in SetMode, which holds the
 * whole switch.
 */
#include "designer/tools/switch_mode_button.h"

#include <engine/core/node.h>

#include "designer/modes/cake_edit_mode.h"
#include "designer/tools/random_editor.h"
#include "designer/tools/simple_cake_editor.h"

namespace {
void ShowAll(const std::vector<engine::Ref<engine::Node>>& nodes, bool shown) {
    for (const auto& n : nodes)
        if (engine::Node* node = n.get()) node->SetActive(shown);
}
}  // namespace

void SwitchModeButton::RemapRefs(const engine::RefRemap& remap) {
    fullEditor.Remap(remap);
    randomEditor.Remap(remap);
    for (auto& n : fullComponents) n.Remap(remap);
    for (auto& n : randomComponents) n.Remap(remap);
}

void SwitchModeButton::Start() { StartRoutine(StartInRandom()); }

engine::Routine SwitchModeButton::StartInRandom() {
    // If the switch ran before SimpleCakeEditor::Start, it would find no current mode to
    // deactivate, and that Start would then activate the full editor's mode while Random is
    // showing.
    co_await engine::EndOfFrame();
    SetMode(Mode::Random);
}

void SwitchModeButton::OnButtonClick() { SetMode(mode_ == Mode::Random ? Mode::Full : Mode::Random); }

// The mode that is left goes first, so the touch controller ends with what the new one tells it.
void SwitchModeButton::SetMode(Mode value) {
    // mode_ begins as Full before anything has been applied, so without switched_ a first call
    // with Full would return without setting up either group.
    if (switched_ && value == mode_) return;
    switched_ = true;
    mode_ = value;
    ShowAll(fullComponents, value == Mode::Full);
    ShowAll(randomComponents, value == Mode::Random);
    if (fullEditor) fullEditor->inUse = value == Mode::Full;
    CakeEditMode* full = fullEditor ? fullEditor->currentEditMode : nullptr;
    CakeEditMode* random = randomEditor ? randomEditor->currentEditMode : nullptr;
    if (value == Mode::Random) {
        if (full) full->Deactivate();
        if (random) random->Activate();
    } else {
        if (full) full->Activate();
        if (random) random->Deactivate();
    }
}
