/*
 * Recolours a button's background and icon, skipping a null one and writing a colour only where it
 * differs.
 */
#include "designer/tools/tool_look.h"

#include <engine/ui/graphic.h>

namespace ToolLook {

void Paint(engine::Graphic* background, engine::Graphic* icon, engine::Color back, engine::Color label) {
    if (background && background->color() != back) background->SetColor(back);
    if (icon && icon->color() != label) icon->SetColor(label);
}

}  // namespace ToolLook
