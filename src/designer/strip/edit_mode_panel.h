#pragma once
// EditModePanel: a horizontal strip of options that an edit mode fills from
// the designer inventory. The designer UI holds two: the main strip and the
// second one for variations and the items of a folder.

#include <engine/core/component.h>
#include <engine/core/object.h>

class EditModePanel : public engine::Cloneable<EditModePanel> {};
