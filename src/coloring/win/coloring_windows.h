#pragma once
// Registers the coloring game's end-of-level windows under "Windows/": the
// win window, the episode-complete window, the replay window and the
// screenshot window.

void RegisterColoringWindows();
