/*
 * Asks the open coloring editor what is chosen in each slot and looks every choice up in the Datas
 * catalogue. An id of 0 or a null info pointer counts as nothing chosen, and the result keeps the
 * order in which the slots are visited.
 */
#include "services/news/selected_item_names.h"

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/live/cake_model.h"
#include "coloring/hc_silhouette_editor.h"

// An id with no definition adds nothing.
std::vector<std::string> SelectedItemNames() {
    std::vector<std::string> names;
    // The cast gives null both when no editor is open and when the editor is of another kind.
    const auto* editor = dynamic_cast<const HCSilhouetteEditor*>(CakeEditorBase::instanse());
    if (!editor) return names;
    // Generic, so one lambda serves whatever definition type each lookup returns.
    auto add = [&names](const auto& def) {
        if (def) names.push_back(def->name);
    };
    if (editor->decorInfo) add(Datas::GetDecorById(editor->decorInfo->id));
    // The background carries no numeric id of its own: the cake names it.
    if (editor->backgroundId != 0) {
        const CakeModel* model = editor->cakeModel.get();
        if (model && model->cakeInfo) add(Datas::GetBackgroundByName(model->cakeInfo->backgroundId));
    }
    if (editor->baseId != 0) add(Datas::GetBaseById(editor->baseId));
    if (editor->garnitureInfo) add(Datas::GetGarnitureById(editor->garnitureInfo->id));
    if (editor->plateId != 0) add(Datas::GetPlateById(editor->plateId));
    if (editor->tableId != 0) add(Datas::GetTableById(editor->tableId));
    if (editor->ribbonId != 0) add(Datas::GetRibbonById(editor->ribbonId));
    if (editor->toppingId != 0) add(Datas::GetToppingById(editor->toppingId));
    return names;
}
