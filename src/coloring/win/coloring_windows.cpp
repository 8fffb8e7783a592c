/*
 * Makes the four end-of-level windows available by calling one registration function per window,
 * each declared by hand below instead of through a header.
 */
#include "coloring/win/coloring_windows.h"

void RegisterWinWindowTemplate();
void RegisterEpisodeCompleteWindowTemplate();
void RegisterReplayWindowTemplate();
void RegisterScreenshotWindowTemplate();

void RegisterColoringWindows() {
    RegisterWinWindowTemplate();
    RegisterEpisodeCompleteWindowTemplate();
    RegisterReplayWindowTemplate();
    RegisterScreenshotWindowTemplate();
}
