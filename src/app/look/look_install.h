#pragma once
// Puts the look into the shell: the texts, colors, sound, vibration and
// start-up steps the shell asks for through LookHooks, and the templates of
// the look's windows (settings, language, themes, vibrations). Called by the
// game's set-up; a second call while the look stands does nothing. The look
// is installed into the running engine's game and leaves with that engine:
// the hooks go back to what they were and the windows' templates go, so a
// later engine of the process that is not set up as the game (a tool, a
// bare lobby) finds the shell's fallbacks, and one that is installs it again.

void InstallLook();
