#pragma once
// LobbyEpisodeLayout: arranges the level thumbnails of an episode card's
// strip in columns of LevelListParams::levelsPerColumn, top to bottom, and
// sizes the strip's content to hold them. A shorter column spreads its spare
// height over its gaps, so every column ends at the same depth.
//
// A component on the strip's content; the card calls ArrangeElememnts after
// it has filled its thumbnails.
#include "engine/core/component.h"

class LobbyEpisodeLayout : public engine::Cloneable<LobbyEpisodeLayout> {
  public:
    void ArrangeElememnts();
};
