// Decorations: fruit, sweets, flowers, candles and friends, each a few pieces.
#include <engine/render/color_space.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <utility>

#include "content/recipe_kit.h"

namespace content {
namespace {

// ---- decorations -----------------------------------------------------------

// `mesh` grown by `by` along its normals: what a number keeps clear of, with room for the ink line
// round it.
MeshPart Inflated(MeshPart mesh, float by) {
    for (std::size_t i = 0; i < mesh.positions.size() && i < mesh.normals.size(); ++i)
        mesh.positions[i] += by * glm::normalize(mesh.normals[i]);
    return mesh;
}

ItemBuild Strawberry() {
    ItemBuild item = StartItem(ItemKind::Decor, "strawberry", 0.045f);
    item.numberOnFirstPiece = true;
    const auto [berry, leaf] =
        item.model.AddMaterials({{"Berry", kStrawberry, 0.35f}, {"Leaves", kLeaf, 0.6f}});
    // Rows close enough that its side stays a curve at the closest zoom, where it fills a third
    // of the screen.
    constexpr int kRows = 16;
    Profile p;
    for (int i = 0; i <= kRows; ++i) {
        const float t = float(i) / float(kRows);
        // Round shoulders, a pointed tip: a strawberry seen standing on its tip.
        const float r = 0.018f * std::sin(kPi * std::pow(t, 0.75f)) * (0.55f + 0.45f * t);
        p.push_back({i == 0 || i == kRows ? 0.f : r, 0.04f * t});
    }
    MeshPart body =
        Lathe(p, 18, [](float a, float t) { return 1.f + 0.03f * std::sin(5.f * a) * t; });
    AddPiece(item, "Berry", berry, std::move(body), {0, 0.024f, -0.018f});
    MeshPart leaves;
    for (int k = 0; k < 5; ++k) {
        // Thin and square-edged: a rounded lip this thin turns in a pixel or two, at the angle
        // where the ink is only half drawn. All of one piece: at the opening view the calyx is a
        // dozen pixels across, and lines between its sepals would close up round the stalk into
        // a dark star; the sepals lying over one another are told apart close up by their edges.
        MeshPart l = SharpExtrusion(LeafOutline(0.011f, 0.006f), 0.0006f);
        // Lying back over the shoulders, from the stem outwards.
        l.Transform({0, 0.0395f, 0}, {-90.f + 20.f, float(k) * 72.f - 90.f, 0});
        leaves.Add(l);
    }
    // A slim stalk: a thicker one is a dot of solid ink in the middle of the calyx from above.
    leaves.Add(Sweep({{0, 0.04f, 0}, {0.001f, 0.047f, 0}}, {0.0008f}, 6));
    AddPiece(item, "Leaves", leaf, std::move(leaves), {0, 0.047f, 0});
    return item;
}

ItemBuild Cherry() {
    ItemBuild item = StartItem(ItemKind::Decor, "cherry", 0.05f);
    item.numberOnFirstPiece = true;
    const auto [fruit, stem] =
        item.model.AddMaterials({{"Cherry", kRed, 0.15f}, {"Stem", Hex("#6E8B3D"), 0.7f}});
    // Seen from above, the stem's root stands in the upper middle of the ball and its ink comes
    // down toward the number below it. A round, plump ball lifts the root and widens the face
    // under it; the number keeps its size and takes a smaller share of that face, so that paper
    // stays between its digits and the stem and rim.
    constexpr float kRadius = 0.0128f;
    item.numberFill = 0.62f;
    // Cut a little finer than the kit's rule: the stem's ink comes down to the number, and on
    // the rule's coarser cut it came nearer by a share of a pixel and shrank the digits.
    AddPiece(item, "Cherry", fruit, Ball(kRadius, 56).Transform({0, kRadius, 0}),
             {0, 0.013f, -kRadius});
    std::vector<glm::vec3> curve;
    for (int k = 0; k <= 8; ++k) {
        const float t = float(k) / 8.f;
        // From just inside the ball's top to the same tip as ever.
        constexpr float kRoot = 2.f * kRadius - 0.0016f;
        curve.push_back({0.008f * t * t, kRoot + (0.05f - kRoot) * t, 0.002f * t});
    }
    // Slim, as a strawberry's stalk: a thicker one reads as a heavy dark stroke at rest.
    AddPiece(item, "Stem", stem, Sweep(curve, {0.0008f}, 6), {0.008f, 0.05f, 0});
    return item;
}

// Seen edge-on, a flat piece is a sliver, and its number, sized to its faces, would hang off it.
// A band round the piece's edge, well inside it, stands between the label and an eye level with
// the piece: the label hides while the piece shows its edge and comes back as it turns its face
// to the eye. The band faces both ways, so that a ray from the label meets it whichever way it
// runs; it lies wholly inside the piece, so nobody sees it.
MeshPart EdgeScreen(const std::vector<glm::vec2>& outline, float depth, float bevel) {
    glm::vec2 centre(0.f);
    for (const glm::vec2& p : outline) centre += p;
    centre /= float(outline.size());
    const std::size_t n = outline.size();
    // In past the rounded edge, along the bisectors the edge is rounded along, where the piece
    // is its whole depth; a strip about its middle, which only an eye nearly level with the
    // piece's face looks along.
    const float h = 0.15f * depth;
    MeshPart m;
    const std::vector<glm::vec2> inward = Inward(outline);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i], in = inward[i];
        const glm::vec2 q = p + in * (1.1f * bevel);
        for (float z : {-h, h}) {
            m.positions.push_back({q.x, q.y, z});
            m.normals.push_back(glm::vec3(in, 0.f));
        }
    }
    // Only out at the sides, clear of a middle column: an eye looking down on the piece's face
    // sees along it up the middle, past its top (a heart's cleft, a star's top arm), and keeps
    // the label; one turned to the piece's edge looks across a side.
    float reach = 0.f;
    for (const glm::vec2& p : outline) reach = std::max(reach, std::abs(p.x - centre.x));
    const auto count = static_cast<std::uint32_t>(n);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float nearer = std::min(std::abs(m.positions[2 * i].x - centre.x),
                                      std::abs(m.positions[2 * ((i + 1) % count)].x - centre.x));
        if (nearer < 0.3f * reach) continue;
        const std::uint32_t a = 2 * i, b = a + 1, c = 2 * ((i + 1) % count), d = c + 1;
        m.indices.insert(m.indices.end(), {a, b, c, b, d, c, a, c, b, b, c, d});
    }
    return m;
}

// Puts `screen` (an EdgeScreen) under `node` as a collider of its own, which hides the number
// while the eye looks across the piece's side.
void ScreenEdge(ItemBuild& item, int node, int material, MeshPart screen) {
    const int edge = item.model.AddNode("Edge", node);
    item.model.AddMesh(edge, material, std::move(screen));
    item.model.SetMeshCollider(edge);
}

// A sugar shape standing up, facing the front: `depth` thick at its rim and plump by `dome` more
// on each face, so that turned edge-on it is a lens and not a stick.
ItemBuild Extruded(const std::string& name, const std::vector<glm::vec2>& outline, glm::vec3 color,
                   float depth, float size, float dome) {
    ItemBuild item = StartItem(ItemKind::Decor, name, size);
    // However plump, its edge screen hides its number from its sides: the number reads from its
    // faces and is fitted to them.
    item.numberFromFaces = true;
    const int m = item.model.AddMaterial("Sugar", color, 0.4f);
    const float bevel = depth * 0.45f;
    MeshPart body = RoundedExtrusion(outline, depth, bevel, dome);
    // Standing up, facing the front; its lowest point on the foot.
    const float lowest = body.boundsMin().y;
    body.Transform({0, -lowest, 0});
    const int node =
        AddWhole(item, "Body", m, std::move(body), {0, size * 0.5f, -depth * 0.5f - dome});
    ScreenEdge(item, node, m, EdgeScreen(outline, depth, bevel).Transform({0, -lowest, 0}));
    return item;
}

glm::vec3 Linear(glm::vec3 c) {
    return {engine::SrgbToLinear(c.r), engine::SrgbToLinear(c.g), engine::SrgbToLinear(c.b)};
}

// How much of a texel `aa` wide lies within `edge` of something `d` away.
float Within(float d, float edge, float aa) {
    return 1.f - glm::smoothstep(edge - aa, edge + aa, d);
}

// Of two colors, the one a picture tints the other from: a picture can only darken its material's
// color, so a detail painted lighter than what it lies on takes the material's color, and the
// picture tints the rest.
glm::vec3 LighterOf(glm::vec3 a, glm::vec3 b) {
    const auto brightness = [](glm::vec3 c) {
        return glm::dot(Linear(c), glm::vec3(0.2126f, 0.7152f, 0.0722f));
    };
    return brightness(a) >= brightness(b) ? a : b;
}

// A square picture `extent` from its middle to each side, each texel the linear tint
// `tintAt(p, texel)` gives at its middle `p`, `texel` being a texel's width.
std::vector<std::uint8_t> TintPicture(float extent,
                                      const std::function<glm::vec3(glm::vec2, float)>& tintAt) {
    constexpr int kSide = 256;
    const float texel = 2.f * extent / float(kSide);
    return PaintPicture(kSide, kSide, [&](int x, int y) {
        const glm::vec3 tint =
            glm::clamp(tintAt((glm::vec2(x, y) + 0.5f) * texel - extent, texel), 0.f, 1.f);
        return glm::vec3(engine::LinearToSrgb(tint.r), engine::LinearToSrgb(tint.g),
                         engine::LinearToSrgb(tint.b));
    });
}

// A candle's stripe winds up its upper wax from this height, rising this far in this many turns.
constexpr float kCandleStripeFrom = 0.025f, kCandleStripeRise = 0.028f, kCandleStripeTurns = 1.5f;

// The picture of a candle's wax, from `height` foot to top and once round: a stripe of `stripe`
// winding a turn and a half up the upper wax over the `wax`, both as tints of `base`. Across, it
// runs round from the seam at the back (CandleWaxUvs). Its texels are longer round the wax than
// up it: a picture's smaller sizes are chosen by the finer of its two directions on the screen,
// and painted as finely round as up, the sides of a candle a dozen pixels across, where the wax
// turns away, took a size in which the stripe, a detail up the wax, was mixed into the wax.
std::vector<std::uint8_t> CandleStripePicture(float radius, float height, glm::vec3 base,
                                              glm::vec3 wax, glm::vec3 stripe) {
    constexpr float kFrom = kCandleStripeFrom, kRise = kCandleStripeRise,
                    kTurns = kCandleStripeTurns, kHalfWidth = 0.0013f;
    constexpr int kAcross = 64, kUp = 256;
    const glm::vec3 under = Linear(wax) / Linear(base), over = Linear(stripe) / Linear(base);
    const float texelUp = height / float(kUp);
    return PaintPicture(kAcross, kUp, [&](int x, int y) {
        const float turn = (float(x) + 0.5f) / float(kAcross), up = (float(y) + 0.5f) * texelUp;
        // The nearest point of the stripe's middle line at this angle, on each turn, measured
        // along the wax's surface: round the ends it is the end itself.
        float d = std::numeric_limits<float>::max();
        for (int n = 0; n <= int(kTurns) + 1; ++n) {
            const float t = glm::clamp((turn + float(n)) / kTurns, 0.f, 1.f);
            const float around = 2.f * kPi * radius * (turn + float(n) - t * kTurns);
            d = std::min(d, glm::length(glm::vec2(around, up - (kFrom + kRise * t))));
        }
        const glm::vec3 tint = glm::mix(under, over, Within(d, kHalfWidth, texelUp));
        return glm::vec3(engine::LinearToSrgb(tint.r), engine::LinearToSrgb(tint.g),
                         engine::LinearToSrgb(tint.b));
    });
}

