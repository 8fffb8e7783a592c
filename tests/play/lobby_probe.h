#pragma once

// Lines that the lobby's play tests add to the driver, to read what the player sees as figures:
// the cards with their heights, places and strips, the list's scroll, the stored preferences; and
// two that set progress up the way earlier play would have left it.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/profile.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/level_list.h"
#include "levels/level_list_layout.h"
#include "levels/level_profile.h"
#include "levels/lobby_level_item.h"

// The centre of a rectangle in screen pixels from the top left, as `tap` takes it.
inline nlohmann::json ScreenCentre(const engine::RectTransform& rect) {
    const auto r = rect.screenRectTopLeft(engine::Engine::Get().ui().screenSize().y);
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
}

// The centre of a component's rectangle, or of `fallback` when it has none.
inline nlohmann::json CentreOf(const engine::Component* c, const engine::RectTransform& fallback) {
    const auto* rect = c ? c->node().GetComponent<engine::RectTransform>() : nullptr;
    return ScreenCentre(rect ? *rect : fallback);
}

// The list index of the episode at file position `position`; -1 when none is listed.
inline int EpisodeIndexAt(int position) {
    const auto& data = Profile::gameData();
    if (!data) return -1;
    for (const auto& episode : data->episodes())
        if (episode->ListIndex() == position) return episode->Index();
    return -1;
}

// The shown card of the episode at file position `position`.
inline EpisodeItem* CardAt(int position) {
    LevelList* list = LevelList::instance();
    if (!list || !list->windowScrollRect) return nullptr;
    for (EpisodeItem* card : list->windowScrollRect->content()->node().GetComponentsInChildren<EpisodeItem>())
        if (card->profile() && card->profile()->ListIndex() == position) return card;
    return nullptr;
}

