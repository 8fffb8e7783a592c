#include "coloring/coloring_scene.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>

#include "app/look/ui_palette.h"
#include "app/look/ui_skin_time_checker.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_look.h"
#include "app/look_hooks.h"
#include "camera/cake_stage.h"
#include "coloring/hc_app.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"

// The UI of the level: built in hc_level_view.cpp.
engine::Node& BuildColoringUi(engine::Scene& scene, HCUIManager& ui, HCSilhouetteEditor& editor);

namespace {
void BuildColoringLevel(engine::Scene& scene) {
    engine::Node& root = scene.root();
    engine::Node& app = root.AddChild("HCApp");
    app.AddComponent<HCApp>();
    // The seasonal skin follows the date and the language in a level too.
    app.AddComponent<UISkinTimeChecker>();
    const CakeStage stage = BuildCakeStage(scene, LookHooks::Color("Background"));
    engine::Node& turntable = *stage.turntable;
    CakeModel& cake = *stage.cake;
    engine::Node& platePivot = turntable.AddChild("PlatePivot");
    engine::Node& environment = root.AddChild("Environment");

    engine::Node& controller = root.AddChild("HCSilhouetteEditor");
    auto& ui = controller.AddComponent<HCUIManager>();
    auto& editor = controller.AddComponent<HCSilhouetteEditor>();
    editor.cakeModel = cake;
    editor.platePivot = platePivot;
    editor.environmentPivot = environment;
    BuildColoringUi(scene, ui, editor);
}
}  // namespace

void RegisterHintPrompts();

void RegisterColoringScene() {
    engine::SceneManager::Register(kColoringScene, BuildColoringLevel);
    // A level saves its picture once per color scheme: the outlines take each scheme's colors,
    // not only the current one's.
    OutlineLook::palette = [](std::string_view key, int scheme) {
        return scheme < 0 ? UIPalette::GetColor(key) : UIPalette::GetColor(key, scheme);
    };
    RegisterHintPrompts();
}
