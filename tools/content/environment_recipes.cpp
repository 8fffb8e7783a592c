// What the cake stands on and in front of: plates, tables and backgrounds.
#include <fmt/format.h>

#include <cmath>
#include <initializer_list>

#include "content/evening_scene.h"
#include "content/recipe_kit.h"

namespace content {
namespace {

// ---- plates, tables, backgrounds ------------------------------------------

// What stands on a plate hides its middle from every eye: the plate scales with the cake's bottom
// tier, so in the plate's own measure that tier is a tier of its shape at scale 1 however large
// the cake, and the plate's number goes on the rim that shows round the widest of them. A little
// more stands round each tier's foot: a ribbon's band, and on a cake that wears one, a border of
// pearls or shells laid on the plate round a round tier's.
constexpr float kFootTrim = 0.004f, kFootBorder = 0.02f;
// As high as the tallest cake stands over its plate, in the plate's measure.
constexpr float kCakeColumnTop = 1.f;
// A ribbon's bow at the bottom tier's front: as wide, as high on a ribbon tied a little up the
// tier's side, and as far out of it as the widest bow.
constexpr float kBowHalfWidth = 0.04f, kBowTop = 0.046f, kBowReach = 0.014f, kBowDepth = 0.024f;

// Whether the cakes a plate carries wear a border at the bottom tier's foot. A plate is made once
// for the cakes that do and once, as its "_bare" twin, for those that do not: on those its number
// takes the rim the border would have covered, and stands larger.
enum class Foot { Bordered, Bare };

Profile Column(float reach, float foot) {
    return {{0, foot}, {reach, foot}, {reach, kCakeColumnTop}, {0, kCakeColumnTop}};
}

// The bottom tiers' column on a plate: round, square and heart, a square one turned by each of
// `squareTurns` (degrees) on the plate.
void CarryTheCake(ItemBuild& item, Foot foot, std::initializer_list<float> squareTurns = {0.f}) {
    const float round = SizeOf("Round").radius, square = SizeOf("Square").radius,
                heart = SizeOf("Heart").radius;
    item.against.push_back(
        Lathe(Column(round + (foot == Foot::Bordered ? kFootBorder : kFootTrim), 0.f), 40));
    // A ribbon's bow tied at the front hangs to the plate; a border's room takes it in.
    if (foot == Foot::Bare)
        item.against.push_back(
            SharpExtrusion({{-kBowHalfWidth, 0.f},
                            {kBowHalfWidth, 0.f},
                            {kBowHalfWidth, kBowTop},
                            {-kBowHalfWidth, kBowTop}},
                           kBowDepth)
                .Transform({0.f, 0.f, -(round + kBowReach - 0.5f * kBowDepth)}, {0, 0, 0}));
    for (const float turn : squareTurns)
        item.against.push_back(
            SquareLathe(Column(square + kFootTrim, 0.f), 0.02f).Transform({0, 0, 0}, {0, turn, 0}));
    item.against.push_back(HeartLathe(Column(heart + kFootTrim, 0.f)));
}

// How near and far the opening views of the cakes on a table look at it from, in its measure.
constexpr glm::vec2 kTableSeenFrom{0.88f, 1.4f};

// A table carries a plate, which scales with the cake as the table does: the table's number goes
// on the top that shows round the widest plate, the board's corners too, and the cake above it.
void CarryThePlate(ItemBuild& item) {
    // The cakes that stand on a table are framed as those in front of the scenes are.
    item.seenFrom = kTableSeenFrom;
    item.against.push_back(Lathe(Column(kPlateRadius, -kPlateDrop), 48));
    item.against.push_back(SquareLathe(Column(kPlateRadius * 0.8f, -kPlateDrop), 0.04f));
}

// How far round a plate the floor or table top it stands on reaches, in the plate's measure.
constexpr float kGroundReach = 0.25f;

// A plate whose faces are tall enough to carry its numbers seen from low down has them fitted to
// those views too, standing on the floor or table top: seen from a little under it, the ground's
// edge hides the foot of the plate's leg and draws a line across it. `legs`: its legs are such
// faces as well.
void SeenFromLowDown(ItemBuild& item, bool legs) {
    item.numberSeenLow = true;
    item.legNumberSeenLow = legs;
    item.against.push_back(Lathe({{0, -kPlateDrop - 0.002f},
                                  {kGroundReach, -kPlateDrop - 0.002f},
                                  {kGroundReach, -kPlateDrop},
                                  {0, -kPlateDrop}},
                                 48));
}

// A cake stand's top is a plate with a deep rim whose edge slopes in underneath: tilted as low as
// it goes, the eye sees the top edge-on, and its number then stands on that sloping edge, which
// holds it whole between the rim's line and the underside's. Seen from the opening view's height
// and higher, the slope turns away from the eye, so the top shows its rim as a thin plate's would
// and its front stands no lower on the screen. Inside the rim the top is thin, and the foot under
// it as tall as ever: from low down it is a face of its own for its number, which the opening
// view, looking over the rim, does not show.
constexpr float kStandTopUnder = -0.008f, kStandRimUnder = -0.019f, kStandRimWidth = 0.032f,
                kStandUndercut = 0.016f, kStandLip = 0.0015f;

ItemBuild CakeStand(const std::string& name, glm::vec3 top, glm::vec3 foot, Foot carries) {
    ItemBuild item = StartItem(ItemKind::Plate, name);
    const auto [mt, mf] = item.model.AddMaterials({{"Top", top, 0.25f}, {"Foot", foot, 0.25f}});
    const float r = kPlateRadius;
    const Profile plate{{0, kStandTopUnder},
                        {r - kStandRimWidth - 0.008f, kStandTopUnder},
                        {r - kStandRimWidth, kStandRimUnder},
                        {r - kStandUndercut - 0.003f, kStandRimUnder},
                        {r - kStandUndercut, kStandRimUnder + 0.001f},
                        {r, 0.f},
                        {r, 0.f},  // a crease between the sloping edge and the rim
                        {r - 0.008f, kStandLip},
                        {r - 0.016f, 0.f},
                        {0, 0.f}};
    AddPiece(item, "Top", mt, Lathe(plate, 48), {0, 0.f, -r + 0.008f});
    Profile stand{{0, -kPlateDrop},   {0.07f, -kPlateDrop}, {0.072f, -kPlateDrop + 0.004f},
                  {0.03f, -0.03f},    {0.018f, -0.012f},    {0.03f, kStandTopUnder},
                  {0, kStandTopUnder}};
    const int leg = AddPiece(item, "Foot", mf, Lathe(stand, 32), {0, -0.04f, -0.045f});
    item.model.SetTag(leg, "PlateLeg");
    SeenFromLowDown(item, true);
    CarryTheCake(item, carries);
    return item;
}

// A small round table, not much wider than the plates: the coloring camera, which goes round
// the cake at up to three plate widths and lower than the table top, then always stands outside
// its edge, and from below it sees the cake over the rim rather than the underside.
constexpr float kTableRadius = 0.22f;

// The round table's one leg, on a wide foot.
MeshPart RoundTableLeg() {
    constexpr float foot = -kPlateDrop - 0.03f;
    return Lathe({{0, -0.9f},
                  {0.16f, -0.9f},
                  {0.16f, -0.87f},
                  {0.03f, -0.82f},
                  {0.03f, foot - 0.012f},
                  {0, foot - 0.012f}},
                 20);
}

constexpr float kRoundTableTop = -kPlateDrop, kRoundTableFoot = -kPlateDrop - 0.03f;

// The round table's top. Its edge is a full round, half the top's thickness across: it catches
// the light along its rim, so the table ends in a soft lip and not in a hard slab.
MeshPart RoundTableTop() {
    constexpr float r = kTableRadius, top = kRoundTableTop, foot = kRoundTableFoot;
    Profile sheet{{0, foot}};
    constexpr float kLip = (top - foot) * 0.5f;
    for (int k = 0; k <= 8; ++k) {
        const float a = kPi * (float(k) / 8.f - 0.5f);
        sheet.push_back({r - kLip + kLip * std::cos(a), foot + kLip + kLip * std::sin(a)});
    }
    sheet.push_back({0, top});
    return Lathe(sheet, 64,
                 [](float a, float t) { return 1.f + 0.006f * std::sin(12.f * a) * (1 - t); });
}

// A wooden lip under the round table's edge: the table's outline reads from any height.
MeshPart RoundTableLip() {
    constexpr float foot = kRoundTableFoot;
    return Lathe(TierBand(kTableRadius + 0.008f, foot - 0.012f, foot + 0.004f, 0.005f, true, true),
                 64);
}

ItemBuild RoundTable(const std::string& name, glm::vec3 cloth, glm::vec3 wood) {
    ItemBuild item = StartItem(ItemKind::Table, name);
    const auto [mc, mw] = item.model.AddMaterials({{"Cloth", cloth, 0.9f}, {"Wood", wood, 0.6f}});
    constexpr float r = kTableRadius, top = kRoundTableTop;
    // Below the plate the coloring camera never looks, so the leg takes the top's color.
    const int topPiece = AddPiece(item, "Top", mc, RoundTableTop(), {r * 0.6f, top, -r * 0.6f});
    AddTrim(item, topPiece, mw, RoundTableLip());
    AddTrim(item, topPiece, mw, RoundTableLeg());
    CarryThePlate(item);
    return item;
}

// The square table is as small as the round one; its top's edges are rounded all the way, top
// and bottom: a soft lip that catches the light.
constexpr float kSquareTableHalf = kTableRadius * 0.9f, kSquareTableThick = 0.03f;

MeshPart SquareTableTop() {
    return SquareLathe(TierBand(kSquareTableHalf, -kPlateDrop - kSquareTableThick, -kPlateDrop,
                                kSquareTableThick * 0.45f, true, true),
                       0.03f, kCornerSegments);
}

// The square table's apron under its top and its four legs.
MeshPart SquareTableFrame() {
    constexpr float half = kTableRadius * 0.9f, leg = half - 0.035f;
    MeshPart l = RoundedBlock(half - 0.012f, 0.022f, 0.026f, kCornerSegments)
                     .Transform({0, -kPlateDrop - 0.052f, 0});
    for (int k = 0; k < 4; ++k) {
        const float x = k % 2 ? leg : -leg, z = k / 2 ? leg : -leg;
        l.Add(Lathe(TierBand(0.018f, -0.95f, -kPlateDrop - 0.05f, 0.005f, true, false), 10)
                  .Transform({x, 0, z}));
    }
    return l;
}

// What stands in front of a scene: the cake's plate, on the scene's table when its cakes stand on
// one. Its labels are fitted round them.
enum class Under { Plate, RoundTable, SquareTable };

// The cake's plate stands in front of the scene, and a table's top and legs hide some of it too:
// the tables as the game shows them, so that a number the scene's labels are fitted round stands
// clear of their very edges.
void StandBehindTheCake(ItemBuild& item, Under under) {
    constexpr float foot = -kPlateDrop - 0.03f;
    item.against.push_back(
        Lathe({{0, foot}, {kPlateRadius, foot}, {kPlateRadius, 0.f}, {0, 0.f}}, 32));
    if (under == Under::SquareTable) {
        item.against.push_back(SquareTableTop());
        item.against.push_back(SquareTableFrame());
    } else if (under == Under::RoundTable) {
        item.against.push_back(RoundTableTop());
        item.against.push_back(RoundTableLip());
        item.against.push_back(RoundTableLeg());
    }
}

// Cakes outdoors stand on the round table, on the square one or on their plate alone: the labels
// are fitted round both tables' tops and legs.
void StandOutdoors(ItemBuild& item) {
    StandBehindTheCake(item, Under::RoundTable);
    StandBehindTheCake(item, Under::SquareTable);
}

// A paper roll backdrop: the floor sweeps up into the wall behind the cake, with dots. Its
// cakes' opening views look at it from `seenFrom` (nearest and farthest, in its own measure), and
// it stands at most `largestScale` times its size: the paper's floor shows over the cake's top
// nearer or farther back as the camera stands.
ItemBuild RollBackdrop(const std::string& name, glm::vec3 paper, glm::vec3 dots, glm::vec2 seenFrom,
                       float largestScale) {
    ItemBuild item = StartItem(ItemKind::Background, name);
    item.seenFrom = seenFrom;
    item.largestScale = largestScale;
    StandBehindTheCake(item, Under::Plate);
    const auto [mp, md] = item.model.AddMaterials({{"Paper", paper, 0.95f}, {"Dots", dots, 0.9f}});
    // The sweep's cross-section, from the front of the floor up the back: where the paper is at
    // a length along it, as (z, y), and which way it faces there, in degrees about X that turn a
    // face from the wall's -Z to the paper's own.
    constexpr float bend = 0.5f, back = 1.1f;
    const float floorY = -kPlateDrop - 0.01f;
    // The floor runs from well behind the farthest and lowest camera to the bend, and the sheet
    // is wide enough that the camera never sees its sides, at any turn of the cake: an edge of
    // the paper in view reads as a hard line across the scene.
    constexpr float kFloorFront = 4.f, kWall = 1.6f, width = 8.f;
    constexpr float kFloor = kFloorFront + back - bend;
    const float bendLength = bend * kPi * 0.5f;
    struct Place {
        glm::vec2 at;
        float facing;
    };
    auto paperAt = [&](float s) -> Place {
        if (s < kFloor) return {{-kFloorFront + s, floorY}, 90.f};
        if (s < kFloor + bendLength) {
            const float a = (s - kFloor) / bend;
            return {{back - bend + bend * std::sin(a), floorY + bend * (1 - std::cos(a))},
                    90.f - a * 180.f / kPi};
        }
        return {{back, floorY + bend + (s - kFloor - bendLength)}, 0.f};
    };
    // The sheet's rows. The bend gets many of them: its flat strips cut inside the true curve,
    // and a few coarse strips would stand a centimetre and more in front of the dots on it.
    constexpr int kFloorRows = 5, kBendRows = 16, kWallRows = 6, cols = 16;
    std::vector<float> rowsAt{0.f};
    auto addRows = [&](float from, float to, int count) {
        for (int k = 1; k <= count; ++k)
            rowsAt.push_back(from + (to - from) * float(k) / float(count));
    };
    addRows(0.f, kFloor, kFloorRows);
    addRows(kFloor, kFloor + bendLength, kBendRows);
    addRows(kFloor + bendLength, kFloor + bendLength + kWall, kWallRows);
    MeshPart sheet;
    for (const float s : rowsAt)
        for (int c = 0; c <= cols; ++c) {
            const glm::vec2 p = paperAt(s).at;
            sheet.positions.push_back({width * (float(c) / cols - 0.5f), p.y, p.x});
        }
    const int rows = int(rowsAt.size()) - 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            // Faces look towards the cake: up on the floor, -Z on the wall.
            sheet.indices.insert(sheet.indices.end(), {a, e, b, a, d, e});
        }
    sheet.SmoothNormals();
    if (glm::dot(sheet.normals[0], glm::vec3(0, 1, 0)) < 0.f) {
        for (std::size_t t = 0; t + 2 < sheet.indices.size(); t += 3)
            std::swap(sheet.indices[t + 1], sheet.indices[t + 2]);
        sheet.SmoothNormals();
    }
    const int paperPiece = AddPiece(item, "Paper", mp, std::move(sheet), {0.6f, 0.35f, 1.1f});
    // The floor goes on behind the wall, for a camera that the turned cake has put there: the
    // wall's back is not drawn, and the paper would end at the camera's feet.
    MeshPart behind;
    for (const float z : {back, back + kFloorFront})
        for (const float x : {-0.5f * width, 0.5f * width})
            behind.positions.push_back({x, floorY, z});
    behind.indices = {0, 3, 1, 0, 2, 3};
    behind.SmoothNormals();
    if (behind.normals[0].y < 0.f) {
        behind.indices = {0, 1, 3, 0, 3, 2};
        behind.SmoothNormals();
    }
    AddTrim(item, paperPiece, mp, std::move(behind));
    // Polka dots over the paper behind the cake: a border of two rows low on the bend and the
    // wall above. On the floor a low camera would see them edge-on, as stray dashes beside the
    // cake. The rows keep off the heights where the screen's top edge meets the paper in the
    // views that hold still: the opening view at rest sees the paper to just above the bend's
    // foot; the opening's first frames, looking lower and from farther, see it to the bend's
    // middle, and the win view to a little above; so the border lies between the first two and
    // the wall's rows start above the last, and no dot stands cut in half by the edge there.
    MeshPart pattern;
    // Small and close: where a frame cuts the wall's pattern as the player turns the view, the
    // cut dots read as a pattern going on and not as a few big dots halved. The rows run on well
    // past the frame's sides, where the won view, backed off, would show their ends.
    constexpr float kDotStep = 0.15f, kDotRadius = 0.022f, kDotDepth = 0.004f,
                    kWallTop = kFloor + 2.f, kDotColumn = 0.16f;
    constexpr int kDotColumns = 14;
    const float wallDots = kFloor + bendLength + 0.115f;
    std::vector<float> dotRows{kFloor + 0.19f, kFloor + 0.305f};
    for (float s = wallDots; s <= kWallTop; s += kDotStep) dotRows.push_back(s);
    // A flat dot on the bend: the paper's strips dip in front of the true curve by their sag,
    // and the curve comes forward round the dot's rim; the dot's back face clears both, with a
    // few millimetres to spare (low on the bend its rim looks down the slope, at the paper close
    // below), so its face and its outline show from any camera.
    const float sag = bend * (1.f - std::cos(0.5f * bendLength / bend / float(kBendRows)));
    const float rimDip = kDotRadius * kDotRadius / (2.f * bend);
    const float onBend = 0.5f * kDotDepth + sag + rimDip + 0.006f;
    const float onWall = 0.5f * kDotDepth + 0.001f;
    for (std::size_t row = 0; row < dotRows.size(); ++row) {
        const float s = dotRows[row];
        const auto [at, facing] = paperAt(s);
        const float turn = glm::radians(facing);
        const glm::vec2 normal{-std::cos(turn),
                               std::sin(turn)};  // (z, y): -Z on the wall, up on the floor
        const float lift = s < kFloor + bendLength ? onBend : onWall;
        const float shift = row % 2 ? 0.5f * kDotColumn : 0.f;
        for (int column = -kDotColumns; column <= kDotColumns; ++column) {
            const float x = kDotColumn * float(column) + shift;
            MeshPart dot = RoundedExtrusion(CircleOutline(kDotRadius, 12), kDotDepth, 0.0015f);
            dot.Transform({x, at.y + normal.y * lift, at.x + normal.x * lift}, {facing, 0.f, 0.f});
            pattern.Add(dot);
        }
    }
    // The border's two rows run between two ribbons of the dots' colour, so that the paper's low
    // band reads as a printed border and not as dots strewn over bare paper.
    constexpr float kRibbonWidth = 0.007f, kRibbonGap = 0.009f;
    const float ribbonLength = 2.f * kDotColumn * float(kDotColumns + 1);
    for (const float s :
         {dotRows[0] - kDotRadius - kRibbonGap, dotRows[1] + kDotRadius + kRibbonGap}) {
        const auto [at, facing] = paperAt(s);
        const float turn = glm::radians(facing);
        const glm::vec2 normal{-std::cos(turn), std::sin(turn)};
        MeshPart ribbon = RoundedExtrusion(
            RoundedRectOutline(ribbonLength, kRibbonWidth, 0.003f, 2), kDotDepth, 0.0015f);
        ribbon.Transform({0.f, at.y + normal.y * onBend, at.x + normal.x * onBend},
                         {facing, 0.f, 0.f});
        pattern.Add(ribbon);
    }
    AddPiece(item, "Dots", md, std::move(pattern), {0.15f, 0.78f, 1.09f});
    return item;
}

// How far from the cake a beach's sand meets the sea: behind the palms.
constexpr float kShore = 3.3f;

// The ground round the table: flat under it, rising far off into a low bank before the sky, so
// that some of it shows above the table's far edge from wherever the coloring camera stands. The
// bank's crest is round and the ground falls away behind it, out of sight, so the sky meets a
// rolling crest that catches the light and not the cut edge of a sheet. With `nearBank` the
// ground also rises behind the table into a low bank and is flat again past it: the bank's face
// shows over the cake's top from the opening view and under the table's top from a hint's low
// view, so the ground's number reads in both; its crest stays low enough that the trees and hills
// show over it.
// A beach has no far bank: its sand runs flat to the shore and slopes away under the sea.
enum class FarOff { Bank, Shore };

MeshPart GroundDisc(bool nearBank, FarOff far = FarOff::Bank) {
    Profile ground{{5.7f, -0.75f}, {5.35f, -0.46f}, {5.f, -0.28f},   {4.78f, -0.21f},
                   {4.6f, -0.19f}, {4.45f, -0.22f}, {4.35f, -0.32f}, {4.1f, -0.62f},
                   {3.8f, -0.86f}, {3.5f, -0.94f},  {3.2f, -0.95f}};
    if (far == FarOff::Shore) ground = {{kShore + 0.6f, -1.1f}, {kShore, -0.95f}};
    if (nearBank)
        ground.insert(ground.end(), {{1.7f, -0.95f},
                                     {1.5f, -0.9f},
                                     {1.3f, -0.72f},
                                     {1.12f, -0.52f},
                                     {1.f, -0.46f},
                                     {0.9f, -0.5f},
                                     {0.78f, -0.62f},
                                     {0.66f, -0.78f},
                                     {0.55f, -0.9f},
                                     {0.45f, -0.95f}});
    ground.push_back({0, -0.95f});
    return Lathe(ground, nearBank ? 64 : 48);
}

// How far the sky dome stands round the scene.
constexpr float kSkyRadius = 6.f;

// The sky: a dome round the whole scene, its faces turned to the inside. Where it meets a flat
// sea or a far bank it draws the horizon, which kinks at every corner of a coarse dome, and a
// coarse dome's faces show as bands of shade across the sky.
constexpr int kSkySegments = 96;

MeshPart SkyDome(bool painted = false) {
    MeshPart dome = Ball(kSkyRadius, kSkySegments);
    for (std::size_t t = 0; t + 2 < dome.indices.size(); t += 3)
        std::swap(dome.indices[t + 1], dome.indices[t + 2]);
    if (painted) MapOntoSkyPicture(dome);
    return dome.SmoothNormals();
}

// Round enough that the won view, where a tree stands large at the frame's edge, shows no corners
// on its silhouette.
constexpr int kTreeSegments = 32;

// A meadow: grass, rolling hills, trees and a sky dome. The glade holds the camera higher and
// nearer on a hint, so high that the table's top stands between the hint's view and any ground
// the opening view shows: its ground stays flat, and no spot on it shows its number in both.
// Where the camera goes as low as anywhere else outdoors, the grass rises behind the table into
// the near bank (`nearBank`) whose face both views show.
// A glade's colours: the same meadow in summer or in another season.
struct GladeLook {
    glm::vec3 grass = Hex("#9CD67E"), hills = Hex("#7DC36B"), sky = kSky, trees = Hex("#4E9E58"),
              trunks = Hex("#9A6B4A");
};

ItemBuild Glade(const std::string& name, glm::vec2 seenFrom, bool nearBank,
                const GladeLook& look = {}) {
    ItemBuild item = StartItem(ItemKind::Background, name);
    item.seenFrom = seenFrom;
    StandBehindTheCake(item, Under::RoundTable);
    const auto [grass, hills, sky, trees, trunks] =
        item.model.AddMaterials({{"Grass", look.grass, 0.95f},
                                 {"Hills", look.hills, 0.95f},
                                 {"Sky", look.sky, 1.f},
                                 {"Trees", look.trees, 0.9f},
                                 {"Trunks", look.trunks, 0.9f}});
    AddPiece(item, "Grass", grass, GroundDisc(nearBank), {0.8f, -0.95f, -0.6f});
    MeshPart hillMesh;
    for (int k = 0; k < 5; ++k) {
        MeshPart h = Ball(0.9f, 20, {1.6f, 0.45f, 1.f});
        h.Transform({-2.4f + 1.2f * float(k), -0.95f, 3.0f + 0.4f * float(k % 2)});
        hillMesh.Add(h);
    }
    AddPiece(item, "Hills", hills, std::move(hillMesh), {0.f, -0.55f, 2.6f});
    MeshPart crowns, stems;
    for (int k = 0; k < 6; ++k) {
        const float x = -1.8f + 0.72f * float(k) + (k % 2 ? 0.12f : 0.f),
                    z = 2.0f + 0.35f * float(k % 3);
        crowns.Add(
            Ball(0.22f, kTreeSegments, {1.f, 1.25f, 1.f})
                .Transform({x, -0.2f + 0.05f * float(k % 2), z}));
        stems.Add(Lathe(TierBand(0.04f, -0.95f, -0.3f, 0.01f, false, false), kTreeSegments / 2)
                      .Transform({x, 0, z}));
    }
    AddPiece(item, "Trees", trees, std::move(crowns), {-0.36f, 0.0f, 2.0f});
    AddPiece(item, "Trunks", trunks, std::move(stems), {-0.36f, -0.5f, 1.96f});
    AddPiece(item, "Sky", sky, SkyDome(), {0, 3.f, 5.2f});
    return item;
}

// A garnish made of one mesh at the rim on +X, lying at its resting height.
ItemBuild PlainPlate(const std::string& name, glm::vec3 color, float rim, Foot carries) {
    ItemBuild item = StartItem(ItemKind::Plate, name);
    const int m = item.model.AddMaterial("Plate", color, 0.2f);
    // As tall as every other plate, so a table fits under any of them.
    Profile p{{0, -kPlateDrop},
              {rim * 0.7f, -kPlateDrop},
              {rim * 0.75f, -kPlateDrop + 0.006f},
              {rim, -0.008f},
              {rim + 0.006f, 0.f},
              {rim - 0.004f, 0.0015f},
              {rim - 0.012f, 0.f},
              {0, 0.f}};
    AddPiece(item, "Plate", m, Lathe(p, 48), {0, 0.f, -rim + 0.01f});
    CarryTheCake(item, carries);
    return item;
}

ItemBuild Board(const std::string& name, glm::vec3 wood, glm::vec3 handle, Foot carries) {
    ItemBuild item = StartItem(ItemKind::Plate, name);
    const auto [mw, mh] = item.model.AddMaterials({{"Board", wood, 0.7f}, {"Feet", handle, 0.6f}});
    // Square: its sides a little inside the round plates' rim, so that its
    // corners stay on screen while the opening swing turns them towards the
    // camera (the framing measures the tiers, not the plate).
    const float half = kPlateRadius * 0.8f;
    constexpr float kThick = 0.016f;
    AddPiece(item, "Board", mw,
             RoundedBlock(half, kThick, 0.04f, kCornerSegments).Transform({0, -kThick, 0}),
             {0, -kThick * 0.5f, -half});
    MeshPart feet;
    for (int k = 0; k < 4; ++k) {
        const float a = kPi * 0.25f + kPi * 0.5f * float(k);
        feet.Add(Lathe(TierBand(0.018f, -kPlateDrop, -kThick, 0.004f, true, false), 14)
                     .Transform({0.1f * std::sin(a), 0, 0.1f * std::cos(a)}));
    }
    const int leg = AddPiece(item, "Feet", mh, std::move(feet), {0.07f, -0.03f, -0.07f});
    item.model.SetTag(leg, "PlateLeg");
    SeenFromLowDown(item, true);
    // A square cake on the board may stand turned corner to the front.
    CarryTheCake(item, carries, {0.f, 45.f});
    return item;
}

// The square table's top is laid in planks from front to back: seen close, as the won view sees
// it, one plain field of wood fills the lower part of the screen and reads as a floor, not as a
// table. Their seams run towards the wall, so they narrow with the distance and show the top's
// depth.
constexpr float kPlankWidth = 0.1f;

// Low round beads between the planks, from the top's front lip to its back lip: `flat` is how far
// from the middle the top is flat. A filled table is one color all over, so a seam shows by its
// shape alone: the key light catches one side of a bead and leaves the other in shade. Each bead
// stands a few millimetres proud of the top: sunk to its middle, the live scene's top swallowed
// it at the won view's distance. Its foot sinks into the top: a bead clear of it casts a dark
// line under itself and reads as a rod lying on the table.
MeshPart PlankSeams(float flat) {
    constexpr float kBeadRadius = 0.003f, kBeadRise = kBeadRadius + 0.0025f;
    constexpr int kBeadPoints = 12, kBeadSides = 8;
    MeshPart seams;
    for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        std::vector<glm::vec3> path;
        for (int k = 0; k <= kBeadPoints; ++k)
            path.push_back({x * kPlankWidth, -kPlateDrop + kBeadRise - kBeadRadius,
                            flat * (2.f * float(k) / kBeadPoints - 1.f)});
        seams.Add(Sweep(path, {kBeadRadius}, kBeadSides));
    }
    return seams;
}

