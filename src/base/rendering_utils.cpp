/*
 * Prepares materials for drawing, copies component state, measures meshes and resizes textures.
 * FixShaders walks a node tree and hands each material to SetupMaterialBlendMode, which turns its
 * surface and blend properties into render state. CopyOf runs the copiers that Copiers stores per
 * class. Both public scaling methods get their pixels from _gpu_scale and differ in whether they
 * build a new texture or refill the given one.
 */
#include "base/rendering_utils.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace Tortavia {
namespace {

int Factor(engine::BlendFactor f) {
    return static_cast<int>(f);
}

// The blended result is source * src + destination * dst. Additive thus adds source * alpha to
// what is already drawn, and multiply gives source * destination.
struct TransparentMode {
    engine::BlendFactor src, dst;
    bool premultiply;
};

// By "_Blend": alpha, premultiplied, additive, multiply.
constexpr TransparentMode kTransparentModes[] = {
    {engine::BlendFactor::SrcAlpha, engine::BlendFactor::OneMinusSrcAlpha, false},
    {engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha, true},
    {engine::BlendFactor::SrcAlpha, engine::BlendFactor::One, false},
    {engine::BlendFactor::DstColor, engine::BlendFactor::Zero, false},
};

}  // namespace

// Materials without "_Surface" are left alone. The opaque and transparent branches write the same
// set of states, so a material can switch from one to the other without leftovers, and a second
// run changes nothing.
void GameObjectUtils::SetupMaterialBlendMode(engine::Material* material) {
    if (!material) throw std::invalid_argument("material");
    if (!material->HasProperty("_Surface")) return;
    material->SetKeyword("_ALPHATEST_ON", material->GetFloat("_AlphaClip") == 1.f);
    const int surface = static_cast<int>(material->GetFloat("_Surface"));
    if (surface == 0) {
        material->SetOverrideTag("RenderType", "");
        material->SetInt("_SrcBlend", Factor(engine::BlendFactor::One));
        material->SetInt("_DstBlend", Factor(engine::BlendFactor::Zero));
        material->SetInt("_ZWrite", 1);
        material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
        material->SetRenderQueue(-1);
        material->SetShaderPassEnabled("ShadowCaster", true);
        return;
    }
    const int blend = static_cast<int>(material->GetFloat("_Blend"));
    // An unknown mode leaves the blend states as they were, though the alpha test keyword has been
    // updated by then.
    if (blend < 0 || blend >= static_cast<int>(std::size(kTransparentModes))) return;
    const TransparentMode& mode = kTransparentModes[blend];
    material->SetOverrideTag("RenderType", "Transparent");
    material->SetInt("_SrcBlend", Factor(mode.src));
    material->SetInt("_DstBlend", Factor(mode.dst));
    material->SetInt("_ZWrite", 0);
    material->SetKeyword("_ALPHAPREMULTIPLY_ON", mode.premultiply);
    material->SetRenderQueue(engine::kQueueTransparent);
    material->SetShaderPassEnabled("ShadowCaster", false);
}

void GameObjectUtils::FixShaders(engine::Node& node) {
    node.Visit([](engine::Node& n) {
        for (engine::MeshRenderer* renderer : n.GetComponents<engine::MeshRenderer>()) {
            for (const auto& material : renderer->sharedMaterials()) {
                if (!material) continue;
                // A bundle may name a shader this build lacks: it keeps the one it has.
                if (material->shader())
                    if (auto shipped = engine::Shader::Find(material->shader()->name()))
                        material->SetShader(shipped);
                // Runs after the rebind, so it works with the shader the material ended up with. A
                // material shared by several renderers passes here more than once, with the same
                // result.
                SetupMaterialBlendMode(material.get());
            }
        }
    });
}

// The map is built on the first call, so classes may register during static initialization.
// RegisterCopyFields replaces a class's list while RegisterCopyProperty appends to it, so fields
// have to be registered before properties.
GameObjectUtils::CopierMap& GameObjectUtils::Copiers() {
    static CopierMap copiers;
    return copiers;
}

void GameObjectUtils::CopyOf(engine::Component& component, const engine::Component& other) {
    // typeid on a reference gives the dynamic class. The copiers cast without a check, so a
    // derived class must not pass for its base here.
    if (typeid(component) != typeid(other)) return;
    auto it = Copiers().find(std::type_index(typeid(component)));
    if (it == Copiers().end()) return;
    for (const auto& copy : it->second) {
        try {
            copy(component, other);
        } catch (const std::exception&) {
            // As a property that refuses its value: the others still copy.
        }
    }
}

}  // namespace Tortavia

engine::Bounds RendererUtils::CalculateMeshBounds(const engine::MeshRenderer& meshFilter) {
    if (!meshFilter.mesh()) return {meshFilter.transform().position(), glm::vec3(0.f)};
    const engine::Bounds local = meshFilter.mesh()->bounds();
    const glm::vec3 scale = meshFilter.transform().lossyScale();
    // Along one axis, a center at 1 with scale 2 and position 5 lands at 7. abs keeps the extents
    // from turning negative when a mirrored node has a negative scale.
    return {local.center * scale + meshFilter.transform().position(),
            local.extents * glm::abs(scale)};
}

std::vector<std::uint8_t> TextureScaler::_gpu_scale(engine::Texture& source, int width, int height,
                                                    engine::TextureFilter mode) {
    if (width <= 0 || height <= 0 || width > engine::kMaxImageSide ||
        height > engine::kMaxImageSide)
        throw std::invalid_argument("TextureScaler: size out of range");
    const auto& pixels = source.pixels();
    if (pixels.size() != static_cast<std::size_t>(source.width()) * source.height() * 4 ||
        pixels.empty())
        throw std::invalid_argument("TextureScaler: the texture keeps no pixels to scale");
    // The source keeps this filter after the call, even when only a scaled copy was asked for.
    source.SetFilter(mode);
    const engine::Image image{source.width(), source.height(), pixels};
    if (mode != engine::TextureFilter::Nearest)
        return engine::ResizeTrilinear(image, width, height).pixels;
    // Point sampling: each target pixel takes the source pixel under its centre.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Halving 4 rows takes rows 1 and 3, as (0 + 0.5) * 4 / 2 = 1. The min keeps float
        // rounding from reaching a row past the last.
        const int sy =
            std::min(image.height - 1, static_cast<int>((y + 0.5f) * image.height / height));
        for (int x = 0; x < width; ++x) {
            const int sx =
                std::min(image.width - 1, static_cast<int>((x + 0.5f) * image.width / width));
            const std::uint8_t* p = image.At(sx, sy);
            std::copy(p, p + 4, &out[(static_cast<std::size_t>(y) * width + x) * 4]);
        }
    }
    return out;
}

std::shared_ptr<engine::Texture> TextureScaler::scaled(engine::Texture& source, int width,
                                                       int height, engine::TextureFilter mode) {
    auto result =
        std::make_shared<engine::Texture>(width, height, _gpu_scale(source, width, height, mode));
    result->SetFilter(mode);
    return result;
}

// The scaled pixels are complete before Reshape runs, so the old ones are read before they are
// replaced, and a refused size leaves the texture as it was.
void TextureScaler::scale(std::shared_ptr<engine::Texture>& texture, int width, int height,
                          engine::TextureFilter mode) {
    if (!texture) throw std::invalid_argument("texture");
    // In place: materials and images that show this texture show it resized.
    texture->Reshape(width, height, _gpu_scale(*texture, width, height, mode));
    texture->SetFilter(mode);
    texture->glHandle();  // uploads now when there is a GL context
}
