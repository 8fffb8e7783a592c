// Turning a loaded model into scene nodes: the tree and placements, material
// slots per submesh, tags, layers and colliders from node extras, and the
// meshes every copy shares.

#include "engine/assets/model_instantiator.h"

#include <gtest/gtest.h>

#include "engine/assets/model_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/json_node.h"

namespace engine {
namespace {

// Each test gets its own engine without video or sound. Creating nodes, instantiating models and
// casting rays take no engine argument and act on the running one, so it has to exist before any
// of them is called.
class ModelInstantiatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<Engine>(options);
    }
    // A root with two children: a two-slot box and a hidden marker, each with extras.
    static std::shared_ptr<ModelData> Model(const char* markerExtras) {
        auto m = std::make_shared<ModelData>();
        m->name = "box_item";
        ModelMesh mesh;
        mesh.name = "Box";
        // A flat square, 0.2 on a side, facing up. Both submeshes index the same four vertices,
        // and their triangles are wound so that the front faces agree with the upward normals.
        mesh.positions = {{-0.1f, 0, -0.1f}, {0.1f, 0, -0.1f}, {0.1f, 0, 0.1f}, {-0.1f, 0, 0.1f}};
        mesh.normals = std::vector<glm::vec3>(4, {0, 1, 0});
        mesh.submeshes = {{{0, 3, 2}, 0}, {{0, 2, 1}, 1}};
        // Set by hand because this model does not come from the loader; the values must follow the
        // positions above.
        mesh.boundsMin = {-0.1f, 0, -0.1f};
        mesh.boundsMax = {0.1f, 0, 0.1f};
        m->meshes.push_back(mesh);
        for (const char* name : {"Cream", "Glaze"}) {
            ModelMaterial mat;
            mat.name = name;
            mat.baseColor = {0.9f, 0.5f, 0.6f, 1};
            // Only Glaze glows, so the tests can tell a material with emission from one without.
            mat.emission = name == std::string("Glaze") ? glm::vec3(0.2f) : glm::vec3(0.f);
            m->materials.push_back(mat);
        }
        ModelNode root;
        root.name = "Root";
        // Children and parents are indices into the node list filled in below, so they depend on
        // its order: root 0, box 1, marker 2.
        root.children = {1, 2};
        ModelNode box;
        box.name = "Box";
        box.parent = 0;
        box.mesh = 0;
        box.position = {0, 0.05f, 0};
        box.extras = *JsonNode::Parse(R"({"tag":"CakePiece","layer":"Outline","collider":"mesh"})");
        ModelNode marker;
        marker.name = "Marker";
        marker.parent = 0;
        marker.position = {0.2f, 0, 0};
        // The parse result is dereferenced unchecked, so callers must pass valid JSON.
        marker.extras = *JsonNode::Parse(markerExtras);
        m->nodes = {root, box, marker};
        m->roots = {0};
        return m;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(ModelInstantiatorTest, NodesRenderersAndCollidersFollowTheModelAndItsExtras) {
    int handled = 0;
    ModelInstanceOptions options;
    // Called for nodes that have extras, hence two calls for three nodes: the root has none. The
    // marker asks to be inactive but is still active here, because switching off waits until the
    // handlers have run.
    options.onExtras = [&](Node& n, const JsonNode& extras) {
        ++handled;
        EXPECT_TRUE(n.activeSelf()) << "handlers see the whole tree before nodes are switched off";
        EXPECT_TRUE(extras.isObject());
    };
    Node& parent = CreateNode("Parent");
    Node& root = InstantiateModel(
        Model(R"({"collider":{"type":"sphere","radius":0.03},"active":false})"), &parent, options);

    EXPECT_EQ(handled, 2);
    // The returned node takes the model's name in place of "Root", and the model's nodes hang
    // directly below it with no extra level between.
    EXPECT_EQ(root.name(), "box_item");
    EXPECT_EQ(root.parent(), &parent);
    ASSERT_EQ(root.childCount(), 2u);
    Node& box = root.child(0);
    Node& marker = root.child(1);
    EXPECT_EQ(box.tag(), "CakePiece");
    EXPECT_EQ(box.layer(), Layers::NameToLayer("Outline"));
    EXPECT_NEAR(box.transform().position().y, 0.05f, 1e-6f);
    auto* renderer = box.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    // Material slots follow the submeshes: the second submesh names material 1, which is Glaze.
    EXPECT_EQ(renderer->sharedMaterials()[1]->name(), "Glaze");
    EXPECT_TRUE(renderer->sharedMaterials()[1]->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(renderer->sharedMaterials()[0]->IsKeywordEnabled("_EMISSION"));
    // A model's color factors are linear; its materials hold the sRGB colors the renderer
    // decodes once, so a part shows the color it was authored in.
    for (const auto& material : renderer->sharedMaterials()) {
        const Color base = material->GetColor("_BaseColor");
        // The sRGB curve for values above 0.0031 is 1.055 * c^(1/2.4) - 0.055, so linear 0.9
        // becomes 0.9547, 0.5 becomes 0.7354 and 0.6 becomes 0.7977. Alpha is not a color and
        // stays as it is.
        EXPECT_NEAR(base.r, 0.9547f, 1e-3f) << material->name();
        EXPECT_NEAR(base.g, 0.7354f, 1e-3f) << material->name();
        EXPECT_NEAR(base.b, 0.7977f, 1e-3f) << material->name();
        EXPECT_EQ(base.a, 1.f);
    }
    // Emission goes through the same conversion: linear 0.2 becomes 0.4845.
    EXPECT_NEAR(renderer->sharedMaterials()[1]->GetColor("_EmissionColor").r, 0.4845f, 1e-3f);
    EXPECT_EQ(renderer->mesh()->subMeshCount(), 2);
    EXPECT_NE(box.GetComponent<MeshCollider>(), nullptr);
    EXPECT_FALSE(marker.activeSelf());
    // The collider is created even though its node ends up inactive.
    ASSERT_NE(marker.GetComponent<SphereCollider>(), nullptr);

    // The mesh collider is hit where the box's top face is.
    RaycastHit hit;
    // The ray goes straight down within the square but off its diagonal, so it meets one triangle
    // and not the shared edge. The mesh lies at local height 0 and its node at 0.05, which gives
    // the expected hit height.
    ASSERT_TRUE(Physics().Raycast({{0.02f, 1.f, 0.03f}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, box.GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.point.y, 0.05f, 1e-4f);
}

TEST_F(ModelInstantiatorTest, CopiesOfOneModelShareMeshesAndMaterialsAndUnknownExtrasAreHarmless) {
    // An unknown collider type adds no collider and an unknown layer leaves the node on layer 0;
    // neither stops the model from being built.
    auto model = Model(R"({"collider":"teapot","layer":"No Such Layer"})");
    Node& a = InstantiateModel(model);
    Node& b = InstantiateModel(model);
    auto* ra = a.child(0).GetComponent<MeshRenderer>();
    auto* rb = b.child(0).GetComponent<MeshRenderer>();
    // Pointer equality: changing a shared mesh or material through one copy shows in the others
    // too.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->sharedMaterials()[0], rb->sharedMaterials()[0]);
    Node& marker = a.child(1);
    EXPECT_EQ(marker.layer(), 0);
    EXPECT_EQ(marker.GetComponent<Collider>(), nullptr);

    const struct {
        const char* extras;
        bool box;
        glm::vec3 size;
    } boxes[] = {{R"({"collider":"box"})", true, {1, 1, 1}},
                 {R"({"collider":{"type":"box","size":[0.1,0.2,0.3]}})", true, {0.1f, 0.2f, 0.3f}}};
    for (const auto& c : boxes) {
        Node& n = InstantiateModel(Model(c.extras));
        auto* collider = n.child(1).GetComponent<BoxCollider>();
        // An ASSERT, because the next check dereferences the collider.
        ASSERT_EQ(collider != nullptr, c.box) << c.extras;
        EXPECT_EQ(collider->size(), c.size)
            << "a box on a node without mesh is a unit box unless sized";
    }
}

}  // namespace
}  // namespace engine