// Where each vertex of a turned body `height` tall lies on a picture once round it and up it: the
// share of a turn from the seam at its back across, of its height up. The triangles across it
// take their own copies of its vertices at a whole turn, so that none runs back across the
// picture.
void CandleWaxUvs(MeshPart& m, float height) {
    m.uvs.clear();
    for (const glm::vec3& v : m.positions) {
        const float a = std::atan2(v.x, v.z);
        m.uvs.push_back({(a < 0.f ? a + 2.f * kPi : a) / (2.f * kPi), v.y / height});
    }
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        float lo = 1.f, hi = 0.f;
        for (std::size_t k = i; k < i + 3; ++k) {
            lo = std::min(lo, m.uvs[m.indices[k]].x);
            hi = std::max(hi, m.uvs[m.indices[k]].x);
        }
        if (hi - lo <= 0.5f) continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            const std::uint32_t v = m.indices[k];
            if (m.uvs[v].x >= 0.5f) continue;
            m.positions.push_back(m.positions[v]);
            m.normals.push_back(m.normals[v]);
            if (!m.pieces.empty()) m.pieces.push_back(m.pieces[v]);
            m.uvs.push_back(m.uvs[v] + glm::vec2(1.f, 0.f));
            m.indices[k] = static_cast<std::uint32_t>(m.positions.size() - 1);
        }
    }
}

ItemBuild Candle(const std::string& name, glm::vec3 wax, glm::vec3 stripe) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.07f);
    item.numberOnFirstPiece = true;
    // The stripe is painted on the wax and not modelled: at the cake's distance a candle is a
    // dozen pixels across, and a stripe of its own inked its turns into near-solid dark bands
    // under the flame. The outline page draws a plain candle, and the color shows the stripe.
    const glm::vec3 base = LighterOf(wax, stripe);
    const auto [mw, flame] =
        item.model.AddMaterials({{"Wax", base, 0.5f}, {"Flame", Hex("#FFC83D"), 0.3f}});
    constexpr float kWax = 0.0062f, kHeight = 0.055f;
    MeshPart body = Lathe(TierBand(kWax, 0, kHeight, 0.001f, false, true), 14);
    CandleWaxUvs(body, kHeight);
    item.model.SetPicture(mw, CandleStripePicture(kWax, kHeight, base, wax, stripe));
    const int candle = AddPiece(item, "Wax", mw, std::move(body), {0, 0.03f, -kWax});
    // Its number stands on the plain wax under the stripe, where the color leaves the wax bare,
    // and where it stood when the stripe was modelled: higher up, the number of a candle behind
    // another peeked out past that one's side at the cakes' opening view. Kept clear of the
    // stripe's turns, it takes a larger share of the room under them to keep its size.
    std::vector<glm::vec3> spiral;
    for (int k = 0; k <= 30; ++k) {
        const float t = float(k) / 30.f, a = 2.f * kPi * kCandleStripeTurns * t, r = kWax + 0.0003f;
        spiral.push_back(
            {r * std::sin(a), kCandleStripeFrom + kCandleStripeRise * t, r * std::cos(a)});
    }
    item.labelClearOf.push_back({candle, Sweep(spiral, {0.0011f}, 8)});
    item.numberFill = 0.8f;
    Profile drop{{0, 0.057f}, {0.003f, 0.06f}, {0.0032f, 0.063f}, {0.0018f, 0.067f}, {0, 0.071f}};
    AddPiece(item, "Flame", flame, Lathe(drop, 10), {0, 0.065f, -0.003f});
    return item;
}

// The picture of a macaron along its axis, `half` from its middle to each end: its `filling` in
// a band `band` either side of the middle, between its `shell`s, both as tints of `base`.
std::vector<std::uint8_t> MacaronPicture(float half, float band, glm::vec3 base, glm::vec3 shell,
                                         glm::vec3 filling) {
    constexpr int kUp = 256;
    const glm::vec3 over = Linear(filling) / Linear(base), under = Linear(shell) / Linear(base);
    const float texel = 2.f * half / float(kUp);
    return PaintPicture(1, kUp, [&](int, int y) {
        const float along = (float(y) + 0.5f) * texel - half;
        const glm::vec3 tint = glm::mix(under, over, Within(std::abs(along), band, texel));
        return glm::vec3(engine::LinearToSrgb(tint.r), engine::LinearToSrgb(tint.g),
                         engine::LinearToSrgb(tint.b));
    });
}

ItemBuild Macaron(const std::string& name, glm::vec3 shell, glm::vec3 filling) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.03f);
    // Its shells and filling are one smooth body, the filling painted round its waist: at rest a
    // macaron is a few dozen pixels across, and the rims of shells and a filling of their own stood
    // a pixel or two apart where the back shell shows past the front one, inking a thick doubled
    // crescent. The waist is shallow enough that the ink finds no fold in it, so the outline page
    // draws one outline round the macaron, its number on the face.
    const glm::vec3 base = LighterOf(shell, filling);
    const int m = item.model.AddMaterial("Shell", base, 0.6f);
    constexpr float kHalf = 0.0125f, kBand = 0.003f, kWidest = 0.0175f, kRim = 0.005f;
    // Lying on its side reads as a macaron at a glance: the shells face front and back. Each
    // shell's dome rounds from its face to its rim in a smooth curve, so the ink
    // finds no fold on it: a faceted rim turned by about the ink's crease angle from one pixel
    // to the next and specked the face.
    constexpr int kDome = 8;
    // Full as a shell is, flatter over its face than an ellipse. The fullness also keeps its
    // bulk what the two shells were to the numbers round it: with a dome nearer an ellipse, a
    // strawberry's number behind it peeked out past its rim, and its own number, fitted to a
    // rounder face, reached a crown's beside it.
    const auto Dome = [](float a) { return std::pow(std::max(0.f, std::cos(a)), 0.56f); };
    Profile body;
    for (int k = 0; k <= kDome; ++k) {
        const float a = 0.5f * kPi * float(k) / float(kDome);
        body.push_back({kWidest * std::sin(a), -kRim - (kHalf - kRim) * Dome(a)});
    }
    body.push_back({0.0171f, -0.0032f});
    body.push_back({0.0168f, 0.f});
    body.push_back({0.0171f, 0.0032f});
    for (int k = kDome; k >= 0; --k) {
        const float a = 0.5f * kPi * float(k) / float(kDome);
        body.push_back({kWidest * std::sin(a), kRim + (kHalf - kRim) * Dome(a)});
    }
    MeshPart shells = Lathe(body, 24);
    for (const glm::vec3& v : shells.positions)
        shells.uvs.push_back({0.5f, 0.5f + 0.5f * v.y / kHalf});
    item.model.SetPicture(m, MacaronPicture(kHalf, kBand, base, shell, filling));
    // Its axis from front to back, at the height of the shells' middle.
    shells.Transform({0, 0.0175f, 0}, {-90.f, 0, 0});
    // It leans back, its front shell's face turned up to the eye above the cake: seen from
    // there the face is what shows, its number in the middle of it.
    constexpr float kLean = -30.f;
    shells.Transform({0, 0, 0}, {kLean, 0, 0});
    float lowest = std::numeric_limits<float>::max();
    for (const glm::vec3& q : shells.positions) lowest = std::min(lowest, q.y);
    // Its foot pressed a millimetre into what it stands on.
    const glm::vec3 lift(0, -lowest - 0.001f, 0);
    // The ink tells parts apart by a byte worked out from where each stands and its mesh's
    // bounds, and one byte in 256 is another's: centred on its axis, the macaron on royaltea/4's
    // right shared its glaze's and kept only a faint broken outline. A fifth of a millimetre to
    // the side sets it apart.
    shells.Transform(lift + glm::vec3(0.0002f, 0, 0));
    const glm::quat lean = glm::angleAxis(glm::radians(kLean), glm::vec3(1, 0, 0));
    AddPiece(item, "Shells", m, std::move(shells), lift + lean * glm::vec3(0, 0.0175f, -0.012f));
    return item;
}

// The picture of a lollipop's candy, `extent` from its middle to each side: three arms of a deeper
// pink winding out from the middle over the candy's own pink. Painted and not modelled, the
// swirl shows in color only, and the outline page draws the candy a plain disc, with the room of
// its whole face for the number: a swirl of tube drew its turns across the digits.
std::vector<std::uint8_t> SwirlPicture(float extent, float radius, glm::vec3 candy,
                                       glm::vec3 swirl) {
    constexpr int kArms = 3;
    constexpr float kTurns = 1.25f;
    const glm::vec3 tint = Linear(swirl) / Linear(candy);
    return TintPicture(extent, [&](glm::vec2 p, float texel) {
        const float r = glm::length(p) / radius, a = std::atan2(p.y, p.x);
        // Each arm's angle winds on with the distance out; its stripe is a third of the way
        // round at the rim and narrows to nothing at the middle.
        const float phase = float(kArms) * (a - 2.f * kPi * kTurns * r) / (2.f * kPi);
        const float across = std::abs(phase - std::round(phase));
        const float width = 0.22f * glm::smoothstep(0.f, 0.35f, r);
        const float aa = float(kArms) * texel / (radius * 2.f * kPi * std::max(r, 0.05f));
        return glm::mix(glm::vec3(1.f), tint, Within(across, width, aa));
    });
}

