/*
 * Turns a ModelData into live nodes with renderers and colliders. InstantiateModel first gets the
 * model's meshes, collision meshes and materials from AssetsOf, then lets Builder create the node
 * tree from them, and last runs the caller's extras handler and switches off inactive nodes. The
 * assets are made once per pair of model and shader, and later instances get the same objects, so
 * changing a shared material shows in each instance that uses it. The cache refers to the model
 * weakly, and an entry goes once its model is gone and the cache is next swept.
 */
#include "engine/assets/model_instantiator.h"

#include <map>
#include <mutex>

#include "engine/assets/model_data.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/color_space.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// What every instance of one model shares. Made on the first instance.
struct SharedAssets {
    // This list and the next have one entry per ModelData mesh in the same order, so a node's mesh
    // index works for both.
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<const CollisionMesh>> collisionMeshes;
    std::vector<std::shared_ptr<Material>> materials;
    // Used for submeshes whose material is -1, and for meshes without any submesh.
    std::shared_ptr<Material> defaultMaterial;
};

// The weak pointer keeps the cache from holding a model alive. The shader is stored as a string,
// so that it is compared by its text and not by the address the caller passed.
struct CacheEntry {
    std::weak_ptr<const ModelData> model;
    std::string shader;
    std::shared_ptr<SharedAssets> assets;
};

// A static inside a function is created on first use, so it is ready even for a call made while
// other globals are still being set up.
std::vector<CacheEntry>& Cache() {
    static std::vector<CacheEntry> cache;
    return cache;
}

std::shared_ptr<Material> MakeMaterial(const ModelData& model, const ModelMaterial& m,
                                       const char* shader) {
    auto material = std::make_shared<Material>(shader);
    material->SetName(m.name);
    // A model's factors are linear; material colors are authored in sRGB, as every other color
    // of the game is, and the renderer decodes them once.
    material->SetColor("_BaseColor", LinearToSrgb(m.baseColor));
    // Smoothness is the reverse of roughness: 0.3 becomes 0.7.
    material->SetFloat("_Smoothness", 1.f - m.roughness);
    // Black emission adds no light, so the keyword stays off for it.
    if (m.emission != glm::vec3(0.f)) {
        material->EnableKeyword("_EMISSION");
        material->SetColor("_EmissionColor", LinearToSrgb(Color(m.emission, 1.f)));
    }
    // Blended surfaces mix with what is already drawn and do not write depth, so that they don't
    // hide each other. This comes before the cutoff test, and a material gets one of the two
    // queues at most.
    if (m.transparent) {
        material->SetFloat("_Surface", 1.f);
        material->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
        material->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
        material->SetFloat("_ZWrite", 0.f);
        material->SetRenderQueue(kQueueTransparent);
    } else if (m.alphaCutoff >= 0.f) {
        material->SetFloat("_AlphaClip", 1.f);
        material->SetFloat("_Cutoff", m.alphaCutoff);
        material->SetRenderQueue(kQueueAlphaTest);
    }
    if (m.doubleSided) material->SetFloat("_Cull", static_cast<float>(CullMode::Off));
    // A picture that does not load is not fatal: the material keeps its plain color and a warning
    // is logged.
    if (m.baseColorTexture >= 0) {
        std::string error;
        if (auto texture = model.LoadPicture(m.baseColorTexture, &error))
            material->SetTexture("_BaseMap", std::move(texture));
        else
            Log::Warning("Model {}: picture of material {} not loaded: {}", model.name, m.name,
                         error);
    }
    return material;
}

std::shared_ptr<Mesh> MakeMesh(const ModelMesh& m) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(m.name);
    std::vector<Color> colors(m.colors.begin(), m.colors.end());
    mesh->SetGeometry(m.positions, m.normals, m.uvs, std::move(colors), {});
    // A mesh without submeshes still gets one, which matches the single default slot Build gives
    // its renderer.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(m.submeshes.size())));
    for (std::size_t i = 0; i < m.submeshes.size(); ++i)
        mesh->SetTriangles(m.submeshes[i].indices, static_cast<int>(i));
    // Has to come after the triangles are set, because the normals are computed from them.
    if (m.normals.empty()) mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

// Submeshes can simply be strung together, since their indices already count from the start of the
// mesh's shared positions. Materials play no part in collision.
std::shared_ptr<const CollisionMesh> MakeCollisionMesh(const ModelMesh& m) {
    std::vector<std::uint32_t> indices;
    for (const auto& s : m.submeshes)
        indices.insert(indices.end(), s.indices.begin(), s.indices.end());
    return std::make_shared<const CollisionMesh>(m.positions, std::move(indices), m.name);
}

