#pragma once
// ReplayModePanel: the side panel a player sees while coloring again a level
// already completed. It tells that this coloring is not stored; a tap
// explains replay mode in a message dialog. The level controller shows it
// when the level starts in replay mode and hides it after the first fill.

#include <engine/core/object.h>

#include "coloring/hints/hc_side_panel.h"

class ReplayModePanel : public engine::Cloneable<ReplayModePanel, HCSidePanel> {
  public:
    static constexpr const char* kMessageKey = "SilhoutteLevel_ReplayModeMessage";

    void OnClick();
};