ItemBuild Lollipop() {
    ItemBuild item = StartItem(ItemKind::Decor, "lollipop", 0.07f);
    const auto [candy, stick] =
        item.model.AddMaterials({{"Candy", kPink, 0.2f}, {"Stick", kWhite, 0.8f}});
    AddPiece(item, "Stick", stick, Sweep({{0, 0, 0}, {0, 0.045f, 0}}, {0.0014f}, 6),
             {0, 0.02f, -0.0015f});
    // A swirl of boiled sugar: its rim a round roll `kDepth` thick, each face swelling by `kDome`
    // more to a level middle, where the number stands. Turned edge-on, as the won cake turns, it
    // is a plump round body; a disc of that depth cut square was a stick.
    constexpr float kDepth = 0.007f, kDome = 0.0016f, kRadius = 0.017f, kHeight = 0.058f;
    constexpr float kRound = 0.5f * kDepth, kFace = kRadius - kRound;
    constexpr int kRim = 12, kFaceRings = 8;
    Profile p;
    const auto face = [&](float side, int k) {
        const float r = kFace * float(k) / float(kFaceRings);
        p.push_back({r, side * (kRound + kDome * 0.5f * (1.f + std::cos(kPi * r / kFace)))});
    };
    // Out across the back face, round the rim, in across the front.
    for (int k = 0; k < kFaceRings; ++k) face(-1.f, k);
    for (int k = 0; k <= kRim; ++k) {
        const float a = kPi * (float(k) / float(kRim) - 0.5f);
        p.push_back({kFace + kRound * std::cos(a), kRound * std::sin(a)});
    }
    for (int k = kFaceRings - 1; k >= 0; --k) face(1.f, k);
    // Its axis turned from upright to front to back: its faces look front and back.
    MeshPart disc = Lathe(p, 40).Transform({0, kHeight, 0}, {90.f, 0, 0});
    // Both faces take the swirl straight on, seen from the front.
    for (const glm::vec3& v : disc.positions)
        disc.uvs.push_back(0.5f + 0.5f * glm::vec2(v.x, v.y - kHeight) / kRadius);
    item.model.SetPicture(candy, SwirlPicture(kRadius, kFace, kPink, kStrawberry));
    AddPiece(item, "Candy", candy, std::move(disc), {0, kHeight, -kRound - kDome});
    // However plump, seen edge-on the candy's number hangs off its rim: it reads from its faces.
    // The game looks for the eye from the label's corners too, which turn with it to face the eye,
    // and the ray from the far corner crosses the candy's middle the farther out the more the
    // candy is turned: a band anywhere in the roll hides the label over a few degrees of turn
    // well off edge-on. It stands where it stood in the flat disc the candy was, 1.8 mm deep and
    // 2.75 mm inside the rim, so that the label, which stands where it stood, hides at the turns
    // it hid at: as far in as the roll is round, the ray from a corner met it from the opening
    // view over a cake's top.
    ScreenEdge(item, item.whole, candy,
               EdgeScreen(CircleOutline(kRadius - 0.00275f, 28), 0.006f, 0.f)
                   .Transform({0, kHeight, 0}));
    // The candy's pink, not the stick's white, is the colour the lollipop is seen by.
    item.model.LeadWith(item.whole, candy);
    return item;
}

ItemBuild Doughnut(const std::string& name, glm::vec3 icing, glm::vec3 sprinkles) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.03f);
    const auto [dough, mi, ms] = item.model.AddMaterials(
        {{"Dough", kCaramel, 0.7f}, {"Icing", icing, 0.25f}, {"Sprinkles", sprinkles, 0.4f}});
    // Standing on its rim, facing front.
    MeshPart ring = Sweep(Ring(0.012f, 0, 28), {0.0075f}, 12, true);
    ring.Transform({0, 0.0195f, 0}, {90.f, 0, 0});
    AddPiece(item, "Dough", dough, std::move(ring), {0.0, 0.0015f, -0.006f});
    MeshPart top = Sweep(Ring(0.012f, 0, 28), {0.0065f}, 12, true);
    top.Transform({0, 0.0195f, -0.0022f}, {90.f, 0, 0});
    AddPiece(item, "Icing", mi, std::move(top), {0, 0.034f, -0.006f});
    MeshPart bits;
    for (int k = 0; k < 14; ++k) {
        const float a = float(k) * 2.4f, r = 0.012f + 0.004f * std::sin(float(k) * 1.7f);
        bits.Add(Sweep({{0, 0, 0}, {0.003f, 0, 0}}, {0.0007f}, 4)
                     .Transform({r * std::cos(a), 0.0195f + r * std::sin(a), -0.0095f},
                                {0, 0, float(k) * 47.f}));
    }
    AddPiece(item, "Sprinkles", ms, std::move(bits), {0.012f, 0.03f, -0.01f});
    return item;
}

ItemBuild Rose(const std::string& name, glm::vec3 petal) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.03f);
    const auto [m, leaf] =
        item.model.AddMaterials({{"Petals", petal, 0.55f}, {"Leaf", kLeaf, 0.6f}});
    // The bud, three petals cupped round it and five open ones under them, in one material so
    // that the bloom takes one color. Petals lie at nearly one slope, so nothing in their
    // surfaces tells where one ends over the next: each is a piece of the mesh of its own, which
    // the ink outlines wherever it overlaps another. Thin and flat, a petal's rim turns in one
    // step, and the bud keeps a plain round face for the number.
    MeshPart bloom = Ball(0.0105f, 32, {1, 1.05f, 1}).Transform({0, 0.0115f, 0});
    struct Ring {
        int count;
        float size, radius, height, tilt, turn;
    };
    // One petal of each ring stands at the front, under the number.
    constexpr Ring kRings[] = {{3, 0.0095f, 0.0085f, 0.0075f, -45.f, 30.f},
                               {5, 0.012f, 0.0195f, 0.004f, -77.f, 54.f}};
    std::uint8_t piece = 0;
    for (const Ring& ring : kRings)
        for (int k = 0; k < ring.count; ++k) {
            MeshPart p = SharpExtrusion(CircleOutline(ring.size, 32), 0.00025f);
            const float a = 360.f * float(k) / float(ring.count) + ring.turn;
            p.Transform({0, 0, 0}, {0, 0, 0}, {1.f, 1.15f, 1.f});
            p.Transform({ring.radius * std::sin(glm::radians(a)), ring.height,
                         ring.radius * std::cos(glm::radians(a))},
                        {ring.tilt, a, 0});
            bloom.Add(p.MarkPiece(++piece));
        }
    AddPiece(item, "Bloom", m, std::move(bloom), {0, 0.025f, -0.004f});
    MeshPart leaves;
    for (int k = 0; k < 2; ++k) {
        // Lying under the outer petals, long enough for a leaf's tip to show past them at each
        // side.
        MeshPart l = SharpExtrusion(LeafOutline(0.042f, 0.02f), 0.0006f);
        l.Transform({0, 0.0015f, 0}, {-86.f, 18.f + 144.f * float(k), 0});
        leaves.Add(l.MarkPiece(std::uint8_t(k)));
    }
    AddPiece(item, "Leaves", leaf, std::move(leaves), {0.012f, 0.005f, -0.006f});
    return item;
}

ItemBuild Daisy(const std::string& name, glm::vec3 petals, glm::vec3 heart) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.012f);
    const auto [mp, mh] =
        item.model.AddMaterials({{"Petals", petals, 0.6f}, {"Heart", heart, 0.5f}});
    MeshPart flower;
    for (int k = 0; k < 10; ++k) {
        MeshPart p =
            RoundedExtrusion(RoundedRectOutline(0.018f, 0.0065f, 0.003f, 2), 0.0018f, 0.0008f);
        p.Transform({0.011f, 0, 0});
        p.Transform({0, 0.003f, 0}, {-90.f, 36.f * float(k), 0});
        flower.Add(p);
    }
    AddPiece(item, "Petals", mp, std::move(flower), {0.0, 0.004f, -0.015f});
    AddPiece(item, "Heart", mh, Ball(0.006f, 14, {1, 0.55f, 1}).Transform({0, 0.0045f, 0}),
             {0, 0.008f, 0});
    return item;
}

ItemBuild Meringue(const std::string& name, glm::vec3 color) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.03f);
    const int m = item.model.AddMaterial("Meringue", color, 0.8f);
    AddWhole(item, "Kiss", m, PipedKiss(0.014f, 0.028f, 7, 110.f, 64), {0, 0.015f, -0.011f});
    return item;
}

ItemBuild Gift(const std::string& name, glm::vec3 box, glm::vec3 ribbon) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.04f);
    item.numberAtMost = 0.6f;
    const auto [mb, mr] = item.model.AddMaterials({{"Box", box, 0.6f}, {"Ribbon", ribbon, 0.3f}});
    const int boxNode =
        AddPiece(item, "Box", mb, RoundedBlock(0.014f, 0.026f, 0.002f, 2), {0, 0.015f, -0.0145f});
    // The box keeps a box collider: the designer may not mirror it, which a box never needs.
    item.model.SetBoxCollider(boxNode, {0, 0.013f, 0}, {0.028f, 0.026f, 0.028f});
    // One strap, over the top and down the sides under the bow's loops: a second one down the
    // front face ran its two lines through the number standing there.
    MeshPart straps = Band(SquareRing(0.0142f, 0.002f, 0, 1), 0.005f, 0.001f, true);
    straps.Transform({0, 0.013f, 0}, {90.f, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        std::vector<glm::vec3> loop;
        for (int k = 0; k <= 10; ++k) {
            const float a = 2.f * kPi * float(k) / 10.f;
            loop.push_back({float(side) * (0.007f - 0.007f * std::cos(a)),
                            0.027f + 0.005f * std::sin(a) + 0.004f * (1 - std::cos(a)), 0});
        }
        straps.Add(Sweep(loop, {0.0018f}, 12, true));
    }
    AddPiece(item, "Ribbon", mr, std::move(straps), {0.0, 0.034f, -0.002f});
    return item;
}

// Where a slice's segments part, from the cut (0) over `arc` radians. A half slice's middle
// segment is the widest: its number stands over the cut's middle, a box taller than it is wide,
// whose top corners the notches beside it keep clear of.
std::vector<float> SegmentPartings(float arc, int segments, bool half) {
    constexpr float kMiddleSpread = 1.3f;
    std::vector<float> partings;
    for (int k = 0; k <= segments; ++k) {
        const float even = arc * float(k) / float(segments);
        partings.push_back(!half || k == 0 || k == segments
                               ? even
                               : 0.5f * kPi + (even - 0.5f * kPi) * kMiddleSpread);
    }
    return partings;
}

// The face of a slice's flesh, `radius` across, over `arc` radians from the cut: a few wide
// segments, each a rounded lobe, parted by notches that reach in from the rind only part of the
// way. Their ink reads as segments, and the middle, which no notch reaches, stays bare for the
// number.
std::vector<glm::vec2> FleshOutline(float radius, const std::vector<float>& partings, bool half) {
    constexpr float kNotchDepth = 0.004f, kNotchHalfWidth = 0.0014f;
    constexpr int kLobe = 7, kNotch = 9;           // points along a lobe's rim, and round a notch
    const float notch = kNotchHalfWidth / radius;  // a notch's half width, in radians
    const auto rim = [&](float a) { return radius * glm::vec2(std::cos(a), std::sin(a)); };
    const int segments = static_cast<int>(partings.size()) - 1;
    std::vector<glm::vec2> outline;
    for (int k = 0; k < segments; ++k) {
        const float a0 = partings[k], a1 = partings[k + 1];
        // A half slice's first and last segments run to the cut, where no notch parts them.
        const float from = half && k == 0 ? a0 : a0 + notch;
        const float to = half && k == segments - 1 ? a1 : a1 - notch;
        for (int i = 0; i < kLobe; ++i)
            outline.push_back(rim(from + (to - from) * float(i) / float(kLobe)));
        if (half && k == segments - 1) {
            outline.push_back(rim(a1));
            break;
        }
        // The notch: its sides run in from the rim and meet in a round end.
        for (int i = 0; i < kNotch; ++i) {
            const float s = 2.f * float(i) / float(kNotch - 1) - 1.f;
            const float dip = kNotchDepth * (1.f - s * s * s * s);
            outline.push_back((radius - dip) *
                              glm::vec2(std::cos(a1 + notch * s), std::sin(a1 + notch * s)));
        }
    }
    return outline;
}

