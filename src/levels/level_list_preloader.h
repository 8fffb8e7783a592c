#pragma once
// LevelListPreloader: gets the level list ready before it opens. It fills the
// object pool with episode cards and level thumbnails, and whenever a scene change begins it
// starts downloading the preview pictures of the levels around the current
// episode into the bundle cache, so the thumbnails near the list's starting
// position find them ready. Failed downloads are left alone: the thumbnails
// ask for the same bundles again when they need them.
//
// A component of the scenes that lead to the lobby; the scene sets the
// templates. It listens to the scene manager's fade start while it lives.
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"

class EpisodeItem;
class LobbyLevelItem;
class EpisodeProfile;
class GameData;
class LevelProfile;

class LevelListPreloader : public engine::Cloneable<LevelListPreloader> {
  public:
    // Episodes on either side of the current one whose previews are fetched.
    static constexpr int kEpisodesAround = 2;

    engine::Ref<EpisodeItem> episodePrefab;
    int episodesPoolCount = 3;
    engine::Ref<LobbyLevelItem> levelPrefab;
    int levelsPoolCount = 30;
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnFadeInStart();
    void PreloadEpisodePreviews(EpisodeProfile& episodeProfile);
    // A completed level needs its color preview, any other its black-and-white one.
    void PreloadLeveLPreview(const LevelProfile& levelProfile);

    // The first and last episode index preloaded around `current` among `count`.
    static std::pair<int, int> PreloadRange(int current, int count);
};
