#pragma once
// PartialEpisodesLogsWindow: a developer window listing the partially played
// episodes of the progress store (most recently saved first, with how many
// of their levels are started and completed) and the log of changes to that
// list (newest first), on two tabs. It shows a snapshot taken when it opens.
//
// The window's view makes the two lists with one hidden item template each
// and sets the references before the first frame; `gameData` is the open
// progress store unless the opener gives another.
#include <memory>
#include <string>

#include "app/windows/center_window.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "levels/game_data.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class PartialEpisodeListItem : public engine::Cloneable<PartialEpisodeListItem> {
  public:
    engine::Ref<engine::Text> pathLabel;
    engine::Ref<engine::Text> startedLabel;
    engine::Ref<engine::Text> completedLabel;

    // "<index + 1>. <path>", "S:<started levels>", "C:<completed levels>".
    void SetData(const EpisodeProfile& episode, int index);
    void RemapRefs(const engine::RefRemap& remap) override;
};

class PartialEpisodeLogItem : public engine::Cloneable<PartialEpisodeLogItem> {
  public:
    engine::Ref<engine::Text> pathLabel;
    engine::Ref<engine::Text> operationLabel;
    engine::Ref<engine::Text> countLabel;

    void SetData(const GameData::EpisodeListLogEntry& entry);
    void RemapRefs(const engine::RefRemap& remap) override;
    static const char* OperationName(GameData::EpisodeListOperation operation);
};

class PartialEpisodesLogsWindow
    : public engine::Cloneable<PartialEpisodesLogsWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "PartialEpisodesLogsWindow";

    std::shared_ptr<GameData> gameData;
    engine::Ref<engine::Node> episodesListObj;
    engine::Ref<engine::Node> logsListObj;
    engine::Ref<engine::Node> episodesListItemPrefab;
    engine::Ref<engine::Node> logsListItemPrefab;
    engine::Ref<engine::Button> episodesListButton;
    engine::Ref<engine::Button> logsListButton;

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnEpisodesListButtonClick();
    void OnLogsListBittonClick();

  private:
    void ShowTab(bool episodes);
};