// What the flesh of a slice looks like in color. The flesh's material is the palest tone of its
// face (a citrus's pith, a kiwi's core) and its picture tints the rest, so that pith, seeds and
// juice are painted on the face and the outline look, which never shows the picture, inks only
// the relief.
struct FleshLook {
    glm::vec3 pale;   // the material: pith or core
    glm::vec3 flesh;  // the segments' juice
    bool kiwi = false;
    glm::vec3 seed{0.f};
};

// The tint at a point of a citrus face, `p` from the middle of the cut (half) or of the wheel:
// 1 where the pith shows - a ring under the rind, the membranes between segments and along the
// cut, a small heart - and the juice's tone between, streaked by its vesicles.
glm::vec3 CitrusTint(glm::vec2 p, float radius, const std::vector<float>& partings, bool half,
                     glm::vec3 juice, float aa) {
    // The ring keeps to the flat of the face, inside the relief's rounded edge: on the edge it
    // would stand out against the rind as a broken white line. So does the pith along a half's cut.
    constexpr float kRingMiddle = 0.0011f, kRingHalfWidth = 0.0005f;
    constexpr float kMembrane = 0.0003f, kHeart = 0.0013f;
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    float pith = Within(std::abs(radius - kRingMiddle - r), kRingHalfWidth, aa);
    for (std::size_t k = half ? 1 : 0; k + (half ? 1 : 0) < partings.size(); ++k) {
        const glm::vec2 dir(std::cos(partings[k]), std::sin(partings[k]));
        const float along = glm::dot(dir, p);
        if (along <= 0.f) continue;
        // A membrane is thinnest at the heart and widens a little towards the rind.
        const float d = std::abs(dir.x * p.y - dir.y * p.x);
        pith = std::max(pith, Within(d, kMembrane * (0.6f + 0.6f * along / radius), aa));
    }
    if (half) pith = std::max(pith, Within(std::abs(p.y - kRingMiddle), kRingHalfWidth, aa));
    pith = std::max(pith, Within(r, kHeart, aa));
    // Vesicles: fine streaks running out from the heart, a little darker than the juice.
    const float streak =
        std::pow(0.5f + 0.5f * std::sin(a * 70.f + 2.5f * std::sin(r * 400.f)), 6.f);
    const glm::vec3 tone =
        juice * (1.f - 0.08f * streak * glm::smoothstep(kHeart, 3.f * kHeart, r));
    return glm::mix(tone, glm::vec3(1.f), pith);
}

// The tint at a point of a kiwi's face, `p` from its middle: a pale heart, faint rays out from
// it, a ring of dark seeds round it and the green deepening towards the skin.
glm::vec3 KiwiTint(glm::vec2 p, float radius, glm::vec3 juice, glm::vec3 seed, float aa) {
    constexpr float kHeart = 0.0034f, kSeedRing = 0.0052f;
    constexpr int kSeeds = 22, kRays = 28;
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    glm::vec3 tone = juice * (1.f - 0.12f * glm::smoothstep(radius - 0.003f, radius, r));
    const float ray = std::pow(std::abs(std::cos(0.5f * a * float(kRays))), 24.f) *
                      (1.f - glm::smoothstep(kHeart, radius - 0.002f, r));
    tone = glm::mix(tone, glm::vec3(1.f), 0.45f * ray);
    // The heart is a soft oval, wider than it is tall.
    const float heart = glm::length(p / glm::vec2(1.f, 0.8f));
    tone = glm::mix(tone, glm::vec3(1.f), 1.f - glm::smoothstep(kHeart - 0.0008f, kHeart, heart));
    float dark = 0.f;
    for (int k = 0; k < kSeeds; ++k) {
        // Each seed a small drop pointing out from the heart, set a little unevenly.
        const float at = 2.f * kPi * (float(k) + 0.3f * std::sin(float(k) * 2.7f)) / float(kSeeds);
        const float out = kSeedRing + 0.0006f * std::sin(float(k) * 1.9f);
        const glm::vec2 dir(std::cos(at), std::sin(at));
        const glm::vec2 q = p - out * dir;
        const glm::vec2 local(glm::dot(q, dir), dir.x * q.y - dir.y * q.x);
        const float d = glm::length(local / glm::vec2(0.0009f, 0.00045f));
        dark = std::max(dark, Within(d, 1.f, aa / 0.00045f));
    }
    return glm::mix(tone, seed, dark);
}

// The picture of a slice's face, `extent` from its middle to each side, tinting the pale
// material to what `look` paints at each point.
std::vector<std::uint8_t> FleshPicture(const FleshLook& look, float extent, float radius,
                                       const std::vector<float>& partings, bool half) {
    const glm::vec3 pale = Linear(look.pale);
    const glm::vec3 juice = Linear(look.flesh) / pale, seed = Linear(look.seed) / pale;
    return TintPicture(extent, [&](glm::vec2 p, float texel) {
        return look.kiwi ? KiwiTint(p, radius, juice, seed, texel)
                         : CitrusTint(p, radius, partings, half, juice, texel);
    });
}

// The picture of a kiwi's rind, `radius` from its middle to its edge, seen straight on: its
// `green` out to a brown `skin` round the edge, wide enough to read at a cake's distance: a
// hair of it was lost there, and the slice read as a green disc.
std::vector<std::uint8_t> SkinPicture(float radius, glm::vec3 green, glm::vec3 skin) {
    constexpr float kSkin = 0.0012f;
    const glm::vec3 tint = Linear(skin) / Linear(green);
    return TintPicture(radius, [&](glm::vec2 p, float texel) {
        return glm::mix(tint, glm::vec3(1.f), Within(glm::length(p), radius - kSkin, texel));
    });
}

// A fruit wheel standing up, a few millimetres thick: the rind is the wheel itself, rounded at
// its edge, so that seen edge-on it is a solid slice and not a hoop. On both faces lies the
// flesh in shallow relief, its segments parted by notches from the rind, and its number stands
// in the bare middle, clear of the notches' and the rind's ink. In color the face shows its
// pith, or its seeds, painted on.
ItemBuild FruitSlice(const std::string& name, glm::vec3 rind, const FleshLook& look, int segments,
                     bool half) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.04f);
    item.numberOnFirstPiece = true;
    // A kiwi's rind is the green of its flesh, which it leads the colours with, under a thin
    // brown skin painted round its edge: seen whole, the green runs out to the skin.
    const auto [mr, mf] = item.model.AddMaterials(
        {{"Rind", look.kiwi ? look.flesh : rind, 0.5f}, {"Flesh", look.pale, 0.3f}});
    // Its number stands halfway through the wheel, and a thick wheel seen from the side moves it
    // off the middle of the face the eye sees: it takes a little more of its face, which leaves
    // it paper all round, and keeps the size it had on a thinner wheel.
    item.numberFill = look.kiwi ? 0.8f : 0.78f;
    const float arc = half ? kPi : 2.f * kPi;
    // A half wheel is a little larger than a whole one: standing on its cut, its face is half as
    // high, and the eye above the cake sees it foreshortened.
    const float outer = half ? 0.0245f : 0.0205f, fleshRadius = outer - 0.0018f;
    // Thick enough that turned edge-on it is a wheel with a round rim and not a wire: about a
    // quarter as thick as it stands high.
    const float depth = half ? 0.0075f : 0.009f;
    // A whole wheel stands on its rim; a half one on its cut, which the levels set 1.6 mm above
    // the item's foot, into the glaze it stands on.
    const float centre = half ? 0.0016f : outer;
    // A half slice's flesh keeps off the rounded edge of its cut.
    const float cut = half ? 0.0009f : 0.f;
    const std::vector<float> partings = SegmentPartings(arc, segments, half);
    std::vector<glm::vec2> face = FleshOutline(fleshRadius, partings, half);
    if (half) face.push_back({0.f, 0.f});
    MeshPart pulp;
    for (int side = -1; side <= 1; side += 2)
        pulp.Add(RoundedExtrusion(face, 0.001f, 0.0004f)
                     .Transform({0, centre + cut, float(side) * depth * 0.5f}));
    // Both faces take the picture straight on, seen from the front.
    for (const glm::vec3& v : pulp.positions)
        pulp.uvs.push_back(0.5f + 0.5f * glm::vec2(v.x, v.y - centre - cut) / outer);
    item.model.SetPicture(mf, FleshPicture(look, outer, fleshRadius, partings, half));
    // The flesh is the first piece, so that the number keeps to it and the rind's ink stays round
    // it; the rind's colour, a citrus's own or a kiwi's green, leads the materials.
    const float numberY = centre + cut + (half ? 0.35f * fleshRadius : 0.f);
    AddPiece(item, "Flesh", mf, std::move(pulp), {0, numberY, -depth * 0.5f - 0.0005f});
    std::vector<glm::vec2> wheel;
    const int around = half ? 20 : 32;
    for (int k = 0; k < (half ? around + 1 : around); ++k) {
        const float a = arc * float(k) / float(around);
        wheel.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    if (half) wheel.push_back({0.f, 0.f});
    MeshPart skin = RoundedExtrusion(wheel, depth, depth * 0.4f).Transform({0, centre, 0});
    if (look.kiwi) {
        // Painted and not a piece of its own, the skin draws no ink: the slice keeps one line
        // round its flesh.
        for (const glm::vec3& v : skin.positions)
            skin.uvs.push_back(0.5f + 0.5f * glm::vec2(v.x, v.y - centre) / outer);
        item.model.SetPicture(mr, SkinPicture(outer, look.flesh, rind));
    }
    AddPiece(item, "Rind", mr, std::move(skin), {0, centre, 0});
    item.model.LeadWith(item.whole, mr);
    return item;
}

