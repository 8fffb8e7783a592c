// The item models that frostory-content makes: every shipped recipe keeps the
// model contract, the contract check catches the ways a model goes wrong, and
// a written model reads back the right way round.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "cake/item_model_contract.h"
#include "cake/live/outline_number.h"
#include "content/item_kit.h"
#include "content/label_fit.h"
#include "content/recipe_kit.h"
#include "content/recipes.h"
#include "content/studio.h"
#include "engine/assets/model_data.h"
#include "engine/assets/model_instantiator.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/assets/resources.h"
#include "engine/render/image.h"

namespace content {
namespace {

std::shared_ptr<engine::ModelData> ReadBack(const ItemModel& model) {
    std::string error;
    auto data = engine::ModelData::FromGlb(model.WriteGlb(), &error);
    EXPECT_TRUE(data) << error;
    return data;
}

std::vector<std::string> Check(const ItemBuild& item, float height = 0.f) {
    auto data = ReadBack(item.model);
    if (!data) return {"unreadable"};
    return CheckItemModel(item.kind, *data, item.model.name(), height);
}

TEST(ContentModels, EveryShippedItemKeepsTheContract) {
    ASSERT_FALSE(Recipes().empty());
    for (const Recipe& recipe : Recipes()) {
        const ItemBuild item = recipe.build();
        EXPECT_EQ(item.model.name(), recipe.name);
        auto data = ReadBack(item.model);
        ASSERT_TRUE(data) << recipe.name;
        // Heights against the shapes are checked where the catalogue names each item's shape.
        const auto problems = CheckItemModel(recipe.kind, *data, recipe.name);
        EXPECT_TRUE(problems.empty())
            << recipe.name << ": " << (problems.empty() ? "" : problems.front());
        // Lean enough for a cake of 300 pieces within about 60,000 triangles, backgrounds aside;
        // the content build counts every level. Small rounds stay round at the closest zoom, so a
        // decoration of many balls (a bear) takes more; a heart's whole pearl border, four dozen
        // beads, is one garnish.
        if (recipe.kind == ItemKind::Decor || recipe.kind == ItemKind::Garniture) {
            const std::size_t most = recipe.name == "pearlborder_heart" ? 12000u : 4000u;
            EXPECT_LT(item.model.triangleCount(), most) << recipe.name;
        }
        // A background draws in every frame beside the cake: scenery seen across the room keeps
        // to a share of the cake's budget however the kit rounds small parts close up.
        if (recipe.kind == ItemKind::Background) {
            EXPECT_LT(item.model.triangleCount(), 40000u) << recipe.name;
        }
    }
}

// A two-piece decoration (the shipped ones are whole, but a bundle may hold pieces) and a
// one-piece garnish, small enough to break by hand.
ItemBuild TwoPieceDecor() {
    ItemBuild item = StartItem(ItemKind::Decor, "fixture");
    ItemModel& model = item.model;
    const int m = model.AddMaterial("Sugar", Hex("#FF8899"));
    const auto piece = [&](const char* name, MeshPart mesh, glm::vec3 numberAt) {
        const int node = model.AddNode(name, item.body);
        model.AddMesh(node, m, std::move(mesh));
        model.SetTag(node, "DecorPart");
        model.SetMeshCollider(node);
        model.AddComponent(node, "CakePiece");
        model.SetReference(node, "numberPivot",
                           model.AddNode(std::string(name) + "Number", node, numberAt));
    };
    piece("Body", Ball(0.01f, 10).Transform({0, 0.01f, 0}), {0, 0.01f, -0.01f});
    piece("Hat", Ball(0.004f, 8).Transform({0, 0.022f, 0}), {0, 0.026f, 0});
    return item;
}

ItemBuild Garnish() {
    ItemBuild item = StartItem(ItemKind::Garniture, "fixture");
    const int m = item.model.AddMaterial("Cream", Hex("#FFFFFF"));
    AddWhole(item, "Swirl", m, Ball(0.01f, 10).Transform({0.1f, 0.01f, 0}), {0.11f, 0.01f, 0});
    FinishItem(item);
    return item;
}

ItemBuild Base() {
    ItemBuild item = StartItem(ItemKind::Base, "fixture");
    const int m = item.model.AddMaterial("Sponge", Hex("#FBE3B4"));
    AddPiece(item, "Layer1", m, Lathe(TierBand(0.1f, 0.f, 0.11f, 0.008f, true, true), 16),
             {0, 0.07f, -0.1f});
    return item;
}

int NodeNamed(const ItemModel& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes().size(); ++i)
        if (m.nodes()[i].name == name) return static_cast<int>(i);
    return -1;
}

TEST(ContentModels, TheContractCatchesABrokenModel) {
    ASSERT_TRUE(Check(TwoPieceDecor()).empty());
    ASSERT_TRUE(Check(Garnish()).empty());
    ASSERT_TRUE(Check(Base(), 0.11f).empty());
    struct Case {
        const char* what;
        std::function<ItemBuild()> make;
        float height;
        const char* expected;
    };
    const Case cases[] = {
        {"a piece without its collider",
         [] {
             auto i = TwoPieceDecor();
             i.model.node(NodeNamed(i.model, "Hat")).extras.erase("collider");
             return i;
         },
         0.f, "piece 'Hat' has no collider"},
        {"a whole tag inside a pieced item",
         [] {
             auto i = TwoPieceDecor();
             i.model.SetTag(NodeNamed(i.model, "Hat"), "CakeDecor");
             return i;
         },
         0.f, "whole tag"},
        {"a piece inside a piece",
         [] {
             auto i = TwoPieceDecor();
             i.model.AddComponent(i.body, "CakePiece");
             return i;
         },
         0.f, "nested"},
        {"a root that is not at the origin",
         [] {
             auto i = TwoPieceDecor();
             i.model.node(0).position = {0, 0.01f, 0};
             return i;
         },
         0.f, "origin"},
        {"a number pivot that names no node",
         [] {
             auto i = TwoPieceDecor();
             i.model.node(NodeNamed(i.model, "Body")).extras["numberPivot"] = "Nowhere";
             return i;
         },
         0.f, "'Nowhere', which is not below it"},
        {"a number pivot away from its collider",
         [] {
             auto i = TwoPieceDecor();
             i.model.SetReference(0, "numberPivot", NodeNamed(i.model, "End"));
             return i;
         },
         0.f, "direct child of a collider"},
        {"a decoration sunk below its foot",
         [] {
             auto i = TwoPieceDecor();
             i.model.node(NodeNamed(i.model, "Body")).position = {0, -0.01f, 0};
             return i;
         },
         0.f, "sinks"},
        {"a garnish snap on the tier's axis",
         [] {
             auto i = Garnish();
             i.model.node(NodeNamed(i.model, "Snap")).position = {0, 0.01f, 0};
             return i;
         },
         0.f, "snap must stand off the axis"},
        {"a garnish pivot off the axis",
         [] {
             auto i = Garnish();
             i.model.node(i.body).position = {0.1f, 0, 0};
             return i;
         },
         0.f, "on the tier's axis"},
        {"a base carrying CakeBase",
         [] {
             auto i = Base();
             i.model.AddComponent(0, "CakeBase");
             return i;
         },
         0.11f, "must not carry CakeBase"},
        {"a component the live cake adds itself",
         [] {
             auto i = Garnish();
             i.model.AddComponent(0, "CakeGarniture");
             return i;
         },
         0.f, "which a template cannot carry"},
        {"a decoration without its component",
         [] {
             auto i = TwoPieceDecor();
             i.model.node(0).extras.erase("components");
             return i;
         },
         0.f, "root must carry CakeDecor"},
        {"a base of the wrong height", [] { return Base(); }, 0.16f, "tall"},
        {"a tag of another kind",
         [] {
             auto i = Base();
             i.model.SetTag(NodeNamed(i.model, "Layer1"), "Topping");
             return i;
         },
         0.11f, "not one of its kind"},
        {"a background without its component",
         [] {
             auto i = StartItem(ItemKind::Background, "fixture");
             i.model.node(0).extras.erase("components");
             AddPiece(i, "Wall", i.model.AddMaterial("Paper", Hex("#FFFFFF")), Ball(1.f, 8),
                      {0, 0, -1});
             return i;
         },
         0.f, "root must carry CakeBackground"},
    };
    for (const Case& c : cases) {
        const auto problems = Check(c.make(), c.height);
        bool found = false;
        for (const auto& p : problems) {
            EXPECT_EQ(p.rfind("fixture: ", 0), 0u)
                << c.what << ": the message names the item: " << p;
            found |= p.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" among "
                           << problems.size() << " problems";
    }
}

TEST(ContentModels, AWrittenModelReadsBackTheRightWayRound) {
    ItemModel model("probe");
    const int root = model.AddNode("probe", -1);
    const int child =
        model.AddNode("Turned", root, {0.03f, 0.01f, -0.02f}, {0, 90.f, 0}, {1, 2, 1});
    model.AddMesh(child, model.AddMaterial("Red", Hex("#FF0000"), 0.25f),
                  TurnedBall(0.01f, 12).Transform({0.02f, 0, 0}));
    model.SetBoxCollider(child, {0.02f, 0, 0}, {0.02f, 0.02f, 0.02f});
    auto data = ReadBack(model);
    ASSERT_TRUE(data);
    const engine::ModelNode& n = data->nodes[data->FindNode("Turned")];
    EXPECT_NEAR(n.position.x, 0.03f, 1e-6f);
    EXPECT_NEAR(n.position.z, -0.02f, 1e-6f);
    // +90 about Y takes +Z to +X in the engine's space, after the round trip too.
    const glm::vec3 z = n.rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(z.x, 1.f, 1e-5f);
    EXPECT_NEAR(n.scale.y, 2.f, 1e-6f);
    const engine::ModelMesh& mesh = data->meshes[n.mesh];
    EXPECT_NEAR(mesh.boundsMax.x, 0.03f, 1e-5f);
    EXPECT_NEAR(mesh.boundsMin.x, 0.01f, 1e-5f);
    // Every face looks the way its normals do: the outline look and culling depend on it.
    for (const auto& sub : mesh.submeshes)
        for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[sub.indices[t]],
                            b = mesh.positions[sub.indices[t + 1]],
                            c = mesh.positions[sub.indices[t + 2]];
            const glm::vec3 nrm = mesh.normals[sub.indices[t]] + mesh.normals[sub.indices[t + 1]] +
                                  mesh.normals[sub.indices[t + 2]];
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), nrm), 0.f) << "triangle " << t / 3;
        }
    EXPECT_NEAR(data->materials[0].roughness, 0.25f, 1e-6f);
    EXPECT_NEAR(data->materials[0].baseColor.r, 1.f, 1e-6f);
    // A box collider stands in the engine's space, as the live cake reads it.
    EXPECT_EQ(n.extras["collider"]["center"][0].AsFloat(), 0.02f);
}

TEST(ContentModels, TheKitsFacesLookOutward) {
    // One shape of each builder, seen from outside: its faces point away from its middle.
    const std::pair<const char*, MeshPart> shapes[] = {
        {"lathe", Lathe(TierBand(0.1f, 0, 0.1f, 0.01f, true, true), 24)},
        {"square lathe", SquareLathe(TierBand(0.1f, 0, 0.1f, 0.01f, true, true), 0.02f)},
        {"sweep", Sweep({{0, 0, 0}, {0, 0.02f, 0}, {0, 0.05f, 0}}, {0.005f}, 8)},
        {"extrusion", RoundedExtrusion(HeartOutline(0.04f), 0.01f, 0.004f)},
        {"sharp extrusion", SharpExtrusion(HeartOutline(0.04f), 0.002f)},
        {"rosette", Rosette(0.02f, 0.03f, 6, 60.f)},
        {"ball", Ball(0.02f, 12)},
    };
    for (const auto& [what, m] : shapes) {
        ASSERT_GT(m.triangleCount(), 0u) << what;
        const glm::vec3 middle = (m.boundsMin() + m.boundsMax()) * 0.5f;
        double outward = 0.0, total = 0.0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            c = m.positions[m.indices[t + 2]];
            const glm::vec3 face = glm::cross(b - a, c - a);
            const double area = glm::length(face);
            total += area;
            if (glm::dot(face, (a + b + c) / 3.f - middle) > 0.f) outward += area;
        }
        // Bent shapes (a heart's cleft, a rosette's ridges) have a few faces towards their middle.
        EXPECT_GT(outward / total, 0.9) << what;
    }
}

// How far the outline of `m`, seen along `eye` without perspective, falls inside the circle about
// the origin through its outermost points: the depth of its deepest chord.
float DeepestChord(const MeshPart& m, glm::vec3 eye) {
    eye = glm::normalize(eye);
    const glm::vec3 u = glm::normalize(
        glm::cross(eye, std::abs(eye.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::cross(eye, u);
    std::vector<glm::vec2> points;
    for (const glm::vec3& p : m.positions) points.push_back({glm::dot(p, u), glm::dot(p, v)});
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull;  // Andrew's monotone chain, lower half then upper
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const glm::vec2 p : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0.f)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    const glm::vec2 centre(0.f);
    float outer = 0.f, inner = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        outer = std::max(outer, glm::length(a - centre));
        const glm::vec2 along = glm::normalize(b - a);
        const glm::vec2 off = centre - a;
        inner = std::min(inner, std::abs(off.x * along.y - off.y * along.x));
    }
    return outer - inner;
}

TEST(ContentModels, SmallRoundPartsStayRoundAtTheClosestZoom) {
    // At the closest zoom a part comes within about 30 cm of the eye, and a ball, the topper or
    // the fruit the view is turned to, within about 20 cm; there a pixel of the 540 x 960 frame,
    // 30 degrees tall, is a fifth of a millimetre or less, and a corner of a round outline more
    // than about a pixel inside its circle shows in the ink as a straight chord. Balls turned on
    // rings showed such corners seen slantwise, across their cells.
    const auto pixel = [](float eye) { return 2.f * std::tan(glm::radians(15.f)) * eye / 960.f; };
    struct Round {
        const char* what;
        MeshPart mesh;
        bool onlyAlongItsAxis;  // a tube or a body of turn is round only seen along Y
        float eye = 0.3f;       // how near it comes, in metres
    };
    const Round rounds[] = {
        {"cherry", Ball(0.0128f, 56), false, 0.2f},
        {"cake pop", Ball(0.011f, 16), false, 0.2f},
        {"front berry", Ball(0.0105f, 14), false, 0.2f},
        {"snowman", Ball(0.017f, 64), false, 0.2f},
        {"pearl", Ball(0.004f, 16), false, 0.2f},
        {"sprinkle", Ball(0.0022f, 8), false, 0.2f},
        {"candle's wax", Lathe(TierBand(0.006f, 0, 0.05f, 0.001f, false, true), 14), true},
        {"macaron's ring", Sweep({{0, 0, 0}, {0, 0.01f, 0}}, {0.0075f}, 12), true},
        {"thin stem", Sweep({{0, 0, 0}, {0, 0.02f, 0}}, {0.0012f}, 6), true},
    };
    const glm::vec3 eyes[] = {{0, 1, 0}, {0, 0, 1}, {0, 0.5f, 1}, {0.3f, 1, 0.4f}, {1, 0.6f, 0.2f}};
    for (const Round& round : rounds)
        for (const glm::vec3 eye : eyes) {
            if (round.onlyAlongItsAxis && eye != glm::vec3(0, 1, 0)) continue;
            EXPECT_LT(DeepestChord(round.mesh, eye) / pixel(round.eye), 1.1f)
                << round.what << " seen along " << eye.x << "," << eye.y << "," << eye.z;
        }
}

TEST(ContentModels, ASmoothedProfileRunsRoundThroughItsPointsAndDomesItsPoles) {
    // A ball's outline from pole to pole in five points: its lathe creases at each of them.
    Profile coarse;
    for (int i = 0; i <= 4; ++i) {
        const float a = glm::radians(45.f * float(i));
        coarse.push_back({i % 4 == 0 ? 0.f : std::sin(a), -std::cos(a)});
    }
    const Profile smooth = Smoothed(coarse, 4);
    ASSERT_EQ(smooth.size(), 17u);
    for (std::size_t i = 0; i < coarse.size(); ++i)
        EXPECT_LT(glm::distance(smooth[i * 4], coarse[i]), 1e-6f) << "point " << i;
    for (const glm::vec2 p : smooth) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_NEAR(glm::length(p), 1.f, 0.02f) << p.x << "," << p.y;
    }
    // Off each pole the curve runs out flat, as a dome does, and not up a cone's side.
    for (const auto& [pole, next] : {std::pair{smooth[0], smooth[1]}, {smooth[16], smooth[15]}})
        EXPECT_LT(std::abs(next.y - pole.y) / (next.x - pole.x), 0.2f);
    // Two points have no curve to draw.
    EXPECT_EQ(Smoothed({{0, 0}, {1, 1}}, 4).size(), 2u);
}

// The mesh of the piece of that name, as the item lays it out.
const MeshPart& PieceMesh(const ItemBuild& item, const std::string& name) {
    for (const ItemNode& node : item.model.nodes())
        if (node.name == name && !node.submeshes.empty()) {
            EXPECT_EQ(node.position, glm::vec3(0.f)) << name;
            return node.submeshes.front().second;
        }
    throw std::runtime_error(item.model.name() + " has no piece " + name);
}

// The mesh drawn in the material `name`, wherever it lies: a piece that joined a whole keeps its
// own material there.
const MeshPart& MaterialMesh(const ItemBuild& item, const std::string& name) {
    const auto& materials = item.model.materials();
    for (const ItemNode& node : item.model.nodes())
        for (const auto& [material, mesh] : node.submeshes)
            if (material >= 0 && material < static_cast<int>(materials.size()) &&
                materials[material].name == name)
                return mesh;
    throw std::runtime_error(item.model.name() + " draws nothing in " + name);
}

// Where the ray from `from` along `dir` meets triangle `t` of `mesh`: how far along, and the
// weights of its second and third corners; none when it misses. Worked in double: a ray cast from
// a metre off onto a millimetre's triangle came out of two triangles' shared edge a few
// millionths outside both, and slipped through the surface there.
std::optional<glm::vec3> Crossing(const MeshPart& mesh, std::size_t t, glm::vec3 from,
                                  glm::vec3 dir) {
    const glm::dvec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                     c = mesh.positions[mesh.indices[t + 2]], along = dir;
    const glm::dvec3 e1 = b - a, e2 = c - a, p = glm::cross(along, e2);
    const double det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12) return std::nullopt;
    const glm::dvec3 q = glm::dvec3(from) - a;
    const double u = glm::dot(q, p) / det;
    const glm::dvec3 r = glm::cross(q, e1);
    const double v = glm::dot(along, r) / det, d = glm::dot(e2, r) / det;
    if (u < 0.0 || v < 0.0 || u + v > 1.0 || d <= 0.0) return std::nullopt;
    return glm::vec3(d, u, v);
}

// How far along `dir` from `from` the ray meets `mesh`, or -1.
float Hit(const MeshPart& mesh, glm::vec3 from, glm::vec3 dir) {
    float nearest = -1.f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        if (const auto hit = Crossing(mesh, t, from, dir);
            hit && (nearest < 0.f || hit->x < nearest))
            nearest = hit->x;
    return nearest;
}

