/*
 * Recolours a set of parts in two separate channels, base and emission, with a live preview. Start
 * records the colours of each part and disables it, FixedUpdate paints the panel's colour on the
 * parts, and the two click handlers commit or clear the current channel. On closing, Restore
 * settles each channel and enables the parts again. The parts and the two lists of recorded
 * colours share one index, so they must shrink together. The parts have to be set before Start.
 */
#include "designer/tools/colorize_window.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>

#include <algorithm>

#include "cake/color_override_data.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/tools/color_edit_panel.h"

namespace {
CakeModel* CurrentModel() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}
}  // namespace

void ColorizeWindow::Start() {
    baseColor = engine::Color(1.f);
    emissionColor = engine::Color(0.f);
    // Dead references go first, because the lines below use each part without a check and the
    // recorded lists must match the parts by index.
    std::erase_if(coloredObjects, [](const auto& part) { return !part; });
    if (!coloredObjects.empty()) {
        baseColor = coloredObjects.front()->GetFirstColor();
        emissionColor = coloredObjects.front()->GetFirstEmissionColor();
    }
    for (auto& part : coloredObjects) {
        originalBaseColors.push_back(part->GetAllColors());
        originalEmissionColors.push_back(part->GetAllEmissionColors());
        part->SetEnabled(false);
    }
    applyedBaseColor = baseColor;
    applyedEmissionColor = emissionColor;
    if (baseColorIcon) baseColorIcon->SetColor(baseColor);
    if (emissionColorIcon) emissionColorIcon->SetColor(emissionColor);
    StartRoutine(StartEditing());
    if (CakeModel* model = CurrentModel()) {
        model->OnDecorDelete.Add(this, &ColorizeWindow::OnDecorDeleted);
        model->OnGarnitureDelete.Add(this, &ColorizeWindow::OnGarnitureDeleted);
    }
}

engine::Routine ColorizeWindow::StartEditing() {
    // FixedUpdate ignores the panel until this routine has given it the first colour and set
    // editing_.
    co_await engine::EndOfFrame();
    OnBaseModeEnable(true);
    editing_ = true;
    // Added after the first SetColor, so that showing the starting colour does not count as an
    // edit.
    if (colorEditPanel) colorEditPanel->OnColorChanged.Add(this, &ColorizeWindow::OnColorPanelColorChanged);
}

void ColorizeWindow::OnBaseModeEnable(bool) {
    mode = Mode::Base;
    // This colour also becomes the one the panel's reset returns to.
    if (colorEditPanel) colorEditPanel->SetColor(baseColor);
}

void ColorizeWindow::OnEmmissionModeEnable(bool) {
    mode = Mode::Emission;
    if (colorEditPanel) colorEditPanel->SetColor(emissionColor);
}

// Each channel commits alone: a preview of the other one stays a preview.
void ColorizeWindow::OnColorizeClick() {
    if (mode == Mode::Base) {
        applyedBaseColor = baseColor;
        isBaseApplied = isBaseStarted = true;
        isBaseCleared_ = false;
        // The qualified name calls ColoredObject's own CheckColor, even where a derived class
        // overrides it.
        for (auto& part : coloredObjects)
            if (part) part->ColoredObject::CheckColor();
    } else {
        applyedEmissionColor = emissionColor;
        isEmmisionApplied = isEmmisionStarted = true;
        isEmissionCleared_ = false;
        for (auto& part : coloredObjects)
            if (part) part->CheckEmissionColor();
    }
}

void ColorizeWindow::OnClearClick() {
    const ExtendedColoredObject* first = coloredObjects.empty() ? nullptr : coloredObjects.front().get();
    // SetColor below raises the panel's change event; the flag keeps that from marking the channel
    // as started again.
    clearing_ = true;
    if (mode == Mode::Base) {
        for (auto& part : coloredObjects)
            if (part) part->RemoveAllCollors();
        // Read after the removal, so it is the colour the first part shows without overrides; with
        // no part left it is white, or black for emission.
        const engine::Color c = first ? first->GetFirstColor() : engine::Color(1.f);
        baseColor = applyedBaseColor = c;
        isBaseApplied = true;
        if (colorEditPanel) colorEditPanel->SetColor(c);
        // Makes Restore leave the parts alone. A later pick drops this flag, and closing without a
        // commit then returns to the colour read above, not to the recorded ones.
        isBaseCleared_ = true;
        isBaseStarted = false;
    } else {
        for (auto& part : coloredObjects)
            if (part) part->RemoveAllEmissionCollors();
        const engine::Color c = first ? first->GetFirstEmissionColor() : engine::Color(0.f);
        emissionColor = applyedEmissionColor = c;
        isEmmisionApplied = true;
        if (colorEditPanel) colorEditPanel->SetColor(c);
        isEmissionCleared_ = true;
        isEmmisionStarted = false;
    }
    clearing_ = false;
}

