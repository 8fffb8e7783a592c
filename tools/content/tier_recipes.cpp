// Tier parts: bases in every style and shape, toppings, ribbons and the garnishes round the rims.
#include <engine/render/color_space.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/recipe_kit.h"

namespace content {
namespace {

// ---- tier parts ----------------------------------------------------------

// Where a band's number sits on the side: a little left of the front, so the bow of a ribbon,
// which is tied at the front, never covers it.
glm::vec3 SideNumberAt(const TierSize& size, float radius, float y) {
    constexpr float kTurn = 0.6f;  // radians, about 34 degrees
    if (size.square) return {-radius * 0.55f, y, -radius};
    return {-radius * std::sin(kTurn), y, -radius * std::cos(kTurn)};
}

// A tier-shaped solid of `profile`: revolved round, on a square (corners rounded by `corner`) or
// on a heart.
MeshPart TierBody(const TierSize& size, const Profile& profile, float corner = 0.02f,
                  int cornerSegments = kCornerSegments) {
    if (size.heart) return HeartLathe(profile);
    return size.square ? SquareLathe(profile, corner, cornerSegments) : Lathe(profile, 40);
}

// Points round a tier's plan at reach `r` and height `y`: `count` of them round a circle or a
// heart, or a square's rounded corners of `corner` in `cornerPoints` each.
std::vector<glm::vec3> TierRing(const TierSize& size, float r, float y, int count, float corner,
                                int cornerPoints) {
    if (size.heart) return HeartRing(r, y, count);
    return size.square ? SquareRing(r, corner, y, cornerPoints) : Ring(r, y, count);
}

// A glaze's thickness over the top, and how far its drips stand off the side: they hug it, so
// that where a drip turns edge-on at the tier's outline it stands out no wider than the ink's
// line, and the drip's edge and the tier's outline ink as one.
constexpr float kGlazeThickness = 0.004f, kDripThickness = 0.0011f;

// A glaze over the top of a tier of `size` that runs over the rim in drips, short ones where the
// tier's own label sits.
MeshPart GlazeMesh(const TierSize& size) {
    const float t = kGlazeThickness;
    const glm::vec3 label = SideNumberAt(size, size.radius, 0.f);
    // Closed underneath, so the outline look sees a solid and not a sheet.
    Profile disc{{0, size.height - 0.0005f},
                 {size.radius - 0.002f, size.height - 0.0005f},
                 {size.radius + 0.0005f, size.height + t * 0.4f},
                 {size.radius - 0.004f, size.height + t},
                 {0, size.height + t}};
    MeshPart mesh = TierBody(size, disc);
    if (size.heart)
        mesh.Add(Drips(HeartRing(size.radius, 0.f, 256), size.height, t, 15, 0.012f,
                       size.height * 0.4f, label, kDripThickness));
    else
        mesh.Add(Drips(size.radius, size.height, t, size.square ? 12 : 14, 0.012f,
                       size.height * 0.4f, size.square, label, kDripThickness));
    return mesh.SmoothNormals();
}

// Tiers lower than this are the short ones.
constexpr float kShortTier = 0.1f;

// Where a ribbon is tied round a tier: the band's middle height and its width.
struct RibbonPlace {
    float y, width;
};
constexpr RibbonPlace kSatinRibbon{0.020f, 0.018f}, kMintRibbon{0.017f, 0.018f};

// A short tier's layers are thinner: its band goes narrower, low enough to leave the tier's
// middle, where its number stands, clear above it, and high enough to clear the border at its
// foot. A tall tier's band is wider, up its side, so that its number reads from as far as a
// tall cake is seen from.
RibbonPlace PlaceRibbon(const TierSize& size, RibbonPlace place) {
    constexpr float kTallWidening = 0.004f;
    if (size.height < kShortTier) return {0.0215f, 0.0095f};
    if (size.height > 0.15f) return {place.y + kTallWidening * 0.5f, place.width + kTallWidening};
    return place;
}

// A ribbon's band: it stands 1.9 mm proud of the side and reaches in far enough that, widened
// over a glaze, it still hugs the tier: no gap shows above or below it on any tier.
MeshPart RibbonBand(const TierSize& size, RibbonPlace at) {
    const float inner = (size.radius - 0.0003f) / kGlazeWidening, outer = size.radius + 0.0019f;
    const auto path = TierRing(size, inner, at.y, size.heart ? 128 : 48, 0.02f / kGlazeWidening, 6);
    // Its top edge rolls over wide enough that the ink finds no fold along it, even at the
    // tier's far sides, where the band turns edge-on and the roll's turn crowds into fewer
    // pixels: a tighter roll inked a row of pale specks there. A square tier's band rolls a
    // little less, as its number stands near a corner and the roll takes from its face.
    return Band(path, at.width, outer - inner, true, size.square ? 0.002f : 0.0035f);
}

// A base: its label is fitted round the glaze and the ribbons that tiers wear, so that it sits
// between the drips and above the band, where it shows with them or without.
ItemBuild StartBase(const std::string& name, const TierSize& size) {
    ItemBuild item = StartItem(ItemKind::Base, name);
    item.against.push_back(GlazeMesh(size));
    for (const RibbonPlace ribbon : {kSatinRibbon, kMintRibbon})
        item.against.push_back(RibbonBand(size, PlaceRibbon(size, ribbon)));
    return item;
}

// A layer set in leaves the one below it a flat ledge at its edge, facing an eye above: a strip a
// pixel or two tall whose outer edge folds sharply, so the ink drew that fold and the border of the
// layer as two lines side by side. So the ledge slants in to meet the layer, turning less than the
// ink's crease angle from the side: the border stays the one line.
constexpr float kShoulderSlant = 0.55f;  // run over rise, about 29 degrees from upright

// `band` (a flat-topped TierBand) with its top edge slanting in to `inner`.
Profile ShoulderUnder(const Profile& band, float inner) {
    const glm::vec2 corner = band[band.size() - 2];  // the top's outer corner, doubled for its fold
    Profile p(band.begin(), band.end() - 3);
    p.push_back({corner.x, corner.y - (corner.x - inner) / kShoulderSlant});
    p.push_back({inner, corner.y});
    p.push_back({inner, corner.y});
    p.push_back(band.back());
    return p;
}

// A tier body of stacked bands, bottom first, each in its own color. All a base's bands take its
// one number, so the body is one piece: one tap colors it and one label, sized to the whole side,
// names it.
ItemBuild LayeredBase(const std::string& name, const std::string& shape, const Bands& bands,
                      float gloss = 0.5f) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartBase(name, size);
    float total = 0.f;
    for (const auto& b : bands) total += b.first;
    // Filling layers sit a little in, so the eye reads the layers.
    auto reach = [&](std::size_t i) {
        const bool filling = i > 0 && i + 1 < bands.size() && i % 2 == 1;
        return filling ? size.radius * 0.985f : size.radius;
    };
    float y = 0.f;
    int body = -1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const float h = bands[i].first / total * size.height;
        const bool foot = i == 0, top = i + 1 == bands.size();
        const float r = reach(i);
        Profile p = TierBand(r, y, y + h, kBevel, foot, top);
        if (!top && reach(i + 1) < r) p = ShoulderUnder(p, reach(i + 1));
        MeshPart mesh = TierBody(size, p);
        const std::string band = fmt::format("Layer{}", i + 1);
        const int mat = item.model.AddMaterial(band, bands[i].second, 1.f - gloss);
        if (body >= 0)
            AddTrim(item, body, mat, std::move(mesh));
        else
            body = AddPiece(item, band, mat, std::move(mesh),
                            SideNumberAt(size, size.radius, size.height * 0.5f));
        y += h;
    }
    return item;
}