TEST(ContentModels, RoundsPressedIntoEachOtherLeaveOutOnlyWhatTheyHide) {
    // A small ball sunk past its middle into a big one, as a cluster of berries is piped.
    const MeshPart big = Ball(0.01f, 14), small = Ball(0.006f, 10).Transform({0.009f, 0.002f, 0});
    MeshPart whole = big;
    whole.Add(small);
    MeshPart lean = MeshPart(big).DropInside(small);
    lean.Add(MeshPart(small).DropInside(big));
    EXPECT_LT(lean.triangleCount(), whole.triangleCount() * 9 / 10);
    // Seen along any line, from either end, the pair shows the same surface where it did.
    const glm::vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {1, 1, 1}, {-1, 0.3f, 0.5f}};
    int hits = 0;
    for (glm::vec3 dir : dirs) {
        dir = glm::normalize(dir);
        const glm::vec3 u = glm::normalize(glm::cross(dir, glm::vec3(0.3f, 0.5f, 0.8f)));
        const glm::vec3 v = glm::cross(dir, u);
        for (int i = -12; i <= 12; ++i)
            for (int j = -12; j <= 12; ++j) {
                const glm::vec3 across = 0.0015f * (float(i) * u + float(j) * v);
                for (const float side : {1.f, -1.f}) {
                    const glm::vec3 from = across - side * 0.05f * dir;
                    const float was = Hit(whole, from, side * dir);
                    EXPECT_FLOAT_EQ(Hit(lean, from, side * dir), was)
                        << "along " << dir.x << "," << dir.y << "," << dir.z << " at " << i << ","
                        << j;
                    hits += was > 0.f;
                }
            }
    }
    EXPECT_GT(hits, 1000);
    // What it keeps is as it was: each vertex keeps its normal, so the seam is lit as before.
    for (std::size_t i = 0; i < lean.positions.size(); ++i) {
        const auto at =
            std::find(whole.positions.begin(), whole.positions.end(), lean.positions[i]);
        ASSERT_NE(at, whole.positions.end());
        EXPECT_EQ(lean.normals[i], whole.normals[at - whole.positions.begin()]);
    }
    // A round that only touches another, or stands clear of it, keeps every face.
    const MeshPart beside = Ball(0.005f, 10).Transform({0.015f, 0, 0});
    EXPECT_EQ(MeshPart(beside).DropInside(big).triangleCount(), beside.triangleCount());
}

TEST(ContentModels, PatternsOnABackgroundStandInFrontOfWhatCarriesThem) {
    // A pattern's faces that look towards the camera in front of the cake are seen: the surface
    // it lies on stands nowhere just before them, on a curve (where the surface is cut into flat
    // strips) as on a flat wall. Further off, a rim's ray may meet the surface where it bends
    // away.
    const glm::vec3 kEye{0.f, 0.3f, -1.f};
    const struct {
        const char* background;
        const char* carrier;
        const char* pattern;
    } cases[] = {
        {"roll", "Paper", "Dots"},
        {"kitchen", "Wall", "Pattern"},
        {"kitchen", "Wall", "Window"},
        {"stripes", "Wall", "Pattern"},
    };
    for (const auto& c : cases) {
        const Recipe* recipe = FindRecipe(ItemKind::Background, c.background);
        ASSERT_TRUE(recipe) << c.background;
        const ItemBuild item = recipe->build();
        const MeshPart& carrier = PieceMesh(item, c.carrier);
        const MeshPart& pattern = PieceMesh(item, c.pattern);
        int facing = 0, hidden = 0;
        for (std::size_t i = 0; i < pattern.positions.size(); ++i) {
            const glm::vec3 at = pattern.positions[i], n = pattern.normals[i];
            if (glm::dot(n, glm::normalize(kEye - at)) < 0.5f) continue;
            ++facing;
            const float d = Hit(carrier, at, n);
            if (d >= 0.f && d < 0.01f) ++hidden;
        }
        EXPECT_GT(facing, 0) << c.background << " " << c.pattern;
        EXPECT_EQ(hidden, 0) << c.background << " " << c.pattern << ": " << hidden << " of "
                             << facing << " faces behind the " << c.carrier;
    }
}

TEST(ContentModels, ThePaperRollLiesUnderTheCameraWhereverItLooksFrom) {
    // The cake turns on the paper and the camera backs off and dips low: a point of the floor
    // that the paper does not cover would show as the sheet's edge across the scene.
    const Recipe* recipe = FindRecipe(ItemKind::Background, "roll");
    ASSERT_TRUE(recipe);
    const ItemBuild item = recipe->build();
    const ItemNode* paper = nullptr;
    for (const ItemNode& node : item.model.nodes())
        if (node.name == "Paper") paper = &node;
    ASSERT_TRUE(paper);
    const struct {
        const char* where;
        glm::vec2 xz;
    } cases[] = {
        {"under the cake", {0.f, 0.f}},     {"far in front", {0.f, -3.5f}},
        {"far to the left", {-3.5f, 0.f}},  {"far to the right", {3.5f, 0.f}},
        {"in front, aside", {2.5f, -2.5f}}, {"behind the wall", {0.f, 3.5f}},
    };
    for (const auto& c : cases) {
        bool covered = false;
        for (const auto& [material, mesh] : paper->submeshes)
            covered = covered || Hit(mesh, {c.xz.x, 0.2f, c.xz.y}, {0, -1, 0}) >= 0.f;
        EXPECT_TRUE(covered) << c.where;
    }
}

ItemBuild Build(ItemKind kind, const std::string& name) {
    const Recipe* recipe = FindRecipe(kind, name);
    if (!recipe) throw std::runtime_error("no recipe " + name);
    return recipe->build();
}

TEST(ContentModels, ASnowmansHatIsRoundAtTheClosestZoom) {
    // The hat stands highest on its cake, and the closest zoom brings it within about 15 cm of the
    // eye, where a pixel is 0.08 mm: its crown and brim, turned at the kit's rule for their size,
    // showed corners round their outlines seen from above.
    const ItemBuild snowman = Build(ItemKind::Decor, "snowman");
    const MeshPart& hat = MaterialMesh(snowman, "Hat");
    const float pixel = 2.f * std::tan(glm::radians(15.f)) * 0.15f / 960.f;
    // The crown's vertices, and the brim's rim, by how far they lie from the upright axis.
    for (const auto& [what, from, to] :
         {std::tuple{"crown", 0.001f, 0.0062f}, {"brim", 0.009f, 1.f}}) {
        MeshPart part;
        for (const glm::vec3& p : hat.positions)
            if (const float r = glm::length(glm::vec2(p.x, p.z)); r >= from && r < to)
                part.positions.push_back(p);
        EXPECT_LT(DeepestChord(part, {0, 1, 0}) / pixel, 1.1f) << what;
    }
}

TEST(ContentModels, APaperRollsDotsRunOnPastTheWonViewsSides) {
    // The won view backs off and sees the paper far to either side of the cake: rows of dots that
    // end short of that stop in the picture, cut off at its sides.
    for (const char* name : {"roll", "roll_mint", "confetti"}) {
        const ItemBuild item = Build(ItemKind::Background, name);
        float left = 0.f, right = 0.f;
        for (const glm::vec3& p : PieceMesh(item, "Dots").positions)
            left = std::min(left, p.x), right = std::max(right, p.x);
        EXPECT_LT(left, -2.2f) << name;
        EXPECT_GT(right, 2.2f) << name;
    }
}

TEST(ContentModels, ACakeOnItsPlateAloneStandsOnTheRoomsFloor) {
    // In a room whose cakes stand on no table, a floor far below would leave the plate hanging
    // in front of the wall. The floor lies just under the plates' foot, under the cake and
    // wherever the camera goes round it.
    constexpr float kPlateFoot = -0.05f;
    for (const char* name : {"stripes", "stripes_mint"}) {
        const ItemBuild item = Build(ItemKind::Background, name);
        const MeshPart& floor = MaterialMesh(item, "Floor");
        for (const glm::vec2 xz : {glm::vec2(0.f, 0.f), glm::vec2(0.f, -3.5f), glm::vec2(-3.f, 0.f),
                                   glm::vec2(2.5f, -2.5f)}) {
            const float d = Hit(floor, {xz.x, 0.5f, xz.y}, {0, -1, 0});
            ASSERT_GE(d, 0.f) << name << " at " << xz.x << ", " << xz.y;
            EXPECT_NEAR(0.5f - d, kPlateFoot, 0.005f) << name << " at " << xz.x << ", " << xz.y;
        }
    }
}

TEST(ContentModels, ARoomsWindowStandsAsideFromATallCakesTopper) {
    // A tall cake's top tier and its topper rise in front of the middle of the wall, up to about
    // a top tier's reach either side of the cake's axis: a window over them reads as the topper
    // standing on its sill.
    constexpr float kToppersReach = 0.09f;
    for (const char* name : {"kitchen", "stripes", "stripes_mint", "tearoom", "flowerwall"}) {
        const ItemBuild item = Build(ItemKind::Background, name);
        float nearest = 1e9f;
        for (const char* part : {"Window", "Trim"})
            for (const glm::vec3& p : MaterialMesh(item, part).positions)
                if (p.y > 0.f) nearest = std::min(nearest, std::abs(p.x));
        EXPECT_GT(nearest, kToppersReach) << name;
    }
}

TEST(ContentModels, ARibbonHugsItsTierBareOrWidenedOverAGlaze) {
    // A round tier is 0.1 m out. Bare, the ribbon stands proud of it; widened by a glaze's
    // thickness, its inside still reaches the tier, so no gap shows above or below it.
    constexpr float kTier = 0.1f, kWidened = 1.04f;
    for (const char* name : {"satinribbon_round", "mintribbon_round", "satinribbon_high"}) {
        const ItemBuild item = Build(ItemKind::Ribbon, name);
        const MeshPart& strip = PieceMesh(item, "Strip");
        float inner = 1.f, outer = 0.f;
        for (const glm::vec3& p : strip.positions) {
            if (p.z < 0.f) continue;  // the back half: the bow tied in at the front stands out

            const float r = glm::length(glm::vec2(p.x, p.z));
            inner = std::min(inner, r);
            outer = std::max(outer, r);
        }
        EXPECT_LE(inner * kWidened, kTier) << name;
        EXPECT_GT(inner * kWidened, kTier - 0.001f) << name;
        EXPECT_GT(outer, kTier + 0.001f) << name;
        EXPECT_LT(outer, kTier + 0.003f) << name;
    }
}

TEST(ContentModels, AGlazesDripsHugTheirTierBelowTheRim) {
    // Where a drip hangs at the tier's outline, it stands out beside the tier's own line: farther
    // off than the ink's line is wide, the two read as one line drawn twice. Below the rim's first
    // centimetre a drip stands off its tier's side by two or three millimetres at most, on
    // round, short and heart tiers alike.
    struct Glaze {
        const char *glaze, *base;
    };
    for (const Glaze g :
         {Glaze{"glazedrip_round", "fondant_white"}, Glaze{"pinkdrip_short", "fondantshort_white"},
          Glaze{"glazedrip_heart", "fondantheart_white"}}) {
        const ItemBuild glaze = Build(ItemKind::Topping, g.glaze),
                        base = Build(ItemKind::Base, g.base);
        const MeshPart &drips = PieceMesh(glaze, "Glaze"), &side = PieceMesh(base, "Layer1");
        float top = -1.f;
        std::vector<std::pair<float, float>> reach;  // the side's (turn round the axis, reach)
        for (const glm::vec3& p : side.positions) {
            top = std::max(top, p.y);
            reach.push_back({std::atan2(p.x, p.z), glm::length(glm::vec2(p.x, p.z))});
        }
        // The side's reach at a point's turn: the most of its vertices within a few degrees.
        const auto sideAt = [&](glm::vec3 p) {
            const float a = std::atan2(p.x, p.z);
            float most = 0.f;
            for (const auto& [turn, r] : reach)
                if (std::abs(std::remainder(turn - a, 2.f * 3.14159265f)) < 0.1f)
                    most = std::max(most, r);
            return most;
        };
        float proud = 0.f;
        for (std::size_t i = 0; i < drips.positions.size(); i += 7)
            if (const glm::vec3 p = drips.positions[i]; p.y < top - 0.01f)
                proud = std::max(proud, glm::length(glm::vec2(p.x, p.z)) - sideAt(p));
        EXPECT_GT(proud, 0.0004f) << g.glaze << ": the drips lie in the tier";
        EXPECT_LT(proud, 0.0025f) << g.glaze;
    }
}

TEST(ContentModels, ASquareTiersGlazeHangsItsDripsOnTheFacesAndNotRoundTheCorners) {
    // A drip hung round a square tier's corner turns edge-on at the outline, where its ink and
    // the corner's tangle into a dark knot. At each corner the glaze comes down by its short skirt
    // only; the drips hang on the flat faces.
    for (const char* name : {"glazedrip_square", "pinkdrip_squareshort"}) {
        const ItemBuild item = Build(ItemKind::Topping, name);
        const MeshPart& glaze = PieceMesh(item, "Glaze");
        float top = -1.f, far = 0.f;
        for (const glm::vec3& p : glaze.positions) {
            top = std::max(top, p.y);
            far = std::max(far, glm::length(glm::vec2(p.x, p.z)));
        }
        float corner = top, face = top;  // how low the glaze comes at the corners and elsewhere
        for (const glm::vec3& p : glaze.positions) {
            if (glm::length(glm::vec2(p.x, p.z)) < far * 0.7f) continue;
            const float a = std::atan2(p.x, p.z), quarter = 0.5f * 3.14159265f;
            const float offDiagonal = std::abs(std::remainder(a - 0.5f * quarter, quarter));
            float& lowest = offDiagonal < 0.045f ? corner : face;
            lowest = std::min(lowest, p.y);
        }
        EXPECT_GT(corner, top - 0.009f) << name << ": a drip hangs round a corner";
        EXPECT_LT(face, top - 0.015f) << name << ": no drips on the faces";
    }
}

TEST(ContentModels, ASpongesFillingsAreTallEnoughToReadAsBands) {
    // The opening view shows a short tier's side at about 0.6 px a millimetre: a filling under
    // 5 mm inks as two lines a few pixels apart, where one of 7.5 mm and more reads as a band.
    // The short tier is the thinnest of the shapes.
    for (const char* name :
         {"spongeshort_pink", "spongesquareshort_pink", "sponge_pink", "spongeheart_pink"}) {
        const ItemBuild sponge = Build(ItemKind::Base, name);
        for (const char* filling : {"Layer2", "Layer4"}) {
            const MeshPart& band = MaterialMesh(sponge, filling);
            EXPECT_GT(band.boundsMax().y - band.boundsMin().y, 0.0075f) << name << " " << filling;
        }
    }
}

// Each numbered piece of a fitted item: its name, the world point its label is centred on, and
// the label's scale.
struct FittedLabel {
    std::string piece;
    glm::vec3 at;
    float scale;
};

std::vector<FittedLabel> FittedLabels(ItemBuild item, float standsAt = 1.f) {
    FitLabels(item, standsAt);
    const auto& nodes = item.model.nodes();
    auto world = [&](int n) {
        glm::vec3 p(0.f);  // the tier parts' nodes are neither turned nor scaled
        for (; n >= 0; n = nodes[n].parent) p += nodes[n].position;
        return p;
    };
    std::vector<FittedLabel> out;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (!nodes[n].extras.contains("numberPivot") || n == 0) continue;
        for (int c : nodes[n].children)
            if (nodes[c].name == nodes[n].extras["numberPivot"].get<std::string>())
                out.push_back({nodes[n].name, world(c), nodes[c].extras.value("scale", 1.f)});
    }
    return out;
}

TEST(ContentModels, ATiersBodyIsOneNumberedPieceLabelledOnItsSideAndARibbonOnItsBand) {
    // All of a base's bands and panels take its one number. Its label stands at the middle of
    // its height, where the tier moves it when a ribbon or glaze stands near, just under its
    // side: deeper, a glaze over the top hides it and the eye looking down sees it over the rim.
    struct Body {
        const char* name;
        float height;
    };
    for (const Body& b : {Body{"gloss_brown", 0.11f}, Body{"spongeshort_pink", 0.07f},
                          Body{"goldhigh_white", 0.16f}, Body{"velvet_white", 0.11f}}) {
        const auto labels = FittedLabels(Build(ItemKind::Base, b.name));
        ASSERT_EQ(labels.size(), 1u) << b.name;
        const FittedLabel& l = labels.front();
        EXPECT_NEAR(l.at.y, b.height * 0.5f, 0.004f) << b.name;
        const float depth = 0.1f - glm::length(glm::vec2(l.at.x, l.at.z));
        EXPECT_GT(depth, 0.f) << b.name;
        EXPECT_LT(depth, 0.2f * b.height) << b.name;
        EXPECT_GT(l.scale, 0.2f) << b.name;
        EXPECT_LE(l.scale, 0.75f) << b.name;
    }
    // A ribbon's label lies in the band's proud face, not in the tier behind it.
    const auto strip = FittedLabels(Build(ItemKind::Ribbon, "satinribbon_round"));
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_GT(glm::length(glm::vec2(strip.front().at.x, strip.front().at.z)), 0.1f);
}

// Whether a ray from `from` along `dir` meets any mesh of `item` (tier parts lie unmoved).
bool HitsItem(const ItemBuild& item, glm::vec3 from, glm::vec3 dir) {
    for (const ItemNode& node : item.model.nodes())
        for (const auto& [material, mesh] : node.submeshes)
            if (Hit(mesh, from - node.position, dir) >= 0.f) return true;
    return false;
}

// The corners and middle of a fitted label's digits, as the eye looking down from `pitch`
// degrees over the label's side sees them, and the way to that eye.
struct LabelSight {
    std::vector<glm::vec3> points;
    glm::vec3 toEye;
};
// The same seen from `side` (horizontal, toward the eye) in place of the label's own side.
LabelSight SightAlong(const FittedLabel& l, glm::vec3 side, float pitch, bool twoDigits = true) {
    const float a = glm::radians(pitch);
    LabelSight s;
    s.toEye = glm::normalize(side * std::cos(a) + glm::vec3(0, std::sin(a), 0));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), s.toEye));
    const glm::vec3 up = glm::cross(s.toEye, right);
    const float w = (twoDigits ? 0.5f : 0.3f) * OutlineNumber::kEmSize * l.scale,
                h = 0.35f * OutlineNumber::kEmSize * l.scale;
    for (float x : {-1.f, 0.f, 1.f})
        for (float y : {-1.f, 0.f, 1.f}) s.points.push_back(l.at + right * (x * w) + up * (y * h));
    return s;
}
LabelSight SightOf(const FittedLabel& l, float pitch, bool twoDigits = true) {
    return SightAlong(l, glm::normalize(glm::vec3(l.at.x, 0.f, l.at.z)), pitch, twoDigits);
}

