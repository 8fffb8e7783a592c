#include "dev/levels_lines.h"

#include "app/profile.h"
#include "dev/dev_commands.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"

namespace {
// The episodes in list order, each as its number of levels.
DevAnswer Levels(DevDriver&, const DevLine& line) {
    if (!line.args.empty()) return DevAnswer::Fail("levels takes no arguments");
    auto data = GameData::current();
    if (!data) data = Profile::gameData();
    if (!data) return DevAnswer::Fail("levels: the progress could not be read");
    auto counts = DevAnswer::Json::array();
    for (const auto& episode : data->episodes()) counts.push_back(episode->Length());
    return DevAnswer::Ok({{"episodes", counts}});
}
}  // namespace

void RegisterLevelsDevLines() { DevCommands::Register("levels", Levels); }
