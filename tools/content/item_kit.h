#pragma once
// The node layouts each kind of item needs, so that a recipe says only what
// the item looks like: a decoration's pivot and height marker, a garnish's
// pivot and snap, a ribbon's scale and rotate nodes, and pieces that carry
// their own tag, collider and number pivot.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cake/item_model_contract.h"
#include "content/item_model.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace content {

// The share of the free box on its part that a number's digits take, leaving room for the halo
// and the ink line.
inline constexpr float kNumberFill = 0.75f;

// Where a backdrop's picture looks from: down at `pitch` degrees onto `focus` (item space), framing
// `radius` round it.
struct PictureFraming {
    float pitch = 12.f;
    glm::vec3 focus{0.f, 0.1f, 0.4f};
    float radius = 0.8f;
};

// An item being built: its model and the node its visible parts go under.
struct ItemBuild {
    ItemKind kind;
    ItemModel model;
    int body = 0;  // where parts are added: a decoration's or garnish's pivot, a ribbon's rotate
                   // node, else the root
    int pieces = 0;
    int whole = -1;  // a decoration's one node, once its first piece is added
    // What the item stands against on a cake, in item space, not part of the item: the tier a
    // garnish hugs, which hides some of it from the eye. Its labels are fitted round it.
    std::vector<MeshPart> against{};
    // How far off, in the scene's own measure, the coloring camera's opening view looks at a
    // scene from, nearest and farthest, for the cakes that stand in front of it, and the largest
    // it stands scaled to.
    glm::vec2 seenFrom{0.88f, 1.5f};
    float largestScale = 2.5f;
    // The cakes of the levels that stand in front of a scene, as the game's camera frames them:
    // the box it fits (in the world, from the scene's origin), the scale the scene stands at
    // there, how much farther than the fit the level's camera rests, the pitch it opens at and
    // what it frames without a banner.
    // Where the scene knows them, its hint's views are foreseen from those cameras.
    struct FramedCake {
        engine::Bounds box;
        float sceneScale = 1.f;
        float cameraOffset = 0.f;
        float openingPitch = 55.f;
        // The points of the cake and its plate as drawn at the opening, from the scene's origin.
        std::vector<glm::vec3> drawn{};
        // The colliders of the cake and its plate there, placed in the scene's measure: what the
        // game's scene numbers hide behind.
        std::vector<std::pair<engine::ColliderShape, engine::ShapePlacement>> colliders{};
        // Their triangles, a box's twelve for each of the others: what the player sees of the
        // cake where a number of the scene's would stand.
        MeshPart standing{};
    };
    std::vector<FramedCake> framedCakes{};
    // The triangles of what stands in front of a scene with its cakes, the tables its levels set,
    // three corners each in the scene's measure: the game's labels hide behind them as behind the
    // cake.
    std::vector<glm::vec3> inFront{};
    // A decoration whose other pieces (a fruit's stem or calyx) join its first in their own
    // materials carries its number on the first one's faces, clear of the others' ink.
    bool numberOnFirstPiece = false;
    // The material of that first piece, which its number keeps to wherever its submesh stands.
    int numberMaterial = -1;
    // A flat decoration whose edge screen hides its number while the eye looks across its side,
    // however thick it is (a plump sugar star): the game shows that number from its faces alone,
    // and it is fitted to them, looked at square on.
    bool numberFromFaces = false;
    // A round decoration whose top carries a detail (a fruit's crown) has its number on its
    // upright axis, below the detail: it stands turned any way on the cakes, and every side sees
    // a number there at one place, under the detail and not in front of it. Its number is no
    // larger than `numberAtMost` leaves it, so that it has room to step down clear of the
    // detail's lines.
    bool numberOnAxis = false;
    // A plate with faces tall enough to carry its numbers seen from low down (a cake stand's
    // deep top, a board's edge): their numbers are fitted to the lowest tilt's views as well as
    // to the opening's. With `legNumberSeenLow`, the plate's legs (a board's feet), which the
    // opening view hides under its top, have theirs fitted to the low views alone.
    bool numberSeenLow = false;
    bool legNumberSeenLow = false;
    // The height of the tier's top a glaze is poured on, in item space. Its number lies just over
    // that top: an eye below the top sees the glaze edge-on or from under its rim, and the top
    // stands between the number and that eye.
    std::optional<float> pouredOn{};
    // The largest its number's scaler may be: a number that fills a roomy part to its lines
    // touches them on the screen, where the ink is wider than on the fit's pictures.
    float numberAtMost = 1.f;
    // What of a part's own mesh its number keeps clear of, by the node whose mesh holds it and in
    // that node's space: a ribbon's loops and tails, which would cross the digits on its knot.
    std::vector<std::pair<int, MeshPart>> labelClearOf{};
    // The share of its part's free box a number's digits take. A bead of a border is seen a few
    // pixels across, its outline close round its digits on every side: the usual share leaves
    // them less than the two pixels of paper that keep them off it.
    float numberFill = kNumberFill;
    // A backdrop's picture, in the palette and the designer's menus: the wall or ground a cake
    // stands before, and as much of the sky over it as the views see.
    PictureFraming picture{};
};

// A new item of `kind` with the layout its kind needs. `height` places a
// decoration's height marker.
ItemBuild StartItem(ItemKind kind, const std::string& name, float height = 0.05f);

// A separately colored piece: its own node with the kind's piece tag, a
// mesh collider and a number pivot at `numberAt` (item space). A decoration's
// pieces all take its one palette entry, so they are one piece: the first is
// the whole decoration, numbered at `numberAt`, and the others join it in their
// own materials.
int AddPiece(ItemBuild& item, const std::string& name, int material, MeshPart mesh,
             glm::vec3 numberAt);
// The whole item in one color region: tagged with the kind's whole tag,
// numbered once at `numberAt`. Call once per whole item; more meshes of
// other materials go on with AddTrim.
int AddWhole(ItemBuild& item, const std::string& name, int material, MeshPart mesh,
             glm::vec3 numberAt, const std::string& tag = "");
// Puts the last touches on the layout (a garnish's snap as its pivot's last child).
void FinishItem(ItemBuild& item);
// More mesh on an existing node, in another material slot.
void AddTrim(ItemBuild& item, int node, int material, MeshPart mesh);

}  // namespace content
