#pragma once
// The level catalogue's ties to the rest of the game: the install date that
// release dates are compared with comes from the news record, and the
// new-chapter notifications go out through the game's notification store.
// Installed once with the game; tests that build a catalogue of
// their own set these seams themselves.

void ConnectCatalogueToServices();
