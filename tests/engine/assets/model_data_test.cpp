/*
 * Checks how a binary glTF file becomes a ModelData: its node tree, meshes, materials and embedded
 * pictures, with coordinates mirrored from glTF's space into the engine's. The valid cases read a
 * small cake model whole. The failing ones take it apart into JSON and binary data, change one
 * thing, pack it again and expect no model and a reason. Byte offsets and array indices in the
 * edits are tied to the layout CakeParts produces, so a change there has to be carried over here.
 */
#include "engine/assets/model_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/texture.h"
#include "engine/support/bundle_fixture.h"

namespace engine {
namespace {

using namespace engine::testing;

// Reports a failed load with its reason but still returns the null model, because gtest's ASSERT
// macros cannot be used in a function that returns a value. Callers therefore assert on the result
// before using it.
std::shared_ptr<ModelData> Load(const Bytes& glb) {
    std::string error;
    auto model = ModelData::FromGlb(glb, &error);
    EXPECT_TRUE(model) << error;
    return model;
}

// Compares each component with a small tolerance, since positions and rotations pass through float
// arithmetic. A failure is reported at these lines, not at the caller's.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(ModelData, ReadsTheNodeTreeWithExtrasInOurSpace) {
    const auto model = Load(CakeGlb());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->roots, std::vector<int>{0});
    const ModelNode& cake = model->nodes[0];
    EXPECT_EQ(cake.name, "Cake");
    EXPECT_EQ(cake.children, std::vector<int>{1});
    EXPECT_EQ(cake.extras["tags"][0].AsString(), "CakePiece");
    EXPECT_EQ(cake.extras["collider"]["type"].AsString(), "mesh");
    // Passing true gives the check its force: a false result cannot be the argument handed back,
    // so it was read from the file.
    EXPECT_FALSE(cake.extras["collider"]["convex"].AsBool(true));

    const int tierIndex = model->FindNode("Tier");
    ASSERT_EQ(tierIndex, 1);
    const ModelNode& tier = model->nodes[1];
    EXPECT_EQ(tier.parent, 0);
    EXPECT_TRUE(tier.extras.isNull());
    // glTF's +X is our -X; a turn that takes glTF's forward to its +X takes ours to -X.
    ExpectNear(tier.position, {-1.f, 2.f, 3.f});
    // Checks the rotation by what it does to the forward axis instead of by its components,
    // because a quaternion and its negation are the same turn.
    ExpectNear(tier.rotation * glm::vec3(0, 0, 1), {-1.f, 0.f, 0.f});
    ExpectNear(tier.scale, {2.f, 2.f, 2.f});
    EXPECT_EQ(model->FindNode("Nobody"), -1);
}

TEST(ModelData, MirrorsMeshesAndKeepsFrontFacesWithTheirNormals) {
    const auto model = Load(CakeGlb());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    EXPECT_EQ(mesh.name, "TierMesh");
    ASSERT_EQ(mesh.positions.size(), 8u);  // two primitives, four vertices each
    ExpectNear(mesh.positions[1], {-1.f, 0.f, 0.f});
    ASSERT_EQ(mesh.uvs.size(), 8u);
    EXPECT_EQ(mesh.uvs[0], glm::vec2(0.f, 1.f));  // texture rows start at the bottom here
    EXPECT_EQ(mesh.uvs[2], glm::vec2(0.f, 0.f));
    ASSERT_EQ(mesh.normals.size(), 8u);
    // The bounds are in mirrored space as well: negating X swaps its ends, so a range of 0 to 1 in
    // the file becomes -1 to 0.
    ExpectNear(mesh.boundsMin, {-1.f, 0.f, 0.f});
    ExpectNear(mesh.boundsMax, {0.f, 1.f, 1.f});

    ASSERT_EQ(mesh.submeshes.size(), 2u);
    EXPECT_EQ(mesh.submeshes[0].indices, (std::vector<std::uint32_t>{0, 2, 1}));
    // The primitives are joined into one vertex list, so the second one's indices move up by the
    // four vertices before it: 4, 7, 6 is its own 0, 3, 2. Mirroring X reverses the winding, and
    // swapping two corners of each triangle turns it back.
    EXPECT_EQ(mesh.submeshes[1].indices, (std::vector<std::uint32_t>{4, 7, 6}));
    EXPECT_EQ(mesh.submeshes[0].material, 0);
    EXPECT_EQ(mesh.submeshes[1].material, 1);
    // The winding and the normal still agree, as they did in the file.
    const auto& t = mesh.submeshes[0].indices;
    // The cross product of two edges points out of the front face. A positive dot product with the
    // stored normal means that both face the same way.
    const glm::vec3 face = glm::cross(mesh.positions[t[1]] - mesh.positions[t[0]], mesh.positions[t[2]] - mesh.positions[t[0]]);
    EXPECT_GT(glm::dot(face, mesh.normals[t[0]]), 0.f);
}

