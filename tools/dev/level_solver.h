#pragma once
// LevelSolver: colors the open coloring level as a player would, through
// real input only. It looks at the cake from where the camera is (one ray
// through every few pixels, as the level's own touch test casts them),
// picks the first palette entry that has an outlined part in sight, taps
// its card (scrolling the strip to it when it is out of view) and taps the
// cake where those parts answer. When no entry has a part in sight it
// turns the cake with drags - round the cake, then from above and from
// below, within the camera's limits - until one does; from a close view it
// first goes back to the whole cake with the full-view button, and when the
// whole cake's view reaches nothing it pinches in and looks round again,
// for parts that show only as slivers from afar. It never calls the
// level's handlers; what it cannot reach by touch, it reports.
//
// Made for one `solve` line; it holds weak references, so a level that
// closes while it runs (a win, a scene change) ends the search cleanly.

#include <glm/glm.hpp>
#include <map>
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

    // One fill, of the first entry with pieces left whose parts a tap reaches from the
    // nearest view that shows one, and up to `most` - 1 more of that entry's parts that the
    // same view shows.
    Fill FillOne(int most = 1);
    // One fill of the entry at `index` alone, selecting it first, from the nearest view that
    // shows one of its parts.
    Fill FillEntry(int index);
    // Taps the entry's card, scrolling the strip to it first; false when it cannot be selected
    // that way.
    bool SelectEntry(int index);
    bool open() const { return editor_ && list_; }
    // The names of the pieces (or whole parts) still uncolored that show `number`: what a
    // failed solve could not reach.
    std::vector<std::string> Uncolored(int number) const;

  private:
    // What the present view offers: for each number, one point per outlined part showing it
    // where a tap meets that part and no UI. Engine pixels, bottom left.
    using View = std::map<int, std::vector<glm::vec2>>;
    View Scan() const;
    // Fills from the present view, if any entry has a part in it (or, for the background,
    // a tap on the sky fills).
    std::optional<Fill> FillFromHere(int before, int most, int only = -1);
    Fill Search(int most, int only);
    // Taps the points of the entry's outlined parts until one fills, then the rest of them
    // while the entry stays selected, up to `most` fills.
    std::optional<Fill> TapTargets(int number, const std::vector<glm::vec2>& targets, int before,
                                   int most);
    // Background entries answer in the sky beside the cake.
    std::optional<Fill> TapSky(int before);
    // Turns the cake round and up and down from the present distance until a fill.
    std::optional<Fill> LookRound(int before, int most, int only);
    // A one-finger drag over the scene by `delta` pixels, then frames until the camera rests.
    void DragCamera(glm::vec2 delta);
    void WaitForRest();
    // The distance the level frames its whole cake at.
    static float WholeCakeDistance();
    // Taps the full-view button when the camera is nearer than the whole cake's view; false
    // when it is not, or the button is not there to tap.
    bool ShowWholeCake();
    // Pinches in at the middle of the scene to `share` of the whole cake's distance, or to the
    // camera's nearest; false when the camera is already as near.
    bool ComeNearer(float share);
    std::optional<Fill> Check(int before) const;

    DevDriver& dev_;
    engine::Ref<HCSilhouetteEditor> editor_;
    engine::Ref<HCDecorsList> list_;
};