inline void RegisterLobbyProbeLines() {
    // "lobby": the game clock, the list's scroll, whether touches are held off, the navigation
    // buttons shown, and every card that exists, pooled or not.
    DevCommands::Register("lobby", [](DevDriver&, const DevLine&) {
        LevelList* list = LevelList::instance();
        if (!list || !list->listLayout || !list->windowScrollRect) return DevAnswer::Fail("lobby: no level list");
        auto* scroll = list->windowScrollRect.get();
        nlohmann::json cards = nlohmann::json::array();
        for (EpisodeItem* card : scroll->content()->node().GetComponentsInChildren<EpisodeItem>(true)) {
            if (!card->profile() || !card->node().activeInHierarchy()) continue;
            auto* rect = card->episodeRect.get();
            cards.push_back({{"path", card->profile()->Path()},
                             {"position", card->profile()->ListIndex()},
                             {"height", rect->height()},
                             {"x", rect->anchoredPosition().x},
                             {"y", rect->anchoredPosition().y},
                             {"collapsed", card->IsCollapsed()},
                             {"complete", card->completeMark && card->completeMark->activeSelf()},
                             {"strip", card->innerScroll()},
                             {"header", ScreenCentre(*card->headerRect)},
                             {"heart", CentreOf(card->favoriteButton.get(), *card->headerRect)},
                             {"screen", ScreenCentre(*rect)}});
        }
        bool blocked = false;
        if (list->filterPanel && list->filterPanel->filterTouchMask)
            blocked = list->filterPanel->filterTouchMask->blocksRaycasts &&
                      list->filterPanel->filterTouchMask->node().activeInHierarchy();
        auto shown = [](const engine::Ref<engine::Node>& button) { return button && button->activeInHierarchy(); };
        return DevAnswer::Ok({{"time", engine::Engine::Get().clock().unscaledTime()},
                              {"category", static_cast<int>(list->currentCategory())},
                              {"stateCategory", static_cast<int>(FilterPanelState::currentCategory)},
                              {"scroll", scroll->verticalNormalizedPosition()},
                              {"speed", std::abs(scroll->velocity().y)},
                              {"blocked", blocked},
                              {"down", shown(list->navigationButtonDown)},
                              {"up", shown(list->navigationButtonUp) || shown(list->navigationButtonUpNew)},
                              {"places", list->listLayout->dataList().size()},
                              {"cards", cards}});
    });
    // "tapcard P heart|header|level N": a tap on the heart, the header or the N-th thumbnail of
    // the card of the episode at file position P, which must be there.
    DevCommands::Register("tapcard", [](DevDriver& dev, const DevLine& line) {
        EpisodeItem* card = CardAt(DevInteger(line.args.at(0), "a file position"));
        if (!card) return DevAnswer::Fail("tapcard: no such card");
        const std::string& part = line.args.at(1);
        nlohmann::json at;
        if (part == "heart") {
            at = CentreOf(card->favoriteButton.get(), *card->headerRect);
        } else if (part == "header") {
            at = ScreenCentre(*card->headerRect);
        } else {
            const auto& items = card->items();
            const int n = DevInteger(line.args.at(2), "a level index");
            if (n < 0 || n >= static_cast<int>(items.size()) || !items[n]) return DevAnswer::Fail("tapcard: no such level");
            at = CentreOf(items[n].get(), *card->headerRect);
        }
        dev.Tap({at[0].get<float>(), at[1].get<float>()});
        return DevAnswer::Ok({{"at", at}});
    });
    // "dragcard P DX DY SECONDS": a drag from the middle of that card's strip.
    DevCommands::Register("dragcard", [](DevDriver& dev, const DevLine& line) {
        EpisodeItem* card = CardAt(DevInteger(line.args.at(0), "a file position"));
        if (!card || !card->scrollRect) return DevAnswer::Fail("dragcard: no such card");
        const auto at = CentreOf(card->scrollRect.get(), *card->episodeRect);
        const glm::vec2 from{at[0].get<float>(), at[1].get<float>()};
        const glm::vec2 by{DevNumber(line.args.at(1), "dx"), DevNumber(line.args.at(2), "dy")};
        dev.Drag(from, from + by, DevNumber(line.args.at(3), "seconds"));
        return DevAnswer::Ok({{"from", at}});
    });
    // "tapdown": a tap on the navigation button that goes down to the current episode.
    DevCommands::Register("tapdown", [](DevDriver& dev, const DevLine&) {
        LevelList* list = LevelList::instance();
        auto* rect = list && list->navigationButtonDown ? list->navigationButtonDown->GetComponent<engine::RectTransform>()
                                                       : nullptr;
        if (!rect || !list->navigationButtonDown->activeInHierarchy()) return DevAnswer::Fail("tapdown: no button");
        const auto at = ScreenCentre(*rect);
        dev.Tap({at[0].get<float>(), at[1].get<float>()});
        return DevAnswer::Ok({{"at", at}});
    });
    // "levelat P L": as "level", in the episode at file position P.
    DevCommands::Register("levelat", [](DevDriver& dev, const DevLine& line) {
        DevLine level;
        level.command = "level";
        level.args = {std::to_string(EpisodeIndexAt(DevInteger(line.args.at(0), "a file position"))), line.args.at(1)};
        return (*DevCommands::Find("level"))(dev, level);
    });
    // "pref KEY": the stored value, or null when there is none.
    DevCommands::Register("pref", [](DevDriver&, const DevLine& line) {
        auto& prefs = engine::Engine::Get().prefs();
        const std::string& key = line.args.at(0);
        if (!prefs.HasKey(key)) return DevAnswer::Ok({{"value", nullptr}});
        return DevAnswer::Ok({{"value", prefs.GetString(key)}});
    });
    // "played P N": the first N levels of the episode at file position P completed, as playing
    // them would have left them.
    DevCommands::Register("played", [](DevDriver&, const DevLine& line) {
        const int episode = EpisodeIndexAt(DevInteger(line.args.at(0), "a file position"));
        const int count = DevInteger(line.args.at(1), "a level count");
        const auto& data = Profile::gameData();
        if (!data) return DevAnswer::Fail("played: no progress");
        for (int i = 0; i < count; ++i) {
            auto level = data->GetLevel(episode, i);
            if (!level) return DevAnswer::Fail("played: no such level");
            level->SetIsCompleted(true);
        }
        return DevAnswer::Ok();
    });
    // "current P L": the level the lobby starts at, in the episode at file position P.
    DevCommands::Register("current", [](DevDriver&, const DevLine& line) {
        const auto& data = Profile::gameData();
        const int episode = EpisodeIndexAt(DevInteger(line.args.at(0), "a file position"));
        const int level = DevInteger(line.args.at(1), "a level index");
        if (!data || !data->GetLevel(episode, level)) return DevAnswer::Fail("current: no such level");
        data->SetCurrentLevel(episode, level);
        return DevAnswer::Ok();
    });
}

// Stores `value` under `key` in the preferences of the game's data folder, between launches (a
// launch must have been made).
inline void StorePref(const std::string& key, const std::string& value) {
    engine::Preferences prefs(engine::DataDir());
    prefs.SetString(key, value);
    prefs.Save();
}

inline std::string StoredPref(const std::string& key) {
    engine::Preferences prefs(engine::DataDir());
    return prefs.GetString(key, "<none>");
}