ItemBuild SquareTable(const std::string& name, glm::vec3 top, glm::vec3 legs) {
    ItemBuild item = StartItem(ItemKind::Table, name);
    const auto [mt, ml] = item.model.AddMaterials({{"Top", top, 0.55f}, {"Legs", legs, 0.6f}});
    // As small as the round table, for the same reason; an apron of the legs' wood under the
    // top gives it an edge.
    constexpr float half = kSquareTableHalf;
    // Its number stands in the middle of a plank, clear of the seams either side.
    const int topPiece =
        AddPiece(item, "Top", mt, SquareTableTop(), {kPlankWidth, -kPlateDrop, -half * 0.6f});
    AddTrim(item, topPiece, ml, SquareTableFrame());
    AddTrim(item, topPiece, ml, PlankSeams(half - kSquareTableThick * 0.45f));
    CarryThePlate(item);
    return item;
}

// Where the floor of a room whose cakes stand on their plate alone lies: just under the plates'
// foot, so that the plate stands on it.
constexpr float kRoomFloorOnPlate = -kPlateDrop - 0.003f;

// How many rows of tiles rise up a kitchen's wall, and the middle of its lowest row, which
// stands behind the floor's edge; and the same for the band of tiles behind the table's top.
constexpr int kKitchenTileRows = 3;
constexpr float kKitchenTilesFoot = -0.98f;
constexpr int kBacksplashRows = 2;
constexpr float kBacksplashFoot = -0.17f;

