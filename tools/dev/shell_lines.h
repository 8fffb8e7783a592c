#pragma once
// The shell's own script lines: `window NAME` opens a window by its template
// name on the window layer and runs frames until its show has finished;
// `adfill on|off` has the ad network fill the ads asked of it, or none.

void RegisterShellDevLines();
