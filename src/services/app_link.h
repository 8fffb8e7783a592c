#pragma once
// Connects the services to the app shell: the start-up calls the shell
// makes (service start, remote values, notification housekeeping) and what
// the services read of the app (version, first run, the player's record,
// sounds and texts). Called once by the game's set-up, before the app's
// root object is made.

namespace ServicesAppLink {
void Install();
}