// How far into its seam a round or heart tier's panel rolls, 0 to 1, at `u` across it: not at all
// across its middle, and fully at the seam, over a little more than a fifth of its width.
float RoundSeam(float u) {
    return glm::smoothstep(0.55f, 1.f, std::abs(2.f * u - 1.f));
}

// How far into its seam a square tier's panel rolls, 0 to 1, `d` from the seam, over `roll`.
float SquareSeam(float d, float roll) {
    return 1.f - glm::smoothstep(0.f, roll, d);
}

// A column's width weighs as much as a tenth of a radian of turn where a quilted side's columns
// are spread by how far its seams turn it, so that where a seam's valley hardly bends its columns
// do not spread too far apart.
constexpr float kColumnWeight = 0.1f;

// Where `count` + 1 columns stand along a stretch of a quilted side's plan, from 0 to `span`,
// `plan` giving the plan's point at each: spread so that each covers as much of the plan's turn
// as the next, a unit of `span` weighing as much as `weight` radians of turn.
std::vector<float> EvenlyTurned(const std::function<glm::vec2(float)>& plan, float span, int count,
                                float weight) {
    // The plan finely walked, and how far along it the walk has turned and gone.
    constexpr int kFine = 400;
    std::vector<glm::vec2> fine;
    for (int i = 0; i <= kFine + 1; ++i) fine.push_back(plan(span * float(i) / float(kFine)));
    std::vector<float> walked{0.f};
    for (int i = 1; i <= kFine; ++i) {
        const glm::vec2 in = glm::normalize(fine[i] - fine[i - 1]),
                        out = glm::normalize(fine[i + 1] - fine[i]);
        const float turn = std::acos(std::clamp(glm::dot(in, out), -1.f, 1.f));
        walked.push_back(walked.back() + turn + weight * span / float(kFine));
    }
    std::vector<float> at;
    int i = 0;
    for (int k = 0; k <= count; ++k) {
        const float want = walked.back() * float(k) / float(count);
        while (i + 1 < kFine && walked[i + 1] < want) ++i;
        const float step = walked[i + 1] - walked[i];
        const float t = step > 0.f ? std::clamp((want - walked[i]) / step, 0.f, 1.f) : 0.f;
        at.push_back(span * (float(i) + t) / float(kFine));
    }
    at.back() = span;
    return at;
}

// The columns a round quilted side is turned on, for its eight panels, whose first seam stands
// `first` short of the rings' start (+Z) and whose valleys sink `depth` of the radius. Across a
// panel's middle they are as many as a plain lathe gives it; each seam's valley has more, spread
// by how far the valley turns the side: on plain columns alone it was one column wide, a V that
// turned the side by nearly 50 degrees at once, notched the tier's foot line and drew a hard dark
// groove at the closest zoom. With them the valley is a rounded trough several columns wide.
std::vector<float> RoundColumns(float first, float depth) {
    constexpr int kPanels = 8, kPanelColumns = 14;
    // Plain columns either side of a seam that its valley spans, and the columns it gains on
    // each side of it.
    constexpr int kValley = 3, kMore = 4;
    const float column = 2.f * kPi / float(kPanels * kPanelColumns);
    // The valley's columns from its middle out to the last plain column it spans (in columns),
    // after the side's plan from the seam's middle out, on a unit round.
    const std::vector<float> half = EvenlyTurned(
        [&](float c) {
            const float seam = RoundSeam(c / float(kPanelColumns));
            const float a = c * column, reach = 1.f - depth * seam * seam;
            return reach * glm::vec2(std::sin(a), std::cos(a));
        },
        float(kValley), kValley + kMore, kColumnWeight);
    // Each panel from its seam round to the next: the seam's valley, the plain middle, and the
    // next valley's near half.
    std::vector<float> across(half.begin(), half.end());
    for (int c = kValley + 1; c < kPanelColumns - kValley; ++c) across.push_back(float(c));
    for (auto it = half.rbegin(); it + 1 != half.rend(); ++it)
        across.push_back(float(kPanelColumns) - *it);
    std::vector<float> angles;
    for (int k = 0; k < kPanels; ++k)
        for (const float c : across)
            angles.push_back((float(k * kPanelColumns) + c) * column - first);
    return angles;
}

// Where a short square quilted side's columns stand round each corner and along each side, as
// `SquareLathe` takes them, for a square of half-width `half` whose corners are rounded by
// `corner`, with `sideColumns` plain columns along a side. Its seams lie where each side meets its
// corner, their valleys `depth` of the half-width deep and `roll` wide on either hand. On plain
// columns a valley was one column wide, a V that turned the side by nearly 50 degrees at once;
// here each valley gains columns on both hands, spread by how far it turns the side, into a
// rounded trough.
struct SquareColumns {
    std::vector<float> cornerAt, sideAt;
};
SquareColumns ShortSquareColumns(float half, float corner, float depth, float roll,
                                 int sideColumns) {
    // Columns of a half corner and plain columns of a side that a valley spans, and the columns
    // it gains on each hand: one more round the corner, which turns the side besides.
    constexpr int kCornerHalf = 3, kValley = 3, kSideMore = 4, kCornerMore = 5;
    const float inner = half - corner, column = 2.f * inner / float(sideColumns + 1);
    const float weight = kColumnWeight / column;
    auto Sunk = [&](float d) {
        const float seam = SquareSeam(d, roll);
        return half * depth * seam * seam;
    };
    // From the seam out along the side, and round the corner to its middle, in metres.
    const std::vector<float> side =
        EvenlyTurned([&](float d) { return glm::vec2(inner - d, half - Sunk(d)); },
                     float(kValley) * column, kValley + kSideMore, weight);
    const std::vector<float> round = EvenlyTurned(
        [&](float d) {
            const float a = d / corner;
            return glm::vec2(inner) + (corner - Sunk(d)) * glm::vec2(std::sin(a), std::cos(a));
        },
        0.25f * kPi * corner, kCornerHalf + kCornerMore, weight);
    SquareColumns out;
    const float quarter = 0.5f * kPi * corner, length = 2.f * inner;
    for (const float d : round) out.cornerAt.push_back(d / quarter);
    for (auto it = round.rbegin() + 1; it != round.rend(); ++it)
        out.cornerAt.push_back(1.f - *it / quarter);
    for (auto it = side.begin() + 1; it != side.end(); ++it) out.sideAt.push_back(*it / length);
    for (int c = kValley + 1; c < sideColumns + 1 - kValley; ++c)
        out.sideAt.push_back(float(c) / float(sideColumns + 1));
    for (auto it = side.rbegin(); it + 1 != side.rend(); ++it)
        out.sideAt.push_back(1.f - *it / length);
    return out;
}