TEST(ContentModels, ATiersLabelShowsWholeBetweenItsGlazesDripsAndAboveItsRibbon) {
    // Seen from the opening view's height, no drip of the glaze a tier wears and no ribbon tied
    // round it stands before any of the tier's digits; short tiers too, whose drips reach past
    // the middle where the tier keeps its number. And the label is not shrunk out of reading.
    struct Tier {
        const char *base, *glaze, *ribbon;
    };
    for (const Tier& t : {Tier{"glossshort_brown", "glazedrip_short", "satinribbon_short"},
                          Tier{"fondantshort_white", "pinkdrip_short", "mintribbon_short"},
                          Tier{"spongeshort_pink", "pinkdrip_short", "satinribbon_short"},
                          Tier{"goldshort_white", "glazedrip_short", "mintribbon_short"},
                          Tier{"gloss_brown", "glazedrip_round", "satinribbon_round"},
                          Tier{"fondantsquare_white", "glazedrip_square", "mintribbon_square"},
                          Tier{"goldheart_white", "glazedrip_heart", "satinribbon_heart"}}) {
        const auto labels = FittedLabels(Build(ItemKind::Base, t.base));
        ASSERT_EQ(labels.size(), 1u) << t.base;
        EXPECT_GT(labels.front().scale, 0.25f) << t.base;
        const ItemBuild glaze = Build(ItemKind::Topping, t.glaze);
        const ItemBuild ribbon = Build(ItemKind::Ribbon, t.ribbon);
        for (float pitch : {30.f, 55.f}) {
            const LabelSight sight = SightOf(labels.front(), pitch);
            for (const glm::vec3& p : sight.points) {
                EXPECT_FALSE(HitsItem(glaze, p, sight.toEye)) << t.base << " at " << pitch;
                EXPECT_FALSE(HitsItem(ribbon, p, sight.toEye)) << t.base << " at " << pitch;
            }
        }
    }
}

// The material of `item` the eye sees first along `dir` from `from`, or -1 (tier parts lie
// unmoved).
int SeenMaterial(const ItemBuild& item, glm::vec3 from, glm::vec3 dir) {
    int seen = -1;
    float nearest = std::numeric_limits<float>::max();
    for (const ItemNode& node : item.model.nodes())
        for (const auto& [material, mesh] : node.submeshes)
            if (const float d = Hit(mesh, from - node.position, dir); d >= 0.f && d < nearest)
                nearest = d, seen = material;
    return seen;
}

TEST(ContentModels, ATiersNumberStandsOnOneBandOrPanelClearOfItsSeams) {
    // A tier's body is one piece of bands or quilted panels, each in its own material: the ink
    // draws a seam between them, and a seam through the digits reads as a stroke of the number.
    // Seen from the opening view's height and from lower, the label's digits and a margin round
    // them (room for the ink line itself) lie over one material only.
    constexpr float kMargin = 1.2f;
    const auto expectOneMaterial = [&](const ItemBuild& base, const LabelSight& sight,
                                       const std::string& seen) {
        const glm::vec3 middle = sight.points[4];
        const int own = SeenMaterial(base, middle + sight.toEye * 0.05f, -sight.toEye);
        ASSERT_GE(own, 0) << seen;
        for (const glm::vec3& p : sight.points) {
            const glm::vec3 at = middle + (p - middle) * kMargin;
            EXPECT_EQ(SeenMaterial(base, at + sight.toEye * 0.05f, -sight.toEye), own) << seen;
        }
    };
    for (const char* name :
         {"gloss_brown", "glosshigh_brown", "sponge_pink", "spongehigh_pink", "velvet_white",
          "velvetheart_white", "velvetsquare_white", "velvetshort_white"}) {
        const ItemBuild base = Build(ItemKind::Base, name);
        const auto labels = FittedLabels(base);
        ASSERT_EQ(labels.size(), 1u) << name;
        for (float pitch : {10.f, 30.f, 55.f})
            expectOneMaterial(base, SightOf(labels.front(), pitch),
                              fmt::format("{} at {} degrees", name, pitch));
    }
    // The opening view looks at the cake from the front, and a tier's number stands a third of
    // the way round to its left, where the seams below and above it slope up across the digits'
    // corners toward the tier's side. The tallest cakes set a tier at three quarters of its usual
    // size against its numbers, which fill more of its face there.
    constexpr float kTallestCakes = 0.77f;
    for (const char* name : {"gloss_brown", "glossheart_brown", "spongeheart_pink"}) {
        const ItemBuild base = Build(ItemKind::Base, name);
        const auto labels = FittedLabels(base, kTallestCakes);
        ASSERT_EQ(labels.size(), 1u) << name;
        expectOneMaterial(base, SightAlong(labels.front(), {0.f, 0.f, -1.f}, 55.f),
                          std::string(name) + " from the front");
    }
}

// How far along `dir` from `from` the ray first meets any mesh of `item` or what it stands
// against (a ribbon's tier), or -1 (tier parts lie unmoved).
float NearestHit(const ItemBuild& item, glm::vec3 from, glm::vec3 dir) {
    float nearest = -1.f;
    const auto meet = [&](const MeshPart& mesh, glm::vec3 offset) {
        if (const float d = Hit(mesh, from - offset, dir);
            d >= 0.f && (nearest < 0.f || d < nearest))
            nearest = d;
    };
    for (const ItemNode& node : item.model.nodes())
        for (const auto& [material, mesh] : node.submeshes) meet(mesh, node.position);
    for (const MeshPart& mesh : item.against) meet(mesh, glm::vec3(0.f));
    return nearest;
}

TEST(ContentModels, ARibbonsNumberStandsOnItsKnotClearOfTheLoopsAndTails) {
    // The bow is tied in the band at a knot broad enough to carry the band's number: no loop or
    // tail crosses its digits as the eye looks down from the opening view's height or lower, on
    // every shape of tier. And the knot stands tall and proud enough that the eye looking down
    // from the opening view's height meets its face all round the digits and the paper they need:
    // over a squat knot it saw the band's top edge and the tier behind it there, a step back
    // that the ink draws as a line along the digits' tops.
    constexpr float kPaper = 1.5f, kStep = 0.0015f, kStandsAt = 1.2f;
    constexpr int kWalk = 20;
    for (const char* name :
         {"satinribbon_round", "mintribbon_round", "satinribbon_square", "satinribbon_heart",
          "satinribbon_high", "satinribbon_short", "mintribbon_short"}) {
        const ItemBuild ribbon = Build(ItemKind::Ribbon, name);
        ASSERT_EQ(ribbon.labelClearOf.size(), 1u) << name;
        const auto& [node, loopsAndTails] = ribbon.labelClearOf.front();
        glm::vec3 offset(0.f);
        for (int n = node; n >= 0; n = ribbon.model.nodes()[n].parent)
            offset += ribbon.model.nodes()[n].position;
        const auto labels = FittedLabels(ribbon);
        ASSERT_EQ(labels.size(), 1u) << name;
        for (float pitch : {10.f, 30.f, 55.f}) {
            const LabelSight sight = SightOf(labels.front(), pitch);
            for (const glm::vec3& p : sight.points)
                EXPECT_LT(Hit(loopsAndTails, p - offset, sight.toEye), 0.f)
                    << name << " at " << pitch;
        }
        // Walking out from the digits' middle to each corner of the paper, the face seen never
        // steps back, on a tier a fifth larger against its numbers, as the cakes tie them.
        const LabelSight opening = SightOf(FittedLabels(ribbon, kStandsAt).front(), 55.f, false);
        const glm::vec3 middle = opening.points[4], eye = opening.toEye * 0.05f;
        for (const glm::vec3& p : opening.points) {
            float last = NearestHit(ribbon, middle + eye, -opening.toEye);
            ASSERT_GT(last, 0.f) << name;
            for (int k = 1; k <= kWalk; ++k) {
                const glm::vec3 at = middle + (p - middle) * (kPaper * float(k) / kWalk);
                const float seen = NearestHit(ribbon, at + eye, -opening.toEye);
                EXPECT_GT(seen, 0.f) << name;
                EXPECT_LT(seen - last, kStep) << name;
                last = seen;
            }
        }
    }
}

TEST(ContentModels, ATiersAndItsRibbonsNumbersAreAsTallAsTheirShapeLeavesRoomFor) {
    // The height of a label's digits, in millimetres, for each shape of tier: a short tier's
    // ribbon sits low and narrow, and the drips beside its number hang short, so its body's
    // number between them and the band reads nearly as well as a full tier's; a full tier's
    // number takes the room its side leaves; its ribbon's knot is wide enough for a number of
    // its own, and a tall tier's wider still. A short tier's narrow band has its number's middle
    // found on a finer picture, where a coarse one left it a few millimetres. A short gloss tier's
    // number stands on its wide upper band, clear of the cream stripe, a little smaller than it was
    // across the stripe. A heart sponge's middle layer slants in under the cream above it, so its
    // number keeps to the layer's face a little smaller, clear of both borders. The digits are
    // 0.7 em high. A short tier's knot, round now at the closest zoom, leaves its number a
    // little less of its face than the coarser knot did. A short square gold tier's drips hug
    // its side, so their edges stand out sooner beside its number, which keeps a shade less room.
    // A short square fondant tier's number stood on the flat middle facet of its corner, a third
    // of the way round it: with the corner round, it keeps to the end of the side, a little
    // smaller.
    struct Row {
        ItemKind kind;
        const char* name;
        float atLeast;
    };
    const Row rows[] = {
        {ItemKind::Base, "fondant_white", 12.f},
        {ItemKind::Base, "glosshigh_brown", 12.f},
        {ItemKind::Base, "spongeheart_pink", 10.f},
        {ItemKind::Base, "goldsquare_white", 9.f},
        {ItemKind::Base, "fondantshort_white", 6.5f},
        {ItemKind::Base, "glossshort_brown", 6.3f},
        {ItemKind::Base, "velvetshort_white", 6.5f},
        {ItemKind::Base, "fondantsquareshort_white", 6.3f},
        {ItemKind::Base, "goldsquareshort_white", 5.4f},
        {ItemKind::Ribbon, "satinribbon_round", 7.f},
        {ItemKind::Ribbon, "mintribbon_round", 7.f},
        {ItemKind::Ribbon, "satinribbon_square", 6.5f},
        {ItemKind::Ribbon, "satinribbon_high", 7.8f},
        {ItemKind::Ribbon, "mintribbon_high", 7.8f},
        {ItemKind::Ribbon, "satinribbon_short", 5.2f},
        {ItemKind::Ribbon, "mintribbon_short", 5.2f},
    };
    for (const Row& r : rows) {
        const auto labels = FittedLabels(Build(r.kind, r.name));
        ASSERT_EQ(labels.size(), 1u) << r.name;
        EXPECT_GE(labels.front().scale * 0.7f * OutlineNumber::kEmSize * 1000.f, r.atLeast)
            << r.name;
    }
}

TEST(ContentModels, AGlazesLabelKeepsToTheFreeRingOfItsTopAndARibbonsToItsNearSide) {
    // What stands on a glaze's top (the tier above, the decorations) reaches about 0.7 of its
    // way out: the glaze's number lies on its top in the ring outside that, on the eye's side,
    // and reads at a good size.
    for (const char* name : {"glazedrip_round", "pinkdrip_short", "glazedrip_high",
                             "glazedrip_square", "pinkdrip_squareshort", "glazedrip_heart"}) {
        ItemBuild glaze = Build(ItemKind::Topping, name);
        FitLabels(glaze);
        // A whole glaze keeps its label's point on its "Number" node.
        const ItemModel& m = glaze.model;
        const int number = NodeNamed(m, "Number");
        ASSERT_GE(number, 0) << name;
        FittedLabel l{name, glm::vec3(0.f), m.nodes()[number].extras.value("scale", 1.f)};
        for (int n = number; n >= 0; n = m.nodes()[n].parent) l.at += m.nodes()[n].position;
        const glm::vec3 lo = MaterialMesh(glaze, "Glaze").boundsMin(),
                        hi = MaterialMesh(glaze, "Glaze").boundsMax();
        const float reach = std::max(std::abs(lo.z), std::abs(hi.x));
        EXPECT_GT(l.at.y, hi.y - 0.004f) << name;
        // How far out along the tier's plan: a square's reach is along its sides.
        const bool square = std::string(name).find("square") != std::string::npos;
        const float out = square ? std::max(std::abs(l.at.x), std::abs(l.at.z))
                                 : glm::length(glm::vec2(l.at.x, l.at.z));
        EXPECT_GT(out, 0.72f * reach) << name;
        // Toward the front right, across the front from the tier's own label.
        EXPECT_GT(l.at.x * 0.565f - l.at.z * 0.825f, 0.f) << name;
        EXPECT_GT(l.scale, 0.5f) << name;
    }
    // A ribbon's far side is behind its tier: the label stays on the side toward its own eye.
    for (const char* name : {"satinribbon_round", "mintribbon_short", "satinribbon_square",
                             "mintribbon_squareshort", "satinribbon_heart"}) {
        const auto labels = FittedLabels(Build(ItemKind::Ribbon, name));
        ASSERT_EQ(labels.size(), 1u) << name;
        const glm::vec3 at = labels.front().at;
        EXPECT_GT(at.x * 0.707f - at.z * 0.707f, 0.f) << name;
    }
}

TEST(ContentModels, AGlazesNumberGoesDownToItsTiersTopWhereItHasTheRoomThere) {
    // Where every view leaves the number as much room on the tier's top as on the glaze's rim, as
    // far as the fit's pictures tell rooms apart, it goes down there: on the rim, the ink of the
    // rim's edge runs through it in the lowest tilt's view.
    for (const char* name : {"glazedrip_round", "pinkdrip_round"}) {
        ItemBuild glaze = Build(ItemKind::Topping, name);
        ASSERT_TRUE(glaze.pouredOn.has_value()) << name;
        const float top = *glaze.pouredOn;
        FitLabels(glaze);
        const ItemModel& m = glaze.model;
        const int number = NodeNamed(m, "Number");
        ASSERT_GE(number, 0) << name;
        float y = 0.f;
        for (int n = number; n >= 0; n = m.nodes()[n].parent) y += m.nodes()[n].position.y;
        const float rim = MaterialMesh(glaze, "Glaze").boundsMax().y;
        EXPECT_LT(std::abs(y - top), 0.25f * (rim - top)) << name << ": " << y << " between the top "
                                                           << top << " and the rim " << rim;
    }
}

// Each of the `count` drips of a round glaze `radius` out from its rim at `top`, by its rows: depth
// in micrometres under the top -> where the row's left and right ends lie along the rim, in metres.
// A drip's tip is a row of one point.
std::vector<std::map<int, std::pair<float, float>>> DripRows(const MeshPart& glaze, int count,
                                                             float radius, float top) {
    std::vector<std::map<int, std::pair<float, float>>> drips(count);
    for (const glm::vec3& p : glaze.positions) {
        float a = std::atan2(p.x, p.z);
        if (a < 0.f) a += 2.f * 3.14159265f;
        const int k = std::min(count - 1, static_cast<int>(a / (2.f * 3.14159265f) * count));
        const float along = a * radius;
        auto [it, added] =
            drips[k].try_emplace(static_cast<int>(std::lround((top - p.y) * 1e6f)), along, along);
        it->second = {std::min(it->second.first, along), std::max(it->second.second, along)};
    }
    return drips;
}

TEST(ContentModels, DripsHangInVariedLengthsAndEndInRoundBulbs) {
    constexpr float kRadius = 0.1f, kTop = 0.11f;
    constexpr int kCount = 14;
    const MeshPart glaze = Drips(kRadius, kTop, 0.004f, kCount, 0.012f, 0.044f);
    const auto drips = DripRows(glaze, kCount, kRadius, kTop);
    std::vector<float> lengths;
    for (const auto& rows : drips) lengths.push_back(float(rows.rbegin()->first) * 1e-6f);
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    EXPECT_GT(*longest - *shortest, 0.015f) << "drips of one length";
    int alike = 0;
    for (int k = 0; k < kCount; ++k)
        alike += std::abs(lengths[k] - lengths[(k + 1) % kCount]) < 0.002f;
    EXPECT_LT(alike, kCount / 3) << "neighbours of one length";
    for (int k = 0; k < kCount; ++k) {
        const auto& rows = drips[k];
        float bulb = 0.f, bulbAt = 0.f, neck = 1.f, lastRow = 0.f;
        for (const auto& [depth, span] : rows) {
            const float y = float(depth) * 1e-6f, w = span.second - span.first;
            if (y > 0.55f * lengths[k] && w > bulb) bulb = w, bulbAt = y;
        }
        for (const auto& [depth, span] : rows) {
            const float y = float(depth) * 1e-6f, w = span.second - span.first;
            if (y > 0.3f * lengths[k] && y < bulbAt) neck = std::min(neck, w);
            if (y < lengths[k] - 1e-4f && w > 0.f) lastRow = w;
        }
        EXPECT_GT(bulb, neck * 1.1f) << "drip " << k << " has no bulb";
        EXPECT_LT(lastRow, bulb * 0.6f) << "drip " << k << " ends flat";
        // From below the skirt down to the tip, through the arch, into the bulb and round it, the
        // drip's left edge bends by small steps: seen close, two or three rows drew the arch as
        // straight strokes meeting at corners, and a short drip's arch met its bulb in a notch.
        std::vector<glm::vec2> edge;
        std::size_t archRows = 0;
        for (const auto& [depth, span] : rows) {
            const float y = float(depth) * 1e-6f;
            if (y < 0.012f * 0.35f + 1e-4f) continue;
            if (archRows == edge.size() && (edge.empty() || span.first >= edge.back().x))
                ++archRows;
            edge.push_back({span.first, y});
        }
        EXPECT_GE(archRows, 4u) << "drip " << k << "'s arch has too few rows to bend";
        float sharpest = 0.f;
        for (std::size_t i = 1; i + 1 < edge.size(); ++i) {
            const glm::vec2 in = glm::normalize(edge[i] - edge[i - 1]),
                            out = glm::normalize(edge[i + 1] - edge[i]);
            sharpest = std::max(sharpest, std::acos(std::clamp(glm::dot(in, out), -1.f, 1.f)));
        }
        EXPECT_LT(glm::degrees(sharpest), 25.f) << "drip " << k << "'s edge has corners";
        // Round the bulb's left side from its widest row down to the tip, likewise: four rows
        // inked it as a polygon at the closest zoom.
        std::vector<glm::vec2> bulbEdge;
        for (const auto& [depth, span] : rows)
            if (const float y = float(depth) * 1e-6f; y >= bulbAt)
                bulbEdge.push_back({span.first, y});
        ASSERT_GE(bulbEdge.size(), 3u) << "drip " << k;
        float bulbSharpest = 0.f;
        for (std::size_t i = 1; i + 1 < bulbEdge.size(); ++i) {
            const glm::vec2 in = glm::normalize(bulbEdge[i] - bulbEdge[i - 1]),
                            out = glm::normalize(bulbEdge[i + 1] - bulbEdge[i]);
            bulbSharpest =
                std::max(bulbSharpest, std::acos(std::clamp(glm::dot(in, out), -1.f, 1.f)));
        }
        EXPECT_LT(glm::degrees(bulbSharpest), 25.f) << "drip " << k << "'s bulb has corners";
    }
}

