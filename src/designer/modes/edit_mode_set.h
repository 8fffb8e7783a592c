#pragma once
// The edit modes that every designer with tier tabs makes: the tier finishes,
// decorations, tiers, particles and the cake's surroundings, in the order in
// which they subscribe to the cake. A controller that has more modes makes
// them after these. A mode already in its slot (a test double) stays.

#include "designer/modes/cake_edit_mode.h"
#include "designer/modes/decor_edit_mode.h"
#include "designer/modes/layers_edit_mode.h"
#include "designer/modes/particles_edit_mode.h"
#include "designer/modes/surroundings_modes.h"
#include "designer/modes/tier_finish_modes.h"

template <class Editor>
void EnsureCommonEditModes(Editor& editor, EditModeWidgets* widgets) {
    CakeEditMode::Ensure<BaseEditMode>(editor.baseEditMode, editor, widgets);
    CakeEditMode::Ensure<ToppingEditMode>(editor.toppingEditMode, editor, widgets);
    CakeEditMode::Ensure<DecorEditMode>(editor.decorEditMode, editor, widgets);
    CakeEditMode::Ensure<RibbonEditMode>(editor.ribbonEditMode, editor, widgets);
    CakeEditMode::Ensure<LayersEditMode>(editor.layersEditMode, editor, widgets);
    CakeEditMode::Ensure<ParticlesEditMode>(editor.particlesEditMode, editor, widgets);
    CakeEditMode::Ensure<PlateEditMode>(editor.plateEditMode, editor, widgets);
    CakeEditMode::Ensure<BackgroundEditMode>(editor.backgroundEditMode, editor, widgets);
}