// A base in vertical panels (velvet quilting), alternating two colors, under a top band. Like a
// layered body it is one piece with one number.
ItemBuild PanelBase(const std::string& name, const std::string& shape, glm::vec3 a, glm::vec3 b) {
    const TierSize size = SizeOf(shape);
    // A full square tier has a panel a side; the others have eight.
    const bool bySides = size.square && size.height >= kShortTier;
    const int panels = bySides ? 4 : 8;
    ItemBuild item = StartBase(name, size);
    const auto [ma, mb] = item.model.AddMaterials({{"PanelA", a, 0.85f}, {"PanelB", b, 0.85f}});
    const int top = item.model.AddMaterial("Top", a, 0.8f);
    // The top is a band flush with the panels, so that under a glaze, which covers its face, it
    // still shows round the side between the drips.
    constexpr float kTopBand = 0.016f, kSquareCorner = 0.02f, kSquareFaceShare = 0.55f;
    const float panelTop = size.height - kTopBand;
    // A full square's number is looked for nearer the middle of its face: looked for from as far
    // round as a round tier's, it went on out to the corner.
    const glm::vec3 number = SideNumberAt(size, size.radius, size.height * 0.5f);
    const glm::vec3 labelAt =
        bySides ? glm::vec3(number.x * kSquareFaceShare, number.y, number.z) : number;
    // A full square tier's panels are its four sides, turn about, and meet in the middle of its
    // rounded corners, so that the number has its face to itself: a seam where a side met its
    // corner ran through its digits. A short square keeps a panel to each side and each corner,
    // turn about, meeting where a side meets its corner: its number stands clear of those seams,
    // and a panel a side left it smaller. A round or heart tier's are equal slices, one facing
    // the front, so that the number, which stands a panel round from it, is in the middle of one.
    // A short tier's number is fitted nearer the front, about where that slice's seam falls, so a
    // short tier's slices are turned back a little under a third of a panel: the seam moves off
    // its digits and the number keeps its size.
    // `Panel` says which panel a direction round the axis falls in, and how far across it.
    const float arc = 2.f * kPi / float(panels);
    constexpr float kShortTurn = 3.f / 14.f;  // of a panel
    const float start = bySides                    ? 0.25f * kPi
                        : size.height < kShortTier ? kShortTurn * arc
                                                   : 0.5f * arc;
    const float inner = size.radius - kSquareCorner, sideHalf = std::atan2(inner, size.radius);
    struct Across {
        int panel;
        float u;
    };
    auto Panel = [&](float angle) -> Across {
        auto Wrapped = [](float a) { return a - 2.f * kPi * std::floor(a / (2.f * kPi)); };
        if (!size.square || bySides) {
            const float u = Wrapped(angle + start) / arc;
            return {std::min(panels - 1, int(u)), u - std::floor(u)};
        }
        const float b = Wrapped(angle + sideHalf);
        const int q = std::min(3, int(b / (0.5f * kPi)));
        const float rest = b - float(q) * 0.5f * kPi;
        if (rest < 2.f * sideHalf) return {2 * q, rest / (2.f * sideHalf)};
        return {2 * q + 1, (rest - 2.f * sideHalf) / (0.5f * kPi - 2.f * sideHalf)};
    };
    // The tier's side, cut into a panel at a time below. It is quilted: each panel is full across
    // its middle, where its number sits, and rolls into the seams beside it, and its upper edge
    // tucks in under the top band, so that the key light shades every seam even where both colors
    // are pale. A square's side rolls into a seam over as many millimetres from either panel as a
    // round tier of its reach does, and leans in square to its plan; a round or heart side leans
    // in towards the axis.
    std::vector<glm::vec3> plain;  // the side's vertices before they lean in
    const MeshPart slice = [&] {
        constexpr float kSeamDepth = 0.06f, kTuckDepth = 0.025f;  // of the radius
        // A seam in a corner's middle eases up where the panels tuck in under the top band, so
        // that the band's corner still stands over them there.
        constexpr float kCornerSeamEase = 0.5f;
        // How far from its seam in a corner a side panel rolls in, as a share of the radius: past
        // the corner and a quarter of the way across the side, so that the light turns over its
        // face toward either seam.
        constexpr float kSideSeamRoll = 0.4f;
        constexpr float kTuck = 0.012f;  // m below the top band
        constexpr int kRows = 10, kSideColumns = 24;
        // Rows up the straight side, and columns along a square's flat sides, for the tuck and
        // for light that turns smoothly over a panel.
        const Profile band = TierBand(size.radius, 0.f, panelTop, kBevel, true, false);
        const Profile rows = WithRows(band, band.size() - 4, kRows);
        // A short square's panels roll into their seams over this much on either hand.
        const float shortSquareRoll = 0.225f * arc * size.radius;
        const SquareColumns shortSquare =
            size.square && !bySides ? ShortSquareColumns(size.radius, kSquareCorner, kSeamDepth,
                                                         shortSquareRoll, kSideColumns)
                                    : SquareColumns{};
        MeshPart side = size.heart ? HeartLathe(rows, 16 * panels)
                        : bySides  ? SquareLathe(rows, kSquareCorner, kCornerSegments, kSideColumns)
                        : size.square ? SquareLathe(rows, kSquareCorner, shortSquare.cornerAt,
                                                    shortSquare.sideAt)
                                      : Lathe(rows, RoundColumns(start, kSeamDepth));
        plain = side.positions;
        for (glm::vec3& v : side.positions) {
            const float tuck = glm::smoothstep(panelTop - kTuck, panelTop, v.y);
            float seam = 0.f, reach = glm::length(glm::vec2(v.x, v.z));
            glm::vec2 in = -glm::vec2(v.x, v.z) / std::max(reach, 1e-6f);
            if (size.square) {
                // Across a side, or round a corner, to the seam: at the corner's middle, or where
                // the corner meets the side nearer it.
                const glm::vec2 a = glm::abs(glm::vec2(v.x, v.z));
                const bool alongX = a.x >= a.y;  // on a +-X side or the half corner next to it
                const glm::vec2 s = alongX ? glm::vec2(a.y, a.x) : a;
                const float turn = std::atan2(s.x - inner, std::max(s.y - inner, 1e-6f));
                const float d = !bySides       ? (s.x <= inner ? inner - s.x : kSquareCorner * turn)
                                : s.x <= inner ? inner - s.x + kSquareCorner * 0.25f * kPi
                                               : kSquareCorner * (0.25f * kPi - turn);
                seam = SquareSeam(d, bySides ? kSideSeamRoll * size.radius : shortSquareRoll);
                glm::vec2 n =
                    s.x <= inner ? glm::vec2(0, 1) : glm::vec2(std::sin(turn), std::cos(turn));
                if (alongX) n = {n.y, n.x};
                in = -n * glm::sign(glm::vec2(v.x, v.z) + 1e-9f);
                reach = size.radius;
            } else {
                seam = RoundSeam(Panel(std::atan2(v.x, v.z)).u);
            }
            const float depth = bySides ? kSeamDepth * (1.f - kCornerSeamEase * tuck) : kSeamDepth;
            const float k = (1.f - depth * seam * seam) * (1.f - kTuckDepth * tuck * tuck);
            const glm::vec2 moved = glm::vec2(v.x, v.z) + in * reach * (1.f - k);
            v.x = moved.x;
            v.z = moved.y;
        }
        return std::move(side.SmoothNormals());
    }();
    std::vector<MeshPart> cut(panels);
    for (MeshPart& panel : cut) {
        panel.positions = slice.positions;
        panel.normals = slice.normals;
    }
    // Each face goes to the panel its centre fell in before the side leaned in, so that a seam
    // keeps to its column of vertices.
    for (std::size_t t = 0; t + 2 < slice.indices.size(); t += 3) {
        const glm::vec3 c =
            (plain[slice.indices[t]] + plain[slice.indices[t + 1]] + plain[slice.indices[t + 2]]) /
            3.f;
        auto& into = cut[Panel(std::atan2(c.x, c.z)).panel].indices;
        into.insert(into.end(), {slice.indices[t], slice.indices[t + 1], slice.indices[t + 2]});
    }
    int body = -1;
    for (int k = 0; k < panels; ++k) {
        MeshPart& panel = cut[k];
        if (body >= 0)
            AddTrim(item, body, k % 2 ? mb : ma, std::move(panel));
        else
            body = AddPiece(item, "Panels", ma, std::move(panel), labelAt);
    }
    // The band's foot rounds in over the panels' tucked top (their tuck is less than its
    // rounding), so no flat underside reaches out past them: from below, that ledge showed as a
    // hard unlit line between band and panels.
    const Profile topBand =
        TierBand(size.radius, size.height - kTopBand, size.height, 0.004f, true, true);
    // On a square the band's corners round as finely as a full square's panels: in the default
    // few segments they stood faceted over the rounded panel corners at the closest zoom. A round
    // band is turned as finely as the closest zoom needs: over the panels' many columns its rim
    // showed a plain lathe's straight chords.
    AddTrim(
        item, body, top,
        size.square || size.heart ? TierBody(size, topBand, kSquareCorner) : FineLathe(topBand));
    return item;
}

