/*
 * Copies the progress store's partial episodes and their change log into two lists of rows, once,
 * in Start. Both lists are walked from the back, so the last entry comes out on top. Each row is a
 * copy of a template node, filled through the item component it carries and then switched on.
 * Afterwards the tab buttons only choose which list is active, without reading the store again.
 */
#include "levels/dev/partial_episodes_logs_window.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/episode_profile.h"

void PartialEpisodeListItem::SetData(const EpisodeProfile& episode, int index) {
    int started = 0, completed = 0;
    for (int i = 0; i < episode.Length(); ++i) {
        // The two tests are independent: a level that is both started and completed adds to both
        // counts.
        if (episode[i].IsStarted()) ++started;
        if (episode[i].IsCompleted()) ++completed;
    }
    pathLabel->SetText(fmt::format("{}. {}", index + 1, episode.Path()));
    startedLabel->SetText(fmt::format("S:{}", started));
    completedLabel->SetText(fmt::format("C:{}", completed));
}

void PartialEpisodeListItem::RemapRefs(const engine::RefRemap& remap) {
    pathLabel.Remap(remap);
    startedLabel.Remap(remap);
    completedLabel.Remap(remap);
}

const char* PartialEpisodeLogItem::OperationName(GameData::EpisodeListOperation operation) {
    switch (operation) {
        case GameData::EpisodeListOperation::Add: return "Add";
        case GameData::EpisodeListOperation::Update: return "Update";
        case GameData::EpisodeListOperation::Remove: return "Remove";
    }
    // Reached only by a value outside the three operations; with no default case, a compiler can
    // point out an operation added later but not handled here.
    return "?";
}

void PartialEpisodeLogItem::SetData(const GameData::EpisodeListLogEntry& entry) {
    pathLabel->SetText(entry.path);
    operationLabel->SetText(OperationName(entry.operation));
    // White remains when no case below matches.
    engine::Color color{1.f, 1.f, 1.f, 1.f};
    switch (entry.operation) {
        case GameData::EpisodeListOperation::Add: color = {0.f, 1.f, 0.f, 1.f}; break;
        case GameData::EpisodeListOperation::Update: color = {0.f, 1.f, 1.f, 1.f}; break;
        case GameData::EpisodeListOperation::Remove: color = {1.f, 0.92f, 0.016f, 1.f}; break;
    }
    operationLabel->SetColor(color);
    countLabel->SetText(std::to_string(entry.count));
}

void PartialEpisodeLogItem::RemapRefs(const engine::RefRemap& remap) {
    pathLabel.Remap(remap);
    operationLabel.Remap(remap);
    countLabel.Remap(remap);
}

void PartialEpisodesLogsWindow::Start() {
    // A store given by the opener takes precedence over the current one.
    if (!gameData) gameData = GameData::current();
    if (!gameData) {
        engine::Log::Error("PartialEpisodesLogsWindow: no progress store to show");
        return;
    }
    // The template sits in the same parent as its copies, so it is switched off to keep it from
    // showing as a row.
    episodesListItemPrefab->SetActive(false);
    const auto paths = gameData->GetPartialEpisodesList();
    int position = static_cast<int>(paths.size());
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        // Counted down before the lookup, so a path that is skipped still uses up its number. With
        // three paths the rows read 3, 2, 1; if the middle one has no episode they read 3, 1, and
        // each number still tells the place in the stored list.
        --position;
        auto episode = gameData->FindEpisodeByPath(*it);
        if (!episode) continue;
        auto& copy = engine::Instantiate(*episodesListItemPrefab, episodesListItemPrefab->parent());
        copy.GetComponent<PartialEpisodeListItem>()->SetData(*episode, position);
        copy.SetActive(true);
    }
    // The log follows the same pattern, but every entry gets a row, since nothing has to be looked
    // up.
    logsListItemPrefab->SetActive(false);
    const auto log = gameData->GetPartialEpisodesLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        auto& copy = engine::Instantiate(*logsListItemPrefab, logsListItemPrefab->parent());
        copy.GetComponent<PartialEpisodeLogItem>()->SetData(*it);
        copy.SetActive(true);
    }
    episodesListButton->OnClick.Add(this, &PartialEpisodesLogsWindow::OnEpisodesListButtonClick);
    logsListButton->OnClick.Add(this, &PartialEpisodesLogsWindow::OnLogsListBittonClick);
    // Opens on the episodes tab, which also puts both buttons in their matching states.
    OnEpisodesListButtonClick();
}

void PartialEpisodesLogsWindow::RemapRefs(const engine::RefRemap& remap) {
    // The base window has references of its own to remap when the window is cloned.
    CenterWindow::RemapRefs(remap);
    episodesListObj.Remap(remap);
    logsListObj.Remap(remap);
    episodesListItemPrefab.Remap(remap);
    logsListItemPrefab.Remap(remap);
    episodesListButton.Remap(remap);
    logsListButton.Remap(remap);
}

void PartialEpisodesLogsWindow::OnEpisodesListButtonClick() { ShowTab(true); }
void PartialEpisodesLogsWindow::OnLogsListBittonClick() { ShowTab(false); }

// Exactly one list is active after each call, and only the button of the hidden one can be
// pressed.
void PartialEpisodesLogsWindow::ShowTab(bool episodes) {
    episodesListObj->SetActive(episodes);
    logsListObj->SetActive(!episodes);
    // The shown tab's button is switched off, the other one on.
    episodesListButton->SetInteractable(!episodes);
    logsListButton->SetInteractable(episodes);
}
