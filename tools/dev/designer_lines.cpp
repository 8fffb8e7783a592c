/*
 * Adds the designer's part count to the state answer, left out unless the current editor is a
 * CakeEditor.
 */
#include "dev/designer_lines.h"

#include <optional>

#include "cake/live/colored_objects_tracker.h"
#include "designer/cake_editor.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"

void RegisterDesignerDevLines() {
    DevCommands::RegisterStateField("parts", [](DevDriver&) -> std::optional<DevAnswer::Json> {
        if (!dynamic_cast<CakeEditor*>(CakeEditorBase::instanse())) return std::nullopt;
        return ColoredObjectsTracker::ObjectsCount();
    });
}
