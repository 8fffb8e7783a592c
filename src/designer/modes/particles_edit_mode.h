#pragma once
// ParticlesEditMode: lists the particle effects by folder. No tab offers it
// and its touch mode has no working step yet; the strips still fill.

#include <memory>
#include <string>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class ParticleData;

class ParticlesEditMode : public CakeEditMode {
  public:
    ParticlesEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);

    std::string currentFolder;
    std::shared_ptr<const ParticleData> currentParticle;

    void Activate() override;
    void Deactivate() override;

  private:
    void OnFolderSelect(EditModeOptionPtr option);
    void OnParticleSelect(EditModeOptionPtr option);
    void FillSubStrip();
};