// A blueberry's crown seen from above: five pointed sepals round its middle, a notch between two
// of them toward -Z. CrownReach(angle) is how far out the crown reaches in that direction, in the
// XZ plane, the angle counted from +X toward +Z. At rest a berry is a couple of dozen pixels
// across and the ink two: the points reach well down the ball and the notches stay deep, so the
// star keeps its points and its paper inside, where a smaller one filled in to a dark dot.
constexpr int kCrownPoints = 5;
constexpr float kCrownTip = 0.0069f, kCrownNotch = 0.0025f;
float CrownReach(float angle) {
    const float share = float(kCrownPoints) * (angle + 0.5f * kPi) / (2.f * kPi);
    const float across =
        2.f * std::abs(share - std::floor(share) - 0.5f);  // 0 at a tip, 1 at a notch
    return kCrownTip + (kCrownNotch - kCrownTip) * across;
}

// The crown's rim: three points along each side of every sepal, from notch to tip.
std::vector<glm::vec2> CrownRim() {
    constexpr int kAlongASide = 3;
    constexpr int kAround = 2 * kAlongASide * kCrownPoints;
    std::vector<glm::vec2> rim;
    for (int i = 0; i < kAround; ++i) {
        const float a = -0.5f * kPi + 2.f * kPi * float(i) / float(kAround);
        rim.push_back(CrownReach(a) * glm::vec2(std::cos(a), std::sin(a)));
    }
    return rim;
}

// The picture of a blueberry's skin, seen from above its top, `extent` from its middle to each
// side: the dusky crown in its dimple, darker in the middle, and the skin's own blue beyond it.
std::vector<std::uint8_t> CrownPicture(float extent, glm::vec3 skin, glm::vec3 crown) {
    constexpr float kEye = 0.0007f;
    const glm::vec3 tint = Linear(crown) / Linear(skin);
    return TintPicture(extent, [&](glm::vec2 p, float texel) {
        const float r = glm::length(p);
        const glm::vec3 shade = glm::mix(tint, tint * 0.7f, Within(r, kEye, texel));
        return glm::mix(glm::vec3(1.f), shade, Within(r, CrownReach(std::atan2(p.y, p.x)), texel));
    });
}

ItemBuild Blueberry() {
    // Large for a blueberry, as the cakes show fruit: the number keeps its size in the world, and
    // a ball this wide leaves it room under a crown that reads at rest.
    constexpr float kRadius = 0.0165f, kHeight = 0.95f * kRadius, kDimple = 0.0007f;
    ItemBuild item = StartItem(ItemKind::Decor, "blueberry", 2.f * kHeight);
    const glm::vec3 skin = Hex("#4A5FA8");
    const int m = item.model.AddMaterial("Berry", skin, 0.3f);
    // The crown sits in a shallow dimple in the top, whose rim the ink draws: the outline page
    // shows a blueberry and not a plain ball, a pearl or a gumdrop. Its number stands on the side
    // below it, on plain skin.
    item.numberOnAxis = true;
    item.numberAtMost = 0.57f;
    // The free box its size is read from is the ball's middle; the number stands lower, where
    // the outline leaves less room, and a larger share of the middle's box lets it step down.
    item.numberFill = 0.9f;
    MeshPart berry = DimpledBall(kRadius, kHeight, CrownRim(), kDimple).Transform({0, kHeight, 0});
    // The picture lies on the berry straight down from above; under the berry, where it would
    // show again, the berry stands on the cake.
    for (const glm::vec3& v : berry.positions)
        berry.uvs.push_back(0.5f + 0.5f * glm::vec2(v.x, v.z) / kRadius);
    item.model.SetPicture(m, CrownPicture(kRadius, skin, Hex("#2E3B6E")));
    AddWhole(item, "Berry", m, std::move(berry), {0, kHeight, -kRadius});
    return item;
}

ItemBuild Raspberry() {
    constexpr float kHeight = 0.027f, kWidest = 0.0121f, kSwell = 0.32f;
    ItemBuild item = StartItem(ItemKind::Decor, "raspberry", kHeight);
    const int m = item.model.AddMaterial("Berry", Hex("#D6335A"), 0.35f);
    // Its scalloped outline comes in between the swells toward the digits: plump enough for its
    // number to keep its size with a smaller share of the face, paper stays between them.
    item.numberFill = 0.67f;
    // A rounded cone of drupelets, row by row from the foot to the tip, each a smooth swell of one
    // skin. Where they meet the skin turns too gently for the ink to see a crease, so the number
    // stands on bare paper from every side, while the swells scallop the berry's outline and,
    // colored, catch the light one by one. Drupelets of their own would ink a ring each, a net
    // of little circles over the digits.
    constexpr int kRows = 5, kSteps = 25;
    constexpr int kAcross[kRows] = {5, 7, 7, 6, 4};  // drupelets a row
    // A swell reaches this share of the way to its neighbours: they run into each other, so the
    // skin has no flat between them.
    constexpr float kReach = 0.6f;
    const auto swells = [&](float a, float t) {
        const float row = t * float(kRows) - 0.5f;
        float rise = 0.f;
        for (int i = std::max(0, int(std::floor(row))); i <= std::min(kRows - 1, int(row) + 1);
             ++i) {
            const float across = a / (2.f * kPi) * float(kAcross[i]) - 0.5f * float(i % 2);
            const float du = (row - float(i)) / kReach, dv = (across - std::round(across)) / kReach;
            const float d = std::sqrt(du * du + dv * dv);
            if (d < 1.f) rise += 0.5f * (1.f + std::cos(kPi * d));
        }
        return 1.f + kSwell * rise;
    };
    Profile p;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / float(kSteps);
        p.push_back({kWidest * std::sin(kPi * t) * (1.f - 0.2f * t),
                     0.5f * kHeight * (1.f - std::cos(kPi * t))});
    }
    AddWhole(item, "Berry", m, Lathe(p, 64, swells), {0, 0.5f * kHeight, -kWidest});
    return item;
}

ItemBuild Cupcake(const std::string& name, glm::vec3 cup, glm::vec3 frosting) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.05f);
    item.numberAtMost = 0.7f;
    const auto [mc, mf, mb] = item.model.AddMaterials(
        {{"Cup", cup, 0.6f}, {"Frosting", frosting, 0.6f}, {"Cherry", kRed, 0.15f}});
    Profile wrapper{{0, 0}, {0.012f, 0}, {0.0165f, 0.02f}, {0.016f, 0.021f}, {0, 0.021f}};
    AddPiece(item, "Cup", mc,
             Lathe(wrapper, 32, [](float a, float) { return 1.f + 0.04f * std::cos(16.f * a); }),
             {0, 0.01f, -0.014f});
    AddPiece(item, "Frosting", mf, Rosette(0.0175f, 0.022f, 8, 140.f, 20).Transform({0, 0.02f, 0}),
             {0, 0.031f, -0.012f});
    // The cherry sits back on the swirl's peak: seen from above, one on the very top came down
    // onto the digits on the frosting's front.
    AddPiece(item, "Cherry", mb, Ball(0.0042f, 10).Transform({0, 0.0405f, 0.0068f}),
             {0, 0.046f, 0.0025f});
    return item;
}

ItemBuild Cookie() {
    ItemBuild item = StartItem(ItemKind::Decor, "cookie", 0.04f);
    item.numberOnFirstPiece = true;
    const auto [md, mc] =
        item.model.AddMaterials({{"Dough", Hex("#D9A066"), 0.8f}, {"Chips", kChocolate, 0.4f}});
    // Baked thick, with a round rim: propped on a cake and seen from its side, a thin disc was a
    // stick. A domed face would push its number, which stands halfway through it, farther from
    // the face the eye sees and shrink it.
    constexpr float kDepth = 0.0071f, kRound = 0.0026f;
    const std::vector<glm::vec2> round = CircleOutline(0.018f, 24);
    const int dough = AddPiece(item, "Dough", md,
                               RoundedExtrusion(round, kDepth, kRound).Transform({0, 0.018f, 0}),
                               {0.002f, 0.024f, -0.5f * kDepth});
    // Seen edge-on, a cookie is a sliver that its number hangs off: it reads from its faces.
    ScreenEdge(item, dough, md, EdgeScreen(round, kDepth, kRound).Transform({0, 0.018f, 0}));
    MeshPart chips;
    // Out by the rim and below the number, none over it or level with it: seen from above, a
    // chip at the top of the face came down onto its digits, and on a cookie turned to the side
    // two that stood level with the number closed in on it and read as a dot beside the digit.
    constexpr float kChipAt[][2] = {
        {200.f, 0.0146f}, {235.f, 0.0143f}, {305.f, 0.0147f}, {340.f, 0.0148f}};
    for (const auto& [degrees, r] : kChipAt) {
        const float a = glm::radians(degrees);
        chips.Add(
            Ball(0.0019f, 8, {1, 1, 0.6f})
                .Transform({r * std::cos(a), 0.018f + r * std::sin(a), -0.5f * kDepth - 0.0001f}));
    }
    AddPiece(item, "Chips", mc, std::move(chips), {-0.007f, 0.024f, -0.004f});
    return item;
}

ItemBuild IceCream(const std::string& name, glm::vec3 scoop) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.055f);
    const auto [mc, ms] =
        item.model.AddMaterials({{"Cone", Hex("#E2B06E"), 0.7f}, {"Scoop", scoop, 0.5f}});
    Profile cone{{0, 0}, {0.002f, 0.002f}, {0.011f, 0.032f}, {0.012f, 0.034f}, {0, 0.034f}};
    AddPiece(item, "Cone", mc,
             Lathe(cone, 16, [](float a, float t) { return 1.f + 0.03f * std::cos(10.f * a) * t; }),
             {0, 0.02f, -0.008f});
    Profile ball{{0, 0.031f},       {0.0135f, 0.032f}, {0.0145f, 0.036f},
                 {0.0135f, 0.044f}, {0.009f, 0.05f},   {0, 0.053f}};
    // At the closest zoom a scoop is half the screen across: seven points round each of its lumps
    // keep its outline a curve, and its few profile points drawn as a curve keep the dome from
    // creasing at each of them seen from above.
    AddPiece(item, "Scoop", ms,
             Lathe(Smoothed(ball, 2), 70,
                   [](float a, float t) { return 1.f + 0.05f * std::sin(7.f * a) * (1.f - t); }),
             {0, 0.045f, -0.012f});
    return item;
}

ItemBuild CakePop(const std::string& name, glm::vec3 coat) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.06f);
    const auto [ms, mc] = item.model.AddMaterials({{"Stick", kWhite, 0.8f}, {"Coat", coat, 0.25f}});
    AddPiece(item, "Stick", ms, Sweep({{0, 0, 0}, {0, 0.045f, 0}}, {0.0013f}, 6),
             {0, 0.02f, -0.0014f});
    AddPiece(item, "Pop", mc, Ball(0.011f, 16).Transform({0, 0.05f, 0}), {0, 0.052f, -0.011f});
    return item;
}

