#include "coloring/win/coloring_windows.h"

void RegisterWinWindowTemplate();
void RegisterEpisodeCompleteWindowTemplate();

void RegisterColoringWindows() {
    RegisterWinWindowTemplate();
    RegisterEpisodeCompleteWindowTemplate();
}
