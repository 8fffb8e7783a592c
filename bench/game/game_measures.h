#pragma once
// The game's own measures, each taken in the process that runs it, on the
// real game. Each returns its figures by name (milliseconds, seconds,
// megabytes or counts, as the name says).

#include <nlohmann/json.hpp>
#include <string>

namespace measures {
// The largest level, half colored: a frame while orbiting against the bare loop, the game's
// CPU time a frame at that size and with the cake copied to about 1,000 parts, a missed tap
// and a fill with its save.
nlohmann::json Level();
// Through terms and age to the lobby, then the first level opened and closed: the data and
// cache folders a returning player has.
nlohmann::json Prepare();
// A returning player's start to the lobby (the moment the lobby is ready to be uncovered, on
// the monotonic clock), then a level opened from the cache.
nlohmann::json Start();
// A lobby scroll frame with the shipped catalogue or one of `episodes` episodes.
nlohmann::json Scroll(int episodes);
// Resident memory after the 5th and the 50th opened level, and the peak.
nlohmann::json Memory();
}  // namespace measures