// A room corner: a wall of tiles or stripes, a counter, and a window of sky, with what its
// cakes stand on. Its cakes' opening views look at it from `seenFrom`, as the roll's do.
ItemBuild Room(const std::string& name, glm::vec3 wall, glm::vec3 accent, bool stripes, Under under,
               glm::vec2 seenFrom) {
    ItemBuild item = StartItem(ItemKind::Background, name);
    item.seenFrom = seenFrom;
    StandBehindTheCake(item, under);
    const auto [mw, ma, mf, ms, mt] = item.model.AddMaterials({{"Wall", wall, 0.95f},
                                                               {"Pattern", accent, 0.9f},
                                                               {"Floor", Hex("#E9D3BC"), 0.9f},
                                                               {"Window", kSky, 0.6f},
                                                               {"Trim", kWhite, 0.7f}});
    // The wall stands well behind the table: from the opening view's height the camera sees it
    // over the cake's top, whether it stands nearer or farther for a short cake or a tall one.
    constexpr float kWallAt = 0.9f;
    const int wallPiece = AddPiece(
        item, "Wall", mw, RoundedBlock(2.2f, 2.6f, 0.02f, 1).Transform({0, -0.96f, kWallAt + 2.2f}),
        {0.9f, 0.9f, kWallAt - 0.01f});
    // Under a table the floor shows round it, far below, only in slivers at the screen's sides
    // that have no room for a number: it is colored with the wall, and a skirting board ends the
    // wall where it meets the floor in an edge and not a hard line. A cake on its plate alone
    // stands on the floor itself, as on the paper roll: a floor far below would leave the plate
    // hanging in front of the wall. That floor reaches under the camera wherever it goes round
    // the cake, so its edges never show.
    const float floorTop = under == Under::Plate ? kRoomFloorOnPlate : -0.95f;
    const float floorHalf = under == Under::Plate ? 4.5f : 2.2f;
    // Seen across the room from the plate's height, the board is nearer and lower: narrower.
    const float skirting = under == Under::Plate ? 0.04f : 0.1f;
    AddTrim(item, wallPiece, mf,
            RoundedBlock(floorHalf, 0.02f, 0.02f, 1)
                .Transform({0, floorTop - 0.02f, under == Under::Plate ? 0.f : 0.3f}));
    AddTrim(item, wallPiece, mt,
            RoundedExtrusion(RoundedRectOutline(4.4f, skirting, 0.01f, 2), 0.012f, 0.004f)
                .Transform({0, floorTop + 0.5f * skirting, kWallAt - 0.006f}));
    MeshPart pattern;
    if (stripes) {
        // A round table's leg stands in front of the middle of the wall: there the stripes part
        // either side of it, so that one shows under the table's top.
        const bool parted = under == Under::RoundTable;
        for (int k = -7; k <= (parted ? 6 : 7); ++k)
            pattern.Add(RoundedExtrusion(RoundedRectOutline(0.09f, 2.4f, 0.02f, 2), 0.006f, 0.002f)
                            .Transform({0.24f * float(k) + (parted ? 0.12f : 0.f), 0.25f,
                                        kWallAt - 0.001f}));
    } else {
        // Thin square-edged tiles: the camera looks down on their upper edges, where a rounded
        // lip turns too sharply for the ink to draw it whole and too gently to leave it out, and
        // a deep side would show between the face's edge and the outline as a second line.
        // Behind a table the tiles stop low, three rows from the floor, with plain wall above:
        // that wall is what the top of the frame shows at rest, round the screen's buttons, and
        // a tile's edge cut by the frame there crowds them. Higher up, out of that frame on tall
        // screens too, a band of two rows runs behind the table's top: the won view looks over
        // the cake at that height, and there the tiles tell a kitchen from a bare room. The wall
        // and the tiles each keep a number of their own.
        const bool low = under == Under::SquareTable;
        auto tiles = [&](float foot, int rows) {
            for (int y = 0; y < rows; ++y)
                for (int x = -6; x <= 6; ++x)
                    if ((x + y) % 2 == 0)
                        pattern.Add(RoundedExtrusion(RoundedRectOutline(0.13f, 0.13f, 0.015f, 2),
                                                     0.003f, 0.f)
                                        .Transform({0.15f * float(x), foot + 0.15f * float(y),
                                                    kWallAt - 0.001f}));
        };
        tiles(low ? kKitchenTilesFoot : -0.9f, low ? kKitchenTileRows : 12);
        if (low) tiles(kBacksplashFoot, kBacksplashRows);
    }
    AddPiece(item, "Pattern", ma, std::move(pattern), {0.36f, 0.6f, kWallAt - 0.01f});
    // Just above the cake's shoulder, where a hint on it frames the wall: a window of
    // four panes in a white frame, with a sill, so that it reads as a window and not a box.
    // Low enough that the won view and the lobby's pictures show it whole under their top edge,
    // which would cut it into a bare blue box, and off to the side, so that the topper of a tall
    // cake, which rises in front of the wall's middle there, stands clear of its sill.
    constexpr float kPaneW = 0.2f, kPaneH = 0.14f, kBar = 0.012f;
    const glm::vec3 at{-0.22f, 0.17f, kWallAt - 0.006f};
    MeshPart window =
        RoundedExtrusion(RoundedRectOutline(kPaneW, kPaneH, 0.004f, 2), 0.006f, 0.002f)
            .Transform(at + glm::vec3(0, 0, 0.002f));
    const int windowPiece =
        AddPiece(item, "Window", ms, std::move(window), at - glm::vec3(0.05f, 0.035f, 0.006f));
    MeshPart frame;
    auto bar = [&](float w, float h, glm::vec3 c) {
        frame.Add(RoundedExtrusion(RoundedRectOutline(w, h, 0.003f, 2), 0.01f, 0.003f)
                      .Transform(at + c - glm::vec3(0, 0, 0.004f)));
    };
    bar(kPaneW + 2 * kBar, kBar, {0, 0.5f * kPaneH, 0});
    bar(kPaneW + 2 * kBar, kBar, {0, -0.5f * kPaneH, 0});
    bar(kBar, kPaneH, {0.5f * kPaneW, 0, 0});
    bar(kBar, kPaneH, {-0.5f * kPaneW, 0, 0});
    bar(0.6f * kBar, kPaneH, {0, 0, 0});
    bar(kPaneW, 0.6f * kBar, {0, 0, 0});
    bar(kPaneW + 4 * kBar, 0.8f * kBar, {0, -0.5f * kPaneH - kBar, -0.006f});
    AddTrim(item, windowPiece, mt, std::move(frame));
    return item;
}