TEST(ModelData, ReadsMaterialsAndDecodesEmbeddedPictures) {
    const auto model = Load(CakeGlb());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->materials.size(), 2u);
    EXPECT_EQ(model->materials[0].name, "Glaze");
    EXPECT_EQ(model->materials[0].baseColor, glm::vec4(1.f, 0.5f, 0.25f, 1.f));
    EXPECT_EQ(model->materials[0].baseColorTexture, 0);
    EXPECT_TRUE(model->materials[1].transparent);
    // -1 stands for no texture.
    EXPECT_EQ(model->materials[1].baseColorTexture, -1);
    std::string error;
    auto texture = model->LoadPicture(0, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->name(), "glaze_tex");
    // An index past the last picture gives null instead of reading beyond the list.
    EXPECT_FALSE(model->LoadPicture(5));
}

TEST(ModelData, ReadsPlacementMatricesAndPackedColors) {
    auto [json, bin] = CakeParts();
    // Vertex colors as normalized bytes, appended after everything else.
    const std::size_t offset = bin.size();
    // Writes one RGBA value for each of the four vertices, 16 bytes in all. Normalized bytes are
    // divided by 255, so the blue of 51 reads as 0.2.
    for (int v = 0; v < 4; ++v)
        for (const std::uint8_t c : {std::uint8_t(255), std::uint8_t(0), std::uint8_t(51), std::uint8_t(255)}) bin.push_back(c);
    json["buffers"][0]["byteLength"] = bin.size();
    json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", 16}});
    // Both uses of 5 here and on the next lines name the entries just appended, the buffer view
    // and the accessor. They must change if CakeParts gains or loses one.
    json["accessors"].push_back({{"bufferView", 5}, {"componentType", 5121}, {"normalized", true}, {"count", 4}, {"type", "VEC4"}});
    json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 5;
    // glTF allows a node either a matrix or separate translation, rotation and scale, so the
    // separate values go before the matrix is set.
    json["nodes"][1].erase("translation");
    json["nodes"][1].erase("rotation");
    json["nodes"][1].erase("scale");
    json["nodes"][1]["matrix"] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 1, 2, 3, 1};  // column-major: scale 3, move (1,2,3)
    const auto model = Load(MakeGlb(json, bin));
    ASSERT_TRUE(model);
    // The matrix is split back into position, rotation and scale, and X is mirrored as for any
    // other node: (1, 2, 3) becomes (-1, 2, 3).
    ExpectNear(model->nodes[1].position, {-1.f, 2.f, 3.f});
    ExpectNear(model->nodes[1].scale, {3.f, 3.f, 3.f});
    const auto& colors = model->meshes[0].colors;
    // Eight colors although only four were supplied: once one primitive has colors, the list
    // covers every vertex of the mesh so that it stays parallel to the positions.
    ASSERT_EQ(colors.size(), 8u);
    EXPECT_NEAR(colors[0].b, 0.2f, 1e-6f);
    EXPECT_EQ(colors[4], glm::vec4(1.f));  // the primitive without colors reads white
}

