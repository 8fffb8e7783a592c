#include "designer/modes/cake_edit_mode.h"

#include "designer/cake_editor_base.h"

void CakeEditMode::NotifyEditor() { editor->OnCakeEditing(); }