// Where the sea lies: a hair above the sand, which slopes under it from the shore.
constexpr float kSeaLevel = -0.94f;

// The sea behind a beach: a flat ring from the shore out past the sky dome, which hides its outer
// edge, so that the water meets the sky in one horizon and not in the humps of hills.
MeshPart Sea() {
    return Lathe({{kSkyRadius + 0.2f, kSeaLevel}, {kShore, kSeaLevel}}, 96);
}

// A palm on the beach at `foot`: a trunk leaning out by `lean` (a horizontal direction and its
// length), curving as it rises, and a crown of long fronds arching from its top and drooping
// at their tips.
void AddPalm(MeshPart& fronds, MeshPart& trunks, glm::vec3 foot, glm::vec2 lean) {
    constexpr int kTrunkPoints = 8, kFronds = 7;
    constexpr float kHeight = 0.7f;
    // A frond's half length, thickness and half width, and the ball its lens is turned from.
    constexpr glm::vec3 kFrond{0.19f, 0.014f, 0.055f};
    constexpr float kFrondTurn = 0.01f;
    std::vector<glm::vec3> path;
    std::vector<float> radius;
    for (int k = 0; k <= kTrunkPoints; ++k) {
        const float t = float(k) / kTrunkPoints;
        const glm::vec2 off = lean * t * t;
        path.push_back(foot + glm::vec3(off.x, kHeight * t, off.y));
        radius.push_back(0.045f - 0.017f * t);
    }
    trunks.Add(Sweep(path, radius, 12));
    const glm::vec3 top = path.back();
    for (int f = 0; f < kFronds; ++f) {
        const float yaw = 2.f * kPi * (float(f) + 0.3f) / kFronds;
        const glm::vec2 out{std::cos(yaw), std::sin(yaw)};
        // A lens along +X, bent down along its length and turned out to its side. It is turned
        // as a small ball and then drawn out: as a ball of its own length the kit would turn it
        // as finely as a cherry seen close, thousands of triangles a frond for scenery across
        // the room.
        MeshPart frond = TurnedBall(kFrondTurn, 12);
        for (glm::vec3& v : frond.positions) {
            v *= kFrond / kFrondTurn;
            const float x = v.x + 0.19f;
            const float y = v.y + 0.3f * x - 1.05f * x * x;
            v = top + glm::vec3(out.x * x - out.y * v.z, y, out.y * x + out.x * v.z);
        }
        fronds.Add(frond.SmoothNormals());
    }
}

