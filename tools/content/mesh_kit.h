#pragma once
// The mesh kit every item recipe is made of: a few shapes that pastry is
// actually made of - lathed bodies (tiers, cups, cherries), swept tubes
// (ribbons, stems, piped lines), rounded extrusions (hearts, stars,
// cookies), a drip skirt for glaze and rings of piped rosettes. Meshes are
// built in the engine's space (left-handed, Y up, metres) with faces whose
// (b - a) x (c - a) points outward, and smooth normals, so the outline look
// has clean silhouettes and creases.
//
// MeshPart is plain data owned by the recipe that builds it; nothing here
// touches the GPU or the scene.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace content {

struct MeshPart {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
    // Which piece of the mesh each vertex belongs to; empty when it is all one piece. The ink
    // draws a line where one piece overlaps another, as it does between materials, so pieces of
    // one color that lie at nearly one slope (a flower's petals) are told apart without a
    // material each.
    std::vector<std::uint8_t> pieces;
    // Where each vertex lies on its material's picture, rows from the bottom; empty when the
    // material has none. The picture tints the colored look only: the outline look never shows
    // it, so a pattern in it draws no ink.
    std::vector<glm::vec2> uvs;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Appends `other` (its indices shifted).
    MeshPart& Add(const MeshPart& other);
    // Makes every vertex part of piece `piece` (0 is the piece of unmarked vertices).
    MeshPart& MarkPiece(std::uint8_t piece);
    // Moves, turns (Euler degrees, Z then X then Y) and scales every vertex, in place.
    MeshPart& Transform(glm::vec3 position, glm::vec3 euler = glm::vec3(0.f),
                        glm::vec3 scale = glm::vec3(1.f));
    // Normals from the faces, averaged where faces share a vertex; parts added
    // separately keep their own, so the seam between them stays a crease. Given `only`, a flag a
    // vertex, the vertices it leaves out keep the normals they have.
    MeshPart& SmoothNormals(const std::vector<bool>& only = {});
    // Drops the triangles that lie wholly inside `solid`, a closed convex mesh (a ball), and the
    // vertices only they used. Where one round is pressed into another, no eye sees them; the
    // triangles that cross its surface stay, so the seam and the normals round it are as before.
    MeshPart& DropInside(const MeshPart& solid);
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

// A point of a lathe profile: distance from the Y axis and height.
using Profile = std::vector<glm::vec2>;

// Turns `profile` around the Y axis. The profile runs with the outside on its
// right: out along the foot, up the side, in across the top. `radial(angle, t)`
// scales the radius at each angle and profile position t (0 foot, 1 top) (ridges of a rosette,
// petals of a flower); a profile point at radius 0 closes the body there.
MeshPart Lathe(const Profile& profile, int segments,
               const std::function<float(float, float)>& radial = {});
// The same on as many columns as the closest zoom needs all round, however wide it is: a rim that
// stands out against finer work beside it shows a plain lathe's chords there.
MeshPart FineLathe(const Profile& profile);
// The same on a column at each of `angles` round the Y axis (radians from +Z towards +X, rising
// within one turn): a side shaped after it is turned keeps its columns where that shape bends.
MeshPart Lathe(const Profile& profile, const std::vector<float>& angles);

// A round tube along `path`, `radius[i]` thick at point i (one value for all);
// open ends are capped. `closed` joins the last point to the first.
MeshPart Sweep(const std::vector<glm::vec3>& path, const std::vector<float>& radius, int sides,
               bool closed = false);

// A flat band along `path`: `width` tall (along Y), `thickness` deep
// outwards, with rounded edges; for ribbons around a tier. The top edge, which
// an eye above sees, rolls over in a curve of up to `roll` when one is given: a
// tight one is only a pixel or two across, turns the surface by about the ink's
// crease angle from one pixel to the next and inks a faint, broken line just
// inside the band.
MeshPart Band(const std::vector<glm::vec3>& path, float width, float thickness, bool closed,
              float roll = 0.f);

// A 2D outline (X, Y, star-shaped around its centroid) extruded along Z by
// `depth`, its edges rounded by `bevel`. Each face rises by `dome` more to its middle: a sugar
// star or a cookie is plump, and seen edge-on it is a lens and not a line.
MeshPart RoundedExtrusion(const std::vector<glm::vec2>& outline, float depth, float bevel,
                          float dome = 0.f);
// The same outline extruded with square edges: flat faces and a flat side, for thin pieces (petals,
// leaves) whose rounded edge would be only a few pixels wide.
MeshPart SharpExtrusion(const std::vector<glm::vec2>& outline, float depth);
// Each corner's way in from a closed outline: the bisector of its two edges' inward normals, the
// way RoundedExtrusion rounds its edge.
std::vector<glm::vec2> Inward(const std::vector<glm::vec2>& outline);

// A glaze skirt hanging from the rim of a round tier: `radius` out, from
// `top` down by drips of `minLength` to `maxLength`, `count` of them. It curls over the rim as a
// glaze `thickness` thick does, and its drips stand `hug` proud of the side (`thickness` when
// not given). `square` follows a square tier instead. The drips hanging nearest the horizontal
// direction `clearOf`, when it is given, stay as short as a drip goes, so that what is put on the
// side there shows between them.
MeshPart Drips(float radius, float top, float thickness, int count, float minLength,
               float maxLength, bool square = false, glm::vec3 clearOf = {}, float hug = 0.f);

// The same skirt along `loop`, a closed rim at height 0 walked as Ring walks it.
MeshPart Drips(const std::vector<glm::vec3>& loop, float top, float thickness, int count,
               float minLength, float maxLength, glm::vec3 clearOf = {}, float hug = 0.f);

// A piped rosette: `radius` wide, `height` tall, `ridges` star ridges, turned by `twist` degrees.
MeshPart Rosette(float radius, float height, int ridges, float twist, int segments = 16);
// A tall piped kiss of the same shape, whose ridges stand out only a little but are lit as deep,
// so that the ink draws its outline alone.
MeshPart PipedKiss(float radius, float height, int ridges, float twist, int segments = 16);

// A soft piped swirl of cream, `radius` wide and `height` tall: a round mound drawn up into a
// small peak, its `ridges` winding up it by `twist` degrees, too shallow for the ink. Its picture
// coordinates run out from the peak, in the middle, to the foot, on the rim: a picture (see
// SwirlGroovePicture) paints the groove that winds up between its coils.
MeshPart PipedSwirl(float radius, float height, int ridges, float twist, int segments = 16);
// A rosette piped round and full: its `ridges` scallop only its foot and settle into a plain
// dome by a third of its height, which leaves a number room on its face.
MeshPart PipedRosette(float radius, float height, int ridges, float twist, int segments = 16);

// A piped shell along +Y: a tail drawn to a point at the origin, ridged and turned by `twist`
// degrees along it, swelling into a round plain head of radius `width` that ends at `length`,
// where its number stands.
MeshPart PipedShell(float length, float width, int ridges, float twist, int around);

// Outlines for RoundedExtrusion.
// `plump` (0 to 1) swells the heart towards an oval: a shallower cleft and a rounder point.
std::vector<glm::vec2> HeartOutline(float size, int points = 28, float plump = 0.f);
std::vector<glm::vec2> StarOutline(float outer, float inner, int tips);
std::vector<glm::vec2> CircleOutline(float radius, int points);
// A leaf or petal along +X from the origin: pointed at both ends.
std::vector<glm::vec2> LeafOutline(float length, float width, int points = 16);
// `outline` with each corner rounded off by an arc of `radius`, in `points` points.
std::vector<glm::vec2> RoundedCorners(const std::vector<glm::vec2>& outline, float radius,
                                      int points = 3);
std::vector<glm::vec2> RoundedRectOutline(float width, float height, float corner,
                                          int cornerPoints = 4);

// A sphere squashed by `scale`, at least as fine as `segments` around, of triangles all of about
// one size.
MeshPart Ball(float radius, int segments, glm::vec3 scale = glm::vec3(1.f));
// The same on rings from pole to pole, `segments` around: the sky and the scenery, whose pictures
// and shapes are laid out by its rings, seen from across the room.
MeshPart TurnedBall(float radius, int segments, glm::vec3 scale = glm::vec3(1.f));
// Balls (or other closed convex rounds) pressed into each other as one mesh, in their order, each
// without what lies inside another: a cluster of berries, a bear's belly and limbs.
MeshPart JoinedRounds(const std::vector<MeshPart>& rounds);
// A ball `radius` round and `height` from its middle to its top, centred on the origin, with a
// shallow dimple in its top: a fruit's crown. The dimple's rim follows `rim` (points round the
// Y axis in the XZ plane, star-shaped about it, each a vertex of every ring of the ball) and its
// middle lies `depth` under the ball's top. The rim is a sharp fold, where the ink finds a
// crease, and the skin and the dimple's floor are smooth either side of it; the dimple is piece 1
// of the mesh, the skin piece 0.
MeshPart DimpledBall(float radius, float height, const std::vector<glm::vec2>& rim, float depth);

// A square tier body: `half` wide, `height` tall, corners rounded by `corner`.
MeshPart RoundedBlock(float half, float height, float corner, int cornerSegments = 4);

// Points on a circle of `radius` at height `y`, `count` of them (closed loops leave out the
// repeat).
std::vector<glm::vec3> Ring(float radius, float y, int count);
// Points around a square of half-width `half` with rounded corners of `corner`, at height `y`,
// starting where the +Z side meets the (+X, +Z) corner; `sidePoints` more stand evenly along each
// straight side between its corners.
std::vector<glm::vec3> SquareRing(float half, float corner, float y, int cornerPoints,
                                  int sidePoints = 0);
// The same with its points where the caller puts them: at each of `cornerAt` (shares of a quarter
// turn, 0 to 1) round each corner and each of `sideAt` (shares of its length, between 0 and 1)
// along each side.
std::vector<glm::vec3> SquareRing(float half, float corner, float y,
                                  const std::vector<float>& cornerAt,
                                  const std::vector<float>& sideAt);
// Points round a heart-shaped tier that reaches `reach` from the axis at most, its point to the
// front (-Z), evenly along the outline, at height `y`.
std::vector<glm::vec3> HeartRing(float reach, float y, int count);

}  // namespace content