ItemBuild DripTopping(const std::string& name, const std::string& shape, glm::vec3 color) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartItem(ItemKind::Topping, name);
    const int glaze = item.model.AddMaterial("Glaze", color, 0.18f);
    item.pouredOn = size.height;
    // The glaze's top is where the tier above and the decorations stand: its label keeps to the
    // ring that stays free round the rim, a little right of the front, across the front from
    // the tier's own.
    const float h = size.height + kGlazeThickness;
    constexpr float kFreeRing = 0.72f;  // the reach of what stands on the top, as a share
    Profile above{{0, h + 0.0005f},
                  {size.radius * kFreeRing, h + 0.0005f},
                  {size.radius * kFreeRing, h + 0.1f},
                  {0, h + 0.1f}};
    item.against.push_back(TierBody(size, above));
    const glm::vec3 ring = SideNumberAt(size, size.radius * 0.86f, h);
    AddWhole(item, "Glaze", glaze, GlazeMesh(size), {-ring.x, ring.y, ring.z});
    return item;
}

// `count` points an equal walk apart along the closed path `path`, the first `first` along it:
// a square ring's own points crowd at its corners.
std::vector<glm::vec3> Spaced(const std::vector<glm::vec3>& path, int count, float first) {
    std::vector<float> at{0.f};
    for (std::size_t i = 0; i < path.size(); ++i)
        at.push_back(at.back() + glm::distance(path[i], path[(i + 1) % path.size()]));
    std::vector<glm::vec3> out;
    std::size_t i = 0;
    for (int k = 0; k < count; ++k) {
        const float want = std::fmod(first + at.back() * float(k) / float(count), at.back());
        while (at[i + 1] < want) ++i;
        const float t = (want - at[i]) / std::max(at[i + 1] - at[i], 1e-9f);
        out.push_back(glm::mix(path[i], path[(i + 1) % path.size()], t));
    }
    return out;
}

// Rosettes piped round the top, each its own piece.
ItemBuild RosetteTopping(const std::string& name, const std::string& shape, int count, glm::vec3 a,
                         glm::vec3 b) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartItem(ItemKind::Topping, name);
    // A plain dome gives each rosette's number room: a rosette ridged to its tip was a star-shaped
    // cone seen from the side, the box its digits could take in it small, and they came out a few
    // pixels high, among its ridges and against its outline. They come out larger than that now,
    // but not as large as the dome would take: the rest is paper round them, which keeps them off
    // the line of the tier above where that hides a rosette's back.
    constexpr float kRoomier = 1.3f;
    item.numberFill = kNumberFill / kRoomier;
    const auto [ma, mb] = item.model.AddMaterials({{"CreamA", a, 0.7f}, {"CreamB", b, 0.7f}});
    const float ring = size.radius - 0.016f;
    // On a square tier one in the middle of each corner, the rest evenly along the sides.
    constexpr float kCorner = 0.02f;
    const auto points = size.square ? Spaced(SquareRing(ring, kCorner, size.height, 8), count,
                                             0.25f * kPi * kCorner)
                                    : TierRing(size, ring, size.height, count, kCorner, 2);
    const int n = static_cast<int>(points.size());
    for (int k = 0; k < n; ++k) {
        const glm::vec3 at = points[k];
        MeshPart r = PipedRosette(0.0145f, 0.019f, 6, 70.f, 18);
        r.Transform(at - glm::vec3(0, 0.002f, 0), {0, float(k) * 37.f, 0});
        AddPiece(item, fmt::format("Rosette{}", k + 1), k % 2 ? mb : ma, std::move(r),
                 at + glm::vec3(0, 0.02f, 0));
    }
    return item;
}

// How much more room for its number a bow's knot leaves, tall and proud of the band, than the
// squat one it replaced, on each shape of tier: a little under the ratio the label fit finds, so
// that with the number's share of its room cut as much the digits never come out smaller.
float KnotRoomGrowth(const TierSize& size) {
    const bool short_ = size.height < kShortTier;
    if (size.heart) return 1.26f;
    if (size.square) return short_ ? 1.6f : 1.17f;
    if (short_) return 1.16f;
    return size.height > 0.15f ? 1.15f : 1.17f;
}

// One loop of a bow, from `root` out to `side`: it turns back on itself at its far end and comes
// forward as it goes, the way satin stands off a knot.
MeshPart BowLoop(glm::vec3 root, float side, float reach) {
    std::vector<glm::vec3> loop;
    for (int k = 0; k <= 12; ++k) {
        const float a = 2.f * kPi * float(k) / 12.f;
        loop.push_back(root + glm::vec3(side * 0.5f * reach * (1.f - std::cos(a)),
                                        0.012f * std::sin(a), -0.006f * std::sin(a * 0.5f)));
    }
    return Sweep(loop, {0.003f}, 12, true);
}

// A tail hanging from the knot to `side`, `length` long, its end cut in a V.
MeshPart BowTail(glm::vec3 root, float side, float length) {
    constexpr float kWidth = 0.0062f, kNotch = 0.0032f;
    const std::vector<glm::vec2> outline{{0.5f * kWidth, -length},
                                         {0.42f * kWidth, 0.f},
                                         {-0.42f * kWidth, 0.f},
                                         {-0.5f * kWidth, -length},
                                         {0.f, -length + kNotch}};
    return RoundedExtrusion(outline, 0.0016f, 0.0006f).Transform(root, {8.f, 0.f, side * 24.f});
}