// Outdoors: ground, far hills or the sea, and a sky dome seen from inside. Its cakes' opening
// views look at it from `seenFrom`, as the roll's do; `pines` colors the trees.
enum class Outlook { HillsAndPines, SeaAndPalms };

const glm::vec3 kPines = Hex("#3E7F5A");

// Pictures that paint an outdoor scene's ground, far hills and sky in the colored look, each over
// its material's color (see evening_scene.h for how they lie); an empty one leaves it plain.
struct OutdoorPaint {
    std::vector<std::uint8_t> ground, far, sky;
};

// The far hills: half balls, flattened, standing on the ground.
constexpr float kHillFoot = -0.95f, kHillRadius = 0.9f, kHillSquash = 0.35f;

// The light an hour of the day casts on the cake, its plate and its table, as tints of the
// game's cake light ("#RRGGBB"): its key, its fill, and a rim along the silhouettes from the glow
// behind the cake. The scene's own colours already paint its hour, and keep it.
// A scene of plain colours stands in its hour's light itself (`onBackdrop`); a painted one keeps
// the light its pictures paint.
struct HourLight {
    const char* key;
    const char* fill;
    const char* rim;
    bool onBackdrop = false;
};

void CastLight(ItemBuild& item, const HourLight& light) {
    item.model.node(0).extras["sceneLight"] = {{"key", light.key},
                                               {"fill", light.fill},
                                               {"rim", light.rim},
                                               {"onBackdrop", light.onBackdrop}};
}