ItemBuild CandyCane() {
    ItemBuild item = StartItem(ItemKind::Decor, "candycane", 0.06f);
    item.numberOnFirstPiece = true;
    const auto [mr, mw] = item.model.AddMaterials({{"Red", kRed, 0.2f}, {"White", kWhite, 0.2f}});
    // The hook bends in 9 degree steps: at 18 the closest zoom inked it as a row of straight
    // strokes. `wind` is how far along the cane each point stands, in the shaft's steps, which
    // the stripe winds by.
    constexpr int kShaftSteps = 10, kHookSteps = 20;
    std::vector<glm::vec3> path;
    std::vector<float> wind;
    for (int k = 0; k <= kShaftSteps; ++k) {
        path.push_back({0, 0.003f + 0.045f * float(k) / float(kShaftSteps), 0});
        wind.push_back(float(k));
    }
    for (int k = 1; k <= kHookSteps; ++k) {
        const float a = kPi * float(k) / float(kHookSteps);
        path.push_back({0.009f - 0.009f * std::cos(a), 0.048f + 0.009f * std::sin(a), 0});
        wind.push_back(float(kShaftSteps) + 10.f * float(k) / float(kHookSteps));
    }
    // A chunky cane: a thin one leaves its number no room.
    constexpr float kTube = 0.005f;
    // Its number is put in front of the middle of the whole cane, shaft and hook, so that it is
    // fitted to read from all round it, where the hook's end may hang between it and the eye.
    // Round enough that seen down its hook, its end-on outline is no polygon at the closest zoom.
    AddPiece(item, "Cane", mr, Sweep(path, {kTube}, 24), {0.009f, 0.03f, -kTube});
    // The stripe winds round the cane: offset points along the same path. It leaves a plain
    // stretch of the shaft, where the number stands clear of it from every side.
    constexpr float kPlainFrom = 0.01f, kPlainTo = 0.034f;
    MeshPart stripes;
    std::vector<glm::vec3> stripe;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 t = glm::normalize(path[i + 1] - path[i]);
        const glm::vec3 side = glm::normalize(glm::cross(t, glm::vec3(0, 0, 1)));
        const float a = wind[i] * 1.3f;
        const bool plain = path[i].x == 0.f && path[i].y > kPlainFrom && path[i].y < kPlainTo;
        if (!plain)
            stripe.push_back(path[i] + (kTube - 0.0001f) *
                                           (std::cos(a) * side + std::sin(a) * glm::vec3(0, 0, 1)));
        if ((plain || i + 2 == path.size()) && stripe.size() > 1)
            stripes.Add(Sweep(stripe, {0.0014f}, 5));
        if (plain) stripe.clear();
    }
    AddPiece(item, "Stripe", mw, std::move(stripes), {0, 0.035f, -kTube - 0.001f});
    return item;
}

ItemBuild Butterfly(const std::string& name, glm::vec3 wings, glm::vec3 body) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.04f);
    const auto [mw, mb] = item.model.AddMaterials({{"Wings", wings, 0.4f}, {"Body", body, 0.5f}});
    // The wings of a side lie nearly in one plane, the lower one's face just behind the upper
    // one's rounded rim: each wing is a piece of the mesh of its own, so one line runs where the
    // upper wing lies over the lower, and not the dashes of a rim cut at the crease angle. Each
    // is a thick sugar wing with a round rim: seen edge-on, as a won cake turns, a wing of card
    // was a line. The lower one stands back by what keeps its face behind the upper's rim.
    constexpr float kWing = 0.0036f, kWingRim = 0.0015f, kLowerBack = 0.0009f;
    MeshPart w;
    std::uint8_t wing = 0;
    for (int side = -1; side <= 1; side += 2) {
        w.Add(RoundedExtrusion(CircleOutline(0.011f, 16), kWing, kWingRim)
                  .Transform({0, 0, 0}, {0, 0, 0}, {1.f, 1.25f, 1.f})
                  .Transform({float(side) * 0.011f, 0.027f, 0},
                             {0, float(side) * 25.f, float(side) * -15.f})
                  .MarkPiece(++wing));
        w.Add(RoundedExtrusion(CircleOutline(0.007f, 14), kWing, kWingRim)
                  .Transform({0, 0, kLowerBack})
                  .Transform({float(side) * 0.008f, 0.01f, 0},
                             {0, float(side) * 25.f, float(side) * 20.f})
                  .MarkPiece(++wing));
    }
    AddPiece(item, "Wings", mw, std::move(w), {0.012f, 0.03f, -0.004f});
    MeshPart b = Ball(0.0028f, 10, {1.f, 5.f, 1.f}).Transform({0, 0.02f, -0.001f});
    b.Add(Sweep({{0, 0.033f, -0.001f}, {-0.004f, 0.041f, -0.002f}}, {0.0006f}, 4));
    b.Add(Sweep({{0, 0.033f, -0.001f}, {0.004f, 0.041f, -0.002f}}, {0.0006f}, 4));
    AddPiece(item, "Body", mb, std::move(b), {0, 0.02f, -0.004f});
    return item;
}

ItemBuild Bear(const std::string& name, glm::vec3 fur, glm::vec3 muzzle) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.05f);
    const auto [mf, mm, me] = item.model.AddMaterials(
        {{"Fur", fur, 0.85f}, {"Muzzle", muzzle, 0.8f}, {"Eyes", Hex("#3A2B2B"), 0.2f}});
    item.numberOnFirstPiece = true;
    // A round belly under a head set well up on it: seen from above, as on a cake, the head and
    // its muzzle still leave the belly a wide bare face for a large number.
    constexpr float kBelly = 0.016f, kBellyAt = 0.0165f, kHeadAt = 0.0395f;
    // Its rounds are pressed into each other, each without what the others hide.
    // The belly fills the closest view: it is cut finer than the kit's rule for a round of its
    // size, which left corners in its outline there.
    std::vector<MeshPart> body{Ball(kBelly, 64, {1.f, 1.05f, 0.9f}).Transform({0, kBellyAt, 0})};
    // The head inks its outline over the belly: the number keeps to the belly, a little clear
    // of it.
    std::vector<MeshPart> skull{Ball(0.0105f, 16).Transform({0, kHeadAt, 0})};
    MeshPart head = skull.front();
    for (int side = -1; side <= 1; side += 2) {
        skull.push_back(Ball(0.0043f, 10, {1, 1, 0.6f})
                            .Transform({float(side) * 0.0085f, kHeadAt + 0.0085f, 0.001f}));
        head.Add(skull.back());
        body.push_back(Ball(0.0045f, 10).Transform({float(side) * 0.0138f, 0.0205f, -0.0035f}));
        body.push_back(Ball(0.0055f, 10).Transform({float(side) * 0.009f, 0.0045f, -0.009f}));
    }
    body.insert(body.end(), skull.begin(), skull.end());
    const int coat = AddPiece(item, "Fur", mf, JoinedRounds(body), {0, kBellyAt, -0.014f});
    item.labelClearOf.push_back({coat, Inflated(head, 0.0008f)});
    AddPiece(item, "Muzzle", mm,
             Ball(0.005f, 12, {1.2f, 0.9f, 1.f}).Transform({0, kHeadAt - 0.003f, -0.0088f}),
             {0, kHeadAt - 0.003f, -0.013f});
    MeshPart eyes = Ball(0.0015f, 8).Transform({-0.0043f, kHeadAt + 0.004f, -0.0092f});
    eyes.Add(Ball(0.0015f, 8).Transform({0.0043f, kHeadAt + 0.004f, -0.0092f}));
    eyes.Add(Ball(0.0017f, 8, {1.3f, 1, 1}).Transform({0, kHeadAt - 0.0015f, -0.0134f}));
    AddPiece(item, "Eyes", me, std::move(eyes), {0, kHeadAt + 0.007f, -0.01f});
    return item;
}

ItemBuild Snowman() {
    ItemBuild item = StartItem(ItemKind::Decor, "snowman", 0.06f);
    const auto [ms, mh, mn] = item.model.AddMaterials(
        {{"Snow", kWhite, 0.9f}, {"Hat", Hex("#3F3A4A"), 0.5f}, {"Nose", kOrange, 0.5f}});
    item.numberOnFirstPiece = true;
    // A broad lower ball under a small head set well up on it: seen from above, as on a cake, the
    // head and its nose still leave the lower ball a wide bare face for a large number.
    constexpr float kBall = 0.017f, kBallAt = 0.016f, kHead = 0.009f, kHeadAt = 0.0385f;
    const MeshPart head = Ball(kHead, 14).Transform({0, kHeadAt, 0});
    // The head sits pressed into the lower ball: neither keeps what the other hides.
    // The lower ball is the topper's face and fills the closest view: it is cut finer than the
    // kit's rule for a round of its size, which left corners in its outline there.
    MeshPart snow = JoinedRounds({Ball(kBall, 64).Transform({0, kBallAt, 0}), head});
    // The head's outline crosses the lower ball: the number keeps to the lower ball, clear of it.
    const int body = AddPiece(item, "Snow", ms, std::move(snow), {0, kBallAt, -kBall});
    item.labelClearOf.push_back({body, Inflated(head, 0.0008f)});
    // The crown rolls over at its top wide enough that the ink finds no fold along it. The hat
    // stands highest on the cake, and the closest zoom brings it within about 15 cm of the eye:
    // its crown and brim are turned finer than the kit's rule for their size, and their rounded
    // edges roll over in small steps, or their outlines and the light on the roll show corners.
    constexpr float kHatAt = kHeadAt + kHead - 0.0025f;
    AddPiece(
        item, "Hat", mh,
        Lathe(TierBand(0.006f, kHatAt + 0.0005f, kHatAt + 0.011f, 0.0027f, false, true, 8), 48)
            .Add(Lathe(TierBand(0.0095f, kHatAt, kHatAt + 0.002f, 0.0008f, true, true, 5), 64)),
        {0, kHatAt + 0.009f, -0.006f});
    AddPiece(item, "Nose", mn,
             Sweep({{0, kHeadAt, -0.0085f}, {0, kHeadAt - 0.001f, -0.0145f}}, {0.002f, 0.0004f}, 8),
             {0, kHeadAt, -0.013f});
    return item;
}

ItemBuild Pumpkin() {
    ItemBuild item = StartItem(ItemKind::Decor, "pumpkin", 0.035f);
    const auto [mp, ms] =
        item.model.AddMaterials({{"Pumpkin", kOrange, 0.5f}, {"Stem", Hex("#6E8B3D"), 0.7f}});
    Profile p;
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi * float(i) / 8.f;
        p.push_back({i == 0 || i == 8 ? 0.f : 0.017f * std::sin(a), 0.013f - 0.013f * std::cos(a)});
    }
    AddPiece(item, "Pumpkin", mp,
             Lathe(p, 32,
                   [](float a, float) {
                       return 1.f - 0.08f * std::pow(std::abs(std::sin(4.f * a)), 0.5f);
                   }),
             {0, 0.014f, -0.017f});
    AddPiece(item, "Stem", ms,
             Sweep({{0, 0.024f, 0}, {0.001f, 0.03f, 0}, {0.003f, 0.033f, 0}},
                   {0.0022f, 0.0018f, 0.0015f}, 6),
             {0.002f, 0.034f, 0});
    return item;
}

