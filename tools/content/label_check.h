#pragma once
// LabelCheck: the number labels a player sees when a level opens, and the
// ones that do not read: two labels whose digits touch (they read as one
// number), and a label whose digits run off the part it names. It reads the
// live coloring scene after the camera's opening move, so it judges exactly
// what the game shows; frostory-content runs it over every shipped level on
// the built tree (--check-labels).

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content {

// One shown label: the part it names, its number, the screen box of its digits (pixels,
// bottom left) and whether every corner of that box lies on its own part.
struct ShownLabel {
    std::string part;
    std::string number;
    engine::Rect box;
    bool onItsPart = true;
};

// The labels of the open coloring level that are shown now; none when no level is open.
std::vector<ShownLabel> ShownLabels();

// Each pair of labels whose boxes touch or overlap, then each label off its part, one line
// each, naming the parts.
std::vector<std::string> LabelProblems(const std::vector<ShownLabel>& labels);

// Registers the developer line "labels", which answers the open level's shown labels and
// their problems.
void RegisterLabelCheckDevLine();

// Opens every shipped level headless, as a player would see it, and reports each problem on
// `report`; the number of levels with a problem, or -1 when the game could not run.
int CheckEveryLevelsLabels(std::ostream& report);

}  // namespace content
