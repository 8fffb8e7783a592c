/*
 * Reports a click on the cell's button through OnSelect, passing the cell itself, and loads the
 * shape's picture once in Start. shapeData and icon must therefore be set before Start runs;
 * changing shapeData later leaves the picture as it was.
 */
#include "designer/tools/shapes_list_item.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>

#include "cake/template_data.h"
#include "designer/tools/constructor_model.h"

void ShapesListItem::Awake() {
    if (button) button->OnClick.Add([this] { OnSelect.Invoke(*this); }, this);
}

void ShapesListItem::Start() {
    if (!icon || !shapeData) return;
    auto texture = engine::Engine::Get().resources().LoadTexture(ConstructorModel::kShapeFolder + shapeData->name);
    if (texture) icon->SetSprite(engine::Sprite::Create(texture));
}

void ShapesListItem::SetSelected(bool on) {
    if (selection) selection->SetActive(on);
}

void ShapesListItem::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    button.Remap(remap);
    selection.Remap(remap);
}