ItemBuild Outdoors(const std::string& name, glm::vec3 ground, glm::vec3 far, glm::vec3 sky,
                   Outlook outlook, glm::vec2 seenFrom, glm::vec3 pines = kPines,
                   OutdoorPaint paint = {}) {
    ItemBuild item = StartItem(ItemKind::Background, name);
    item.seenFrom = seenFrom;
    StandOutdoors(item);
    const bool beach = outlook == Outlook::SeaAndPalms;
    // The sea has a touch of gloss, not enough to grey it where the camera looks along it.
    const auto [mg, mf, msky, mt] = item.model.AddMaterials({{"Ground", ground, 0.95f},
                                                             {"Far", far, beach ? 0.8f : 0.95f},
                                                             {"Sky", sky, 1.f},
                                                             {"Trees", pines, 0.9f}});
    MeshPart groundDisc = GroundDisc(true, beach ? FarOff::Shore : FarOff::Bank);
    if (!paint.ground.empty()) {
        item.model.SetPicture(mg, std::move(paint.ground));
        MapOntoRamp(groundDisc, [](glm::vec3 p) {
            return glm::length(glm::vec2(p.x, p.z)) / kEveningSnowReach;
        });
    }
    AddPiece(item, "Ground", mg, std::move(groundDisc), {0.8f, -0.95f, -0.6f});
    if (beach) {
        AddPiece(item, "Far", mf, Sea(), {1.1f, kSeaLevel, 4.2f});
    } else {
        MeshPart hills;
        for (int k = 0; k < 5; ++k)
            hills.Add(
                Ball(kHillRadius, 20, {1.7f, kHillSquash, 1.f})
                    .Transform({-2.4f + 1.2f * float(k), kHillFoot, 3.2f + 0.4f * float(k % 2)}));
        if (!paint.far.empty()) {
            item.model.SetPicture(mf, std::move(paint.far));
            MapOntoRamp(
                hills, [](glm::vec3 p) { return (p.y - kHillFoot) / (kHillRadius * kHillSquash); });
        }
        AddPiece(item, "Far", mf, std::move(hills), {0.f, -0.68f, 2.8f});
    }
    MeshPart trees, trunks;
    // A clearing behind the cake: a tree standing there rises out of its top in every view.
    for (int k = 0; k < 7; ++k) {
        if (k == 3) continue;
        const float x = -1.9f + 0.63f * float(k), z = 2.1f + 0.3f * float(k % 3);
        if (beach) {
            // Palms lean away from the clearing, each a little differently.
            const float side = k < 3 ? -1.f : 1.f;
            AddPalm(trees, trunks, {x, -0.95f, z}, {side * (0.1f + 0.03f * float(k % 2)), -0.04f});
        } else {
            for (int tier = 0; tier < 3; ++tier)
                trees.Add(
                    Lathe({{0, 0}, {0.2f - 0.05f * float(tier), 0}, {0, 0.32f}}, kTreeSegments)
                        .Transform({x, -0.9f + 0.16f * float(tier), z}));
        }
    }
    const int treesPiece = AddPiece(item, "Trees", mt, std::move(trees), {-0.64f, -0.5f, 2.0f});
    if (beach)
        AddTrim(item, treesPiece, item.model.AddMaterial("Trunks", Hex("#A27850"), 0.9f),
                std::move(trunks));
    const bool painted = !paint.sky.empty();
    if (painted) item.model.SetPicture(msky, std::move(paint.sky));
    AddPiece(item, "Sky", msky, SkyDome(painted), {0, 3.f, 5.2f});
    return item;
}

}  // namespace