TEST(ContentModels, ADripsWaistRoundsIntoItsBulb) {
    // Down from the arch, or a long drip's neck, the edge turns back out round the bulb. Where the
    // two met by a soft maximum of their widths, the waist came to a point about a millimetre
    // round, and seen from above at the closest zoom, where a drip's height is foreshortened, the
    // ink turned there as at a corner: most on a short tier's short drips and on those kept short
    // beside its label. Round the waist the edge bends no tighter than half the bulb's round.
    constexpr float kRadius = 0.1f, kTop = 0.11f, kSkirt = 0.35f * 0.012f;
    constexpr int kCount = 14;
    struct Glaze {
        const char* what;
        float longest;
        glm::vec3 clearOf;
    };
    for (const Glaze& g :
         {Glaze{"a tall tier's", 0.044f, {}}, {"a short tier's", 0.028f, {0, 0, -1}}}) {
        const MeshPart glaze =
            Drips(kRadius, kTop, 0.004f, kCount, 0.012f, g.longest, false, g.clearOf, 0.0011f);
        const auto drips = DripRows(glaze, kCount, kRadius, kTop);
        for (int k = 0; k < kCount; ++k) {
            std::vector<glm::vec2> edge;  // the left side below the skirt: (along the rim, depth)
            float bulb = 0.f;             // the bulb's round, half its widest row
            const float length = float(drips[k].rbegin()->first) * 1e-6f;
            for (const auto& [depth, span] : drips[k]) {
                const float y = float(depth) * 1e-6f;
                if (y > kSkirt + 1e-4f) edge.push_back({span.first, y});
                if (y > 0.55f * length) bulb = std::max(bulb, 0.5f * (span.second - span.first));
            }
            ASSERT_GE(edge.size(), 5u) << g.what << " drip " << k;
            // The tightest bend where the edge turns back out, as the round through three rows.
            float tightest = std::numeric_limits<float>::max(), at = 0.f;
            for (std::size_t i = 1; i + 1 < edge.size(); ++i) {
                const glm::vec2 a = edge[i - 1], b = edge[i], c = edge[i + 1];
                const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                if (turn <= 0.f) continue;
                const float round = glm::distance(a, b) * glm::distance(b, c) *
                                    glm::distance(c, a) / (2.f * std::abs(turn));
                if (round < tightest) tightest = round, at = b.y;
            }
            EXPECT_GT(tightest, 0.5f * bulb)
                << g.what << " drip " << k << "'s waist comes to a point "
                << std::lround(at * 1e4f) / 10.f << " mm down";
        }
    }
}

TEST(ContentModels, AGlazeIsLitAsOneFromEachDripToTheNext) {
    // Where two drips meet over the rim and down the skirt, a vertex of each at one place with
    // its own normal drew a hard seam through the glaze's light at the closest zoom.
    for (const bool square : {false, true}) {
        const MeshPart glaze = Drips(0.1f, 0.11f, 0.004f, 9, 0.012f, 0.044f, square);
        std::map<std::tuple<long, long, long>, std::vector<std::size_t>> at;
        for (std::size_t v = 0; v < glaze.positions.size(); ++v) {
            const glm::vec3 p = glaze.positions[v] * 1e5f;  // to 0.01 mm
            at[{std::lround(p.x), std::lround(p.y), std::lround(p.z)}].push_back(v);
        }
        int seams = 0;
        for (const auto& [key, vertices] : at)
            for (std::size_t i = 1; i < vertices.size(); ++i)
                seams += glm::dot(glaze.normals[vertices[0]], glaze.normals[vertices[i]]) < 0.9998f;
        EXPECT_EQ(seams, 0) << (square ? "square" : "round") << " glaze";
    }
}

TEST(ContentModels, ADripsSidesLieAgainstTheTierAllTheWayDown) {
    // Below the skirt each row of a drip runs across it from one side to the other, and both ends
    // of the row are its edge, against the tier. Placed by how far they were from a few points
    // along the edge, rows stood off from flush to fully proud by turns, and the light across a
    // drip's waist, where rows crowd, broke into a dark crease of specks. The short drips beside
    // the label are among them.
    constexpr float kRadius = 0.1f, kTop = 0.11f, kMin = 0.012f;
    constexpr int kCount = 14;
    const MeshPart glaze =
        Drips(kRadius, kTop, 0.004f, kCount, kMin, 0.044f, false, glm::vec3(0, 0, -1), 0.0011f);
    // Each drip's rows, by depth in micrometres: where each vertex stands off the side, by angle.
    std::vector<std::map<int, std::map<float, float>>> drips(kCount);
    for (const glm::vec3& p : glaze.positions) {
        const float depth = kTop - p.y;
        if (depth < 0.35f * kMin + 1e-4f) continue;  // the skirt and over the rim
        float a = std::atan2(p.x, p.z);
        if (a < 0.f) a += 2.f * 3.14159265f;
        const int k = std::min(kCount - 1, static_cast<int>(a / (2.f * 3.14159265f) * kCount));
        drips[k][static_cast<int>(std::lround(depth * 1e6f))][a] =
            glm::length(glm::vec2(p.x, p.z)) - kRadius;
    }
    for (int k = 0; k < kCount; ++k) {
        int rows = 0;
        float most = 0.f;
        for (const auto& [depth, row] : drips[k]) {
            if (row.size() < 3) continue;  // the tip
            ++rows;
            const float left = row.begin()->second, right = row.rbegin()->second;
            for (const auto& [a, off] : row) most = std::max(most, off);
            EXPECT_LT(std::max(left, right), 0.0006f)
                << "drip " << k << " at " << depth << " um stands off the tier at its side";
        }
        EXPECT_GE(rows, 8) << "drip " << k;
        EXPECT_GT(most, 0.0015f) << "drip " << k << " is flat";
    }
}

TEST(ContentModels, ABowsLoopIsARoundTubeWithSmoothNormals) {
    // A loop of a dozen points, as a bow's: the tube stays close to the torus it stands for,
    // between its points as well as on them, and each point's normal is the torus's.
    constexpr float kLoop = 0.012f, kTube = 0.003f;
    std::vector<glm::vec3> path;
    for (int k = 0; k < 12; ++k) {
        const float a = 2.f * 3.14159265f * float(k) / 12.f;
        path.push_back({kLoop * std::cos(a), kLoop * std::sin(a), 0.f});
    }
    const MeshPart tube = Sweep(path, {kTube}, 12, true);
    auto offTorus = [&](glm::vec3 p) {
        const glm::vec3 axis = kLoop * glm::normalize(glm::vec3(p.x, p.y, 0.f));
        return glm::length(p - axis) - kTube;
    };
    float worst = 0.f;
    for (std::size_t t = 0; t + 2 < tube.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 a = tube.positions[tube.indices[t + e]],
                            b = tube.positions[tube.indices[t + (e + 1) % 3]];
            worst = std::max(worst, std::abs(offTorus((a + b) * 0.5f)));
        }
    EXPECT_LT(worst, 0.00035f) << "a faceted tube";
    ASSERT_EQ(tube.normals.size(), tube.positions.size());
    for (std::size_t i = 0; i < tube.positions.size(); ++i) {
        const glm::vec3 p = tube.positions[i];
        const glm::vec3 out = glm::normalize(p - kLoop * glm::normalize(glm::vec3(p.x, p.y, 0.f)));
        EXPECT_GT(glm::dot(tube.normals[i], out), 0.99f) << "vertex " << i;
    }
}

TEST(ContentModels, ACitrusSliceIsASolidWheelEdgeOn) {
    // Through the middle of the slice, face on, the rind is a wheel a few millimetres thick and
    // the flesh stands a little proud of it; not a hoop round an empty middle.
    for (const char* name : {"orangeslice", "lemonslice", "kiwislice"}) {
        const ItemBuild item = Build(ItemKind::Decor, name);
        const MeshPart& rind = MaterialMesh(item, "Rind");
        const MeshPart& flesh = MaterialMesh(item, "Flesh");
        const glm::vec3 lo = rind.boundsMin(), hi = rind.boundsMax();
        // A half wheel stands on its cut; a whole one on its rim.
        const bool half = hi.y - lo.y < 0.75f * (hi.x - lo.x);
        const glm::vec2 middle(0.f, half ? lo.y : (lo.y + hi.y) * 0.5f);
        // A point on a segment, halfway out.
        glm::vec3 at(0.f);
        float fleshFront = -1.f;
        for (int step = 0; step < 72 && fleshFront < 0.f; ++step) {
            const float a = glm::radians(5.f * float(step) + 2.5f);
            at = glm::vec3(middle + 0.0125f * glm::vec2(std::cos(a), std::sin(a)), 0.f);
            if (at.y > lo.y) fleshFront = Hit(flesh, at - glm::vec3(0, 0, 1), {0, 0, 1});
        }
        ASSERT_GE(fleshFront, 0.f) << name;
        const float front = Hit(rind, at - glm::vec3(0, 0, 1), {0, 0, 1}),
                    back = Hit(rind, at + glm::vec3(0, 0, 1), {0, 0, -1});
        ASSERT_GE(front, 0.f) << name << ": nothing behind the flesh";
        ASSERT_GE(back, 0.f) << name;
        EXPECT_GT(2.f - front - back, 0.004f) << name << ": too thin";
        EXPECT_LT(fleshFront, front) << name << ": the flesh sinks into the rind";
    }
}

TEST(ContentModels, AFlatDecorationTurnedEdgeOnIsABodyAndNotAStick) {
    // As the won cake turns, each flat decoration passes edge-on. A sugar star 7 mm thick, a sun
    // and a cookie 5 mm thick, a kiwi wheel 6 mm thick and a butterfly's card-thin wings read there
    // as a stick or a wire, and a star 11 mm thick as a sliver; a crescent cut out of a slab was a
    // card, and a lollipop's candy, a flat disc 6 mm thick, a stick. Each is as thick, front to
    // back, as its share of its height says, and a sugar shape or a boiled sweet swells toward its
    // middle, so that edge-on it is a plump lens or a round body and not a bar.
    struct Flat {
        const char* name;
        const char* material;
        float thick;  // the least it is through its thickest point, as a share of its height
        bool domed;
        std::optional<glm::vec2> at = {};  // a point it is thickest through, when not its middle
    };
    constexpr float kSixth = 1.f / 6.f;
    for (const Flat& f : {
             Flat{"star", "Sugar", 0.4f, true},
             Flat{"heart", "Sugar", kSixth, true},
             Flat{"sun", "Body", kSixth, true},
             Flat{"cookie", "Dough", kSixth, false},
             Flat{"orangeslice", "Rind", kSixth, false},
             Flat{"lemonslice", "Rind", kSixth, false},
             Flat{"kiwislice", "Rind", kSixth, false},
             // Through an upper wing, which leans back from the body.
             Flat{"butterfly_pink", "Wings", 0.08f, false, glm::vec2(0.011f, 0.027f)},
             Flat{"butterfly_sky", "Wings", 0.08f, false, glm::vec2(0.011f, 0.027f)},
             // Through the crescent's back, which bulges to the left.
             Flat{"moon", "Body", 0.3f, true, glm::vec2(-0.0125f, 0.0134f)},
             Flat{"lollipop", "Candy", 0.25f, true},
         }) {
        const ItemBuild item = Build(ItemKind::Decor, f.name);
        const MeshPart& body = MaterialMesh(item, f.material);
        const glm::vec3 lo = body.boundsMin(), hi = body.boundsMax();
        // How thick it is along a line through `at` front to back; -1 where the line misses it.
        const auto through = [&](glm::vec2 at) {
            const float front = Hit(body, glm::vec3(at, lo.z - 1.f), {0, 0, 1}),
                        back = Hit(body, glm::vec3(at, hi.z + 1.f), {0, 0, -1});
            return front < 0.f || back < 0.f ? -1.f : (hi.z - lo.z) + 2.f - front - back;
        };
        const glm::vec2 middle = f.at.value_or(0.5f * glm::vec2(lo + hi)),
                        reach = 0.5f * glm::vec2(hi - lo);
        const float thickest = f.at ? through(*f.at) : hi.z - lo.z;
        EXPECT_GT(thickest, f.thick * (hi.y - lo.y)) << f.name << ": a stick edge-on";
        if (!f.domed) continue;
        // Through the face at points two thirds of the way out to its edge, the thickest of them:
        // a point on the rounded edge is thinner however plump the face.
        float outer = 0.f;
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.f * float(k) + 22.5f);
            outer = std::max(outer,
                             through(middle + 0.66f * reach * glm::vec2(std::cos(a), std::sin(a))));
        }
        ASSERT_GT(outer, 0.f) << f.name;
        EXPECT_GT(thickest, 1.2f * outer) << f.name << ": flat faces";
    }
}

TEST(ContentModels, APlumpSugarStarsNumberIsFittedToItsFacesAlone) {
    // A star plump enough to read as a body edge-on is deeper than a flat piece, and its number
    // was fitted for views across its sides too, where its edge screen hides it: it came out
    // smaller than a thinner star's (0.524). Fitted to its faces, it keeps at least that size.
    ItemBuild star = Build(ItemKind::Decor, "star");
    FitLabels(star);
    float scale = 0.f;
    for (const ItemNode& n : star.model.nodes())
        if (n.extras.contains("scale")) scale = n.extras["scale"].get<float>();
    EXPECT_GE(scale, 0.524f);
}

TEST(ContentModels, AFruitSlicesFaceShowsItsPithInColor) {
    // In color a slice's flesh was one flat tone, a plain orange or yellow half disc: its face
    // shows pale pith (a citrus's ring and membranes, a kiwi's heart) beside the juice's color,
    // and a kiwi its dark seeds and, round its edge, a brown skin that reads: a hair of it was
    // lost at a cake's distance.
    struct Case {
        const char* name;
        float pale, dark, skin;  // the least share of the slice's pixels of each tone
    };
    const Case kCases[] = {{"orangeslice", 0.04f, 0.f, 0.f},
                           {"lemonslice", 0.04f, 0.f, 0.f},
                           {"kiwislice", 0.01f, 0.004f, 0.03f}};
    Studio studio;
    for (const Case& c : kCases) {
        const auto model = ReadBack(Build(ItemKind::Decor, c.name).model);
        ASSERT_TRUE(model) << c.name;
        studio.Clear();
        studio.Place(*model, nullptr, Look::Color);
        engine::Image picture = studio.Shoot(256, 256, 5.f, kPictureGround);
        Ground(picture);
        int item = 0, pale = 0, dark = 0, skin = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* p = picture.At(x, y);
                if (p[3] < 255) continue;
                ++item;
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                pale += hi > 200 && hi - lo < 60;
                dark += hi < 80;
                // Brown: red over green over blue, neither dark nor pale.
                skin += p[0] > p[1] + 15 && p[1] > p[2] + 15 && hi >= 80 && hi < 200;
            }
        ASSERT_GT(item, 256 * 256 / 10) << c.name;
        EXPECT_GE(float(pale), c.pale * float(item)) << c.name << ": no pith shows";
        EXPECT_GE(float(dark), c.dark * float(item)) << c.name << ": no seeds show";
        EXPECT_GE(float(skin), c.skin * float(item)) << c.name << ": its skin is a hair";
    }
}

TEST(ContentModels, TheStudioGivesWhatItPlacesTheCollidersTheGameDoes) {
    // The scene's numbers are fitted to hide behind the colliders of the cake the studio
    // assembles, as the game's hide behind the live cake's: a tier's mesh and a gift's box.
    Studio studio;
    for (const auto& [kind, name] : {std::pair{ItemKind::Base, "fondant_white"},
                                     std::pair{ItemKind::Decor, "gift_lavender"}}) {
        const auto model = ReadBack(Build(kind, name).model);
        ASSERT_TRUE(model) << name;
        studio.Clear();
        const auto placed =
            studio.Place(*model, nullptr, Look::Color).GetComponentsInChildren<engine::Collider>();
        engine::Node& live = engine::InstantiateModel(model);
        const auto game = live.GetComponentsInChildren<engine::Collider>();
        ASSERT_FALSE(game.empty()) << name;
        ASSERT_EQ(placed.size(), game.size()) << name;
        for (std::size_t k = 0; k < game.size(); ++k) {
            EXPECT_EQ(placed[k]->node().name(), game[k]->node().name()) << name;
            EXPECT_EQ(placed[k]->kind(), game[k]->kind()) << name;
            const engine::Bounds a = placed[k]->shape().localBounds(),
                                 b = game[k]->shape().localBounds();
            EXPECT_LT(glm::distance(a.center, b.center) + glm::distance(a.extents, b.extents),
                      1e-6f)
                << name << " " << game[k]->node().name();
        }
        engine::DestroyImmediate(live);
    }
}

TEST(ContentModels, ARosesBloomIsOneColorWithItsPetalsInkedApart) {
    // Petals lie at nearly one slope, so only a piece of the mesh of its own tells where one ends
    // over the next; they share the bud's material, so that the bloom takes one color; and a thin
    // petal's rim turns in one step, not over a few pixels.
    for (const char* name : {"rose_pink", "rose_red"}) {
        const ItemBuild item = Build(ItemKind::Decor, name);
        ASSERT_EQ(item.model.materials().size(), 2u) << name << ": the bloom and the leaves";
        const MeshPart& bloom = MaterialMesh(item, "Petals");
        ASSERT_EQ(bloom.pieces.size(), bloom.positions.size()) << name;
        std::map<int, std::vector<std::size_t>> pieces;
        for (std::size_t i = 0; i < bloom.pieces.size(); ++i) pieces[bloom.pieces[i]].push_back(i);
        EXPECT_GE(pieces.size(), 7u) << name << ": the bud and its petals";
        for (const auto& [piece, vertices] : pieces) {
            if (piece == 0) continue;  // the round bud
            // A flat petal: its face's normal, and every other normal square to it.
            const glm::vec3 face = bloom.normals[vertices.front()];
            for (std::size_t i : vertices) {
                const float along = std::abs(glm::dot(bloom.normals[i], face));
                EXPECT_TRUE(along > 0.999f || along < 0.001f) << name << ": a rounded rim";
            }
        }
        // The written model keeps the pieces apart (255 less the piece in the vertex color's
        // alpha), and the leaves' mesh beside them.
        const auto data = ReadBack(item.model);
        ASSERT_TRUE(data);
        std::set<int> marks;
        int submeshes = 0;
        for (const auto& mesh : data->meshes) {
            submeshes += static_cast<int>(mesh.submeshes.size());
            for (const glm::vec4& c : mesh.colors)
                marks.insert(static_cast<int>(std::lround((1.f - c.a) * 255.f)));
        }
        EXPECT_EQ(submeshes, 2) << name;
        EXPECT_EQ(marks.size(), pieces.size()) << name;
    }
}

// What an eye looking along `dir` from `from` sees of `item` first: which surface (a node's
// submesh, counted from 1, and the piece its mesh marks there; 0 for nothing) and its smooth
// normal there. The decorations' nodes are only moved, never turned or scaled.
struct Seen {
    int surface = 0;
    glm::vec3 normal{0.f};
};
Seen SeenFirst(const ItemBuild& item, glm::vec3 from, glm::vec3 dir) {
    const auto& nodes = item.model.nodes();
    Seen seen;
    float nearest = std::numeric_limits<float>::max();
    int surface = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        glm::vec3 offset(0.f);
        for (int up = static_cast<int>(n); up >= 0; up = nodes[up].parent)
            offset += nodes[up].position;
        for (const auto& [material, mesh] : nodes[n].submeshes) {
            ++surface;
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const auto hit = Crossing(mesh, t, from - offset, dir);
                if (!hit || hit->x >= nearest) continue;
                nearest = hit->x;
                const auto i = &mesh.indices[t];
                seen.surface = surface * 256 + (mesh.pieces.empty() ? 0 : mesh.pieces[i[0]]);
                seen.normal =
                    glm::normalize(mesh.normals[i[0]] * (1.f - hit->y - hit->z) +
                                   mesh.normals[i[1]] * hit->y + mesh.normals[i[2]] * hit->z);
            }
        }
    }
    return seen;
}