ItemBuild Crown() {
    ItemBuild item = StartItem(ItemKind::Decor, "crown", 0.03f);
    const auto [mg, mv, mj] = item.model.AddMaterials({{"Gold", kGold, 0.25f, 0.6f},
                                                       {"Velvet", Hex("#7E4E8E"), 0.9f},
                                                       {"Jewels", kStrawberry, 0.1f}});
    Profile band{
        {0.0145f, 0}, {0.016f, 0.0}, {0.016f, 0.024f}, {0.0148f, 0.024f}, {0.0148f, 0.001f}};
    MeshPart crown = Lathe(band, 40, [](float a, float t) { return 1.f + 0.0f * a * t; });
    // Points: the band's top raised in four peaks between the front, back and sides. Seen from
    // any of those, as on a cake, a valley faces the eye, and the two points beside it stand wide
    // of the number over it.
    constexpr int kPoints = 4;
    constexpr float kQuarter = 2.f * kPi / float(kPoints), kPointHalfWidth = 0.5f;
    for (auto& v : crown.positions)
        if (v.y > 0.02f) {
            const float a = std::atan2(v.x, v.z) + 0.5f * kQuarter;
            const float fromPeak = std::abs(a - kQuarter * std::round(a / kQuarter));
            v.y = 0.012f + 0.012f * std::pow(std::max(0.f, 1.f - fromPeak / kPointHalfWidth), 1.3f);
        }
    crown.SmoothNormals();
    // A velvet cap domes up out of the band past its valleys: seen from above, the number stands
    // on its one plain face, over the valley, and not on the crown's hollow or across the line
    // where a low cap met the band behind it. Its own color lets the gold points read against it.
    Profile cap{{0.0149f, 0.002f}};
    for (int i = 0; i <= 12; ++i) {
        const float a = 0.5f * kPi * float(i) / 12.f;
        cap.push_back({0.0149f * std::cos(a), 0.011f + 0.018f * std::sin(a)});
    }
    const int gold = AddPiece(item, "Band", mg, std::move(crown), {0, 0.006f, -0.016f});
    AddTrim(item, gold, mv, Lathe(cap, 40));
    // Jewels on the points only: the band below them is left clear for its number.
    MeshPart jewels;
    for (int k = 0; k < kPoints; ++k) {
        const float a = kQuarter * (float(k) + 0.5f);
        jewels.Add(
            Ball(0.0018f, 8).Transform({0.0152f * std::sin(a), 0.0245f, 0.0152f * std::cos(a)}));
    }
    AddPiece(item, "Jewels", mj, std::move(jewels), {0, 0.0245f, -0.016f});
    return item;
}

ItemBuild Balloon(const std::string& name, glm::vec3 color) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.08f);
    const auto [mb, ms] =
        item.model.AddMaterials({{"Balloon", color, 0.15f}, {"String", kWhite, 0.8f}});
    std::vector<glm::vec3> string;
    for (int k = 0; k <= 10; ++k)
        string.push_back({0.002f * std::sin(float(k) * 0.9f), 0.005f * float(k), 0});
    AddPiece(item, "String", ms, Sweep(string, {0.0006f}, 4), {0.001f, 0.025f, -0.001f});
    Profile p;
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi * float(i) / 10.f;
        p.push_back(
            {i == 0 || i == 10 ? 0.f : 0.014f * std::sin(a) * (0.8f + 0.2f * float(i) / 10.f),
             0.05f + 0.016f * (1 - std::cos(a)) * 1.1f});
    }
    AddPiece(item, "Balloon", mb, Lathe(p, 18), {0, 0.068f, -0.014f});
    return item;
}

ItemBuild Mushroom() {
    ItemBuild item = StartItem(ItemKind::Decor, "mushroom", 0.03f);
    const auto [mc, ms, md] = item.model.AddMaterials(
        {{"Cap", kRed, 0.4f}, {"Stem", kCream, 0.7f}, {"Dots", kWhite, 0.6f}});
    // The number stands on the cap, clear of its dots and of the stem under it. With no dot on
    // the crown it has the cap's whole front: it stands larger than it did below one, and takes
    // a smaller share of the front, with paper all round it.
    item.numberOnFirstPiece = true;
    item.numberFill = 0.5f;
    Profile cap{{0, 0.014f},      {0.016f, 0.015f}, {0.0165f, 0.017f},
                {0.013f, 0.024f}, {0.006f, 0.028f}, {0, 0.029f}};
    AddPiece(item, "Cap", mc, Lathe(cap, 24), {0.0, 0.022f, -0.01f});
    AddPiece(item, "Stem", ms,
             Lathe({{0, 0}, {0.006f, 0}, {0.0052f, 0.012f}, {0.0055f, 0.017f}, {0, 0.017f}}, 14),
             {0, 0.008f, -0.006f});
    MeshPart dots;
    // Round between the cap's four sides, so that each side keeps a bare patch over the rim,
    // and none on the crown: seen from above, one there stood just over the digits.
    const glm::vec3 at[] = {{0.0085f, 0.0245f, -0.0085f},
                            {-0.0085f, 0.0245f, -0.0085f},
                            {0.0085f, 0.0245f, 0.0085f},
                            {-0.0085f, 0.0245f, 0.0085f}};
    for (const auto& p : at) {
        const glm::vec3 n = glm::normalize(p - glm::vec3(0, 0.012f, 0));
        dots.Add(Ball(0.0022f, 8, {1, 0.4f, 1})
                     .Transform(glm::vec3(0), {glm::degrees(std::acos(n.y)), 0, 0})
                     .Transform(p, {0, glm::degrees(std::atan2(n.x, n.z)), 0}));
    }
    AddPiece(item, "Dots", md, std::move(dots), {0, 0.029f, -0.002f});
    return item;
}

ItemBuild Rainbow() {
    ItemBuild item = StartItem(ItemKind::Decor, "rainbow", 0.035f);
    const glm::vec3 colors[] = {Hex("#F27A8A"), Hex("#FFD36E"), Hex("#8ED1B2")};
    for (int band = 0; band < 3; ++band) {
        const int m = item.model.AddMaterial(fmt::format("Band{}", band + 1), colors[band], 0.5f);
        // Bands thick enough each to carry its number.
        constexpr float kTube = 0.0035f;
        std::vector<glm::vec3> arc;
        const float r = 0.027f - 2.f * kTube * float(band);
        for (int k = 0; k <= 24; ++k) {
            const float a = kPi * float(k) / 24.f;
            arc.push_back({r * std::cos(a), kTube + r * std::sin(a), 0});
        }
        AddPiece(item, fmt::format("Band{}", band + 1), m, Sweep(arc, {kTube}, 12),
                 {0, kTube + r, -kTube});
    }
    return item;
}

ItemBuild Tulip(const std::string& name, glm::vec3 petal) {
    ItemBuild item = StartItem(ItemKind::Decor, name, 0.05f);
    // The number stands on the bloom, clear of the leaf and stem.
    item.numberOnFirstPiece = true;
    item.numberAtMost = 0.7f;
    const auto [mp, ml] = item.model.AddMaterials({{"Petals", petal, 0.5f}, {"Leaf", kLeaf, 0.6f}});
    // A closed bud, its top rounding over: seen from above, the rim of an open cup drew an arc
    // across the number on its front.
    Profile cup{{0, 0.032f},        {0.006f, 0.033f},   {0.0095f, 0.038f}, {0.0098f, 0.045f},
                {0.0078f, 0.0495f}, {0.0046f, 0.0518f}, {0, 0.0525f}};
    AddPiece(item, "Bloom", mp,
             Lathe(cup, 18, [](float a, float t) { return 1.f + 0.1f * std::cos(3.f * a) * t; }),
             {0, 0.043f, -0.01f});
    MeshPart green = Sweep({{0, 0, 0}, {0.001f, 0.016f, 0}, {0, 0.033f, 0}}, {0.0014f}, 6);
    green.Add(RoundedExtrusion(LeafOutline(0.024f, 0.008f), 0.0014f, 0.0006f)
                  .Transform({0, 0.002f, 0}, {0, 90.f, 70.f}));
    AddPiece(item, "Leaf", ml, std::move(green), {0.0, 0.012f, -0.004f});
    return item;
}

// The picture of a truffle's crown seen from above, `extent` from its middle to each side: a
// drizzle of `drizzle` in a few broad zigzag strokes over the `coat`, both as tints of `base`.
std::vector<std::uint8_t> DrizzlePicture(float extent, glm::vec3 base, glm::vec3 coat,
                                         glm::vec3 drizzle) {
    constexpr int kStrokes = 4;
    constexpr float kHalfSpan = 0.0052f, kHalfZig = 0.0034f, kHalfWidth = 0.0009f;
    const glm::vec3 under = Linear(coat) / Linear(base), over = Linear(drizzle) / Linear(base);
    std::vector<glm::vec2> zig;
    for (int k = 0; k <= kStrokes; ++k)
        zig.push_back({-kHalfSpan + 2.f * kHalfSpan * float(k) / float(kStrokes),
                       k % 2 ? kHalfZig : -kHalfZig});
    return TintPicture(extent, [&](glm::vec2 p, float texel) {
        float d = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k + 1 < zig.size(); ++k) {
            const glm::vec2 a = zig[k], ab = zig[k + 1] - a;
            const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
            d = std::min(d, glm::length(p - a - t * ab));
        }
        return glm::mix(under, over, Within(d, kHalfWidth, texel));
    });
}

ItemBuild Truffle(const std::string& name, glm::vec3 coat, glm::vec3 drizzle) {
    // Plump enough that its number reads.
    constexpr float kRadius = 0.0125f, kSquash = 0.92f, kCentre = kRadius * 0.89f;
    ItemBuild item = StartItem(ItemKind::Decor, name, 2.f * kRadius);
    // The drizzle is painted on its crown and not modelled: at the cake's distance a truffle is a
    // couple of dozen pixels across, and a piping of its own filled in to a dark blob over the
    // number, however few its strokes. The outline page draws a plain ball, and the color shows
    // the drizzle.
    const glm::vec3 base = LighterOf(coat, drizzle);
    const int mc = item.model.AddMaterial("Coat", base, 0.3f);
    MeshPart ball = Ball(kRadius, 16, {1, kSquash, 1}).Transform({0, kCentre, 0});
    // Taken straight down from above, over its crown; its underside, against what it stands on,
    // takes the same picture and is never seen.
    for (const glm::vec3& v : ball.positions)
        ball.uvs.push_back(0.5f + 0.5f * glm::vec2(v.x, v.z) / kRadius);
    item.model.SetPicture(mc, DrizzlePicture(kRadius, base, coat, drizzle));
    const int body = AddPiece(item, "Truffle", mc, std::move(ball), {0, kCentre, -kRadius});
    // Its number keeps below the crown, where the drizzle shows once colored: seen from above, as
    // on a cake, it stands on the upper coat, clear of what stands in front of the truffle.
    item.labelClearOf.push_back(
        {body, Ball(0.0025f, 12, {1.f, 0.5f, 1.f})
                   .Transform({0, kCentre + kRadius * kSquash - 0.0006f, 0})});
    return item;
}

