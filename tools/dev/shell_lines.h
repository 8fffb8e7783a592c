#pragma once
// The shell's own script lines: `window NAME` opens a window by its template
// name on the window layer and runs frames until its show has finished.

void RegisterShellDevLines();
