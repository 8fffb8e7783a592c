/*
 * Decides once, at start, whether the designer credit is shown, and turns the buttons into a
 * dialog request and an event. Restarting itself is left to the subscribers of OnRestart.
 */
#include "coloring/win/replay_window.h"

#include "app/profile.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/ui/layout.h"
#include "levels/designed_by_button.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"

void ReplayWindow::Start() {
    const std::shared_ptr<GameData>& data = Profile::gameData();
    std::shared_ptr<LevelProfile> level = data ? data->currentLevel() : nullptr;
    if (!level || !level->info().designedBy) {
        // The padding stands in for the hidden credit: 90 units, the height the view gives that
        // row.
        if (auto* group = bottomButtons.get()) group->padding = engine::RectOffset{0.f, 0.f, 0.f, kNoDesignerPadding};
        if (auto* row = designedByRow.get()) row->SetActive(false);
        return;
    }
    if (auto* row = designedByRow.get()) row->SetActive(true);
    if (auto* button = designedByButton.get()) {
        // The early return above guarantees a level with a designer here.
        button->SetName(level->info().designedBy->name);
        button->levelProfile = level;
    }
}

void ReplayWindow::OnShareButtonClick() {
    WindowsManager::ShowDialog("ScreenshotWindow", WindowsManager::WindowLayer::Dialog, false);
}

void ReplayWindow::OnRestartButtonClick() { OnRestart.Invoke(); }

void ReplayWindow::RemapRefs(const engine::RefRemap& remap) {
    // The base class remaps its own references first.
    CenterWindow::RemapRefs(remap);
    bottomButtons.Remap(remap);
    designedByRow.Remap(remap);
    designedByButton.Remap(remap);
}
