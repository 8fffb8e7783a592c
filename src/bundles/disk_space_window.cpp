/*
 * Shows storage figures once when the window starts and passes the developer's changes on to
 * LevelPreviewCleaner, which holds and saves them. The window keeps no copy, so the date label is
 * read back after a reset.
 */
#include "bundles/disk_space_window.h"

#include <string>

#include "app/ui/custom_toggle.h"
#include "bundles/level_preview_cleaner.h"
#include "engine/ui/text.h"

// Every Ref field of this class needs its line here, or a cloned window would keep pointing at the
// template's widgets.
void DiskSpaceWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    availableSpaceLabel.Remap(remap);
    busySpaceLabel.Remap(remap);
    forceLowSpaceToggle.Remap(remap);
    diskCheckTimeLabel.Remap(remap);
}

void DiskSpaceWindow::Start() {
    // The platform's own figures: the developer switch does not apply here.
    if (availableSpaceLabel)
        availableSpaceLabel->SetText(std::to_string(DiskUtilsWrapper::GetAvailableSpace()));
    if (busySpaceLabel) busySpaceLabel->SetText(std::to_string(DiskUtilsWrapper::GetBusySpace()));
    // Set without notifying, so that opening the window is not taken for a user's change.
    if (forceLowSpaceToggle)
        forceLowSpaceToggle->SetValueWithoutNotify(LevelPreviewCleaner::forceLowSpace());
    ShowDiskCheckTime();
}

void DiskSpaceWindow::OnForceLowSpaceToggleValueChanged(bool value) {
    LevelPreviewCleaner::SetForceLowSpace(value);
}

void DiskSpaceWindow::OnResetDiskCheckTimeButtonClick() {
    LevelPreviewCleaner::SetDiskCheckTime(engine::DateTime::Min());
    ShowDiskCheckTime();
}

void DiskSpaceWindow::ShowDiskCheckTime() {
    if (diskCheckTimeLabel)
        diskCheckTimeLabel->SetText(LevelPreviewCleaner::diskCheckTime().ToString(kDateFormat));
}
