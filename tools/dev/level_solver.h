#pragma once
// LevelSolver: colors the open coloring level as a player would, through
// real input only: it taps the palette entry (scrolling the strip to it
// when it is out of view), taps the cake where an outlined part of that
// entry shows and answers the touch, and, when none does from here, turns
// the cake with drags - round the cake, then from above and from below,
// within the camera's limits - until one does. It never calls the level's
// handlers; what it cannot reach by touch, it reports.
//
// Made for one `solve` line; it holds weak references, so a level that
// closes while it runs (a win, a scene change) ends the search cleanly.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

class DevDriver;
class HCSilhouetteEditor;
class HCDecorsList;

class LevelSolver {
  public:
    enum class Fill { Done, Unreachable, Closed };

    LevelSolver(DevDriver& dev, HCSilhouetteEditor& editor, HCDecorsList& list);

    // One fill, of the first entry with pieces left whose parts a tap reaches; more parts found
    // from the same view are tapped too, up to `most` pieces in all.
    Fill FillOne(int most = 1 << 30);
    bool open() const { return editor_ && list_; }
    // The names of the pieces (or whole parts) still uncolored that show `number`: what a
    // failed solve could not reach.
    std::vector<std::string> Uncolored(int number) const;

  private:
    // Taps the entry's card; false when it cannot be selected that way.
    bool SelectEntry(int index);
    // Taps every reachable point of the entry's outlined parts until one fills.
    std::optional<Fill> TapTargets(int number, int before);
    int most_ = 1 << 30;
    // Where an outlined part showing `number` answers a tap from the present view: engine
    // pixels, bottom left.
    std::vector<glm::vec2> Targets(int number) const;
    // Background entries answer in the sky beside the cake.
    std::optional<Fill> TapSky(int before);
    // A one-finger drag over the scene by `delta` pixels, then frames until the camera rests.
    void DragCamera(glm::vec2 delta);
    std::optional<Fill> Check(int before) const;

    DevDriver& dev_;
    engine::Ref<HCSilhouetteEditor> editor_;
    engine::Ref<HCDecorsList> list_;
};
