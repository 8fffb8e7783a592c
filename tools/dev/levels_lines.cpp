#include "dev/levels_lines.h"

#include <string>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_probe.h"
#include "dev/dev_target.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "levels/level_list.h"

namespace {
// Terms, age, consent and theme each take well under a second; this bounds a start that never
// reaches the lobby.
constexpr int kOnboardFrames = 60 * 60;
// Frames between two taps, so a window's show has begun before the next look.
constexpr int kSettleFrames = 20;
// The longest hide of a first-run window (the theme offer shrinks away in 0.75 s), and some.
constexpr int kLastHideFrames = 60;

// The first-run questions and the button that answers each, in the order they come.
struct Question {
    const char* window;
    const char* button;
};
constexpr Question kQuestions[] = {
    {"TermsWindow", "AcceptButton"},
    {"AgeQuestionDialog", "SubmitButton"},
    // Asked where the player's region calls for consent to ads.
    {"ConsentForm", "ConsentButton"},
    {"ThemesWindow", "OkButton"},
};

bool Answered(const std::vector<std::string>& answered, const char* window) {
    for (const auto& name : answered)
        if (name == window) return true;
    return false;
}

// A window takes its buttons' taps once its show has finished.
bool ShowDone(const char* name) {
    const Window* window = WindowsManager::GetOpenedWindow(name);
    return window && window->showComplete() && !window->closing();
}

bool IsOpen(DevProbe& probe, const char* window) {
    for (const auto& name : probe.OpenWindows())
        if (name == window) return true;
    return false;
}

// Passes the first-run questions by taps, marks the tutorial done and waits for the lobby.
DevAnswer Onboard(DevDriver& dev, const DevLine& line) {
    if (!line.args.empty()) return DevAnswer::Fail("onboard takes no arguments");
    DevProbe* probe = dev.probe();
    if (!probe) return DevAnswer::Fail("onboard needs the screen");
    std::vector<std::string> answered;
    int frames = 0;
    while (frames < kOnboardFrames) {
        bool tapped = false;
        for (const auto& question : kQuestions) {
            if (!IsOpen(*probe, question.window) || !ShowDone(question.window)) continue;
            const auto button = dev.FindNode(question.button);
            if (!button || !button->interactable) continue;
            dev.Tap(dev.RectFromEngine(button->rect).center());
            if (!Answered(answered, question.window)) answered.emplace_back(question.window);
            tapped = true;
            break;
        }
        const bool inLobby = dev.target().sceneName() == "LevelList";
        if (!tapped && inLobby && probe->OpenWindows().empty()) break;
        dev.Step(kSettleFrames);
        frames += kSettleFrames;
    }
    if (dev.target().sceneName() != "LevelList")
        return DevAnswer::Fail("onboard: the lobby did not open", {{"answered", answered}});
    // Done when the lobby takes touches: the scene's cover is gone and the list has arranged
    // itself.
    const bool ready = dev.RunUntil(
        [] {
            const LevelList* list = LevelList::instance();
            return !ScenesManager::isFadeShown && list && !list->isArranging();
        },
        kOnboardFrames);
    if (!ready)
        return DevAnswer::Fail("onboard: the lobby never took touches", {{"answered", answered}});
    // The last window goes on hiding, over the lobby, after it has left the open list.
    dev.Step(kLastHideFrames);
    Profile::SetIsTutorialCompleted(true);
    return DevAnswer::Ok({{"answered", answered}, {"scene", dev.target().sceneName()}});
}

// The episodes in list order, each as its number of levels, and how many of those are completed.
DevAnswer Levels(DevDriver&, const DevLine& line) {
    if (!line.args.empty()) return DevAnswer::Fail("levels takes no arguments");
    auto data = GameData::current();
    if (!data) data = Profile::gameData();
    if (!data) return DevAnswer::Fail("levels: the progress could not be read");
    auto counts = DevAnswer::Json::array();
    auto completed = DevAnswer::Json::array();
    for (const auto& episode : data->episodes()) {
        counts.push_back(episode->Length());
        int done = 0;
        for (int i = 0; i < episode->Length(); ++i)
            if (const auto level = episode->level(i); level && level->IsCompleted()) ++done;
        completed.push_back(done);
    }
    return DevAnswer::Ok({{"episodes", counts}, {"completed", completed}});
}
}  // namespace

void RegisterLevelsDevLines() {
    DevCommands::Register("onboard", Onboard);
    DevCommands::Register("levels", Levels);
}