// The views under which the ink crosses a decoration's fitted number box: the ink draws a line
// wherever neighbouring pixels show different pieces of a mesh, or nothing, or normals more than
// about 37 degrees apart. It looks from each side and height the label is fitted for, a pixel at
// a time as the decoration stands on a cake at rest and at the closest zoom, and names each view
// with the count of inked pixels. A flat decoration's label reads from its faces only, round the
// front and the back; a garnish's from outside the tier it rings, round its front. `paper` grows
// the box on every side by that share of the digits' height, the paper they need round them.
// `views` replaces those yaws and pitches when it is given, and `standsAt` is the least scale
// it stands at on the cakes, where its number keeps its size in the world and so takes a smaller
// share of it. A view that inks no more than `grazing` pixels is let pass: the corner of a box
// grown round the digits grazing a round rim, where the digits themselves do not reach.
struct Views {
    std::vector<float> yaws, pitches;
};
std::vector<std::string> InkOverTheNumber(const char* name, bool flat = false,
                                          ItemKind kind = ItemKind::Decor, float paper = 0.f,
                                          const Views& views = {}, float standsAt = 1.f,
                                          int grazing = 0) {
    constexpr float kCrease = 0.8f;  // the cosine where the ink's crease begins
    ItemBuild item = Build(kind, name);
    FitLabels(item, standsAt);
    const auto& nodes = item.model.nodes();
    int pivot = 0;
    std::istringstream path(nodes[0].extras["numberPivot"].get<std::string>());
    for (std::string step; std::getline(path, step, '/');)
        for (int c : nodes[pivot].children)
            if (nodes[c].name == step) pivot = c;
    if (pivot == 0) return {std::string(name) + " has no number pivot"};
    glm::vec3 at(0.f);
    for (int up = pivot; up >= 0; up = nodes[up].parent) at += nodes[up].position;
    const float scale = nodes[pivot].extras.value("scale", 1.f);
    const glm::vec2 half =
        (glm::vec2(0.3f, 0.35f) + paper * 0.7f) * OutlineNumber::kEmSize * scale / standsAt;
    std::vector<std::string> inkedViews;
    const std::vector<float> yaws =
        !views.yaws.empty()           ? views.yaws
        : kind == ItemKind::Garniture ? std::vector<float>{60.f, 90.f, 120.f}
        : flat                        ? std::vector<float>{-30.f, 0.f, 30.f, 150.f, 180.f, 210.f}
                                      : std::vector<float>{0.f, 90.f, 180.f, 270.f};
    const std::vector<float> pitches =
        views.pitches.empty() ? std::vector<float>{15.f, 50.f} : views.pitches;
    for (float pixel : {0.0006f, 0.00015f})
        for (float yaw : yaws)
            for (float pitch : pitches) {
                const float y = glm::radians(yaw), p = glm::radians(pitch);
                const glm::vec3 toEye(std::sin(y) * std::cos(p), std::sin(p),
                                      -std::cos(y) * std::cos(p));
                const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toEye));
                const glm::vec3 up = glm::cross(toEye, right);
                const int nx = static_cast<int>(2.f * half.x / pixel) + 1,
                          ny = static_cast<int>(2.f * half.y / pixel) + 1;
                std::vector<Seen> seen;
                for (int j = 0; j < ny; ++j)
                    for (int i = 0; i < nx; ++i) {
                        const glm::vec3 q = at + right * (float(i) * pixel - half.x) +
                                            up * (float(j) * pixel - half.y);
                        seen.push_back(SeenFirst(item, q + toEye, -toEye));
                    }
                int inked = 0;
                const auto apart = [&](const Seen& a, const Seen& b) {
                    return a.surface != b.surface || a.surface == 0 ||
                           glm::dot(a.normal, b.normal) < kCrease;
                };
                for (int j = 0; j < ny; ++j)
                    for (int i = 0; i < nx; ++i) {
                        const Seen& s = seen[j * nx + i];
                        if ((i + 1 < nx && apart(s, seen[j * nx + i + 1])) ||
                            (j + 1 < ny && apart(s, seen[(j + 1) * nx + i])))
                            ++inked;
                    }
                if (inked > grazing)
                    inkedViews.push_back(
                        fmt::format("{} seen from {} degrees round, {} up, {} mm a "
                                    "pixel: {} inked",
                                    name, yaw, pitch, pixel * 1000.f, inked));
            }
    return inkedViews;
}

TEST(ContentModels, ASmallFruitsNumberStandsOnSkinTheInkLeavesBare) {
    // A raspberry of little beads put a net of circles over its number, a cherry's stem and a
    // strawberry's calyx crossed theirs.
    for (const char* name : {"raspberry", "cherry", "strawberry"})
        for (const std::string& view : InkOverTheNumber(name)) ADD_FAILURE() << view;
}

TEST(ContentModels, ASmallFruitsNumberKeepsPaperFromItsOwnLinesSeenFromAbove) {
    // The cakes show their fruit from above, where a cherry's stem and a blueberry's crown stand
    // in the middle of the ball and a mushroom's top dot over its cap's front: their ink came to
    // a pixel of the digits below them, and so did a raspberry's scallops and a mint leaf's
    // sides. Paper stays round the digits, a share of their height, seen from the height the
    // cakes open at (a little lower for a mint leaf, which lies round the plate) from every side,
    // and the digits keep the size they had.
    const struct {
        const char* name;
        float paper, pitch, scale;  // the number's scaler, at least
    } kFruit[] = {{"cherry", 0.15f, 55.f, 0.586f},
                  {"blueberry", 0.15f, 55.f, 0.569f},
                  {"raspberry", 0.15f, 55.f, 0.719f},
                  {"mushroom", 0.15f, 55.f, 0.331f},
                  {"mintleaf", 0.2f, 45.f, 0.382f}};
    constexpr int kGrazing = 3;
    for (const auto& f : kFruit) {
        const Views around{{0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f}, {f.pitch}};
        for (const std::string& view :
             InkOverTheNumber(f.name, false, ItemKind::Decor, f.paper, around, 1.f, kGrazing))
            ADD_FAILURE() << view;
        ItemBuild item = Build(ItemKind::Decor, f.name);
        FitLabels(item);
        for (const ItemNode& n : item.model.nodes())
            if (n.extras.contains("scale")) {
                EXPECT_GE(n.extras["scale"].get<float>(), f.scale) << f.name;
            }
    }
}

TEST(ContentModels, ABlueberrysCrownIsInkedRoundItsTop) {
    // Painted on the skin alone, the crown left a plain ball on the outline page, which read as a
    // pearl or a gumdrop. Seen from the height the cakes open at, from every side, the ink rings
    // the top: out from the crown's middle in any direction it meets the crown's rim, within the
    // crown's reach, before the ball's outline.
    // At rest a pixel spans up to about 1.25 mm of a blueberry and the ink is two pixels wide: a
    // crown whose notches came within a pixel of its middle and whose points stood a pixel past
    // them filled in to a dark dot. Its middle keeps paper inside the ink, and its points stand
    // out from its notches by the ink's width, so the star shows its points.
    constexpr float kPitch = 55.f, kStep = 0.0001f, kReach = 0.0075f, kCrease = 0.8f;
    constexpr float kRestPixel = 0.00125f, kPaperInside = 1.2f * kRestPixel,
                    kPointsStandOut = 2.f * kRestPixel;
    constexpr int kAround = 60;
    const ItemBuild item = Build(ItemKind::Decor, "blueberry");
    // The crown's middle: the top of the ball's upright axis.
    glm::vec3 lo(1.f), hi(-1.f);
    for (std::size_t n = 0; n < item.model.nodes().size(); ++n) {
        glm::vec3 offset(0.f);
        for (int up = static_cast<int>(n); up >= 0; up = item.model.nodes()[up].parent)
            offset += item.model.nodes()[up].position;
        for (const auto& [material, mesh] : item.model.nodes()[n].submeshes)
            for (const glm::vec3& v : mesh.positions) {
                lo = glm::min(lo, v + offset);
                hi = glm::max(hi, v + offset);
            }
    }
    const glm::vec3 top(0.5f * (lo.x + hi.x), hi.y, 0.5f * (lo.z + hi.z));
    for (float yaw = 0.f; yaw < 360.f; yaw += 45.f) {
        const float y = glm::radians(yaw), p = glm::radians(kPitch);
        const glm::vec3 toEye(std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toEye));
        const glm::vec3 up = glm::cross(toEye, right);
        float nearest = 1.f, farthest = 0.f;
        for (int k = 0; k < kAround; ++k) {
            const float degrees = 360.f * float(k) / float(kAround), a = glm::radians(degrees);
            const glm::vec3 out = right * std::cos(a) + up * std::sin(a);
            // Every fifth way out is followed on to the ball's outline.
            const bool whole = k % 5 == 0;
            // A ray through the very edge two triangles share slips between them to what lies
            // behind, which the picture does not show: the march starts a hair off the middle,
            // where the floor's triangles meet, so as not to run along their edges, and a line
            // holds for the step after it.
            const glm::vec3 from = top + (right * 1.3f + up * 0.7f) * kStep + toEye;
            const auto at = [&](float r) { return SeenFirst(item, from + out * r, -toEye); };
            const auto apart = [&](const Seen& a, const Seen& b) {
                return a.surface != b.surface ||
                       (a.surface != 0 && glm::dot(a.normal, b.normal) < kCrease);
            };
            Seen last = at(0.f), seen = at(kStep);
            std::vector<float> lines;
            for (float r = kStep; r < 0.03f && (whole || lines.empty()); r += kStep) {
                const Seen next = at(r + kStep);
                if (apart(seen, last) && !apart(next, seen)) lines.push_back(r);
                if (!apart(seen, last) || !apart(next, seen)) last = seen;
                seen = next;
            }
            if (whole) {
                EXPECT_GE(lines.size(), 2u) << yaw << " degrees round, out at " << degrees;
            }
            ASSERT_FALSE(lines.empty()) << yaw << " degrees round, out at " << degrees;
            EXPECT_LT(lines.front(), kReach)
                << yaw << " degrees round, out at " << degrees << ": first line at "
                << lines.front() * 1000.f << " mm";
            nearest = std::min(nearest, lines.front());
            farthest = std::max(farthest, lines.front());
        }
        EXPECT_GE(nearest, kPaperInside)
            << yaw << " degrees round: a notch " << nearest * 1000.f << " mm from the middle";
        EXPECT_GE(farthest - nearest, kPointsStandOut)
            << yaw << " degrees round: the points reach " << farthest * 1000.f
            << " mm, the notches " << nearest * 1000.f << " mm";
    }
}

TEST(ContentModels, AKiwiSliceDrawsOneLineBetweenItsFleshAndItsRind) {
    // A green edge of its own round the kiwi's flesh drew a second line just inside the rind's,
    // along its arcs. Seen straight on, out from the middle in any direction, the ink meets the
    // flesh's edge and then the rind's: two lines, between the notches and down them alike. Its
    // number keeps the size it had.
    constexpr float kCrease = 0.8f, kOuter = 0.0205f, kStep = 0.00005f, kScale = 0.612f;
    ItemBuild item = Build(ItemKind::Decor, "kiwislice");
    FitLabels(item);
    for (const ItemNode& n : item.model.nodes())
        if (n.extras.contains("scale")) {
            EXPECT_GE(n.extras["scale"].get<float>(), kScale);
        }
    for (int k = 0; k < 12; ++k) {
        const float a = glm::radians(15.f + 30.f * float(k));
        const glm::vec2 out(std::cos(a), std::sin(a));
        int lines = 0;
        Seen last = SeenFirst(item, {0, kOuter, -0.1f}, {0, 0, 1});
        for (float r = kStep; r < kOuter + 0.002f; r += kStep) {
            const Seen seen =
                SeenFirst(item, glm::vec3(r * out.x, kOuter + r * out.y, -0.1f), {0, 0, 1});
            if (seen.surface != last.surface ||
                (seen.surface != 0 && glm::dot(seen.normal, last.normal) < kCrease))
                ++lines;
            last = seen;
        }
        EXPECT_EQ(lines, 2) << "out at " << 15 + 30 * k << " degrees";
    }
}

TEST(ContentModels, ACandlesStripeAndAMacaronsFillingInkNoLinesAcrossThem) {
    // A candle's stripe and a macaron's filling of their own were pieces the ink outlined on both
    // sides: at rest a candle is a dozen pixels across and its stripe's turns ran together into
    // dark bands, and the rims of a macaron's filling and back shell stacked into a thick doubled
    // crescent over its top. Seen from the height the cakes open at, a line up the candle's front
    // from its foot to under its flame meets no ink, and one up from the middle of a macaron's face
    // meets none until it leaves the macaron.
    constexpr float kPitch = 55.f, kStep = 0.00005f, kCrease = 0.8f;
    const glm::vec3 toEye(0.f, std::sin(glm::radians(kPitch)), -std::cos(glm::radians(kPitch)));
    const glm::vec3 up = glm::normalize(glm::cross(toEye, glm::cross(glm::vec3(0, 1, 0), toEye)));
    // A hair off the middle, where a ray would slip between two triangles' shared edge.
    constexpr float kOff = 0.0005f;
    for (const char* name : {"candle_pink", "candle_sky", "macaron_pink", "macaron_mint",
                             "macaron_lemon", "macaron_lavender"}) {
        const ItemBuild item = Build(ItemKind::Decor, name);
        glm::vec3 lo(1.f), hi(-1.f);
        for (const auto& [material, mesh] : item.model.nodes()[item.whole].submeshes)
            for (const glm::vec3& v : mesh.positions) lo = glm::min(lo, v), hi = glm::max(hi, v);
        const bool candle = std::string_view(name).starts_with("candle");
        // Up the candle's wax at its front, from just over its foot to under its top; up the
        // screen from the macaron's middle, on past it.
        const glm::vec3 start =
            candle ? glm::vec3(kOff, 0.003f, lo.z) : 0.5f * (lo + hi) + glm::vec3(kOff, 0.f, 0.f);
        const glm::vec3 along = candle ? glm::vec3(0, 1, 0) : up;
        const float length = candle ? 0.05f : 0.04f;
        int lines = 0;
        Seen last = SeenFirst(item, start + 0.2f * toEye, -toEye);
        EXPECT_NE(last.surface, 0) << name;
        for (float s = kStep; s <= length && last.surface != 0; s += kStep) {
            const Seen seen = SeenFirst(item, start + s * along + 0.2f * toEye, -toEye);
            if (seen.surface != last.surface ||
                (seen.surface != 0 && glm::dot(seen.normal, last.normal) < kCrease))
                ++lines;
            last = seen;
        }
        EXPECT_EQ(lines, candle ? 0 : 1) << name;
    }
}

TEST(ContentModels, ACandlesPictureIsNoFinerRoundItsWaxThanUpIt) {
    // A picture's smaller levels are picked by the finer of its two directions on the screen.
    // Painted finer round the wax than up it, a candle a dozen pixels across took a level for
    // its sides where the stripe, which winds up the wax, was averaged away into the wax. Its
    // texels round the wax are at least as long as those up it, and the stripe is in the picture.
    for (const char* name : {"candle_pink", "candle_sky"}) {
        const ItemBuild candle = Build(ItemKind::Decor, name);
        engine::Image picture;
        for (const ItemMaterial& m : candle.model.materials()) {
            if (m.name == "Wax") {
                ASSERT_TRUE(engine::DecodePng(m.picture, picture)) << name;
            }
        }
        ASSERT_GT(picture.width, 0) << name;
        const MeshPart& wax = MaterialMesh(candle, "Wax");
        float radius = 0.f, height = 0.f;
        for (const glm::vec3& p : wax.positions) {
            radius = std::max(radius, glm::length(glm::vec2(p.x, p.z)));
            height = std::max(height, p.y);
        }
        EXPECT_GE(2.f * std::numbers::pi_v<float> * radius / float(picture.width), height / float(picture.height))
            << name << ": " << picture.width << " x " << picture.height;
        int light = 0;
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
            if (std::min({picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]}) > 240)
                ++light;
        EXPECT_GT(light, picture.width * picture.height / 50) << name;
    }
}

TEST(ContentModels, ADecorationsOwnDetailsLeaveItsNumberBare) {
    // A blueberry's crown, a cookie's chips, a candle's or a cane's stripe, a truffle's drizzle,
    // a lollipop's swirl and a fruit slice's segments and rind each crossed the digits they stood
    // behind, and a snowman's head or hat and a mushroom's dots the digits on its belly or cap.
    const std::pair<const char*, bool> kItems[] = {
        {"blueberry", false},     {"cookie", true},      {"candle_pink", false},
        {"candle_sky", false},    {"candycane", false},  {"truffle_dark", false},
        {"truffle_white", false}, {"orangeslice", true}, {"lemonslice", true},
        {"kiwislice", true},      {"snowman", false},    {"mushroom", false},
        {"lollipop", true},       {"tulip_red", false}};
    for (const auto& [name, flat] : kItems)
        for (const std::string& view : InkOverTheNumber(name, flat)) ADD_FAILURE() << view;
    // A gift's strap down its front face crossed the digits on the box, seen from the front,
    // where the cakes turn it.
    for (const std::string& view :
         InkOverTheNumber("gift_lavender", false, ItemKind::Decor, 0.f, {{-30.f, 0.f, 30.f}, {}}))
        ADD_FAILURE() << view;
    // A cupcake's cherry on the very top of its swirl came down onto the digits on the
    // frosting's front, seen from the height the cakes open at, where they turn it.
    for (const std::string& view :
         InkOverTheNumber("cupcake_pink", false, ItemKind::Decor, 0.f, {{0.f}, {55.f}}))
        ADD_FAILURE() << view;
    // A sugar heart's deep cleft ran down to the digits on its face, seen from the height the
    // cakes open at, looking down on it as it stands on a cake's top.
    for (const std::string& view :
         InkOverTheNumber("heart", true, ItemKind::Decor, 0.f, {{-30.f, 0.f, 30.f}, {55.f}}))
        ADD_FAILURE() << view;
    // A sprig's leaves reached out over the heart that carried its number.
    for (const std::string& view : InkOverTheNumber("leaves_round", false, ItemKind::Garniture))
        ADD_FAILURE() << view;
}

TEST(ContentModels, ACentrepiecesNumberReadsBareFromTheOpeningView) {
    // A crown in the middle of a cake is seen from the camera's opening height, looking down on
    // it: a point standing in front of its cap and the rim of a low cap behind the band crossed
    // the digits there, whichever way round it stood. The cakes set it 1.3 times its size or more.
    constexpr float kOpeningPitch = 55.f, kStandsAt = 1.3f;
    for (const std::string& view :
         InkOverTheNumber("crown", false, ItemKind::Decor, 0.f, {{}, {kOpeningPitch}}, kStandsAt))
        ADD_FAILURE() << view;
}

TEST(ContentModels, ARingsBeadLeavesPaperRoundItsNumber) {
    // A ring's bead is seen a few pixels across: digits that took the usual share of its face
    // ran into its outline, and a cluster of three equal berries crossed them with the lines
    // where the berries overlapped; a heart's deep cleft and sharp point came down and up to
    // them; a piped shell drawn as a ridged cone stood its digits in a triangle's corner, across
    // its ridges; a swirl piped as a ridged rosette crossed them with its ridges' creases. Paper
    // stays clear round the digits on every side, a share of their height: a fifth on a bead, a
    // tenth on the berry in front of its two.
    const std::pair<const char*, float> kBeads[] = {
        {"pearls_round", 0.2f}, {"goldpearls_round", 0.2f}, {"chocchips_round", 0.2f},
        {"leaves_round", 0.2f}, {"hearts_round", 0.2f},     {"berries_round", 0.1f},
        {"shell_round", 0.2f},  {"creamswirl_round", 0.2f}};
    for (const auto& [name, paper] : kBeads)
        for (const std::string& view : InkOverTheNumber(name, false, ItemKind::Garniture, paper))
            ADD_FAILURE() << view;
}