// AssetsOf does the same sweep, but only when another model is instantiated; this frees the assets
// without waiting for that. Just the cache's own reference is dropped, so an asset held elsewhere
// lives on.
void ReleaseUnusedModelAssets() {
    std::erase_if(Cache(), [](const CacheEntry& e) { return e.model.expired(); });
}

namespace {

// Needs a non-null model, which InstantiateModel makes sure of. Models are compared by identity:
// the same file loaded twice gives two entries.
std::shared_ptr<SharedAssets> AssetsOf(const std::shared_ptr<const ModelData>& model,
                                       const char* shader) {
    auto& cache = Cache();
    std::erase_if(cache, [](const CacheEntry& e) { return e.model.expired(); });
    for (const auto& e : cache)
        if (e.model.lock() == model && e.shader == shader) return e.assets;
    auto assets = std::make_shared<SharedAssets>();
    for (const auto& m : model->meshes) {
        assets->meshes.push_back(MakeMesh(m));
        assets->collisionMeshes.push_back(MakeCollisionMesh(m));
    }
    for (const auto& m : model->materials)
        assets->materials.push_back(MakeMaterial(*model, m, shader));
    assets->defaultMaterial = std::make_shared<Material>(shader);
    assets->defaultMaterial->SetName("Default");
    // Stored only when complete: if making a mesh or material throws, no half-filled entry is left
    // for the next call to find.
    cache.push_back({model, shader, assets});
    return assets;
}

}  // namespace

// The collider is given as a bare kind, such as "box", or as an object with "type" and optional
// measures. Measures left out are fitted to the node's mesh.
void AddCollider(Node& node, const JsonNode& spec, const ModelData& model, int meshIndex,
                 const std::shared_ptr<const CollisionMesh>& collisionMesh) {
    const std::string kind = spec.isObject() ? spec["type"].AsString() : spec.AsString();
    const bool hasMesh = meshIndex >= 0;
    Bounds meshBounds;
    if (hasMesh)
        meshBounds = Bounds::FromMinMax(model.meshes[meshIndex].boundsMin,
                                        model.meshes[meshIndex].boundsMax);
    // Anything other than an array of three falls back as a whole, so a list of two numbers is not
    // partly used.
    auto vec = [&](std::string_view key, glm::vec3 fallback) {
        const JsonNode& v = spec.isObject() ? spec[key] : JsonNode();
        if (!v.isArray() || v.size() != 3) return fallback;
        return glm::vec3(v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat());
    };
    if (kind == "mesh" || kind == "convex") {
        if (!hasMesh) {
            Log::Warning("Model {}: node {} asks for a mesh collider but has no mesh", model.name,
                         node.name());
            return;
        }
        // Both kinds use the same triangles; only the flag differs.
        node.AddComponent<MeshCollider>(collisionMesh, kind == "convex");
    } else if (kind == "box") {
        auto& box = node.AddComponent<BoxCollider>();
        box.SetCenter(vec("center", meshBounds.center));
        // Without a mesh to fit, the box is a unit cube, and the sphere below gets the matching
        // radius of 0.5.
        box.SetSize(vec("size", hasMesh ? meshBounds.size() : glm::vec3(1.f)));
    } else if (kind == "sphere") {
        auto& sphere = node.AddComponent<SphereCollider>();
        sphere.SetCenter(vec("center", meshBounds.center));
        // The largest extent is taken: 1, 2 and 3 give a radius of 3.
        const float fitted = hasMesh
                                 ? glm::max(meshBounds.extents.x,
                                            glm::max(meshBounds.extents.y, meshBounds.extents.z))
                                 : 0.5f;
        sphere.SetRadius(spec.isObject() && spec.Has("radius") ? spec["radius"].AsFloat(fitted)
                                                               : fitted);
    } else {
        Log::Warning("Model {}: node {} has an unknown collider \"{}\"", model.name, node.name(),
                     kind);
    }
}

namespace {

// Holds references to the model and its assets, so it must not outlive the call that made it.
// `made` has to be sized to the node count before Build runs; an entry stays null if its node was
// not built.
struct Builder {
    const std::shared_ptr<const ModelData>& model;
    const SharedAssets& assets;
    std::vector<Node*> made;