// A satin band round the tier with a bow at the front.
ItemBuild BowRibbon(const std::string& name, const std::string& shape, glm::vec3 color,
                    RibbonPlace place) {
    const TierSize size = SizeOf(shape);
    const auto [y, width] = PlaceRibbon(size, place);
    ItemBuild item = StartItem(ItemKind::Ribbon, name);
    // The tier it is tied round hides the band's far side: its label is fitted round the tier.
    item.against.push_back(TierBody(
        size, TierBand(size.radius / kGlazeWidening, 0.f, size.height, kBevel, true, true)));
    const int satin = item.model.AddMaterial("Satin", color, 0.3f);
    // A heart's front is its point, nearer the axis than its reach.
    float frontReach = size.radius;
    if (size.heart) {
        frontReach = 0.f;
        for (const glm::vec3& p : HeartRing(size.radius, y, 256))
            frontReach = std::max(frontReach, -p.z);
    }
    const glm::vec3 front(0, y, -frontReach - 0.004f);
    // The band's number is looked for from the front, where the bow is tied.
    const int strip = AddPiece(item, "Strip", satin, RibbonBand(size, {y, width}), front);
    // The bow: two loops and two tails, on the front, tied at a knot that wraps the band, a
    // little taller than it and wide enough that the number stands inside its outline. The
    // loops and tails start under the knot's sides, and the number keeps clear of them. The
    // tails are flat satin, tucked under the knot, and hang slightly forward off the band.
    // The knot stands 7 mm over the band's edges and well proud of it, and its digits keep the
    // size they had on a squat knot 4 mm over them: looking down from the opening view, the eye
    // saw the band's top edge over that one, and its ink came within a pixel of the digits' tops.
    // The paper round them grows with the knot.
    constexpr float kKnotHalfWidth = 0.0225f, kKnotDepth = 0.0055f, kLoopReach = 0.022f;
    constexpr float kKnotRise = 0.007f;
    const float knotHalfHeight = 0.5f * width + kKnotRise;
    item.numberFill = kNumberFill / KnotRoomGrowth(size);
    MeshPart bow;
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        const glm::vec3 root = front + glm::vec3(s * 0.6f * kKnotHalfWidth, 0, 0);
        bow.Add(BowLoop(root, s, kLoopReach));
        bow.Add(BowTail(root + glm::vec3(-s * 0.001f, -0.002f, 0.0025f), s, 0.014f));
    }
    item.labelClearOf.push_back({strip, bow});
    bow.Add(Ball(1.f, 24, {kKnotHalfWidth, knotHalfHeight, kKnotDepth})
                .Transform(front - glm::vec3(0, 0, 0.001f)));
    // The bow is tied in the band: one piece, one number.
    AddTrim(item, strip, satin, std::move(bow));
    return item;
}

// ---- garnishes -------------------------------------------------------------

// The beads of a piped border: a small rosette, each turned on from the last; or pearls, big and
// small by turns.
MeshPart PipedBead(glm::vec3 at, int k) {
    return Rosette(0.012f, 0.022f, 6, 80.f, 12).Transform(at, {0, float(k) * 41.f, 0});
}

// `mesh` with what lies nearer the tier's axis than `wall` (along +X) pressed flat there: a
// bead's back, hidden inside the tier.
MeshPart FlatBehind(MeshPart mesh, float wall) {
    for (glm::vec3& p : mesh.positions) p.x = std::max(p.x, wall);
    return mesh;
}

// The bead of a cream border that carries its number: a soft swirl, a little bigger than the
// star-piped beads beside it, with a plain round face. Its number went to whichever star bead
// showed the most room, at a square side's end, where the tier's corner turns behind it, or
// beside a heart's point, where the tier's outline runs past it: a few pixels across there, the
// digits met those lines and the star's own.
MeshPart NumberBead(glm::vec3 at, float radius = 0.014f) {
    return PipedSwirl(radius, 0.022f, 2, 300.f, 18).Transform(at);
}
MeshPart PearlBead(glm::vec3 at, int k) {
    // Four dozen of them round a heart are one garnish, each a few pixels across: turned on rings,
    // they keep to that garnish's share of the cake's triangles, and they stand where the
    // border's number has always looked out between them.
    const float r = k % 2 ? 0.0034f : 0.0046f;
    return TurnedBall(r, 10).Transform(at + glm::vec3(0, r, 0));
}

// A heart-shaped tier takes its garnish as one border piped round its whole foot, `count` beads
// of `bead`; the border is laid for the tier as it stands, so it goes on at angle 0.
// `numbered`, when given, pipes the bead at the heart's point, which carries the number.
ItemBuild HeartBorder(const std::string& name, glm::vec3 color, float roughness, int count,
                      const std::function<MeshPart(glm::vec3 at, int k)>& bead,
                      const std::function<MeshPart(glm::vec3 at)>& numbered = {}) {
    const TierSize size = SizeOf("Heart");
    ItemBuild item = StartItem(ItemKind::Garniture, name);
    MeshPart border;
    const auto points = HeartRing(size.radius + 0.003f, 0.f, count);
    const auto point =
        std::min_element(points.begin(), points.end(), [](auto a, auto b) { return a.z < b.z; }) -
        points.begin();
    for (int k = 0; k < count; ++k)
        border.Add(numbered && k == point ? numbered(points[k]) : bead(points[k], k));
    const glm::vec3 lo = border.boundsMin(), hi = border.boundsMax();
    const int material = item.model.AddMaterial("Border", color, roughness);
    if (!border.uvs.empty()) item.model.SetPicture(material, SwirlGroovePicture());
    AddWhole(item, "Border", material, std::move(border), {0, hi.y * 0.6f, lo.z - 0.002f});
    FinishItem(item);
    return item;
}

// A garnish on a tier of `shape`: its labels are fitted against the tier's wall.
ItemBuild StartGarnish(const std::string& name, const std::string& shape) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartItem(ItemKind::Garniture, name);
    const Profile wall = TierBand(size.radius, 0.f, size.height, kBevel, true, true);
    item.against.push_back(TierBody(size, wall));
    return item;
}

// A ring's bead is seen a few pixels across in a tall cake's opening view, its outline close
// round its digits on every side, and its neighbours' outlines just past it: the usual share of
// its face left its digits less than the two pixels of paper that keep them off those lines. So
// a bead is made `grown` times the size its number needs, and its digits keep the size they had:
// the paper round them grows with the bead.
void KeepDigitsAsGrown(ItemBuild& item, float grown) {
    item.numberFill = kNumberFill / grown;
}

ItemBuild RosetteGarnish(const std::string& name, const std::string& shape, glm::vec3 color) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartGarnish(name, shape);
    const int cream = item.model.AddMaterial("Cream", color, 0.7f);
    // Grown round its number: at the size the number needed, its digits came up against the
    // tier's side and the next swirl round. The digits grow a shade too, so that none on a
    // crowded ring, where the next swirl takes some of the room, comes out smaller than it was.
    // A soft swirl's round face leaves its digits more room than a ridged rosette's star did:
    // they keep their size and the rest is paper round them.
    constexpr float kGrown = 1.12f, kDigitsGrown = 1.02f, kRoomier = 1.2f;
    KeepDigitsAsGrown(item, kGrown * kRoomier / kDigitsGrown);
    MeshPart r = PipedSwirl(0.012f * kGrown, 0.018f * kGrown, 2, 300.f, 23);
    // Piped a little long and narrow, out from the tier: on a crowded ring each swirl's
    // neighbours hide less of it, and at the cake's sides, where the eye sees the ring along the
    // rim, more of it stands clear of the tier's outline round its digits.
    constexpr glm::vec3 kPipedOut{1.15f, 1.f, 0.85f};
    r.Transform({0, 0, 0}, {0, 0, 0}, kPipedOut);
    r.Transform({size.radius + 0.0065f * kGrown, 0, 0});
    item.model.SetPicture(cream, SwirlGroovePicture());
    AddWhole(item, "Swirl", cream, std::move(r),
             {size.radius + 0.016f * kGrown, 0.012f * kGrown, 0});
    FinishItem(item);
    return item;
}