TEST(ContentModels, AHeartsCreamBorderCarriesItsNumberOnAPlainBeadAtItsPoint) {
    // A heart's border took its number on a star-piped bead beside its point, among the star's
    // ridges, where the tier's outline ran past it. Seen from round the point, the number keeps
    // paper round it on a plain bead there.
    for (const std::string& view : InkOverTheNumber("creamborder_heart", false, ItemKind::Garniture,
                                                    0.2f, {{-30.f, 0.f, 30.f}, {}}))
        ADD_FAILURE() << view;
}

TEST(ContentModels, ARingsLeafTurnsItsFaceToTheEyeAtTheCakesSides) {
    // The opening view looks down on a ring from 55 degrees and sees the garnishes at the cake's
    // sides along the rim: a leaf that stood up facing out was a sliver there, its digits on its
    // outline. Laid back against the tier its face turns up, and leaves them paper all round.
    const Views sides{{15.f, 30.f, 150.f, 165.f}, {55.f}};
    for (const std::string& view :
         InkOverTheNumber("leaves_round", false, ItemKind::Garniture, 0.2f, sides))
        ADD_FAILURE() << view;
}

TEST(ContentModels, ARingsLeafShowsItsMidribInTheLightAlone) {
    // A round-ended leaf with a flat face read as a frill of green scallops. Its face's halves
    // meet along the midrib turned apart in the light, by more than a glance shows and less than
    // the ink's crease, which would cross its number.
    const ItemBuild item = Build(ItemKind::Garniture, "leaves_round");
    const MeshPart& leaf = MaterialMesh(item, "Garnish");
    float midrib = 0.f;
    for (std::size_t i = 0; i < leaf.positions.size(); ++i)
        for (std::size_t j = i + 1; j < leaf.positions.size(); ++j) {
            const float turn = glm::dot(leaf.normals[i], leaf.normals[j]);
            // The rim turns much farther from the face than the midrib does.
            if (glm::distance(leaf.positions[i], leaf.positions[j]) < 1e-7f && turn > 0.7f)
                midrib = std::max(midrib, glm::degrees(std::acos(std::min(1.f, turn))));
        }
    EXPECT_GT(midrib, 15.f);
    EXPECT_LT(midrib, 37.f);
}

// The garnish's mesh as it stands round its tier: every node's offset added in.
MeshPart StandingMesh(const ItemBuild& item) {
    const auto& nodes = item.model.nodes();
    MeshPart all;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        glm::vec3 offset(0.f);
        for (int up = static_cast<int>(n); up >= 0; up = nodes[up].parent)
            offset += nodes[up].position;
        for (const auto& [material, mesh] : nodes[n].submeshes) {
            MeshPart m = mesh;
            all.Add(m.Transform(offset));
        }
    }
    return all;
}

// How many edges of `a` pass through a face of `b`.
int Crossings(const MeshPart& a, const MeshPart& b) {
    int crossings = 0;
    for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 from = a.positions[a.indices[t + k]],
                            to = a.positions[a.indices[t + (k + 1) % 3]];
            for (std::size_t u = 0; u + 2 < b.indices.size(); u += 3)
                if (const auto hit = Crossing(b, u, from, to - from); hit && hit->x < 1.f)
                    ++crossings;
        }
    return crossings;
}

TEST(ContentModels, NoShippedRingLaysItsLeavesOverEachOther) {
    // Rings of a leaf every 10 or 11 degrees laid each leaf into the next, and the ink drew small
    // lenses where their outlines crossed: every ring of leaves on the shipped cakes spaces them
    // so that no two neighbours meet.
    const auto root = engine::Resources::SourceTree() / "resources";
    std::ifstream datas(root / "Cake/Jsons/DatasAssetPack.json");
    ASSERT_TRUE(datas);
    const auto catalogue = nlohmann::json::parse(datas);
    int leaves = 0;
    for (const auto& g : catalogue["garnitureDefs"])
        if (g["name"] == "leaves_round") leaves = g["id"].get<int>();
    ASSERT_NE(leaves, 0);
    const MeshPart leaf = StandingMesh(Build(ItemKind::Garniture, "leaves_round"));
    std::map<float, int> crossingsApart;
    int rings = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "HCLevels")) {
        if (file.path().filename() != "cake.json") continue;
        std::ifstream in(file.path());
        const auto cake = nlohmann::json::parse(in);
        for (const auto& layer : cake["layers"]) {
            std::vector<float> angles;
            for (const auto& g : layer["garnitures"])
                if (g["id"] == leaves) angles.push_back(g["a"].get<float>());
            if (angles.size() < 2) continue;
            ++rings;
            std::sort(angles.begin(), angles.end());
            int crossing = 0;
            float nearest = 360.f;
            for (std::size_t k = 0; k < angles.size(); ++k) {
                const float apart = k + 1 < angles.size() ? angles[k + 1] - angles[k]
                                                          : angles[0] + 360.f - angles[k];
                nearest = std::min(nearest, apart);
                // Leaves far apart cannot meet.
                if (apart > 45.f) continue;
                auto [at, fresh] = crossingsApart.try_emplace(std::round(apart * 100.f) / 100.f);
                if (fresh) {
                    MeshPart next = leaf;
                    next.Transform({0, 0, 0}, {0, at->first, 0});
                    at->second = Crossings(leaf, next) + Crossings(next, leaf);
                }
                if (at->second > 0) ++crossing;
            }
            const auto level = std::filesystem::relative(file.path().parent_path(), root);
            EXPECT_EQ(crossing, 0)
                << level.string() << ": " << crossing << " of " << angles.size()
                << " leaves run into the next, the nearest " << nearest << " degrees apart";
        }
    }
    EXPECT_GE(rings, 3);
}

TEST(ContentModels, APipedSwirlsGrooveWindsUpItFromFootToPeak) {
    // A swirl read as a soft dollop whose spiral showed only faintly: its picture paints a groove
    // that a line up its side, from the foot to the peak, crosses twice or more, and that the
    // picture's rim, where the foot and the other beads of a border lie, leaves untinted.
    const ItemBuild swirl = Build(ItemKind::Garniture, "creamswirl_round");
    engine::Image picture;
    for (const ItemMaterial& m : swirl.model.materials()) {
        if (m.name == "Cream") {
            ASSERT_TRUE(engine::DecodePng(m.picture, picture));
        }
    }
    ASSERT_GT(picture.width, 0);
    const auto shade = [&](glm::vec2 uv) {
        const int x =
            std::clamp(static_cast<int>(uv.x * float(picture.width)), 0, picture.width - 1);
        const int y =
            std::clamp(static_cast<int>(uv.y * float(picture.height)), 0, picture.height - 1);
        return picture.pixels[(std::size_t(y) * picture.width + x) * 4];
    };
    for (float angle : {0.f, 2.f, 4.f}) {
        int grooves = 0;
        bool inGroove = false;
        for (float down = 0.15f; down < 0.97f; down += 0.005f) {
            const bool dark =
                shade(glm::vec2(0.5f) + 0.5f * down * glm::vec2(std::cos(angle), std::sin(angle))) <
                230;
            if (dark && !inGroove) ++grooves;
            inGroove = dark;
        }
        EXPECT_GE(grooves, 2) << angle;
    }
    EXPECT_EQ(shade({0.f, 0.f}), 255);
    const MeshPart& mesh = MaterialMesh(swirl, "Cream");
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
}

TEST(ContentModels, ATiersRosettesCarryNumbersThatReadOnTheirDomes) {
    // A rosette ridged to its tip was a star-shaped cone seen from the side: its number came out
    // a few pixels high, among its ridges, and the rosettes round a tier took digits of uneven
    // sizes. A round dome leaves every one room for digits that none of the stars' smaller ones
    // reached, on every shape of tier, with paper round them.
    for (const char* name : {"rosettes_round", "rosettes_high", "rosettes_short", "rosettes_square",
                             "rosettes_heart"}) {
        const auto labels = FittedLabels(Build(ItemKind::Topping, name));
        ASSERT_FALSE(labels.empty()) << name;
        for (const FittedLabel& l : labels) EXPECT_GT(l.scale, 0.375f) << name << " " << l.piece;
    }
}

TEST(ContentModels, ARoundedTierBandIsConvexFromFootToTop) {
    // A band rounded at both ends is a convex solid: every vertex lies behind every face. A foot
    // arc bent the wrong way folds the bottom up into the tier, and the side's lowest vertices
    // then take normals that face inwards, which the shadow look draws as dark streaks.
    for (const MeshPart& m : {Lathe(TierBand(0.1f, 0.f, 0.11f, 0.008f, true, true), 40),
                              Lathe(TierBand(0.1f, 0.02f, 0.07f, 0.008f, true, false), 40)}) {
        float worst = 0.f;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]];
            const glm::vec3 n = glm::normalize(
                glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
            for (const glm::vec3& p : m.positions) worst = std::max(worst, glm::dot(p - a, n));
        }
        EXPECT_LT(worst, 1e-5f);
        // Round the foot the normals turn from the side down to the bottom, never inwards.
        int inwards = 0;
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3 p = m.positions[i];
            const float r = glm::length(glm::vec2(p.x, p.z));
            if (r > 0.09f && glm::dot(m.normals[i], glm::vec3(p.x, 0, p.z) / r) < -1e-4f) ++inwards;
        }
        EXPECT_EQ(inwards, 0);
    }
}

TEST(ContentModels, AQuiltedTiersPanelsRollIntoTheirSeams) {
    // Pale panels side by side read as one flat wall unless the light turns over them: each
    // panel rolls a few millimetres into the seams beside it, so across a good share of its width
    // the normals turn from the plain side, and its middle, where the number sits, stays full.
    // The plain side is the tier's plan, finely walked; its faces look out to the walk's right.
    const struct {
        const char* name;
        const char* shape;
    } cases[] = {{"velvet_white", "Round"},
                 {"velvethigh_white", "High"},
                 {"velvetshort_white", "Short"},
                 {"velvetsquare_white", "Square"},
                 {"velvetsquareshort_white", "SquareShort"},
                 {"velvetheart_white", "Heart"}};
    for (const auto& [name, shape] : cases) {
        const ItemBuild item = Build(ItemKind::Base, name);
        const MeshPart& panels = PieceMesh(item, "Panels");
        const TierSize size = SizeOf(shape);
        const std::vector<glm::vec3> plan = size.heart ? HeartRing(size.radius, 0.f, 2048)
                                            : size.square
                                                ? SquareRing(size.radius, 0.02f, 0.f, 64, 512)
                                                : Ring(size.radius, 0.f, 2048);
        float least = 1.f, most = 0.f;
        int side = 0, turned = 0;
        for (std::size_t i = 0; i < panels.positions.size(); ++i) {
            const glm::vec2 p(panels.positions[i].x, panels.positions[i].z);
            if (std::abs(panels.positions[i].y - size.height * 0.5f) > size.height * 0.2f) continue;
            float depth = 1.f;
            glm::vec2 out(0.f);
            for (std::size_t k = 0; k < plan.size(); ++k) {
                const glm::vec2 a(plan[k].x, plan[k].z),
                    b(plan[(k + 1) % plan.size()].x, plan[(k + 1) % plan.size()].z);
                const float t =
                    glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
                const float d = glm::length(p - glm::mix(a, b, t));
                if (d < depth) depth = d, out = glm::normalize(glm::vec2(a.y - b.y, b.x - a.x));
            }
            if (depth > size.radius * 0.2f) continue;
            ++side;
            least = std::min(least, depth), most = std::max(most, depth);
            const glm::vec3 n = glm::normalize(panels.normals[i]);
            if (glm::dot(n, glm::vec3(out.x, 0, out.y)) < std::cos(glm::radians(5.f))) ++turned;
        }
        ASSERT_GT(side, 0) << name << ": no rows up the side to turn the light";
        EXPECT_LT(least, 0.0002f) << name << ": the panels' middles stay full";
        EXPECT_GT(most, 0.003f) << name << ": the seams lie that much deeper";
        EXPECT_GT(turned, side / 4)
            << name << ": " << turned << " of " << side << " vertices turn from the plain side";
    }
}

// How sharply the plan of `materials` of `item` turns at its worst column, round the row of
// columns nearest `share` of the way up (half its height, or its top), and how far from the axis
// that column stands. A row's points on the axis, where a top closes, are no column.
std::pair<float, float> WorstTurnAtHalfHeight(const ItemBuild& item,
                                              const std::vector<std::string>& materials,
                                              float share = 0.5f) {
    std::vector<glm::vec3> side;
    for (const std::string& material : materials) {
        const MeshPart& mesh = MaterialMesh(item, material);
        for (const std::uint32_t i : mesh.indices) side.push_back(mesh.positions[i]);
    }
    float lowest = 1.f, height = -1.f;
    for (const glm::vec3& v : side) lowest = std::min(lowest, v.y), height = std::max(height, v.y);
    const float middle = glm::mix(lowest, height, share);
    float row = 1.f;  // the row of columns nearest that height
    for (const glm::vec3& v : side)
        if (std::abs(v.y - middle) < std::abs(row - middle)) row = v.y;
    std::map<float, glm::vec2> plan;  // round the axis
    for (const glm::vec3& v : side)
        if (std::abs(v.y - row) < 1e-5f && glm::length(glm::vec2(v.x, v.z)) > 1e-4f)
            plan.emplace(std::atan2(v.x, v.z), glm::vec2(v.x, v.z));
    std::vector<glm::vec2> loop;
    for (const auto& [angle, p] : plan)
        if (loop.empty() || glm::distance(loop.back(), p) > 1e-6f) loop.push_back(p);
    float worst = 0.f, reach = 0.f;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 a = loop[(i + loop.size() - 1) % loop.size()], b = loop[i],
                        c = loop[(i + 1) % loop.size()];
        const float turn = std::acos(
            std::clamp(glm::dot(glm::normalize(b - a), glm::normalize(c - b)), -1.f, 1.f));
        if (turn > worst) worst = turn, reach = glm::length(b);
    }
    return {glm::degrees(worst), reach};
}

TEST(ContentModels, AQuiltedTiersSeamsAreRoundedTroughs) {
    // Round the side at half its height the plan may bend only a little at each column, down into
    // a seam's valley and back out: a valley one column wide was a V that turned the side by
    // nearly 50 degrees at once, a notch in the tier's foot line and a hard dark groove at the
    // closest zoom. A short square's seams lie where each side meets its corner. The top band
    // over the panels rounds its corners as finely: in three segments it stood faceted beside
    // them.
    for (const char* name : {"velvet_white", "velvethigh_white", "velvetshort_white",
                             "velvetsquare_white", "velvetsquareshort_white"}) {
        const ItemBuild item = Build(ItemKind::Base, name);
        const auto [panels, at] = WorstTurnAtHalfHeight(item, {"PanelA", "PanelB"});
        EXPECT_LT(panels, 20.f) << name << ": the side turns " << panels
                                << " degrees at one column, " << at * 1000.f << " mm from the axis";
        const auto [band, bandAt] = WorstTurnAtHalfHeight(item, {"Top"});
        EXPECT_LT(band, 20.f) << name << ": the top band turns " << band
                              << " degrees at one column, " << bandAt * 1000.f << " mm from the axis";
    }
}

TEST(ContentModels, ARoundQuiltedTiersTopBandIsRoundAtTheClosestZoom) {
    // The band's rim stands over the panels' finely turned top: a chord of its widest ring that
    // cuts in deeper than a pixel does at the closest zoom showed as a straight segment there.
    for (const char* name : {"velvet_white", "velvethigh_white", "velvetshort_white"}) {
        const ItemBuild item = Build(ItemKind::Base, name);
        const MeshPart& band = MaterialMesh(item, "Top");
        float widest = 0.f;
        for (const glm::vec3& v : band.positions)
            widest = std::max(widest, glm::length(glm::vec2(v.x, v.z)));
        std::map<float, glm::vec2> ring;  // round the axis
        for (const glm::vec3& v : band.positions)
            if (glm::length(glm::vec2(v.x, v.z)) > widest - 1e-5f)
                ring.emplace(std::atan2(v.x, v.z), glm::vec2(v.x, v.z));
        ASSERT_GE(ring.size(), 8u) << name;
        float deepest = 0.f;
        for (auto it = ring.begin(); it != ring.end(); ++it) {
            const auto next = std::next(it) == ring.end() ? ring.begin() : std::next(it);
            const glm::vec2 a = it->second, b = next->second;
            deepest = std::max(deepest, widest - glm::length(0.5f * (a + b)));
        }
        EXPECT_LT(deepest, 0.00013f) << name << ": the band's rim is " << ring.size()
                                     << " chords that cut " << deepest * 1000.f << " mm in";
    }
}

TEST(ContentModels, ASquareOrHeartOutlineIsRoundAtTheClosestZoom) {
    // A square tier's corner seen at the closest zoom is a few dozen pixels round: in three
    // segments its foot line kinked by 30 degrees at each column and its side shaded in flat
    // strips. Turned by less than 13 degrees a column, no chord of its round cuts in as deep as
    // the rest of the cake's outline may there. A glaze's rim is read round its top. A heart
    // tier's cleft turned by 20 degrees at a column, and the square board's and the square
    // table's corners, in four segments, by 22.
    struct Case {
        ItemKind kind;
        const char* name;
        std::vector<std::string> materials;
        float share;
    };
    const Case cases[] = {
        {ItemKind::Base, "fondantsquare_white", {"Layer1"}, 0.5f},
        {ItemKind::Base, "glosssquare_brown", {"Layer3"}, 0.5f},
        {ItemKind::Base, "spongesquareshort_pink", {"Layer3"}, 0.5f},
        {ItemKind::Base, "powdersquare_cocoa", {"Layer1"}, 0.5f},
        {ItemKind::Base, "velvetsquare_white", {"PanelA", "PanelB"}, 0.5f},
        {ItemKind::Base, "velvetsquare_white", {"Top"}, 0.5f},
        {ItemKind::Topping, "glazedrip_square", {"Glaze"}, 1.f},
        {ItemKind::Topping, "pinkdrip_squareshort", {"Glaze"}, 1.f},
        {ItemKind::Base, "fondantheart_white", {"Layer1"}, 0.5f},
        {ItemKind::Base, "glossheart_brown", {"Layer3"}, 0.5f},
        {ItemKind::Base, "velvetheart_white", {"Top"}, 0.5f},
        {ItemKind::Topping, "glazedrip_heart", {"Glaze"}, 1.f},
        {ItemKind::Plate, "woodboard_1", {"Board"}, 0.5f},
        {ItemKind::Table, "kitchentable_wood", {"Top"}, 0.5f},
    };
    for (const Case& c : cases) {
        const ItemBuild item = Build(c.kind, c.name);
        const auto [turn, at] = WorstTurnAtHalfHeight(item, c.materials, c.share);
        EXPECT_LT(turn, 13.f) << c.name << " " << c.materials.front() << ": its plan turns " << turn
                              << " degrees at one column, " << at * 1000.f << " mm from the axis";
    }
}

