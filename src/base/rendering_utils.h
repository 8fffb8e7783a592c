#pragma once
// Rendering utilities of the game's own.
//
// GameObjectUtils re-binds the shaders of materials that came from downloaded
// bundles to the ones this build ships, and re-applies the surface and blend
// settings that the material's properties ask for (the bundle checker runs it
// on every model). CopyOf copies one component's state onto another of the
// same class, through the fields each class registers, since C++ has no
// reflection to find them.
//
// RendererUtils::CalculateMeshBounds is the world box the camera framing fits
// on screen. TextureScaler resizes pictures (previews, shared images).

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class Material;
class MeshRenderer;
class Node;
}  // namespace engine

namespace Tortavia {

class GameObjectUtils {
  public:
    // Every non-empty shared material of every renderer on `node` and below,
    // inactive ones included: shader re-bound by name, blend mode set up.
    static void FixShaders(engine::Node& node);
    // Throws std::invalid_argument naming "material" when it is null.
    static void SetupMaterialBlendMode(engine::Material* material);

    // Copies the registered fields of `other` onto `component` when both are of
    // exactly the same class; a field whose copy throws is skipped. Different
    // classes, or a class that registered nothing: nothing happens.
    static void CopyOf(engine::Component& component, const engine::Component& other);

    // Registers the fields CopyOf copies for T, in order.
    template <class T, class... Fields>
    static void RegisterCopyFields(Fields T::*... fields) {
        std::vector<std::function<void(engine::Component&, const engine::Component&)>> copiers;
        (copiers.push_back([fields](engine::Component& to, const engine::Component& from) {
            static_cast<T&>(to).*fields = static_cast<const T&>(from).*fields;
        }),
         ...);
        Copiers()[std::type_index(typeid(T))] = std::move(copiers);
    }
    // A property: copied through its getter and setter.
    template <class T, class V>
    static void RegisterCopyProperty(V (T::*getter)() const, void (T::*setter)(V)) {
        Copiers()[std::type_index(typeid(T))].push_back(
            [getter, setter](engine::Component& to, const engine::Component& from) {
                (static_cast<T&>(to).*setter)((static_cast<const T&>(from).*getter)());
            });
    }

  private:
    using CopierMap = std::unordered_map<
        std::type_index,
        std::vector<std::function<void(engine::Component&, const engine::Component&)>>>;
    static CopierMap& Copiers();
};

}  // namespace Tortavia

class RendererUtils {
  public:
    // The mesh's local box scaled by the node's world (lossy) scale and moved
    // by its world position. Rotation is ignored: exact for unrotated objects only.
    static engine::Bounds CalculateMeshBounds(const engine::MeshRenderer& meshFilter);
};

class TextureScaler {
  public:
    // A new texture of the given size holding `source` scaled; the source keeps its size.
    static std::shared_ptr<engine::Texture> scaled(engine::Texture& source, int width, int height,
                                                   engine::TextureFilter mode);
    // Replaces `texture` by itself scaled to the given size, uploaded.
    static void scale(std::shared_ptr<engine::Texture>& texture, int width, int height,
                      engine::TextureFilter mode);

  private:
    // The scaling step of both. It works on the texture's kept pixels rather
    // than by a blit, since the renderer offers blits only inside a camera's
    // frame; the result is the same picture. Throws std::invalid_argument for
    // a texture whose pixels are not kept or a bad size.
    static std::vector<std::uint8_t> _gpu_scale(engine::Texture& source, int width, int height,
                                                engine::TextureFilter mode);
};
