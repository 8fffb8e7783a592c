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
// Resident memory after the 5th and the 50th opened level, and the peak; with `levelCount`
// above 50, after every 45th level on as well, each time the 5th level again.
// With `exitAfter`, the process ends at once after that level, freeing nothing.
nlohmann::json Memory(int exitAfter = 0, int levelCount = 50);
// For a profiler: `what` ("orbit", "orbit-large", "orbit-drawn", "scroll" or "scroll-500") set up as its
// measure sets it up, then only its frames run with a profiler's collection switched on
// (callgrind's, when the program runs under it: valgrind --tool=callgrind --instr-atstart=no).
// "start" is a returning player's start and first level, as Start() takes them, for a profiler
// whose collection is on from the start: its figures are dumped at the lobby and again, counted
// afresh, at the opened level.
// The orbits report their frames' CPU time on this thread and their wall time; "orbit-drawn"
// the bare loop's CPU time a frame beside them. Run with LP_NUM_THREADS=0, the rasteriser works on
// this thread too, and the CPU times compare the whole of both frames on a busy machine.
// "held-N" opens levels as Memory() does and ends after the Nth: what a heap profiler then
// lists as never freed is what the game holds at that level.
nlohmann::json Profiled(const std::string& what);
}  // namespace measures