namespace content {
// A profile revolved on square rings: r is the half-width, corners rounded by `corner`, with
// `sidePoints` columns along each flat side between them, for a side that is to be shaped.
MeshPart SquareLathe(const Profile& profile, float corner, int cornerSegments = 3,
                     int sidePoints = 0);
// The same on columns where the caller puts them round each corner and along each side, as
// `SquareRing` takes them: a side shaped after it is turned keeps its columns where that shape
// bends.
MeshPart SquareLathe(const Profile& profile, float corner, const std::vector<float>& cornerAt,
                     const std::vector<float>& sideAt);
// A profile revolved on a heart: r is the reach from the axis, the point faces the front (-Z), and
// the outline's points crowd where it turns, so its walls stay smooth there.
MeshPart HeartLathe(const Profile& profile, int points = 96);
// A tier-sized profile band from y0 to y1 at radius r, its outer edges rounded
// by `bevel` where `roundFoot` / `roundTop` ask, each in `steps` steps, closed at the ends.
Profile TierBand(float r, float y0, float y1, float bevel, bool roundFoot, bool roundTop,
                 int steps = 3);
// `profile` with `rows` - 1 more points evenly along its segment from point `from` to the next.
Profile WithRows(const Profile& profile, std::size_t from, int rows);
// `profile` drawn as a smooth curve through its points, each segment cut into `perSegment`: a body
// shaped by a few points keeps a round outline at the closest zoom instead of creasing at every
// point. An end on the axis meets it square, so a pole is a dome and not a cone's tip.
Profile Smoothed(const Profile& profile, int perSegment);
}  // namespace content
