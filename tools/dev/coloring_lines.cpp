#include "dev/coloring_lines.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>

#include <cmath>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "levels/game_data.h"

namespace {
constexpr int kLoadFrames = 60 * 60;
// Camera yaws (degrees) tried in turn when no outlined part of the entry is in reach.
constexpr float kYawSteps[] = {0.f, 60.f, 120.f, 180.f, 240.f, 300.f};

HCSilhouetteEditor* Editor() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }

HCDecorsList* Palette() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

// Screen points (bottom left) of the colliders of outlined parts, nearest the camera first.
std::vector<glm::vec2> Targets(HCSilhouetteEditor& editor) {
    std::vector<glm::vec2> out;
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera || !editor.cakeModel) return out;
    engine::Node* roots[] = {&editor.cakeModel->node(), editor.platePivot.get(), editor.environmentPivot.get()};
    for (engine::Node* root : roots) {
        if (!root) continue;
        for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
            const OutlineObject* part = c->node().GetComponentInParent<OutlineObject>();
            if (!part || !part->isOutline()) continue;
            const glm::vec3 v = camera->camera->WorldToViewportPoint(c->bounds().center);
            if (v.z <= 0.f || v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) continue;
            out.push_back({v.x * engine::Screen::width(), v.y * engine::Screen::height()});
        }
    }
    return out;
}

// One fill, as a player would make it: the first entry with pieces left whose parts answer a
// tap, turning the cake through its yaws when none answers from here. Every step and tap runs
// frames, in which the level may close (a scene change, a win): what it holds are references
// that read null then, and it gives up.
enum class Fill { Done, Unreachable, Closed };

Fill FillOne(DevDriver& dev, engine::Ref<HCSilhouetteEditor> editor, engine::Ref<HCDecorsList> list) {
    const int before = list->RemainingPieces();
    GameCamera* camera = GameCamera::instance();
    for (int index = 0; list && index < static_cast<int>(list->items().size()); ++index) {
        HCListItem* entry = list->item(index);
        if (!entry || entry->count() <= 0) continue;
        if (!entry->isSelected()) list->SelectItem(index);
        for (float yaw : kYawSteps) {
            if ((camera = GameCamera::instance())) {
                camera->RotateTo({camera->destAngles.x, yaw, 0.f});
                dev.Step(40);
            }
            if (!editor || !list) return Fill::Closed;
            for (glm::vec2 at : Targets(*editor)) {
                dev.Tap(dev.FromEngine(at));
                if (!editor || !list) return Fill::Closed;
                if (list->RemainingPieces() < before || editor->isCompleted) return Fill::Done;
            }
            if (!camera) break;
        }
    }
    return list && editor ? Fill::Unreachable : Fill::Closed;
}

DevAnswer Level(DevDriver& dev, const DevLine& line) {
    if (line.args.size() != 2) return DevAnswer::Fail("level: expected EPISODE_INDEX LEVEL_INDEX");
    const int episode = DevInteger(line.args[0], "an episode index");
    const int level = DevInteger(line.args[1], "a level index");
    const auto& data = Profile::gameData();
    if (!data || !data->GetLevel(episode, level)) return DevAnswer::Fail("level: no such level");
    data->SetCurrentLevel(episode, level);
    HCSilhouetteEditor::SetRegularMode();
    ScenesManager::LoadScene(kColoringScene);
    const bool ready = dev.RunUntil(
        [] {
            HCSilhouetteEditor* e = Editor();
            HCDecorsList* list = Palette();
            return e && e->isLoaded && list && !list->items().empty() && !ScenesManager::isFadeShown;
        },
        kLoadFrames);
    if (!ready) return DevAnswer::Fail("level: the level did not finish loading");
    dev.Step(2);
    return DevAnswer::Ok({{"remaining", Palette()->RemainingPieces()}});
}

DevAnswer Solve(DevDriver& dev, const DevLine& line) {
    HCSilhouetteEditor* editor = Editor();
    HCDecorsList* list = Palette();
    if (!editor || !list || !editor->isLoaded) return DevAnswer::Fail("solve: no level is open");
    const int wanted = line.args.empty() ? list->RemainingPieces() : DevInteger(line.args[0], "a piece count");
    int filled = 0;
    engine::Ref<HCSilhouetteEditor> level(editor);
    engine::Ref<HCDecorsList> palette(list);
    while (filled < wanted && !palette->IsEmpty()) {
        const int before = palette->RemainingPieces();
        switch (FillOne(dev, level, palette)) {
            case Fill::Done:
                break;
            case Fill::Closed:
                return DevAnswer::Fail("solve: the level closed", {{"filled", filled}});
            case Fill::Unreachable:
                return DevAnswer::Fail("solve: a piece cannot be reached",
                                       {{"filled", filled}, {"remaining", palette->RemainingPieces()}});
        }
        filled += before - palette->RemainingPieces();
    }
    return DevAnswer::Ok({{"filled", filled}, {"remaining", palette->RemainingPieces()}});
}
}  // namespace

void RegisterColoringDevLines() {
    DevCommands::Register("level", Level);
    DevCommands::Register("solve", Solve);
    DevCommands::RegisterStateField("remaining", [](DevDriver&) -> std::optional<DevAnswer::Json> {
        HCSilhouetteEditor* e = Editor();
        HCDecorsList* list = Palette();
        if (!e || !list) return std::nullopt;
        return list->RemainingPieces();
    });
}