TEST(ContentModels, AQuiltedTiersTopBandLeavesNoLedgeOverItsTuckedPanels) {
    // The panels tuck in under the top band. Whatever of the band looks straight down must lie
    // over the panels' top, within a millimetre of their rim: a flat underside reaching out past
    // the rim is seen from any eye below the band as a hard unlit line between band and panels,
    // like a crack.
    for (const char* name : {"velvet_white", "velvethigh_white", "velvetsquare_white",
                             "velvetsquareshort_white", "velvetheart_white"}) {
        const ItemBuild item = Build(ItemKind::Base, name);
        const MeshPart& band = MaterialMesh(item, "Top");
        // The panels' top rim: their highest vertices, away from the axis.
        std::vector<glm::vec3> rim;
        float top = -1.f;
        for (const char* material : {"PanelA", "PanelB"})
            for (const glm::vec3& v : MaterialMesh(item, material).positions)
                top = std::max(top, v.y);
        for (const char* material : {"PanelA", "PanelB"})
            for (const glm::vec3& v : MaterialMesh(item, material).positions)
                if (v.y > top - 1e-5f && glm::length(glm::vec2(v.x, v.z)) > 0.05f) rim.push_back(v);
        ASSERT_GT(rim.size(), 64u) << name;
        float worst = -1.f;
        for (std::size_t t = 0; t + 2 < band.indices.size(); t += 3) {
            const glm::vec3 a = band.positions[band.indices[t]],
                            b = band.positions[band.indices[t + 1]],
                            c = band.positions[band.indices[t + 2]];
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            if (n.y > -std::cos(glm::radians(10.f))) continue;
            for (const glm::vec3& corner : {a, b, c}) {
                const glm::vec2 at(corner.x, corner.z);
                if (glm::length(at) < 0.01f) continue;
                // The rim's reach round this corner's direction, at the full middle of the
                // panels there: over a seam's groove the band may stand out, as a quilt's does.
                float reach = 0.f;
                for (const glm::vec3& v : rim) {
                    const glm::vec2 w(v.x, v.z);
                    if (glm::dot(glm::normalize(w), glm::normalize(at)) >
                        std::cos(glm::radians(20.f)))
                        reach = std::max(reach, glm::length(w));
                }
                worst = std::max(worst, glm::length(at) - reach);
            }
        }
        EXPECT_LT(worst, 0.001f) << name << ": the band's underside reaches " << worst * 1000.f
                                 << " mm past the panels' rim";
    }
}

TEST(ContentModels, AHeartTierPointsToTheFrontAndItsGlazeRibbonAndBorderFollowIt) {
    const TierSize heart = SizeOf("Heart");
    ASSERT_TRUE(heart.heart);
    const ItemBuild base = Build(ItemKind::Base, "fondantheart_white");
    const MeshPart& body = PieceMesh(base, "Layer1");
    // The side where it stands straight, above the foot's rounding.
    constexpr float kSideFrom = 0.008f;
    std::vector<glm::vec3> side;
    for (const glm::vec3& p : body.positions)
        if (std::abs(p.y - kSideFrom) < 0.0005f) side.push_back(p);
    ASSERT_GT(side.size(), 60u);
    float front = 0.f, frontX = 0.f, cleft = 1.f, lobes = 0.f;
    for (const glm::vec3& p : side) {
        if (p.z < front) front = p.z, frontX = p.x;
        if (std::abs(p.x) < 0.004f && p.z > 0.f) cleft = std::min(cleft, p.z);
        lobes = std::max(lobes, p.z);
    }
    EXPECT_NEAR(frontX, 0.f, 0.004f);  // the point faces the front
    EXPECT_LT(front, -0.06f);
    EXPECT_GT(lobes - cleft, 0.01f);  // two lobes with a cleft between them at the back
    // Round its outline the wall turns a little from one point to the next, at the point too;
    // only the cleft folds in more sharply.
    const std::vector<glm::vec3> plan = HeartRing(heart.radius, 0.f, 96);
    float sharpest = 0.f;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const glm::vec3 a = plan[(i + plan.size() - 1) % plan.size()], b = plan[i],
                        c = plan[(i + 1) % plan.size()];
        if (std::abs(b.x) < 0.01f && b.z > 0.f) continue;  // the cleft
        const float turn = glm::degrees(std::acos(
            std::clamp(glm::dot(glm::normalize(b - a), glm::normalize(c - b)), -1.f, 1.f)));
        sharpest = std::max(sharpest, turn);
    }
    EXPECT_LT(sharpest, 20.f);
    // What goes round a heart hugs its side: no vertex of the glaze, the ribbon or the border
    // strays from the outline as a round one would at the point and the cleft.
    const std::vector<glm::vec3> dense = HeartRing(heart.radius, 0.f, 720);
    const auto fromSide = [&](glm::vec3 p) {
        float best = 1.f;
        for (const glm::vec3& q : dense)
            best = std::min(best, glm::length(glm::vec2(p.x - q.x, p.z - q.z)));
        return best;
    };
    const ItemBuild glaze = Build(ItemKind::Topping, "glazedrip_heart"),
                    ribbon = Build(ItemKind::Ribbon, "satinribbon_heart"),
                    border = Build(ItemKind::Garniture, "creamborder_heart");
    const std::pair<const MeshPart*, const char*> rims[] = {
        {&MaterialMesh(glaze, "Glaze"), "glaze"},
        {&PieceMesh(ribbon, "Strip"), "ribbon"},
        {&MaterialMesh(border, "Border"), "border"}};
    for (const auto& [mesh, what] : rims) {
        float worst = 0.f;
        int below = 0;
        for (const glm::vec3& p : mesh->positions) {
            if (p.y > heart.height - 0.002f) continue;  // the glaze's sheet over the top
            ++below;
            // The bow is tied on in front of the point.
            if (std::string(what) == "ribbon" && p.z < -0.07f) continue;
            worst = std::max(worst, fromSide(p));
        }
        EXPECT_GT(below, 0) << what;
        EXPECT_LT(worst, 0.016f) << what;
    }
}

TEST(ContentModels, APlatesAndTablesNumberStandsClearOfWhatStandsOnThem) {
    constexpr float kBoardHalf = 0.8f * kPlateRadius;  // the square board's half-width
    // The cake covers the middle of its plate and the plate the middle of its table, so a number
    // there never shows. A plate's stands in front, beyond the reach of the widest bottom tier of
    // any shape (a heart's, which takes in a round and a square one), and a table's beyond the
    // widest plate, round or square.
    struct Row {
        ItemKind kind;
        const char* name;
        const char* piece;
    };
    const Row rows[] = {{ItemKind::Plate, "platedouble_1", "Top"},
                        {ItemKind::Plate, "platemint_1", "Top"},
                        {ItemKind::Plate, "plateround_pink", "Plate"},
                        {ItemKind::Plate, "woodboard_1", "Board"},
                        {ItemKind::Plate, "platedouble_1_bare", "Top"},
                        {ItemKind::Plate, "platemint_1_bare", "Top"},
                        {ItemKind::Plate, "plateround_pink_bare", "Plate"},
                        {ItemKind::Plate, "woodboard_1_bare", "Board"},
                        {ItemKind::Table, "outsidetable_white", "Top"},
                        {ItemKind::Table, "pinktable_round", "Top"},
                        {ItemKind::Table, "kitchentable_wood", "Top"}};
    for (const Row& row : rows) {
        const bool plate = row.kind == ItemKind::Plate;
        // What is carried reaches this far from the axis, and a square one this far along X or Z.
        const float reach = plate ? SizeOf("Heart").radius : kPlateRadius;
        const float square = plate ? SizeOf("Square").radius : kBoardHalf;
        bool found = false;
        for (const FittedLabel& label : FittedLabels(Build(row.kind, row.name))) {
            if (label.piece != row.piece) continue;
            found = true;
            // Where the opening view sees a plate's number: on the plate's top, over a pivot that
            // lies deep in a thick plate.
            const glm::vec3 toTheEye(0.f, std::sin(glm::radians(55.f)),
                                     -std::cos(glm::radians(55.f)));
            const glm::vec3 seen =
                plate ? label.at + toTheEye * std::max(0.f, -label.at.y / toTheEye.y) : label.at;
            const glm::vec2 at(seen.x, seen.z);
            EXPECT_GT(glm::length(at), reach) << row.name;
            EXPECT_GT(std::max(std::abs(at.x), std::abs(at.y)), square) << row.name;
            if (plate) {
                EXPECT_LT(at.y, 0.f) << row.name << ": its number stands at the back";
            }
        }
        EXPECT_TRUE(found) << row.name;
    }
}

TEST(ContentModels, ATablesNumberShowsOnItsFrontClearOfTheTopsEdgeFromTheLowestTilt) {
    // Tilted as low as it goes, the camera looks across the table's top, a thin band under the
    // plate: a number on that face straddles the top's edge line. The number lies deep enough in
    // the top that, seen level, its digits stand wholly under the edge, on the table's front.
    for (const char* name : {"outsidetable_white", "pinktable_round", "kitchentable_wood"}) {
        bool found = false;
        for (const FittedLabel& label : FittedLabels(Build(ItemKind::Table, name))) {
            if (label.piece != "Top") continue;
            found = true;
            const float halfDigit = 0.35f * OutlineNumber::kEmSize * label.scale;
            EXPECT_LT(label.at.y + halfDigit, -kPlateDrop) << name;
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST(ContentModels, AShortTiersGlazeKeepsItsNumberWhereTheTiersTopHidesItFromBelow) {
    // Tilted below a tier's top, the eye sees its glaze edge-on, and a number in the middle of
    // the glaze stood on the glaze's edge line. A short tier's glaze keeps its number down on the
    // tier's top: a line from it to an eye a few degrees below the top meets the top inside the
    // tier, which hides the number there.
    constexpr float kBelow = glm::radians(5.f);
    for (const char* name : {"glazedrip_short", "pinkdrip_short"}) {
        ItemBuild glaze = Build(ItemKind::Topping, name);
        FitLabels(glaze, 1.f);
        const auto& nodes = glaze.model.nodes();
        const auto number = std::find_if(nodes.begin(), nodes.end(), [&](const ItemNode& n) {
            return n.name == "Number" && n.parent >= 0 && nodes[n.parent].name == "Glaze";
        });
        ASSERT_NE(number, nodes.end()) << name;
        glm::vec3 at(0.f);  // the glaze's nodes are neither turned nor scaled
        for (int n = static_cast<int>(number - nodes.begin()); n >= 0; n = nodes[n].parent)
            at += nodes[n].position;
        const TierSize size = SizeOf("Short");
        const float over = at.y - size.height;
        EXPECT_GT(over, 0.f) << name << ": it lies in the tier";
        const float tierReach = size.radius / kGlazeWidening;
        EXPECT_LT(over / std::tan(kBelow), tierReach - glm::length(glm::vec2(at.x, at.z)))
            << name << ": an eye below the top sees it past the tier's rim";
    }
}

TEST(ContentModels, APlateUnderACakeWithNoBorderAtItsFootCarriesALargerNumber) {
    // A border of pearls or shells round the bottom tier's foot covers the plate's rim next to
    // it; on a cake without one, the plate's twin gives its number that rim too, clear of a bow
    // tied at the tier's front.
    const std::pair<const char*, const char*> plates[] = {{"platedouble_1", "Top"},
                                                          {"platemint_1", "Top"},
                                                          {"plateround_pink", "Plate"},
                                                          {"woodboard_1", "Board"}};
    constexpr float kBowHalfWidth = 0.04f;  // the widest bow, tied at the front
    for (const auto& [name, piece] : plates) {
        const auto scaleOn = [&](const std::string& plate) -> std::optional<FittedLabel> {
            for (const FittedLabel& label : FittedLabels(Build(ItemKind::Plate, plate)))
                if (label.piece == piece) return label;
            return std::nullopt;
        };
        const auto bordered = scaleOn(name), bare = scaleOn(std::string(name) + "_bare");
        ASSERT_TRUE(bordered && bare) << name;
        EXPECT_GT(bare->scale, 1.3f * bordered->scale) << name;
        // Beside the bow or below it, but not over it.
        const bool beside = std::abs(bare->at.x) > kBowHalfWidth;
        EXPECT_TRUE(beside || -bare->at.z > SizeOf("Round").radius + 0.014f) << name;
    }
}

TEST(ContentModels, ATablesTopEndsInARoundLipAndNotASlabEdge) {
    // Seen in profile, the top's outermost edge is a single rounded rim about half way up its
    // thickness; a slab's straight side would stand out over most of it.
    for (const char* name : {"kitchentable_wood", "pinktable_round", "outsidetable_white"}) {
        const ItemBuild table = Build(ItemKind::Table, name);
        const MeshPart& top = PieceMesh(table, "Top");
        float reach = 0.f;
        const auto out = [](glm::vec3 p) { return std::max(std::abs(p.x), std::abs(p.z)); };
        for (const glm::vec3& p : top.positions) reach = std::max(reach, out(p));
        float low = 1.f, high = -1.f;
        for (const glm::vec3& p : top.positions)
            if (out(p) > reach - 0.0005f) low = std::min(low, p.y), high = std::max(high, p.y);
        const float thick = top.boundsMax().y - top.boundsMin().y;
        EXPECT_LT(high - low, thick * 0.2f) << name;
    }
}

TEST(ContentModels, TheSquareTablesTopIsLaidInPlanksFromFrontToBack) {
    // Seen close, one plain field of wood under the cake reads as a floor. Seams lie on the top,
    // each running most of its depth, and its number stands between two of them. A filled table
    // is one color all over, so a seam shows by its shape: it stands up from the top and faces
    // both ways, one side to the light and one in shade. A bead sunk to its middle, under 3 mm
    // proud, vanished into the top in the won view.
    constexpr float kProud = 0.005f;
    const ItemBuild table = Build(ItemKind::Table, "kitchentable_wood");
    const float top = PieceMesh(table, "Top").boundsMax().y;
    const float depth = 2.f * PieceMesh(table, "Top").boundsMax().z;
    struct Seam {
        float nearest = 1e9f, farthest = -1e9f, rise = 0.f;
        bool left = false, right = false;
    };
    std::map<int, Seam> seams;  // by x in centimetres
    const MeshPart& wood = MaterialMesh(table, "Legs");
    for (std::size_t i = 0; i < wood.positions.size(); ++i) {
        const glm::vec3 p = wood.positions[i], n = wood.normals[i];
        if (p.y < top) continue;
        Seam& seam = seams[int(std::lround(p.x * 100.f))];
        seam.nearest = std::min(seam.nearest, p.z);
        seam.farthest = std::max(seam.farthest, p.z);
        seam.rise = std::max(seam.rise, p.y - top);
        seam.left = seam.left || n.x < -0.5f;
        seam.right = seam.right || n.x > 0.5f;
    }
    int shown = 0;
    for (const auto& [x, seam] : seams)
        if (seam.farthest - seam.nearest > 0.8f * depth && seam.rise > kProud && seam.left &&
            seam.right)
            ++shown;
    EXPECT_GE(shown, 3) << "seams across the top";
    glm::vec3 number{0.f};
    for (const ItemNode& node : table.model.nodes())
        if (node.name == "TopNumber") number = node.position;
    for (const auto& [x, seam] : seams)
        EXPECT_GT(std::abs(number.x - float(x) / 100.f), 0.03f) << "a seam under the number";
}

TEST(ContentModels, TheGroundRollsOverItsCrestAndEndsOutOfSight) {
    // Outdoors the sky meets the ground's far bank. Where the sheet ends there it ends in a cut
    // edge against the sky; rolled over a round crest and down behind it, its edge lies low
    // behind the crest, where no camera that stands inside the bank sees it.
    const struct {
        const char* background;
        const char* ground;
    } cases[] = {{"snowfield", "Ground"}, {"beach", "Ground"}, {"grassglade", "Grass"}};
    for (const auto& c : cases) {
        const ItemBuild item = Build(ItemKind::Background, c.background);
        const MeshPart& ground = PieceMesh(item, c.ground);
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
        for (std::size_t t = 0; t + 2 < ground.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = ground.indices[t + k], b = ground.indices[t + (k + 1) % 3];
                ++uses[{std::min(a, b), std::max(a, b)}];
            }
        float crest = -1e9f, edgeTop = -1e9f;
        for (const glm::vec3& p : ground.positions) crest = std::max(crest, p.y);
        for (const auto& [edge, count] : uses)
            if (count == 1)
                edgeTop = std::max(
                    {edgeTop, ground.positions[edge.first].y, ground.positions[edge.second].y});
        ASSERT_GT(edgeTop, -1e9f) << c.background << ": the ground is an open sheet";
        EXPECT_GT(crest - edgeTop, 0.3f) << c.background << ": its edge stands at the crest";
    }
}

TEST(ContentModels, ABeachsSeaRunsFlatFromItsShoreToTheSky) {
    // Humps of water before a sand bank read as blue hills in a desert. The sea lies flat, facing
    // up, a hair above the sand where it starts, and runs out past the sky dome, which hides its
    // outer edge, so the water meets the sky in one horizon behind the palms.
    for (const char* name : {"beach", "beach_sunset"}) {
        const ItemBuild item = Build(ItemKind::Background, name);
        const MeshPart& sea = PieceMesh(item, "Far");
        const MeshPart& sky = PieceMesh(item, "Sky");
        const MeshPart& ground = PieceMesh(item, "Ground");
        const float level = sea.positions.front().y;
        float inner = 1e9f, outer = 0.f, dome = 0.f;
        for (std::size_t i = 0; i < sea.positions.size(); ++i) {
            const glm::vec3 p = sea.positions[i];
            EXPECT_NEAR(p.y, level, 0.001f) << name;
            EXPECT_GT(sea.normals[i].y, 0.99f) << name;
            inner = std::min(inner, glm::length(glm::vec2(p.x, p.z)));
            outer = std::max(outer, glm::length(glm::vec2(p.x, p.z)));
        }
        for (const glm::vec3& p : sky.positions) dome = std::max(dome, glm::length(p));
        EXPECT_GT(outer, dome) << name << ": the sea ends inside the sky";
        // The sand comes up to the water's edge and nowhere stands out of the water beyond it.
        float shore = -1e9f;
        for (const glm::vec3& p : ground.positions) {
            const float r = glm::length(glm::vec2(p.x, p.z));
            if (r > inner + 0.01f) {
                EXPECT_LT(p.y, level) << name;
            } else if (r > inner - 0.3f) {
                shore = std::max(shore, p.y);
            }
        }
        EXPECT_NEAR(shore, level, 0.02f) << name << ": the sea's edge stands off the sand";
        // The palms stand on the sand, in front of the shore.
        const MeshPart& trees = PieceMesh(item, "Trees");
        for (const glm::vec3& p : trees.positions) {
            if (p.y < level + 0.02f) {
                EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), inner) << name;
            }
        }
    }
}

TEST(ContentModels, TheSkyDomeIsRoundWhereItMeetsTheHorizon) {
    // The sea and the far banks meet the dome low down: each corner of its ring there kinks the
    // horizon, and a few wide faces shade the sky in bands.
    for (const char* name : {"beach", "snowfield", "grassglade"}) {
        const ItemBuild item = Build(ItemKind::Background, name);
        const MeshPart& sky = PieceMesh(item, "Sky");
        std::vector<float> turns;
        for (const glm::vec3& p : sky.positions)
            if (std::abs(p.y) < 1.f) turns.push_back(std::atan2(p.z, p.x));
        std::sort(turns.begin(), turns.end());
        ASSERT_FALSE(turns.empty()) << name;
        float widest = turns.front() + glm::radians(360.f) - turns.back();
        for (std::size_t i = 1; i < turns.size(); ++i)
            widest = std::max(widest, turns[i] - turns[i - 1]);
        EXPECT_LT(glm::degrees(widest), 6.f) << name;
    }
}

// A backdrop as its palette picture frames it: the ground before the table up to the sky over
// the far bank, from a little above.
engine::Image ShootBackdrop(Studio& studio, const char* name, Look look) {
    const auto model = ReadBack(Build(ItemKind::Background, name).model);
    EXPECT_TRUE(model) << name;
    studio.Clear();
    if (model) studio.Place(*model, nullptr, look);
    const glm::vec3 focus(0, 0.1f, 0.4f);
    return studio.Shoot(160, 160, 12.f, {0.98f, 0.95f, 0.9f, 1}, 1.f, &focus, 0.8f);
}

// The mean color (0 to 1) of rows `from` to `to` of a picture, as shares of its height from the
// top.
glm::vec3 MeanOfRows(const engine::Image& picture, float from, float to) {
    glm::vec3 sum(0.f);
    int count = 0;
    const int first = int(from * float(picture.height)), last = int(to * float(picture.height));
    for (int row = first; row < last; ++row)
        for (int x = 0; x < picture.width; ++x) {
            // Rows of a picture start at the bottom.
            const std::uint8_t* p = picture.At(x, picture.height - 1 - row);
            sum += glm::vec3(p[0], p[1], p[2]) / 255.f;
            ++count;
        }
    return count ? sum / float(count) : sum;
}

TEST(ContentModels, AWinterEveningReadsApartFromTheSnowyDayInColorAlone) {
    // The evening's snow scene differed from the day's by a slightly bluer sky: the two read as
    // one place. In color its sky is a deep blue over the glow and its snow lies in blue shade;
    // on the outline page it is the day's page, line for line, with no ink round a star.
    Studio studio;
    const engine::Image day = ShootBackdrop(studio, "snowfield", Look::Color);
    const engine::Image evening = ShootBackdrop(studio, "snownight", Look::Color);
    auto lightness = [](glm::vec3 c) { return (c.r + c.g + c.b) / 3.f; };
    const glm::vec3 daySky = MeanOfRows(day, 0.f, 0.15f),
                    eveningSky = MeanOfRows(evening, 0.f, 0.15f);
    EXPECT_GT(lightness(daySky), 0.75f);
    EXPECT_LT(lightness(eveningSky), 0.55f) << "the evening's sky is not deep";
    EXPECT_GT(eveningSky.b - eveningSky.r, 0.2f) << "the evening's sky is not blue";
    const glm::vec3 daySnow = MeanOfRows(day, 0.8f, 1.f),
                    eveningSnow = MeanOfRows(evening, 0.8f, 1.f);
    EXPECT_GT(eveningSnow.b - eveningSnow.r, daySnow.b - daySnow.r + 0.08f)
        << "the evening's snow is not in blue shade";
    EXPECT_GT(lightness(eveningSnow), 0.6f) << "the evening's snow is too dark";

    const engine::Image dayPage = ShootBackdrop(studio, "snowfield", Look::Outline);
    const engine::Image eveningPage = ShootBackdrop(studio, "snownight", Look::Outline);
    ASSERT_EQ(dayPage.pixels.size(), eveningPage.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < dayPage.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(dayPage.pixels[i + c]) - int(eveningPage.pixels[i + c])) > 8) {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0) << "the evening's outline page differs from the day's";
}

