/*
 * Adds two script lines and one state field, all working on whatever coloring level the game has
 * open. Opening a level selects it in the game data, loads the scene and runs frames until editor
 * and palette are both ready. Solving then hands the palette's pieces to a LevelSolver, fill after
 * fill, with drawing switched off. The two functions share no state of their own: they meet
 * through the game's singletons.
 */
#include "dev/coloring_lines.h"

#include <engine/core/engine.h>

#include <optional>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"

namespace {
// At most 3600 frames, so a level that never gets ready ends in a failed answer instead of an
// endless run.
constexpr int kLoadFrames = 60 * 60;

// Null both when no editor exists and when the current one is of another kind, since the cast
// covers the two cases.
HCSilhouetteEditor* Editor() {
    return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
}

HCDecorsList* Palette() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

DevAnswer Level(DevDriver& dev, const DevLine& line) {
    if (line.args.size() != 2) return DevAnswer::Fail("level: expected EPISODE_INDEX LEVEL_INDEX");
    const int episode = DevInteger(line.args[0], "an episode index");
    const int level = DevInteger(line.args[1], "a level index");
    const auto& data = Profile::gameData();
    const auto opened = data ? data->GetLevel(episode, level) : nullptr;
    if (!opened) return DevAnswer::Fail("level: no such level");
    const std::string name = opened->episode().Path() + "/" + opened->Id();
    data->SetCurrentLevel(episode, level);
    HCSilhouetteEditor::SetRegularMode();
    ScenesManager::LoadScene(kColoringScene);
    // Editor and palette are looked up again on each check, because the scene load can create them
    // while the frames run. An empty palette counts as not loaded yet.
    const bool ready = dev.RunUntil(
        [] {
            HCSilhouetteEditor* e = Editor();
            HCDecorsList* list = Palette();
            return e && e->isLoaded && list && !list->items().empty() &&
                   !ScenesManager::isFadeShown;
        },
        kLoadFrames);
    if (!ready) return DevAnswer::Fail("level: the level did not finish loading");
    dev.Step(2);
    return DevAnswer::Ok({{"remaining", Palette()->RemainingPieces()}, {"level", name}});
}

DevAnswer Solve(DevDriver& dev, const DevLine& line) {
    HCSilhouetteEditor* editor = Editor();
    HCDecorsList* list = Palette();
    if (!editor || !list || !editor->isLoaded) return DevAnswer::Fail("solve: no level is open");
    // Behind a scene change's cover, or a full-screen ad shown as the next level loads, the
    // taps would land on the cover: say so rather than search in vain.
    if (ScenesManager::isFadeShown)
        return DevAnswer::Fail("solve: the level is covered (a scene change or a full-screen ad)");
    // A count above what remains just ends with the empty palette; zero or less fills nothing and
    // still answers ok.
    const int wanted =
        line.args.empty() ? list->RemainingPieces() : DevInteger(line.args[0], "a piece count");
    int filled = 0;
    // Nothing looks at the frames of a search: they need not be drawn, which makes it many times faster.
    engine::Engine& engine = engine::Engine::Get();
    const bool drawing = engine.drawing();
    engine.SetDrawing(false);
    // A destructor puts the old drawing setting back on each way out: both failures, the normal
    // end and an exception.
    struct Restore {
        engine::Engine& engine;
        bool drawing;
        ~Restore() { engine.SetDrawing(drawing); }
    } restore{engine, drawing};
    LevelSolver solver(dev, *editor, *list);
    // Tested anew after each fill, as the frames a fill runs can take the palette away.
    const engine::Ref<HCDecorsList> palette(list);
    while (filled < wanted && palette && !palette->IsEmpty()) {
        const int before = palette->RemainingPieces();
        switch (solver.FillOne(wanted - filled)) {
            case LevelSolver::Fill::Done:
                break;
            case LevelSolver::Fill::Closed:
                return DevAnswer::Fail("solve: the level closed", {{"filled", filled}});
            case LevelSolver::Fill::Unreachable:
                return DevAnswer::Fail(
                    "solve: a piece cannot be reached",
                    {{"filled", filled},
                     {"remaining", palette->RemainingPieces()},
                     {"number", palette->IndexOfFirstItem() + 1},
                     {"pieces", solver.Uncolored(palette->IndexOfFirstItem() + 1)},
                     {"kind", static_cast<int>(palette->GetFirstItem()->kind())}});
        }
        if (!palette) break;
        // One fill may take several pieces, so the palette's own count decides: 10 before and 7
        // after adds 3.
        filled += before - palette->RemainingPieces();
    }
    return DevAnswer::Ok(
        {{"filled", filled}, {"remaining", palette ? palette->RemainingPieces() : 0}});
}
}  // namespace

void RegisterColoringDevLines() {
    DevCommands::Register("level", Level);
    DevCommands::Register("solve", Solve);
    // Left out when no level is open, so a script can tell that from 0 pieces remaining.
    DevCommands::RegisterStateField("remaining", [](DevDriver&) -> std::optional<DevAnswer::Json> {
        HCSilhouetteEditor* e = Editor();
        HCDecorsList* list = Palette();
        if (!e || !list) return std::nullopt;
        return list->RemainingPieces();
    });
}