ItemBuild Simple(const std::string& name, float height, glm::vec3 color, float roughness,
                 MeshPart mesh, glm::vec3 numberAt) {
    ItemBuild item = StartItem(ItemKind::Decor, name, height);
    AddWhole(item, "Body", item.model.AddMaterial("Body", color, roughness), std::move(mesh),
             numberAt);
    return item;
}

ItemBuild MintLeaf() {
    // A plump leaf lying flat, pointed at both ends: a flat one seen from the side is a line with
    // no room for its number. Seen from above its number stood close to its sides: broad and
    // full, it keeps its number's size with paper round it.
    constexpr float kHalfLength = 0.0162f, kHalfWidth = 0.0093f, kHalfHeight = 0.0065f;
    MeshPart m = Ball(0.0081f, 16, {2.f, kHalfHeight / 0.0081f, kHalfWidth / 0.0081f});
    for (glm::vec3& v : m.positions) v.z *= 1.f - 0.45f * std::abs(v.x) / kHalfLength;
    m.SmoothNormals();
    m.Transform({0, kHalfHeight, 0});
    ItemBuild item =
        Simple("mintleaf", 2.f * kHalfHeight, kLeaf, 0.5f, std::move(m), {0, kHalfHeight, 0});
    item.numberFill = 0.68f;
    return item;
}

}  // namespace

void AddDecorRecipes(std::vector<Recipe>& r) {
    const RecipeAdder add{r};
    using K = ItemKind;
    add(K::Decor, "strawberry", Strawberry);
    add(K::Decor, "cherry", Cherry);
    add(K::Decor, "macaron_pink", [] { return Macaron("macaron_pink", kPink, kCream); });
    add(K::Decor, "macaron_mint", [] { return Macaron("macaron_mint", kMint, kWhite); });
    add(K::Decor, "macaron_lemon", [] { return Macaron("macaron_lemon", kLemon, kCream); });
    add(K::Decor, "macaron_lavender",
        [] { return Macaron("macaron_lavender", kLavender, kCream); });
    add(K::Decor, "candle_pink", [] { return Candle("candle_pink", kPink, kWhite); });
    add(K::Decor, "candle_sky", [] { return Candle("candle_sky", kSky, kWhite); });
    add(K::Decor, "heart", [] {
        // A plump heart, its cleft shallow: standing on a cake's top it is seen from above, and
        // a deep cleft's edge ran down into the digits on its face. Its faces swell no more than
        // keeps it a flat piece, whose number reads from its faces at their size.
        return Extruded("heart", HeartOutline(0.032f, 28, 0.35f), kStrawberry, 0.008f, 0.03f,
                        0.001f);
    });
    add(K::Decor, "star", [] {
        // Plump arms leave the star's middle room for its number. Edge-on, as a won cake turns,
        // it is a full lens nearly half as thick as it is high: a thinner one read as a sliver.
        // Its rim keeps its thickness, and its faces swell the more: a thicker rim drew two lines
        // a pixel apart along its top, seen from above. Its number, which stands farther behind
        // the swollen face, takes a hair more of it and keeps its size.
        ItemBuild star = Extruded("star", RoundedCorners(StarOutline(0.018f, 0.0102f, 5), 0.0016f),
                                  kLemon, 0.0075f, 0.034f, 0.0033f);
        star.numberFill = 0.76f;
        return star;
    });
    add(K::Decor, "lollipop", Lollipop);
    add(K::Decor, "doughnut_pink", [] { return Doughnut("doughnut_pink", kPink, kWhite); });
    add(K::Decor, "doughnut_choc", [] { return Doughnut("doughnut_choc", kChocolate, kLemon); });
    add(K::Decor, "rose_pink", [] { return Rose("rose_pink", kPink); });
    add(K::Decor, "rose_red", [] { return Rose("rose_red", kStrawberry); });
    add(K::Decor, "daisy", [] { return Daisy("daisy", kWhite, kLemon); });
    add(K::Decor, "meringue", [] { return Meringue("meringue", kWhite); });
    add(K::Decor, "meringue_pink", [] { return Meringue("meringue_pink", kPink); });
    add(K::Decor, "orangeslice", [] {
        return FruitSlice("orangeslice", kOrange, {Hex("#FFF2DA"), Hex("#FFAA45")}, 3, true);
    });
    add(K::Decor, "gift_lavender", [] { return Gift("gift_lavender", kLavender, kWhite); });
    add(K::Decor, "blueberry", Blueberry);
    add(K::Decor, "raspberry", Raspberry);
    add(K::Decor, "kiwislice", [] {
        return FruitSlice("kiwislice", Hex("#8B6B3E"),
                          {Hex("#F4F1CF"), Hex("#8CC84B"), true, Hex("#2B2418")}, 6, false);
    });
    add(K::Decor, "lemonslice", [] {
        return FruitSlice("lemonslice", Hex("#F2C83A"), {Hex("#FFFCEA"), Hex("#FADD72")}, 3, true);
    });
    add(K::Decor, "cupcake_pink", [] { return Cupcake("cupcake_pink", kSky, kPink); });
    add(K::Decor, "cupcake_choc", [] { return Cupcake("cupcake_choc", kPink, kMilkChoc); });
    add(K::Decor, "cookie", Cookie);
    add(K::Decor, "icecream_mint", [] { return IceCream("icecream_mint", kMint); });
    add(K::Decor, "icecream_berry", [] { return IceCream("icecream_berry", kPink); });
    add(K::Decor, "cakepop_lavender", [] { return CakePop("cakepop_lavender", kLavender); });
    add(K::Decor, "cakepop_choc", [] { return CakePop("cakepop_choc", kChocolate); });
    add(K::Decor, "candycane", CandyCane);
    add(K::Decor, "butterfly_pink", [] { return Butterfly("butterfly_pink", kPink, kChocolate); });
    add(K::Decor, "butterfly_sky", [] { return Butterfly("butterfly_sky", kSky, kChocolate); });
    add(K::Decor, "bear", [] { return Bear("bear", Hex("#B07A50"), Hex("#EBCBA5")); });
    add(K::Decor, "bear_white", [] { return Bear("bear_white", kWhite, kPink); });
    add(K::Decor, "snowman", Snowman);
    add(K::Decor, "pumpkin", Pumpkin);
    add(K::Decor, "crown", Crown);
    add(K::Decor, "balloon_red", [] { return Balloon("balloon_red", kStrawberry); });
    add(K::Decor, "balloon_sky", [] { return Balloon("balloon_sky", kSky); });
    add(K::Decor, "mushroom", Mushroom);
    add(K::Decor, "rainbow", Rainbow);
    add(K::Decor, "tulip_red", [] { return Tulip("tulip_red", kStrawberry); });
    add(K::Decor, "tulip_lemon", [] { return Tulip("tulip_lemon", kLemon); });
    add(K::Decor, "truffle_dark", [] { return Truffle("truffle_dark", kChocolate, kCream); });
    add(K::Decor, "truffle_white", [] { return Truffle("truffle_white", kCream, kMilkChoc); });
    add(K::Decor, "marshmallow", [] {
        return Simple("marshmallow", 0.02f, kPink, 0.9f,
                      Lathe(TierBand(0.009f, 0, 0.016f, 0.004f, true, true), 18),
                      {0, 0.016f, -0.004f});
    });
    add(K::Decor, "moon", [] {
        // A crescent standing on its lower horn, round through: plump at its back, where its
        // number stands, and tapering to its horns, so that turned any way it is a body. Cut out
        // of a slab, it was a card seen edge-on.
        constexpr float kArc = 0.0125f, kBelly = 0.0055f, kHorn = 0.0012f, kReach = 78.f;
        constexpr int kAlong = 24;
        const float middle = kArc * std::sin(glm::radians(kReach)) + kHorn;
        std::vector<glm::vec3> path;
        std::vector<float> radius;
        for (int k = 0; k <= kAlong; ++k) {
            const float t = float(k) / float(kAlong), a = glm::radians(kReach * (2.f * t - 1.f));
            path.push_back({-kArc * std::cos(a), middle + kArc * std::sin(a), 0.f});
            radius.push_back(kHorn + (kBelly - kHorn) * std::sin(kPi * t));
        }
        return Simple("moon", 2.f * middle, kLemon, 0.4f, Sweep(path, radius, 16),
                      {-kArc, middle, -kBelly});
    });
    add(K::Decor, "cloud", [] {
        // Three puffs run into each other, each without what the others hide.
        MeshPart m = JoinedRounds({Ball(0.009f, 12).Transform({-0.009f, 0.009f, 0}),
                                   Ball(0.011f, 12).Transform({0.002f, 0.013f, 0}),
                                   Ball(0.008f, 12).Transform({0.012f, 0.008f, 0})});
        return Simple("cloud", 0.025f, kWhite, 0.9f, std::move(m), {0.002f, 0.015f, -0.01f});
    });
    add(K::Decor, "sun", [] {
        // Plump as a sugar star, so that turned edge-on it is not a stick.
        constexpr float kDepth = 0.0065f, kDome = 0.0015f;
        MeshPart m = RoundedExtrusion(StarOutline(0.018f, 0.012f, 12), kDepth, 0.0024f, kDome);
        m.Transform({0, 0.0182f, 0});
        return Simple("sun", 0.036f, Hex("#FFC94D"), 0.4f, std::move(m),
                      {0, 0.018f, -0.5f * kDepth - kDome});
    });
    add(K::Decor, "mintleaf", MintLeaf);
    add(K::Decor, "bow_pink", [] {
        MeshPart m;
        for (int side = -1; side <= 1; side += 2) {
            std::vector<glm::vec3> loop;
            for (int k = 0; k <= 12; ++k) {
                const float a = 2.f * kPi * float(k) / 12.f;
                loop.push_back({float(side) * (0.011f - 0.011f * std::cos(a)),
                                0.012f + 0.008f * std::sin(a), -0.003f * std::sin(a * 0.5f)});
            }
            m.Add(Sweep(loop, {0.003f}, 12, true));
            m.Add(Sweep({{0, 0.012f, 0}, {float(side) * 0.007f, 0.002f, -0.002f}},
                        {0.0026f, 0.0016f}, 12));
        }
        // A round knot in the middle, the roomiest place for the bow's number.
        m.Add(Ball(0.0048f, 16).Transform({0, 0.012f, -0.001f}));
        return Simple("bow_pink", 0.022f, kPink, 0.3f, std::move(m), {0, 0.012f, -0.004f});
    });
}

}  // namespace content
