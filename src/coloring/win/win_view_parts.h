#pragma once
// Pieces the coloring game's end windows share: the level badge and bar, the
// episode badge, the designer-credit row, and the glyphs of their buttons.
// Views only: looks, no behaviour.

#include <glm/glm.hpp>

namespace engine {
class Node;
class RectTransform;
class UiImage;
}  // namespace engine
class DesignedByButton;
class EpisodeCompleteMark;
class ScoreLevelLabel;

namespace win_view {

inline constexpr const char* kStarGlyph = "\uE838";
inline constexpr const char* kHomeGlyph = "\uE88A";
inline constexpr const char* kShareGlyph = "\uE80D";
inline constexpr const char* kSaveGlyph = "\uE161";
inline constexpr const char* kReplayGlyph = "\uE042";
inline constexpr const char* kTrophyGlyph = "\uEA23";

// The win window's layout, in UI units. The message, and after it the top panel, stand in a band
// at the top of the screen; the buttons in a block at its bottom. The won cake is framed between
// the two, so it shows whole while the window does.
inline constexpr float kTopBandMargin = 40.f;
inline constexpr float kTopBandHeight = 260.f;  // the message card, the taller of the two
inline constexpr float kTopBandBottom = kTopBandMargin + kTopBandHeight;  // below the top edge
inline constexpr float kButtonsBottom = 30.f;
inline constexpr float kButtonsSpacing = 20.f;
inline constexpr float kContinueHeight = 130.f;
inline constexpr float kIconButtonSize = 110.f;
inline constexpr float kCreditHeight = 90.f;
// The block's top above the bottom edge, as tall as it stands with the designer's credit.
inline constexpr float kButtonsTop =
    kButtonsBottom + kCreditHeight + kIconButtonSize + kContinueHeight + 2.f * kButtonsSpacing;

// A round accent badge showing the level number.
ScoreLevelLabel& LevelBadge(engine::Node& parent, glm::vec2 at, float diameter);
// A rounded track with a horizontal fill; returns the fill.
engine::UiImage& LevelBar(engine::Node& parent, glm::vec2 size, glm::vec2 at);
// A round badge that fills clockwise, with a glow at its edge; the part not yet filled wears
// `track` (a progress bar's track unless said otherwise).
EpisodeCompleteMark& EpisodeBadge(engine::Node& parent, glm::vec2 at, float diameter,
                                  const char* track = "ProgressBar_Back");
// "Designed by" and the designer's name on a quiet pill that opens the designer's page;
// `parent` becomes the row that clips the credit and unrolls it whenever it is shown.
DesignedByButton& DesignedByRow(engine::Node& parent);
// A box over the whole of `parent` that rises by the advertising banner's height while one is
// shown, so that what stands at its bottom stays above the banner.
engine::RectTransform& AboveBanner(engine::Node& parent);

}  // namespace win_view