// One bead a garnish, big enough for its number: a row of small beads in one garnish hid each
// other seen along the rim, and left each label no room.
ItemBuild PearlGarnish(const std::string& name, const std::string& shape, glm::vec3 color,
                       float bead, float grown) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartGarnish(name, shape);
    KeepDigitsAsGrown(item, grown);
    bead *= grown;
    const int pearl = item.model.AddMaterial("Pearl", color, 0.15f, 0.3f);
    // A shade under `bead` across, so that a border's pearls leave the numbers of what stands
    // beside and below them in view.
    const float r = bead * 0.94f;
    AddWhole(item, "Pearls", pearl, Ball(r, 16).Transform({size.radius + bead * 0.7f, r, 0}),
             {size.radius + bead * 1.6f, bead, 0});
    FinishItem(item);
    return item;
}

// The shape of a ring's leaf, `length` along +X from its stalk end at the origin to its tip and
// `width` across at its broadest, a slab `depth` thick that thins only at its two ends.
struct LeafShape {
    float length, width, depth;

    // Half its width `u` along it: round and broad at the stalk end, narrowing toward the tip and
    // drawn in to a point over its last part.
    float Half(float u) const {
        constexpr float kPointFrom = 0.8f;
        const float leaf = width * std::sqrt(u * (1.f - u)) * (1.f - 0.6f * u);
        const float point = std::sqrt(std::max(0.f, 1.f - u) / (1.f - kPointFrom));
        return leaf * glm::mix(1.f, point, glm::smoothstep(kPointFrom, 1.f, u));
    }
    // The point `v` of the way out from the midrib to the rim on `side` (+1 or -1 along Y), on
    // its face (`face` +1, toward +Z) or its back (-1). It thins smoothly over the last of its
    // length at each end: thinned more steeply, its faces turned sharply towards each other
    // there and the light picked out each row.
    glm::vec3 At(float u, float v, float side, float face) const {
        constexpr float kTaper = 0.16f;
        const float thick = depth * glm::smoothstep(0.f, kTaper, std::min(u, 1.f - u));
        return {u * length, side * v * Half(u), face * 0.5f * thick};
    }
};

// Rows along the leaf and across each half: enough that its outline and the light on its halves
// stay smooth at the closest zoom, where twelve rows of three drew corners and facets.
constexpr int kLeafRows = 16, kLeafAcross = 4;

// Adds the triangle a, b, c to `m`, wound so that its face looks along `out`.
void AddFacing(MeshPart& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 out) {
    const glm::vec3 n =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, out) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The half of the leaf's face or back on `side`, from the midrib to the rim, in `across` columns.
MeshPart LeafHalf(const LeafShape& leaf, float side, float face, int across = kLeafAcross) {
    MeshPart m;
    m.positions.push_back(leaf.At(0.f, 0.f, side, face));
    m.positions.push_back(leaf.At(1.f, 0.f, side, face));
    const auto row = [across](int i) {
        return static_cast<std::uint32_t>(2 + (i - 1) * (across + 1));
    };
    for (int i = 1; i < kLeafRows; ++i)
        for (int j = 0; j <= across; ++j)
            m.positions.push_back(
                leaf.At(float(i) / float(kLeafRows), float(j) / float(across), side, face));
    const glm::vec3 out(0, 0, face);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(across); ++j) {
        AddFacing(m, 0, row(1) + j, row(1) + j + 1, out);
        AddFacing(m, 1, row(kLeafRows - 1) + j, row(kLeafRows - 1) + j + 1, out);
        for (int i = 1; i + 1 < kLeafRows; ++i) {
            AddFacing(m, row(i) + j, row(i + 1) + j, row(i + 1) + j + 1, out);
            AddFacing(m, row(i) + j, row(i + 1) + j + 1, row(i) + j + 1, out);
        }
    }
    return std::move(m.SmoothNormals());
}

// The leaf's edge on `side`, from its face's rim round to its back's.
MeshPart LeafRim(const LeafShape& leaf, float side) {
    MeshPart m;
    for (int i = 0; i <= kLeafRows; ++i)
        for (float face : {1.f, -1.f})
            m.positions.push_back(leaf.At(float(i) / float(kLeafRows), 1.f, side, face));
    for (std::uint32_t i = 0; i < kLeafRows; ++i) {
        const std::uint32_t k = 2 * i;
        const glm::vec3 out =
            glm::vec3(0, side, 0) + 0.5f * glm::vec3(m.positions[k].x / leaf.length - 0.5f, 0, 0);
        AddFacing(m, k, k + 2, k + 3, out);
        AddFacing(m, k, k + 3, k + 1, out);
    }
    return std::move(m.SmoothNormals());
}

// A leaf of a ring (see LeafShape). Its face is folded along the midrib in the light, each half
// turned `fold` degrees toward its edge, so that the halves catch the light apart and the
// colored leaf shows its midrib; the mesh stays flat, and the fold stays well under the ink's
// crease, so the outline page draws the leaf's outline alone and its number keeps a plain face.
// A leaf folded in the mesh stood its raised edges round its face, and its number had less room
// there than on a flat one. Each half, the back and the edge keep their own normals. The back,
// against the tier, is flat from the midrib to the rim: one column across draws it the same.
MeshPart RingLeaf(const LeafShape& leaf, float fold) {
    const float rise = std::tan(glm::radians(fold));
    MeshPart out;
    for (float side : {1.f, -1.f}) {
        MeshPart face = LeafHalf(leaf, side, 1.f), folded = face;
        for (glm::vec3& p : folded.positions) p.z += rise * std::abs(p.y);
        face.normals = folded.SmoothNormals().normals;
        out.Add(face).Add(LeafHalf(leaf, side, -1.f, 1)).Add(LeafRim(leaf, side));
    }
    return out;
}

// A garnish of one bead that `make` shapes at the rim, `grown` times the size its number needs.
ItemBuild RimGarnish(const std::string& name, const std::string& shape, glm::vec3 color,
                     float roughness, const std::function<MeshPart(float rim)>& make,
                     float grown = 1.f) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartGarnish(name, shape);
    KeepDigitsAsGrown(item, grown);
    MeshPart mesh = make(size.radius);
    const glm::vec3 hi = mesh.boundsMax();
    AddWhole(item, "Garnish", item.model.AddMaterial("Garnish", color, roughness), std::move(mesh),
             {hi.x + 0.002f, hi.y * 0.6f, 0});
    FinishItem(item);
    return item;
}

// Square tiers take garnishes along a side: a piped border along the foot of the side that a
// garnish turned to 39.152 degrees (the designer's snap) faces, so that at 39.152 + k x 90 it
// lines up with one side after another. `bead` pipes one piece of the border at a point.
ItemBuild SideGarnish(const std::string& name, const std::string& shape, glm::vec3 color,
                      float roughness, int count,
                      const std::function<MeshPart(glm::vec3 at, int k)>& bead) {
    const TierSize size = SizeOf(shape);
    ItemBuild item = StartGarnish(name, shape);
    // The side's straight run, clear of its rounded corners.
    const float run = size.radius - 0.026f;
    MeshPart border;
    for (int k = 0; k < count; ++k) {
        const float z = -run + 2.f * run * float(k) / float(count - 1);
        border.Add(bead({size.radius + 0.003f, 0, z}, k));
    }
    const glm::vec3 turn{0, -kSquareSideTurn, 0};
    border.Transform({0, 0, 0}, turn);
    for (MeshPart& wall : item.against) wall.Transform({0, 0, 0}, turn);
    const glm::vec3 hi = border.boundsMax();
    const float a = glm::radians(-kSquareSideTurn);
    const float out = size.radius + 0.016f;
    const int material = item.model.AddMaterial("Border", color, roughness);
    if (!border.uvs.empty()) item.model.SetPicture(material, SwirlGroovePicture());
    AddWhole(item, "Border", material, std::move(border),
             {out * std::cos(a), hi.y * 0.6f, -out * std::sin(a)});
    FinishItem(item);
    return item;
}

}  // namespace

