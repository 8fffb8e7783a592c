#pragma once
// The coloring level's script lines: "level EPISODE_INDEX LEVEL_INDEX" opens
// a level and waits until it takes taps, "solve [N]" fills N pieces (or all)
// by taps on the cake, and the state answer's "remaining" pieces.

void RegisterColoringDevLines();