    void Build(int index, Node& parent, int depth) {
        // The importer rejects cycles; the depth guard keeps a damaged tree from recursing for
        // ever.
        if (index < 0 || index >= static_cast<int>(model->nodes.size()) || depth > 256 ||
            made[index])
            return;
        const ModelNode& src = model->nodes[index];
        Node& node = parent.AddChild(src.name.empty() ? "Node" : src.name);
        // Recorded before the children are built, so an index that turns up again further down is
        // seen as taken and skipped.
        made[index] = &node;
        node.transform().SetLocalPosition(src.position);
        node.transform().SetLocalRotation(src.rotation);
        node.transform().SetLocalScale(src.scale);
        if (src.mesh >= 0 && src.mesh < static_cast<int>(model->meshes.size())) {
            auto& renderer = node.AddComponent<MeshRenderer>();
            renderer.SetMesh(assets.meshes[src.mesh]);
            // One slot per submesh in the same order, because MakeMesh numbers the mesh's
            // submeshes that way.
            std::vector<std::shared_ptr<Material>> slots;
            for (const auto& s : model->meshes[src.mesh].submeshes)
                slots.push_back(s.material >= 0 &&
                                        s.material < static_cast<int>(assets.materials.size())
                                    ? assets.materials[s.material]
                                    : assets.defaultMaterial);
            if (slots.empty()) slots.push_back(assets.defaultMaterial);
            renderer.SetSharedMaterials(std::move(slots));
        }
        const JsonNode& extras = src.extras;
        if (extras.isObject()) {
            if (extras.Has("tag")) node.SetTag(extras["tag"].AsString());
            if (extras.Has("layer")) {
                const int layer = Layers::NameToLayer(extras["layer"].AsString());
                // An unknown layer name gives a negative number, and the node then keeps the layer
                // it has.
                if (layer >= 0) node.SetLayer(layer);
            }
            if (extras.Has("collider"))
                AddCollider(node, extras["collider"], *model, src.mesh,
                            src.mesh >= 0 ? assets.collisionMeshes[src.mesh] : nullptr);
        }
        for (int child : src.children) Build(child, node, depth + 1);
    }
};

}  // namespace

// Returns the top node of the new instance. A null model still gives a node, empty and named
// "Model", so the caller gets a valid reference either way.
Node& InstantiateModel(const std::shared_ptr<const ModelData>& model, Node* parent,
                       const ModelInstanceOptions& options) {
    // The shared meshes first: they refuse a model they cannot use by throwing, and then no
    // half-made node is left under `parent`.
    const auto assets = model ? AssetsOf(model, options.shader) : nullptr;
    Node& root = CreateNode(model ? model->name : std::string("Model"), parent);
    if (!model) return root;
    Builder builder{model, *assets, std::vector<Node*>(model->nodes.size(), nullptr)};
    // A single top-level node is the model's root itself; several hang below one made for them.
    Node* top = &root;
    if (model->roots.size() == 1) {
        builder.Build(model->roots[0], root, 0);
        // Null if Build refused the index; the empty root is then kept and returned.
        if (Node* only = builder.made[model->roots[0]]) {
            only->SetParent(parent, false);
            // The instance takes the asset's name, or keeps the node's own if the asset has none.
            only->SetName(model->name.empty() ? only->name() : model->name);
            // Only after the move: until then the node is still a child of the root being
            // destroyed.
            DestroyImmediate(root);
            top = only;
        }
    } else {
        // Also taken when there are no roots at all, which leaves just the empty root.
        for (int r : model->roots) builder.Build(r, root, 0);
    }
    // Inactive nodes are switched off only now, so that handlers below still see a whole tree.
    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
        // Goes through the nodes in file order, not tree order, so a child's handler may run
        // before its parent's. Handlers must not destroy nodes of the instance, because the
        // pointers in `made` are used again below.
        Node* node = builder.made[i];
        if (!node) continue;
        const JsonNode& extras = model->nodes[i].extras;
        if (extras.isObject() && options.onExtras) options.onExtras(*node, extras);
    }
    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
        const JsonNode& extras = model->nodes[i].extras;
        // A node is switched off only by a value that reads as false; a missing "active" leaves it
        // as it is.
        if (builder.made[i] && extras.isObject() && extras.Has("active") &&
            !extras["active"].AsBool(true))
            builder.made[i]->SetActive(false);
    }
    return *top;
}

}  // namespace engine
