// The controller's restart from the replay window.
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "coloring/hc_silhouette_editor.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "engine/storage/pending_files.h"
#include "levels/level_profile.h"
#include "services/analytics/game_event.h"

// Clears the level's coloring in the cake model and in the profile, and only then asks for the
// level scene again. Both the model and the profile may be absent, in which case their part is
// skipped.
void HCSilhouetteEditor::OnReplayButtonClick() {
    // A playtest sends no restart event and leaves the current level alone, but its coloring is
    // still cleared below.
    if (!Profile::isPlaytest && levelProfile) {
        if (const auto& data = Profile::gameData()) data->SetCurrentLevel(levelProfile);
        const EpisodeInfo* episode = levelProfile->episode().Info();
        GameEventManagerExtensions::TriggerLevelRestartEvent(
            GameEventManager::instance(), AnalyticsLevel{episode ? episode->id : std::string(), levelProfile->Id()});
    }
    if (cakeModel && cakeModel->cakeInfo) cakeModel->cakeInfo->SetUncolorized();
    if (levelProfile) {
        levelProfile->ClearCake();
        if (!levelProfile->IsCompleted()) levelProfile->SetHasPartialPreview(false);
        engine::PendingFiles::Forget(levelProfile->PartialPreviewPath());
        // Only a completed level enters replay mode; an uncompleted one loses its partial preview
        // flag instead.
        if (levelProfile->IsCompleted()) SetReplayMode();
    }
    ScenesManager::LoadScene("HCSilhouetteLevel");
}
