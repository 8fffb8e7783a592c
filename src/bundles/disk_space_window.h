#pragma once
// DiskSpaceWindow: the developer's view of the storage the game lives on -
// free and used megabytes as the platform reports them, the switch that
// makes the game believe the disk is full, and when the low-space warning
// was last shown, with a button that forgets it so the next check may warn
// at once. Opened by name from the developer settings.

#include "app/windows/center_window.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
class CustomToggle;

class DiskSpaceWindow : public engine::Cloneable<DiskSpaceWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "DiskSpaceWindow";
    // "09:05 PM 03/7/2026"
    static constexpr const char* kDateFormat = "hh:mm tt MM/d/yyyy";

    engine::Ref<engine::Text> availableSpaceLabel;
    engine::Ref<engine::Text> busySpaceLabel;
    engine::Ref<CustomToggle> forceLowSpaceToggle;
    engine::Ref<engine::Text> diskCheckTimeLabel;

    void Start() override;
    void OnForceLowSpaceToggleValueChanged(bool value);
    void OnResetDiskCheckTimeButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void ShowDiskCheckTime();
};

void RegisterDiskSpaceWindowTemplate();