// Each hostile or broken file is an error with a reason, never a crash or a read out of bounds.
TEST(ModelData, RejectsDamagedAndHostileModels) {
    using Edit = std::function<void(nlohmann::json&, Bytes&)>;
    // Each edit breaks one rule and leaves the rest valid. The wrapping offset is 2^64 - 16, so
    // adding 16 or more to it overflows to a small number that would pass a plain comparison with
    // the buffer's size. Bounds checks must therefore not rely on such a sum.
    const std::pair<const char*, Edit> cases[] = {
        {"index past the vertices", [](auto&, Bytes& bin) { bin[128] = 9; }},
        {"accessor longer than its view", [](nlohmann::json& j, Bytes&) { j["accessors"][0]["count"] = 400000; }},
        {"view outside the buffer", [](nlohmann::json& j, Bytes&) { j["bufferViews"][1]["byteOffset"] = 1u << 30; }},
        {"offset wraps around", [](nlohmann::json& j, Bytes&) { j["accessors"][1]["byteOffset"] = 18446744073709551600ull; }},
        {"child that is not there", [](nlohmann::json& j, Bytes&) { j["nodes"][1]["children"] = {7}; }},
        {"cycle", [](nlohmann::json& j, Bytes&) { j["nodes"][1]["children"] = {0}; }},
        {"node with itself as child", [](nlohmann::json& j, Bytes&) { j["nodes"][1]["children"] = {1}; }},
        {"mesh that is not there", [](nlohmann::json& j, Bytes&) { j["nodes"][1]["mesh"] = 3; }},
        {"material that is not there", [](nlohmann::json& j, Bytes&) { j["meshes"][0]["primitives"][0]["material"] = 9; }},
        {"buffer in an outside file", [](nlohmann::json& j, Bytes&) { j["buffers"][0]["uri"] = "../../etc/passwd"; }},
        {"lines instead of triangles", [](nlohmann::json& j, Bytes&) { j["meshes"][0]["primitives"][0]["mode"] = 1; }},
        {"float indices", [](nlohmann::json& j, Bytes&) { j["accessors"][3]["componentType"] = 5126; }},
        {"index count not in threes", [](nlohmann::json& j, Bytes&) { j["accessors"][3]["count"] = 2; }},
        {"texture that is not there", [](nlohmann::json& j, Bytes&) { j["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 4; }},
        {"extras that are no object", [](nlohmann::json& j, Bytes&) { j["nodes"][0]["extras"] = nullptr; }},
    };
    for (const auto& [what, edit] : cases) {
        // A fresh copy for each case, so edits do not pile up.
        auto [json, bin] = CakeParts();
        edit(json, bin);
        std::string error;
        const auto model = ModelData::FromGlb(MakeGlb(json, bin), &error);
        // The one case that must load is picked out by its label, so the label here and in the
        // table have to stay the same.
        if (std::string(what) == "extras that are no object") {
            // null extras are allowed and read as no extras
            ASSERT_TRUE(model) << error;
            EXPECT_TRUE(model->nodes[0].extras.isNull());
            continue;
        }
        EXPECT_FALSE(model) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    const Bytes good = CakeGlb();
    // A GLB header takes 12 bytes, so 11 stops just short of it, and 40 ends shortly after the
    // JSON has begun. The last length lacks a single byte, which shows that the file must be
    // complete to the end.
    for (const std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{40}, good.size() / 2, good.size() - 1}) {
        std::string error;
        EXPECT_FALSE(ModelData::FromGlb(std::span(good.data(), length), &error)) << length;
    }
    const Bytes garbage(4096, 0x47);
    EXPECT_FALSE(ModelData::FromGlb(garbage));
}

// A NaN or an infinity anywhere a placement is computed from refuses the whole model with the
// reason, before any bound, collider or transform is made from it.
TEST(ModelData, RefusesNumbersThatAreNotFinite) {
    // Writes the float's raw bytes, since JSON has no way to write NaN or infinity. With 12 bytes
    // per position, offset 16 is the Y of position 1 and 44 the Z of position 3. Offset 52 falls
    // in the first normal and 100 in the first texture coordinate.
    const auto putFloat = [](Bytes& bin, std::size_t at, float value) {
        std::memcpy(bin.data() + at, &value, 4);
    };
    using Edit = std::function<void(std::string&, Bytes&)>;
    const auto replace = [](std::string from, std::string to) -> Edit {
        // Captures by value because the returned edit outlives the parameters. The ASSERT leaves
        // only this lambda, not the test.
        return [from, to](std::string& text, Bytes&) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
    };
    // Numbers such as 1e39 and -1e300 are finite as doubles but exceed the largest float, about
    // 3.4e38, and become infinite when narrowed. A check made before the narrowing would let them
    // through.
    const struct {
        const char* what;
        Edit edit;
        const char* reason;
    } cases[] = {
        {"NaN position", [&](std::string&, Bytes& bin) { putFloat(bin, 16, std::nanf("")); },
         "position 1"},
        {"infinite position", [&](std::string&, Bytes& bin) { putFloat(bin, 44, INFINITY); },
         "position 3"},
        {"NaN normal", [&](std::string&, Bytes& bin) { putFloat(bin, 52, std::nanf("")); },
         "normal 0"},
        {"NaN texture coordinate", [&](std::string&, Bytes& bin) { putFloat(bin, 100, -NAN); },
         "texture coordinate 0"},
        {"translation beyond a float", replace("\"translation\":[1.0", "\"translation\":[1e39"),
         "placement"},
        {"scale beyond a float", replace("\"scale\":[2.0", "\"scale\":[-1e300"), "placement"},
        {"rotation beyond a float", replace("\"rotation\":[0.0", "\"rotation\":[1e39"), "placement"},
        {"collider radius beyond a float",
         replace("\"type\":\"mesh\"", "\"type\":\"sphere\",\"radius\":1e39"), "collider radius"},
        {"collider centre beyond a float",
         replace("\"type\":\"mesh\"", "\"type\":\"box\",\"center\":[0,-1e39,0]"),
         "collider center"},
        {"color factor beyond a float",
         replace("\"baseColorFactor\":[1.0", "\"baseColorFactor\":[1e39"), "factor"},
    };
    for (const auto& c : cases) {
        auto [json, bin] = CakeParts();
        // The replacements search this compact form, without spaces and with whole floats written
        // as "1.0", so their search strings must match it exactly.
        std::string text = json.dump();
        c.edit(text, bin);
        std::string error;
        EXPECT_FALSE(ModelData::FromGlb(MakeGlb(text, bin), &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ModelData, NeverReadsPicturesFromOutside) {
    auto [json, bin] = CakeParts();
    json["images"][0].erase("bufferView");
    json["images"][0]["uri"] = "/etc/hostname.png";
    // The model still loads: an outside picture is refused only when it is asked for, and the path
    // is never opened.
    const auto model = ModelData::FromGlb(MakeGlb(json, bin));
    ASSERT_TRUE(model);
    std::string error;
    EXPECT_FALSE(model->LoadPicture(0, &error));
    EXPECT_NE(error.find("not embedded"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
