#pragma once
// ModelInstantiator: turns a loaded ModelData into scene nodes. Each glTF node
// becomes a Node with its placement; a node with a mesh gets a MeshRenderer
// whose material slots follow the mesh's submeshes; `extras` give the node
// its tag ("tag"), render layer ("layer", by name), active flag ("active")
// and collider ("collider": "mesh", "convex", "box" or "sphere", the box and
// sphere fitted to the node's mesh unless "center"/"size"/"radius" say
// otherwise). Components of the game are the caller's business: after the
// whole tree exists, `onExtras` sees every node that has extras, so a handler
// can add components and resolve references to other nodes of the copy.
//
// It is not a cache: meshes, materials and collision meshes are made once per
// ModelData and shared by every instance through the model's own cache, which
// lives as long as the shared ModelData does.

#include <functional>
#include <memory>

namespace engine {

class CollisionMesh;
class JsonNode;
class ModelData;
class Node;
struct ModelMesh;

struct ModelInstanceOptions {
    // Called once per node with extras, depth first, after every node exists.
    std::function<void(Node& node, const JsonNode& extras)> onExtras;
    // Shader of the materials made from the model's materials.
    const char* shader = "Lit";
};

// Builds the model under `parent` (null: the active scene's root) and returns
// its root node, named for the model. A model with several top-level nodes
// gets them all as children of that root.
// Drops the meshes, colliders and materials shared by the instances of models that are gone.
void ReleaseUnusedModelAssets();

// The triangles of a model's mesh, for its mesh colliders.
std::shared_ptr<const CollisionMesh> MakeCollisionMesh(const ModelMesh& mesh);
// Gives `node` the collider a node's "collider" extra `spec` asks for, fitted to mesh
// `meshIndex` of `model` (-1: none), whose triangles are `collisionMesh`: what an instance's node
// gets.
void AddCollider(Node& node, const JsonNode& spec, const ModelData& model, int meshIndex,
                 const std::shared_ptr<const CollisionMesh>& collisionMesh);

Node& InstantiateModel(const std::shared_ptr<const ModelData>& model, Node* parent = nullptr,
                       const ModelInstanceOptions& options = {});

}  // namespace engine