std::vector<std::uint8_t> SwirlGroovePicture() {
    constexpr int kSide = 256;
    // The groove turns this many times round from the foot to the peak, a shade this deep and
    // this wide (of a coil), and thins out over the last of the way up, where the coils crowd
    // into the peak's few pixels.
    constexpr float kTurns = 2.25f, kShade = 0.3f, kWidth = 0.1f, kPeak = 0.15f;
    return PaintPicture(kSide, kSide, [](int x, int y) {
        const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(kSide) * 2.f - 1.f;
        const float down = glm::length(p);  // 0 at the peak, 1 at the foot
        const float coil = kTurns * down + std::atan2(p.y, p.x) / (2.f * kPi);
        const float across = std::abs(coil - std::round(coil)) / kWidth;
        const float groove = std::exp(-across * across) * glm::smoothstep(0.f, kPeak, down) *
                             (1.f - glm::smoothstep(0.98f, 1.02f, down));
        return glm::vec3(engine::LinearToSrgb(1.f - kShade * groove));
    });
}

void AddTierRecipes(std::vector<Recipe>& r) {
    const RecipeAdder add{r};
    using K = ItemKind;
    // Bases: four styles for each shape.
    struct Style {
        const char* stem;
        Bands bands;
        float gloss;
    };
    // A base's number stands at the middle of its side, where the tier puts it back when a glaze
    // or ribbon stands near: a gloss tier's cream stripe runs below it and a sponge's middle layer
    // is the thickest, so that the number has one band to itself, seen from above as well. The
    // stripe runs low and the middle layer is deep: the opening view looks from the front, and
    // the number stands a third of the way round, where the seams slope up toward the tier's
    // side across its digits' corners. A sponge's fillings are thick enough to read as bands of
    // their own from the opening view, where thinner ones inked as two lines drawn close together,
    // and its foot keeps enough height that the fold under the lower filling stays clear of the
    // tier's bottom line.
    const Style styles[] = {
        {"gloss", {{0.4f, kChocolate}, {0.3f, kCream}, {1.65f, kMilkChoc}}, 0.8f},
        {"sponge",
         {{0.9f, kVanilla}, {0.6f, kPink}, {2.3f, kVanilla}, {0.6f, kPink}, {0.9f, kVanilla}},
         0.2f},
        {"fondant", {{1, kWhite}}, 0.35f},
        {"gold", {{0.3f, kGold}, {1, kWhite}, {0.3f, kGold}}, 0.5f},
    };
    const std::pair<const char*, const char*> shapes[] = {{"Round", ""},
                                                          {"High", "high"},
                                                          {"Short", "short"},
                                                          {"Square", "square"},
                                                          {"SquareShort", "squareshort"},
                                                          {"Heart", "heart"}};
    const char* colorNames[] = {"brown", "pink", "white", "white"};
    for (const auto& [shape, suffix] : shapes) {
        for (int s = 0; s < 4; ++s) {
            const std::string name = std::string(styles[s].stem) + suffix + "_" + colorNames[s];
            const std::string shapeName = shape;
            const Style style = styles[s];
            add(K::Base, name,
                [=] { return LayeredBase(name, shapeName, style.bands, style.gloss); });
        }
        const std::string velvet = std::string("velvet") + suffix + "_white";
        const std::string shapeName = shape;
        add(K::Base, velvet, [=] { return PanelBase(velvet, shapeName, kWhite, kCream); });
        add(K::Topping, std::string("glazedrip_") + (suffix[0] ? suffix : "round"), [=] {
            return DripTopping(std::string("glazedrip_") + (suffix[0] ? suffix : "round"),
                               shapeName, kChocolate);
        });
        add(K::Topping, std::string("pinkdrip_") + (suffix[0] ? suffix : "round"), [=] {
            return DripTopping(std::string("pinkdrip_") + (suffix[0] ? suffix : "round"), shapeName,
                               kPink);
        });
        add(K::Topping, std::string("rosettes_") + (suffix[0] ? suffix : "round"), [=] {
            return RosetteTopping(std::string("rosettes_") + (suffix[0] ? suffix : "round"),
                                  shapeName, 12, kCream, kPink);
        });
        add(K::Ribbon, std::string("satinribbon_") + (suffix[0] ? suffix : "round"), [=] {
            return BowRibbon(std::string("satinribbon_") + (suffix[0] ? suffix : "round"),
                             shapeName, kStrawberry, kSatinRibbon);
        });
        add(K::Ribbon, std::string("mintribbon_") + (suffix[0] ? suffix : "round"), [=] {
            return BowRibbon(std::string("mintribbon_") + (suffix[0] ? suffix : "round"), shapeName,
                             kMint, kMintRibbon);
        });
    }
    // Bases the catalogue asks for by name.
    add(K::Base, "powdersquare_cocoa", [] {
        return LayeredBase("powdersquare_cocoa", "Square",
                           {{1, kMilkChoc}, {0.3f, kCream}, {1, kChocolate}}, 0.1f);
    });
    add(K::Garniture, "creamswirl_round",
        [] { return RosetteGarnish("creamswirl_round", "Round", kCream); });
    add(K::Garniture, "pinkswirl_round",
        [] { return RosetteGarnish("pinkswirl_round", "Round", kPink); });
    // White pearls also border the smallest tiers, seen from far off on the tallest cakes: they are
    // the bigger beads, so that their numbers read there too.
    add(K::Garniture, "pearls_round",
        [] { return PearlGarnish("pearls_round", "Round", kWhite, 0.009f, 1.1f); });
    add(K::Garniture, "goldpearls_round",
        [] { return PearlGarnish("goldpearls_round", "Round", kGold, 0.0075f, 1.2f); });
    add(K::Garniture, "mintswirl_round",
        [] { return RosetteGarnish("mintswirl_round", "Round", kMint); });
    add(K::Garniture, "chocswirl_round",
        [] { return RosetteGarnish("chocswirl_round", "Round", kMilkChoc); });
    add(K::Garniture, "shell_round", [] {
        // Its round head leaves its number more room than a cone's end did: the digits keep
        // about the size they had there, and the rest is paper round them.
        constexpr float kGrown = 1.25f, kRoomier = 1.44f;
        return RimGarnish(
            "shell_round", "Round", kCream, 0.7f,
            [](float rim) {
                // A piped shell lying along the rim: a ridged tail and a round plain head, which
                // carries the number. Drawn as a cone, the number stood in a triangle's corner.
                constexpr float kLength = 0.022f * kGrown, kWidth = 0.0085f * kGrown;
                constexpr float kFlat = 0.8f;  // its height to its width
                return PipedShell(kLength, kWidth, 5, 30.f, 15)
                    .Transform({0, 0, 0}, {90.f, 0, 0}, {1.f, 1.f, kFlat})
                    .Transform({rim + kWidth * 0.55f, kWidth * kFlat, -0.5f * kLength});
            },
            kGrown * kRoomier);
    });
    add(K::Garniture, "chocchips_round", [] {
        constexpr float kGrown = 1.2f;
        return RimGarnish(
            "chocchips_round", "Round", kChocolate, 0.35f,
            [](float rim) {
                // One chip, as a pearl is one bead.
                return Rosette(0.0075f * kGrown, 0.012f * kGrown, 3, 0.f, 12)
                    .Transform({rim + 0.004f, 0, 0});
            },
            kGrown);
    });
    add(K::Garniture, "hearts_round", [] {
        constexpr float kGrown = 1.3f;
        return RimGarnish(
            "hearts_round", "Round", kStrawberry, 0.3f,
            [](float rim) {
                // Plump enough for its number seen along the rim, and leaning back against the
                // tier, so that its face turns up to the eye above: stood upright, the opening
                // view saw it squashed, its digits down in its point. Its cleft is shallow and
                // its point round: a deep cleft and a sharp point came down and up to its digits.
                constexpr float kLean = 12.f, kPlump = 0.4f;
                return RoundedExtrusion(HeartOutline(0.0156f * kGrown, 22, kPlump), 0.005f * kGrown,
                                        0.002f * kGrown)
                    .Transform({0, 0.0067f * kGrown, 0})
                    .Transform({0, 0, 0}, {0, 90.f, 0})
                    .Transform({0, 0, 0}, {0, 0, kLean})
                    .Transform({rim + 0.0075f, 0, 0});
            },
            kGrown);
    });
    add(K::Garniture, "berries_round", [] {
        // A cluster of three: the one in front carries the number on its face, and the two
        // behind it show round its sides. Three equal berries side by side crossed the digits
        // with the lines where they overlapped.
        // The berries are pressed into each other: what of each lies inside another is left
        // out, as no eye sees it.
        const float rim = SizeOf("Round").radius;
        constexpr float kFront = 0.0105f, kBack = 0.006f;
        const MeshPart left = Ball(kBack, 10).Transform({rim + 0.004f, kBack, -0.008f});
        const MeshPart right = Ball(kBack, 10).Transform({rim + 0.004f, kBack, 0.008f});
        const MeshPart front = Ball(kFront, 14).Transform({rim + 0.0083f, kFront, 0});
        MeshPart behind = left;
        behind.Add(right);
        ItemBuild item = RimGarnish("berries_round", "Round", Hex("#4A5FA8"), 0.3f, [&](float) {
            return JoinedRounds({front, left, right});
        });
        item.labelClearOf.push_back({item.body, std::move(behind)});
        return item;
    });
    add(K::Garniture, "leaves_round", [] {
        // One broad leaf, its stalk end out on the plate and its tip laid back against the
        // tier's side, so that its face turns up to the eye above all round the ring and its
        // number sits low on its broad half, under a ribbon tied round the tier. A leaf that
        // stood up facing out was a sliver seen edge-on at the cake's sides, and the narrower ones
        // fanned out behind it crossed its digits there. It reaches out no farther than that
        // sprig did, its tip tucked a little into the side, or the cake grows wider on the screen
        // and every number smaller.
        // It comes to a point at its tip and shows its midrib in the light: a round-ended leaf
        // read as a frill of green scallops round the tier.
        constexpr float kLength = 0.02f, kWidth = 0.0305f, kDepth = 0.0025f, kTuck = 0.003f;
        // A ring has room for 28 of them at most: closer, each leaf runs into the next, and the
        // ink draws small lenses where their outlines cross. Leaves that tucked under each other
        // had to turn their faces from the eye at the cake's sides, and their numbers shrank.
        constexpr float kLean = 42.f;  // degrees back from upright
        constexpr float kFold = 12.f;  // each half's rise from the midrib, in degrees
        const float rim = SizeOf("Round").radius;
        const float lean = glm::radians(kLean);
        return RimGarnish("leaves_round", "Round", kLeaf, 0.5f, [&](float) {
            return RingLeaf({kLength, kWidth, kDepth}, kFold)
                .Transform({0, 0, 0}, {0, 0, 90.f})
                .Transform({0, 0, 0}, {0, 90.f, 0})
                .Transform({0, 0, 0}, {0, 0, kLean})
                .Transform({rim - kTuck + kLength * std::sin(lean), 0.5f * kDepth, 0});
        });
    });
    add(K::Garniture, "creamborder_square", [] {
        // The bead at one end carries the number, clear of the middle, where a ribbon's bow is
        // tied over the border and its loops hide the beads beside the knot. It is the only one
        // of its kind: a twin at the other end read as a piece left without its number, and
        // pressed the bow between the two. It stands in a little from the corner, where a side
        // seen along its length turns behind it, and leaves its digits the size they had on a
        // star bead there: the rest is paper round them. The beads' backs, inside the tier's
        // side, are pressed flat, so that the border still hugs the side.
        constexpr float kIn = 0.88f, kRoomier = 1.3f, kBead = 0.0145f;
        static const float kWall = SizeOf("Square").radius - 0.006f;
        ItemBuild item =
            SideGarnish("creamborder_square", "Square", kCream, 0.7f, 6, [](glm::vec3 at, int k) {
                return FlatBehind(
                    k == 5 ? NumberBead(at * glm::vec3(1, 1, kIn), kBead) : PipedBead(at, k),
                    kWall);
            });
        KeepDigitsAsGrown(item, kRoomier);
        return item;
    });
    add(K::Garniture, "pearlborder_square", [] {
        // Fewer and bigger pearls than round a heart: each side's border is one garnish, seen
        // from across the cake.
        return SideGarnish("pearlborder_square", "Square", kWhite, 0.15f, 7,
                           [](glm::vec3 at, int k) {
                               const float r = k % 2 ? 0.0055f : 0.008f;
                               return Ball(r, 10).Transform(at + glm::vec3(0, r, 0));
                           });
    });
    add(K::Garniture, "creamborder_heart", [] {
        // Bigger and leaner beads than a square side's: a whole heart's border is one garnish.
        // An even count, so that a bead stands on the heart's point to carry the number. Its
        // digits keep the size they had on a star bead, and the rest of its face is paper.
        constexpr float kRoomier = 1.2f;
        ItemBuild item = HeartBorder(
            "creamborder_heart", kCream, 0.7f, 16,
            [](glm::vec3 at, int k) {
                return Rosette(0.0129f, 0.019f, 6, 80.f, 10).Transform(at, {0, float(k) * 41.f, 0});
            },
            [](glm::vec3 at) { return NumberBead(at); });
        KeepDigitsAsGrown(item, kRoomier);
        return item;
    });
    add(K::Garniture, "pearlborder_heart",
        [] { return HeartBorder("pearlborder_heart", kWhite, 0.15f, 48, PearlBead); });
    add(K::Garniture, "candies_round", [] {
        constexpr float kGrown = 1.25f;
        return RimGarnish(
            "candies_round", "Round", kLavender, 0.2f,
            [](float rim) {
                // A gumdrop, taller than a flat lozenge, so that its number has room.
                const float r = 0.0065f * kGrown;
                return Lathe(TierBand(r, 0, 0.009f * kGrown, 0.0035f * kGrown, true, true), 16)
                    .Transform({rim + 0.002f + r * 0.3f, 0, 0});
            },
            kGrown);
    });
}

}  // namespace content