void AddEnvironmentRecipes(std::vector<Recipe>& r) {
    const RecipeAdder add{r};
    using K = ItemKind;
    // Each plate, and its twin for the cakes with no border at their foot.
    for (const Foot foot : {Foot::Bordered, Foot::Bare}) {
        const std::string twin = foot == Foot::Bare ? "_bare" : "";
        add(K::Plate, "plateround_pink" + twin, [=] {
            return PlainPlate("plateround_pink" + twin, kPink, kPlateRadius - 0.006f, foot);
        });
        add(K::Plate, "woodboard_1" + twin,
            [=] { return Board("woodboard_1" + twin, Hex("#C89A6A"), Hex("#9A6B4A"), foot); });
        add(K::Plate, "platedouble_1" + twin,
            [=] { return CakeStand("platedouble_1" + twin, kWhite, kWhite, foot); });
        add(K::Plate, "platemint_1" + twin,
            [=] { return CakeStand("platemint_1" + twin, kMint, kWhite, foot); });
    }
    add(K::Table, "kitchentable_wood",
        [] { return SquareTable("kitchentable_wood", Hex("#D4A373"), Hex("#A9764F")); });
    add(K::Table, "pinktable_round", [] { return RoundTable("pinktable_round", kPink, kWhite); });
    add(K::Background, "kitchen", [] {
        return Room("kitchen", Hex("#FFF6EA"), Hex("#BFE3D5"), false, Under::SquareTable,
                    {0.88f, 1.07f});
    });
    add(K::Background, "stripes", [] {
        return Room("stripes", Hex("#FDEFF3"), Hex("#F7C6D3"), true, Under::Plate, {0.88f, 1.1f});
    });
    add(K::Background, "snowfield", [] {
        return Outdoors("snowfield", Hex("#F4F8FC"), Hex("#DCE8F3"), Hex("#BFD9F2"),
                        Outlook::HillsAndPines, {0.92f, 1.14f});
    });
    add(K::Background, "beach", [] {
        return Outdoors("beach", Hex("#F3DDB0"), Hex("#5EC3DD"), Hex("#A7DDF2"),
                        Outlook::SeaAndPalms, {0.9f, 1.06f});
    });
    add(K::Table, "outsidetable_white",
        [] { return RoundTable("outsidetable_white", kWhite, Hex("#B98B62")); });
    add(K::Background, "roll", [] {
        return RollBackdrop("roll", Hex("#F8DCD3"), Hex("#E9839D"), {0.9f, 1.15f}, 2.1f);
    });
    add(K::Background, "grassglade", [] { return Glade("grassglade", {0.91f, 1.17f}, false); });
    // The berry garden's meadow: the glade's grass, hills and trees, where a hint on the grass
    // shows its number.
    add(K::Background, "orchard", [] { return Glade("orchard", {0.91f, 1.17f}, true); });
    // The same scenes in other colors, so that an episode's cakes stand in more than one place.
    add(K::Background, "roll_mint", [] {
        return RollBackdrop("roll_mint", Hex("#D9F0E6"), Hex("#F29AB2"), {1.15f, 1.5f}, 2.35f);
    });
    add(K::Background, "confetti", [] {
        return RollBackdrop("confetti", Hex("#FFF1D2"), Hex("#86C9E6"), {0.93f, 1.1f}, 2.15f);
    });
    add(K::Background, "stripes_mint", [] {
        return Room("stripes_mint", Hex("#EEF8F3"), Hex("#BFE3D5"), true, Under::Plate,
                    {1.04f, 1.26f});
    });
    add(K::Background, "tearoom", [] {
        return Room("tearoom", Hex("#F6EEF8"), Hex("#DCCAEC"), true, Under::RoundTable,
                    {0.93f, 1.07f});
    });
    add(K::Background, "flowerwall", [] {
        return Room("flowerwall", Hex("#FFF4F6"), Hex("#F7C6D3"), false, Under::RoundTable,
                    {1.1f, 1.26f});
    });
    // Its labels are fitted for the snow field's cameras, as near and as far as those, which take
    // in its own cakes': the ground's number then stands where it can grow for a hint on it.
    add(K::Background, "meadow_dusk", [] {
        return Outdoors("meadow_dusk", Hex("#A9D98C"), Hex("#86C48A"), Hex("#F8D9C6"),
                        Outlook::HillsAndPines, {0.92f, 1.14f});
    });
    add(K::Background, "beach_sunset", [] {
        return Outdoors("beach_sunset", Hex("#F3DDB0"), Hex("#8FB3DE"), Hex("#FAD0B5"),
                        Outlook::SeaAndPalms, {0.99f, 1.2f});
    });
    // A winter evening: snow in the blue of the dusk with the last light on the far crests,
    // darker pines, and a sky from a warm glow over the hills up into the night, with the moon
    // and the first stars. The pictures carry the colors.
    add(K::Background, "snownight", [] {
        ItemBuild item = Outdoors(
            "snownight", kWhite, kWhite, kWhite, Outlook::HillsAndPines, {1.07f, 1.26f},
            Hex("#2E5F55"), {EveningSnowPicture(), EveningHillsPicture(), EveningSkyPicture()});
        // Dimmer and cooler than noon, a little rose from the glow: the cloth reads as white in
        // the blue of the dusk, beside the snow's shade, and a tier as the color it was given.
        CastLight(item, {"#CCC4D0", "#C0C6E0", "#7A5262"});
        // The picture looks down as the won view does, onto the far bank: a strip of the dusk
        // over it with the moon low on the right, as the player sees the sky there, and not the
        // starry night above that no view of the cake reaches.
        item.picture = {24.f, {0.f, -0.1f, 1.5f}, 0.9f};
        return item;
    });
    // Second and third looks, so that no scene stands behind two neighbouring levels of an
    // episode. Each keeps the geometry of the scene it varies, and its cakes' opening views see it
    // from as near and as far as they saw the scenes they stood in before.
    add(K::Background, "orchard_blossom", [] {
        return Glade(
            "orchard_blossom", {0.91f, 1.17f}, true,
            {Hex("#B5DE8C"), Hex("#A3CF86"), Hex("#CFE6F7"), Hex("#F3B3C8"), Hex("#8E6248")});
    });
    add(K::Background, "roll_lilac", [] {
        return RollBackdrop("roll_lilac", Hex("#ECE1F5"), Hex("#A98BD6"), {0.9f, 1.15f}, 2.1f);
    });
    add(K::Background, "stripes_lemon", [] {
        return Room("stripes_lemon", Hex("#FFF8DF"), Hex("#F6D98A"), true, Under::Plate,
                    {0.88f, 1.1f});
    });
    add(K::Background, "tearoom_sage", [] {
        return Room("tearoom_sage", Hex("#F0F5EA"), Hex("#CADDBE"), true, Under::RoundTable,
                    {0.95f, 1.07f});
    });
    add(K::Background, "cove", [] {
        return Outdoors("cove", Hex("#F7DCCF"), Hex("#3FB4BE"), Hex("#C4E8F2"),
                        Outlook::SeaAndPalms, {0.9f, 1.06f});
    });
    add(K::Background, "cove_evening", [] {
        ItemBuild item = Outdoors("cove_evening", Hex("#F7DCCF"), Hex("#6F8FCB"), Hex("#EBC6DD"),
                                  Outlook::SeaAndPalms, {0.99f, 1.2f});
        // A rosier evening than the snow's: the pink of the sky on the key, the violet of the sea
        // and the sky in the fill.
        CastLight(item, {"#D2C6CE", "#C0C4E2", "#7E5A5A", true});
        return item;
    });
    add(K::Background, "snowdawn", [] {
        return Outdoors("snowdawn", Hex("#FAF3F6"), Hex("#EFD2DF"), Hex("#F2C4D4"),
                        Outlook::HillsAndPines, {0.92f, 1.14f});
    });
    add(K::Background, "snowdusk", [] {
        return Outdoors("snowdusk", Hex("#F8F2EC"), Hex("#EFD9C6"), kWhite,
                        Outlook::HillsAndPines, {1.07f, 1.26f}, kPines, {{}, {}, DuskSkyPicture()});
    });
}

}  // namespace content