void ColorizeWindow::OnColorPanelColorChanged(engine::Color) {
    if (clearing_) return;
    isBaseStarted = true;
}

void ColorizeWindow::FixedUpdate() {
    // Until then the editor shows its own white, which is no colour the author picked.
    if (!colorEditPanel || !editing_) return;
    const engine::Color picked = colorEditPanel->selectedColor;
    if (mode == Mode::Base) {
        // The panel is polled and compared with the last value. Until the channel is started
        // nothing is painted, so a part with several colours is not flattened just by opening the
        // window.
        const bool changed = picked != baseColor;
        baseColor = picked;
        if (baseColorIcon) baseColorIcon->SetColor(baseColor);
        if (changed) isBaseCleared_ = false;
        isBaseStarted = isBaseStarted || changed;
        if (isBaseStarted && !isBaseCleared_)
            for (auto& part : coloredObjects)
                if (part) part->SetColor(baseColor);
    } else {
        const bool changed = picked != emissionColor;
        emissionColor = picked;
        if (emissionColorIcon) emissionColorIcon->SetColor(emissionColor);
        if (changed) isEmissionCleared_ = false;
        isEmmisionStarted = isEmmisionStarted || changed;
        if (isEmmisionStarted && !isEmissionCleared_)
            for (auto& part : coloredObjects)
                if (part) part->SetEmissionColor(emissionColor);
    }
}

void ColorizeWindow::RemoveColoredObject(ExtendedColoredObject* coloredObject) {
    for (std::size_t i = 0; i < coloredObjects.size(); ++i) {
        if (coloredObjects[i].get() != coloredObject) continue;
        coloredObjects.erase(coloredObjects.begin() + i);
        // The recorded colours go with the part; otherwise every later part would get its
        // neighbour's colours back in Restore.
        if (i < originalBaseColors.size()) originalBaseColors.erase(originalBaseColors.begin() + i);
        if (i < originalEmissionColors.size()) originalEmissionColors.erase(originalEmissionColors.begin() + i);
        return;
    }
}

void ColorizeWindow::OnDecorDeleted(CakeDecor* decor) { RemoveColoredObject(decor); }
void ColorizeWindow::OnGarnitureDeleted(CakeGarniture* garniture) { RemoveColoredObject(garniture); }

// For each channel, cleared wins over applied, and applied over recorded. With base committed and
// emission only previewed, a part keeps the new base colour and gets its recorded emission colours
// back.
void ColorizeWindow::Restore() {
    for (std::size_t i = 0; i < coloredObjects.size(); ++i) {
        ExtendedColoredObject* part = coloredObjects[i].get();
        if (!part) continue;
        if (isBaseCleared_) {
            // Cleared and left: the part keeps its own colours.
        } else if (isBaseApplied) {
            part->SetColor(applyedBaseColor);
        } else if (i < originalBaseColors.size()) {
            // A part may have several recorded colours, so each entry is set again in turn.
            for (const auto& o : originalBaseColors[i]) part->SetColor(o);
        }
        if (isEmissionCleared_) {
        } else if (isEmmisionApplied) {
            part->SetEmissionColor(applyedEmissionColor);
        } else if (i < originalEmissionColors.size()) {
            for (const auto& o : originalEmissionColors[i]) part->SetEmissionColor(o);
        }
        part->SetEnabled(true);
    }
}

void ColorizeWindow::OnDestroy() {
    // Must come before the list is emptied, since it walks the parts. The model's events are then
    // released by owner, so they no longer call this window.
    Restore();
    coloredObjects.clear();
    if (CakeModel* model = CurrentModel()) {
        model->OnDecorDelete.RemoveOwner(this);
        model->OnGarnitureDelete.RemoveOwner(this);
    }
    CenterWindow::OnDestroy();
}
