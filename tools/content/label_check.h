#pragma once
// LabelCheck: the number labels a player sees when a level opens, and the
// ones that do not read: two labels whose digits come closer than a word's
// space (they read as one number, "6" beside "10" as "610"), a label whose
// digits lie over something other than the part it names (cut by the
// silhouette's edge, or across a neighbour's outline), a tier's, glaze's or
// ribbon's digits too small to make out, and a tier's body that shows no
// number at all, so that the player must turn the cake to learn the color of
// its largest part, a bead or other small part that a ribbon's bow or band
// hides in front of the player, or a part of the scene behind the cake that fills a
// fair share of the screen with its number out of view or hidden. It reads the live
// coloring scene after the camera's opening move, pixel by pixel of the
// digits as they are drawn, so it judges what the game shows;
// frostory-content runs it over every shipped level on the built tree
// (--check-labels).

#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct DevUiNode;
class OutlineObject;

namespace content {

// One shown label: the part it names, its number, the screen box of its digits and the pixels
// its digits ink (pixels, bottom left), and how many of those show something other than its
// part: another part, the backdrop or the screen's edge.
struct ShownLabel {
    std::string part;
    // The part itself: several parts may share a name.
    const OutlineObject* object = nullptr;
    std::string number;
    engine::Rect box;
    std::vector<glm::ivec2> ink;
    int offPart = 0;
    // The least height its digits must stand at to read (LeastHeight); 0 for a part whose number
    // is not held to one.
    float leastHeight = 0.f;
    // Whether it names a part of the scene behind the cake.
    bool backdrop = false;
    // Whether it names the plate or the table under the cake, and whether the plate.
    bool plateOrTable = false;
    bool plate = false;
    // How near its digits come to the outline's ink lines, in pixels: from the nearest pixel its
    // digits ink to the nearest the lines ink; infinity when no line lies near.
    float lineGap = std::numeric_limits<float>::infinity();
};

// The outline's ink lines as drawn, pixel by pixel (bottom row first): how much of each pixel
// they cover, from 0 to 1.
struct InkLines {
    int width = 0, height = 0;
    std::vector<float> cover;
};
// How near the pixels `ink` come to a pixel the lines ink (cover half or more), in pixels,
// looking no farther than `reach`; infinity when none lies within it.
float NearestLine(const std::vector<glm::ivec2>& ink, const InkLines& lines, int reach);
// Whether the label's digits come closer to an ink line than kLineClearance allows.
bool TouchesALine(const ShownLabel& label);
// Whether more than kSpillShare of the label's ink lies off its part.
bool Spills(const ShownLabel& label);

// Labels side by side whose digits come closer than this share of a digit's height read as one
// number: the gap between the digits of one number is about a sixth of it, a word's space a
// third. One above the other they read apart down to a thin line of paper between them.
inline constexpr float kReadingGap = 0.5f;
inline constexpr float kLineGap = 0.2f;
// A label with more than this share of its ink off its part has left it; the rest is the
// antialiased rim where the digits' ends meet the part's own ink line.
inline constexpr float kSpillShare = 0.12f;
// Digits that come closer to one of the outline's ink lines than this share of their height (and
// at least a pixel and a half, the line's own soft edge) sit on it: the line runs into the
// digits or crosses them, as a macaron's number on the stacked rims of its shells.
inline constexpr float kLineClearance = 0.1f;
// Digits shorter than this many pixels in the opening view, on a phone's screen or a tablet's, are
// specks a player has to zoom in to read.
inline constexpr float kReadableHeight = 6.f;
// A tier's body, glaze or ribbon is the largest part of the cake: its digits stand taller, so that
// the player reads the cake's main colors without leaning in.
inline constexpr float kTierReadableHeight = 7.f;
// A part of the scene counts as seen when it covers this share of the free play area, between
// the top buttons and the palette strip: a sliver at an edge has no room for a number.
inline constexpr float kSceneShownShare = 0.01f;
// A ribbon's band is a narrow strip round its tier: it counts as seen, and must show its number,
// from this much smaller share.
inline constexpr float kRibbonShownShare = 0.002f;
// The top controls' row runs from the screen's top edge to this share of the back, info and
// full-view buttons' height below their foot: a number of the scene's there reads as part of the
// chrome, not of the picture, and the buttons crowd or cut it.
inline constexpr float kControlsRowMargin = 0.2f;

// What a label names, for the height it must reach: a tier's body, glaze or ribbon, the
// biggest parts of the cake; a decoration or garnish; a part of the backdrop; or the plate or
// table, which the player fills by a tap anywhere on them.
enum class LabelPart { Tier, Decoration, Backdrop, PlateOrTable };
// The least height the digits of a label on `part` must stand at: kTierReadableHeight for a
// tier's parts, however short the tier, kReadableHeight for the decorations, the garnishes and
// the backdrop's parts; none for the plate or table.
float LeastHeight(LabelPart part);

// The labels of the open coloring level that are shown now; none when no level is open. The
// parts that still wait for a fill and should show a number but do not go to `unshown` when
// given, with what covers them: each tier body, each decoration or garnish that a ribbon's bow
// or band stands in front of, and each ribbon and each part of the scene seen in `playArea` (the
// screen's free play area, FreePlayArea).
std::vector<ShownLabel> ShownLabels(const engine::Rect& playArea,
                                    std::vector<std::string>* unshown = nullptr);

// Each part that shows no number but should, each pair of labels that read as one, each label that
// spills off its part, each label too small to read, then each of the scene's labels with ink in
// the top controls' row (from `controlsRow`, pixels from the bottom, up) or on the hint button
// (`hintButton`, with its counter), one line each, naming the parts.
std::vector<std::string> LabelProblems(const std::vector<ShownLabel>& labels,
                                       const std::vector<std::string>& unshown = {},
                                       float controlsRow = std::numeric_limits<float>::infinity(),
                                       const engine::Rect& hintButton = {});

// Seen from the lowest tilt, each pair of labels that read as one and each label that touches an
// ink line, spills off its part or stands shorter than it must, one line each, naming the parts;
// with `everyNumber` false, only the plate's labels, touching a line, spilling or shorter than a
// tier's must be (kTierReadableHeight). The plate's faces are narrow bands from there, the
// table's top a line, and what stands on the cake is seen from under its rim: a number placed
// for the opening view alone runs over their edges, or one sized to a band too narrow is a speck.
std::vector<std::string> LowestTiltProblems(const std::vector<ShownLabel>& labels,
                                            bool everyNumber = true);

// Each pair of labels that read as one, one line each, naming the parts: the one rule the full
// view keeps. Seen from low and far, a flat ring's numbers run over its edge and the small ones
// shrink, which the player reads by zooming in; two numbers read as one mislead the player.
std::vector<std::string> TouchingLabels(const std::vector<ShownLabel>& labels);

// Where the top controls' row of the screen whose visible nodes are `nodes` begins, in pixels
// from the bottom; above the screen when none of its buttons shows.
float ControlsRow(const std::vector<DevUiNode>& nodes, float screenHeight);

// What the hint button of the screen whose visible nodes are `nodes` covers, its counter with it,
// in pixels from the bottom left; nothing when it does not show.
engine::Rect HintButtonArea(const std::vector<DevUiNode>& nodes);

// Registers the developer line "labels", which answers the open level's shown labels and
// their problems.
void RegisterLabelCheckDevLine();

// How the check opens the levels: one episode (by its index) or all of them, on a screen of that
// size, with what the report lists beside the problems.
struct LabelCheckOptions {
    int episode = -1;
    glm::ivec2 screen{540, 960};
    // Each level's room round its cake (FramingFigures).
    bool framingFigures = false;
    // Each level's count of labels, the labels among them that touch an ink line, the plate's
    // and the table's numbers with their heights, the plate's numbers' heights at the lowest
    // tilt and the other numbers that do not read there, and with the hint's views, the height
    // of the scene's number each hint points at.
    bool lineFigures = false;
    // Each level is also hinted on its scene and its table, and the number the hint points at
    // must read whole in the hint's view, above the palette strip.
    bool hintViews = false;
    // With the hint's views, every other palette entry is hinted too, from the level opened
    // again: what those views show wrong is counted, and listed with the line figures, but fails
    // no level.
    bool everyHint = false;
    // Whether the ad network fills the bottom banner. A player it serves none (no fill, or no
    // ads at all) sees the screen's layout unlifted: the palette strip lower and the cake larger.
    bool banner = true;
};

// Opens the shipped levels headless as a player would see them, and reports each problem on
// `report`, naming the level: its labels' and a cake the screen cuts (FramingProblems), then,
// after a tap on the full-view button, the labels that read as one there (TouchingLabels). Returns
// the number of levels with a problem (named in `failingLevels`, and those checked in
// `checkedLevels`, when given), or -1 when the game could not run.
int CheckEveryLevelsLabels(std::ostream& report, const LabelCheckOptions& check = {},
                           std::vector<std::string>* failingLevels = nullptr,
                           std::vector<std::string>* checkedLevels = nullptr);

}  // namespace content
