/*
 * Lets the user pick a particle by folder, showing each one as the decoration that its first color
 * id names. That id links the two sides: FillSubStrip turns particles into decoration items with
 * it, and OnParticleSelect uses it to get from the clicked option back to the particle.
 */
#include "designer/modes/particles_edit_mode.h"

#include <algorithm>

#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/particle_data.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
// Empty when the particle has no colors.
std::string FirstColorId(const ParticleData& p) {
    const auto ids = p.GetColorsIds();
    return ids.empty() ? std::string() : ids.front();
}
}  // namespace

// Starts on the first folder and its first particle, so there is a choice before the mode is first
// activated; with no folders both stay empty.
ParticlesEditMode::ParticlesEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    if (!Datas::particleFolders.empty()) {
        currentFolder = Datas::particleFolders.front();
        const auto particles = Datas::GetParticlesByFolder(currentFolder);
        if (!particles.empty()) currentParticle = particles.front();
    }
}

void ParticlesEditMode::Activate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &ParticlesEditMode::OnFolderSelect);
        main->Setup(Datas::particleFolders, "CakeEditor/Particles", "");
        main->UpdateSelection(currentFolder);
    }
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &ParticlesEditMode::OnParticleSelect);
    // Called even if there is no second strip, since it also settles currentParticle.
    FillSubStrip();
    SetShown(LayersButtons(), false);
    ShowLayersSelectorForManyTiers();
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::ParticleEdit);
}

void ParticlesEditMode::Deactivate() {
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &ParticlesEditMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &ParticlesEditMode::OnParticleSelect);
        sub->Clear();
    }
}

// Keeps the current particle if the folder contains it, otherwise takes the folder's first, or
// none if it is empty. This happens before the strip check, so the choice follows the folder
// without widgets too.
void ParticlesEditMode::FillSubStrip() {
    const auto particles = Datas::GetParticlesByFolder(currentFolder);
    if (!currentParticle || std::find(particles.begin(), particles.end(), currentParticle) == particles.end())
        currentParticle = particles.empty() ? nullptr : particles.front();
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    InventoryList items;
    for (const auto& p : particles)
        // A particle whose decoration is missing is left out.
        if (auto def = Datas::GetDecorByName(FirstColorId(*p))) items.push_back(std::make_shared<InventoryItemInfo>(*def));
    sub->Setup(items, "Decors", true);
    // Selection goes by name, because the items are made anew on each fill and an earlier item
    // pointer would match none of them.
    sub->UpdateSelection(currentParticle ? FirstColorId(*currentParticle) : std::string());
    sub->SetActive(true);
}

// Choosing the open folder again is ignored, so the strip is not rebuilt.
void ParticlesEditMode::OnFolderSelect(EditModeOptionPtr option) {
    if (!option || option->optionName() == currentFolder) return;
    currentFolder = option->optionName();
    FillSubStrip();
}

void ParticlesEditMode::OnParticleSelect(EditModeOptionPtr option) {
    if (!option) return;
    // The option carries the decoration's name, not the particle's, hence the lookup by first
    // color id.
    currentParticle = Datas::GetParticleByFirstColorId(option->optionName());
}