TEST(ContentModels, ASquareTiersRosettesStandApartAlongItsSides) {
    // Twelve rosettes, each 26 mm across, round a square tier's top: none may stand on another
    // (three of them used to crowd each corner, their numbers in a heap).
    constexpr float kAcross = 0.026f;
    for (const char* name : {"rosettes_square", "rosettes_squareshort"}) {
        const ItemBuild item = Build(ItemKind::Topping, name);
        std::vector<glm::vec3> centres;
        for (const ItemNode& node : item.model.nodes())
            if (node.name.rfind("Rosette", 0) == 0 && !node.submeshes.empty()) {
                const MeshPart& mesh = node.submeshes.front().second;
                centres.push_back((mesh.boundsMin() + mesh.boundsMax()) * 0.5f);
            }
        ASSERT_EQ(centres.size(), 12u) << name;
        for (std::size_t i = 0; i < centres.size(); ++i)
            for (std::size_t j = i + 1; j < centres.size(); ++j)
                EXPECT_GT(glm::distance(glm::vec2(centres[i].x, centres[i].z),
                                        glm::vec2(centres[j].x, centres[j].z)),
                          kAcross)
                    << name << ": rosettes " << i + 1 << " and " << j + 1;
    }
}

TEST(ContentModels, AGarnishsLabelStaysClearOfTheTierItHugs) {
    // Round a tier the garnishes at the cake's sides are seen along the rim, where the tier's
    // wall hides what of them lies against it: the label keeps wholly outside the wall.
    constexpr float kTier = 0.1f;
    for (const char* name :
         {"pearls_round", "goldpearls_round", "creamswirl_round", "shell_round", "berries_round"}) {
        ItemBuild item = Build(ItemKind::Garniture, name);
        FitLabels(item);
        const ItemModel& m = item.model;
        const int snap = NodeNamed(m, "Snap");
        ASSERT_GE(snap, 0) << name;
        glm::vec3 at(0.f);
        for (int n = snap; n >= 0; n = m.nodes()[n].parent) at += m.nodes()[n].position;
        ASSERT_TRUE(m.nodes()[snap].extras.contains("scale")) << name;
        const float scale = m.nodes()[snap].extras["scale"].get<float>();
        const float half = 0.35f * OutlineNumber::kEmSize * scale;
        EXPECT_GT(glm::length(glm::vec2(at.x, at.z)) - half, kTier - 0.0005f) << name;
        EXPECT_GT(scale, 0.1f) << name;
    }
}

TEST(ContentModels, SlimDecorationsHaveRoomForTheirNumber) {
    // Thin leaves seen from the side leave a number no room, and so does a pencil-thin candle: a
    // leaf garnish is one broad leaf laid back against its tier, a mint leaf is plump and a
    // candle thick enough, so that their labels read about as large as a bead's; a thinner
    // candle's number ran to its sides.
    struct Slim {
        ItemKind kind;
        const char* name;
        float scale;  // at least
    };
    for (const Slim& l :
         {Slim{ItemKind::Garniture, "leaves_round", 0.3f}, Slim{ItemKind::Decor, "mintleaf", 0.3f},
          Slim{ItemKind::Decor, "candle_sky", 0.515f},
          Slim{ItemKind::Decor, "candle_pink", 0.515f}}) {
        ItemBuild item = Build(l.kind, l.name);
        FitLabels(item);
        std::vector<float> scales;
        for (const ItemNode& n : item.model.nodes())
            if (n.extras.contains("scale")) scales.push_back(n.extras["scale"].get<float>());
        ASSERT_EQ(scales.size(), 1u) << l.name;
        EXPECT_GT(scales.front(), l.scale) << l.name;
    }
}

TEST(ContentModels, FlatDecorationsCarryANumberAQuarterOfTheirHeight) {
    // A sugar star or heart is a line seen edge-on: its number is sized to what its faces show,
    // not shrunk to nothing for the view along its edge.
    struct Small {
        const char* name;
        float height;  // of the digits, against the piece's own, at least
    };
    for (const Small& d : {Small{"star", 0.24f}, Small{"heart", 0.24f}}) {
        ItemBuild item = Build(ItemKind::Decor, d.name);
        FitLabels(item);
        const ItemModel& m = item.model;
        float lo = 1e9f, hi = -1e9f;
        for (const ItemNode& n : m.nodes())
            for (const auto& [slot, mesh] : n.submeshes)
                for (const glm::vec3& v : mesh.positions)
                    lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        std::vector<float> scales;
        for (const ItemNode& n : m.nodes())
            if (n.extras.contains("scale")) scales.push_back(n.extras["scale"].get<float>());
        ASSERT_EQ(scales.size(), 1u) << d.name;
        const float digits = 0.7f * OutlineNumber::kEmSize * scales.front();
        EXPECT_GT(digits, d.height * (hi - lo)) << d.name << " at scale " << scales.front();
    }
}

TEST(ContentModels, GarnishesAndSmallDecorationsLeaveRoomForANumberThatReads) {
    // Beads, gumdrops and sprigs ring the tiers of the tallest cakes, seen from far off, and the
    // same garnish borders a small tier elsewhere, which sizes its number: each is round and big
    // enough for a number that reads on both. A candy cane is a chunky tube, a crown's band has
    // a cap behind it and no jewels across it, a rainbow's bands and a moon's back are thick. A
    // snowman's or a bear's head, seen from above, leaves a broad lower ball or belly bare for a
    // large number.
    struct Roomy {
        ItemKind kind;
        const char* name;
        float scale;  // of the label at the item's own size, at least
    };
    using K = ItemKind;
    for (const Roomy& r :
         {Roomy{K::Garniture, "pearls_round", 0.52f}, Roomy{K::Garniture, "hearts_round", 0.21f},
          Roomy{K::Garniture, "berries_round", 0.37f}, Roomy{K::Garniture, "candies_round", 0.3f},
          Roomy{K::Garniture, "creamborder_square", 0.33f},
          Roomy{K::Garniture, "pearlborder_square", 0.32f},
          Roomy{K::Garniture, "creamborder_heart", 0.42f}, Roomy{K::Decor, "candycane", 0.4f},
          Roomy{K::Decor, "crown", 0.6f}, Roomy{K::Decor, "rainbow", 0.35f},
          Roomy{K::Decor, "moon", 0.25f}, Roomy{K::Decor, "bow_pink", 0.3f},
          Roomy{K::Decor, "snowman", 0.5f}, Roomy{K::Decor, "bear", 0.5f}}) {
        ItemBuild item = Build(r.kind, r.name);
        FitLabels(item);
        float smallest = 1.f;
        for (const ItemNode& n : item.model.nodes())
            if (n.extras.contains("scale"))
                smallest = std::min(smallest, n.extras["scale"].get<float>());
        EXPECT_GT(smallest, r.scale) << r.name;
    }
}

TEST(ContentModels, AFlatDecorationsEdgeHidesItsNumberFromAnEyeLevelWithItsFace) {
    // Seen edge-on a sugar star or heart is a sliver that its number, sized to its faces, would
    // hang off: a band inside its edge stands between the label and an eye looking along its
    // face, and leaves the way to an eye in front, even one looking down from the opening view.
    // The game looks for the eye from the label's middle and two of its corners, which turn with
    // the label to face the eye: a lollipop turned a little aside on a cake's top hid its number
    // where the ray from a corner met the band below the candy's top.
    constexpr float kOpening = 55.f;
    for (const char* name : {"star", "heart", "lollipop"}) {
        ItemBuild item = Build(ItemKind::Decor, name);
        FitLabels(item);
        const ItemModel& m = item.model;
        // Where a node stands: the decoration's nodes are neither turned nor scaled.
        const auto world = [&](int node) {
            glm::vec3 p(0.f);
            for (int n = node; n >= 0; n = m.nodes()[n].parent) p += m.nodes()[n].position;
            return p;
        };
        const int number = NodeNamed(m, "Number"), edge = NodeNamed(m, "Edge");
        ASSERT_GE(number, 0) << name;
        ASSERT_GE(edge, 0) << name;
        ASSERT_FALSE(m.nodes()[edge].submeshes.empty()) << name;
        const MeshPart& band = m.nodes()[edge].submeshes.front().second;
        const glm::vec3 at = world(number), origin = world(edge);
        const float corner =
            0.3f * OutlineNumber::kEmSize * m.nodes()[number].extras["scale"].get<float>();
        // Whether the eye sees the label from its middle; with `corners`, from the corners of its
        // digit too, whichever two the label takes.
        const auto seen = [&](glm::vec3 toEye, bool corners = false) {
            toEye = glm::normalize(toEye);
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toEye)),
                            up = glm::cross(toEye, right);
            std::vector<glm::vec3> points{at};
            if (corners)
                for (float x : {-corner, corner})
                    for (float y : {-corner, corner}) points.push_back(at + x * right + y * up);
            for (const glm::vec3& p : points)
                if (Hit(band, p - origin, toEye) >= 0.f) return false;
            return true;
        };
        for (float side : {-1.f, 1.f}) {
            EXPECT_FALSE(seen({side, 0.f, 0.f})) << name << " edge-on";
            EXPECT_FALSE(seen({side, 0.3f, 0.05f})) << name << " nearly edge-on";
        }
        EXPECT_TRUE(seen({0.f, 0.f, -1.f}, true)) << name << " face-on";
        EXPECT_TRUE(seen({0.f, 0.f, 1.f}, true)) << name << " from behind";
        // A decoration at the back of a cake's top sees the eye a little lower than the opening
        // view's pitch.
        for (float pitch : {kOpening - 10.f, kOpening})
            for (float turn : {-35.f, 0.f, 35.f}) {
                const float a = glm::radians(turn), p = glm::radians(pitch);
                EXPECT_TRUE(seen({std::cos(p) * std::sin(a), std::sin(p), -std::cos(p) * std::cos(a)},
                                 true))
                    << name << " from " << pitch << " degrees up, turned " << turn << " degrees";
            }
    }
}

TEST(ContentModels, ALabelMovesOffTheLineBetweenItsPartsTwoMaterials) {
    // A plaque of two materials, seam down its middle: the ink draws a line there, so the label
    // keeps its full size but steps aside until its box clears the seam, staying on the plaque.
    // A plaque of one material keeps its label in the middle.
    constexpr float kHalf = 0.03f, kHeight = 0.1f, kDepth = 0.004f;
    const auto fitted = [&](bool seam) {
        ItemBuild item = StartItem(ItemKind::Decor, seam ? "plaque_two" : "plaque_one");
        const auto [left, right] = item.model.AddMaterials(
            {{"Left", glm::vec3(1.f), 0.5f}, {"Right", glm::vec3(1.f), 0.5f}});
        const auto slab = [&](float from, float to) {
            return SharpExtrusion({{from, 0.f}, {to, 0.f}, {to, kHeight}, {from, kHeight}}, kDepth);
        };
        const int whole =
            AddWhole(item, "Plaque", left, slab(-kHalf, 0.f), {0.f, 0.5f * kHeight, -kDepth});
        AddTrim(item, whole, seam ? right : left, slab(0.f, kHalf));
        FinishItem(item);
        FitLabels(item);
        const ItemModel& m = item.model;
        const int number = NodeNamed(m, "Number");
        EXPECT_GE(number, 0);
        glm::vec3 at(0.f);
        for (int n = number; n >= 0; n = m.nodes()[n].parent) at += m.nodes()[n].position;
        return std::make_pair(at, m.nodes()[number].extras.value("scale", 0.f));
    };
    const auto [plain, plainScale] = fitted(false);
    const auto [aside, asideScale] = fitted(true);
    EXPECT_NEAR(plain.x, 0.f, 0.1f * kHalf);
    EXPECT_FLOAT_EQ(asideScale, plainScale);
    const float halfBox = 0.3f * OutlineNumber::kEmSize * asideScale;
    EXPECT_GT(std::abs(aside.x), halfBox);
    EXPECT_LT(std::abs(aside.x) + halfBox, kHalf);
}

TEST(ContentModels, AGarnishThatOnlyStandsOnWidenedTiersGetsALabelAsMuchLarger) {
    // A label keeps its size in the world, so a bead on a tier widened 1.8 times has 1.8 times
    // the room for it; a full-size label is the most any part gets.
    auto scale = [](float standsAt) {
        ItemBuild item = Build(ItemKind::Garniture, "shell_round");
        FitLabels(item, standsAt);
        return item.model.nodes()[NodeNamed(item.model, "Snap")].extras["scale"].get<float>();
    };
    const float alone = scale(1.f);
    EXPECT_NEAR(scale(1.8f), alone * 1.8f, 0.002f);
    EXPECT_FLOAT_EQ(scale(100.f), 1.f);
}

TEST(ContentModels, EveryEpisodesCakesGrowInPiecesFromOneToTheNext) {
    // The built levels' counts, as the content tool writes them: "sweetstart/3: 44 pieces, ...".
    const auto built = engine::Resources::DefaultBuiltRoot();
    ASSERT_FALSE(built.empty()) << "the content is built before the tests";
    std::ifstream in(built.parent_path() / "levels.txt");
    ASSERT_TRUE(in) << "no levels.txt beside the built content";
    const std::regex row(R"(^(\w+)/(\d+): (\d+) pieces)");
    std::map<std::string, std::map<int, int>> pieces;
    for (std::string line; std::getline(in, line);)
        if (std::smatch m; std::regex_search(line, m, row))
            pieces[m[1]][std::stoi(m[2])] = std::stoi(m[3]);
    ASSERT_GE(pieces.size(), 6u);
    for (const auto& [episode, levels] : pieces) {
        int before = 0;
        for (const auto& [level, count] : levels) {
            EXPECT_GT(count, before) << episode << "/" << level;
            before = count;
        }
    }
}

TEST(ContentModels, APaleTiersPictureHasNoShadowSpecksInsideIt) {
    // The white quilted tiers are lit, here and there, to the paper's own cream. Such a pixel is
    // still the tier's and takes no shadow: no single pixel inside the tier is far darker than the
    // neighbours on both its sides.
    Studio studio;
    for (const char* name : {"velvet_white", "velvetsquare_white", "velvetheart_white"}) {
        std::string error;
        const auto model =
            engine::ModelData::FromGlb(Build(ItemKind::Base, name).model.WriteGlb(), &error);
        ASSERT_TRUE(model) << name << ": " << error;
        studio.Clear();
        studio.Place(*model, nullptr, Look::Color);
        engine::Image picture = studio.Shoot(256, 256, 28.f, kPictureGround);
        Ground(picture);
        auto sum = [&](int x, int y) {
            const std::uint8_t* p = picture.At(x, y);
            return p[0] + p[1] + p[2];
        };
        auto speck = [&](int x, int y, int dx, int dy) {
            constexpr int kFarDarker = 60;  // summed over the channels
            return picture.At(x, y)[3] < 255 &&
                   sum(x, y) + kFarDarker < std::min(sum(x - dx, y - dy), sum(x + dx, y + dy)) &&
                   picture.At(x - dx, y - dy)[3] == 255 && picture.At(x + dx, y + dy)[3] == 255;
        };
        int specks = 0, item = 0;
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 1; x + 1 < picture.width; ++x) {
                item += picture.At(x, y)[3] == 255;
                specks += speck(x, y, 1, 0) || speck(x, y, 0, 1);
            }
        EXPECT_GT(item, 256 * 256 / 8) << name;
        EXPECT_EQ(specks, 0) << name;
    }
}

TEST(ContentModels, ThePlankSeamsSitOnTheSquareTablesTopAndStandProudOfIt) {
    // The seams' beads are the legs' wood above the top's underside, where no other part of the
    // frame reaches.
    constexpr float kTop = -0.05f, kUnderside = -0.07f;
    const ItemBuild item = Build(ItemKind::Table, "kitchentable_wood");
    float low = 1e9f, high = -1e9f;
    for (const glm::vec3& p : MaterialMesh(item, "Legs").positions)
        if (p.y > kUnderside) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    ASSERT_LT(low, 1e8f) << "the top has seams";
    EXPECT_LE(low, kTop) << "a bead clear of the top reads as a rod lying on it";
    EXPECT_GE(high, kTop + 0.003f) << "and it stands proud enough to catch the light";
}


}  // namespace

}  // namespace content
