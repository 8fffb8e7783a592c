#pragma once
// Puts the look into the shell: the texts, colors, sound, vibration and
// start-up steps the shell asks for through LookHooks, and the templates of
// the look's windows (settings, language, themes). Called once by the game's
// set-up; a second call does nothing.

void InstallLook();
