#pragma once
// Material: a shader with its named properties (floats, colors, vectors,
// textures with scale and offset), enabled keywords, render queue, tags and
// switchable passes. The render state is read from the properties materials
// conventionally carry: "_Surface" (0 opaque, 1 transparent), "_AlphaClip",
// "_Blend", "_SrcBlend" / "_DstBlend" (BlendFactor values), "_ZWrite",
// "_ZTest" (CompareFunction), "_Cull" (CullMode), "_ColorMask" (0 writes no color, else all),
// "_StencilComp" (CompareFunction against "_StencilRef"), "_StencilPass" (StencilOp where the
// stencil and depth tests pass).
//
// Materials are shared through std::shared_ptr: a renderer's shared material
// is the one asset every renderer using it sees; asking a renderer for its
// private material copies it once. Colors are stored as authored (sRGB).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/render/shader.h"

namespace engine {

class Texture;

enum class BlendFactor { Zero, One, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode { Off, Front, Back };
enum class StencilOp { Keep, Replace };

// Render queues: lower draws first. Opaque below kQueueTransparentFrom draws front to back,
// the rest back to front.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueAlphaTest = 2450;
inline constexpr int kQueueTransparentFrom = 2501;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;

struct RenderState {
    bool blend = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    bool colorWrite = true;
    // Tested against `stencilRef`; Always with Keep leaves the stencil out of the draw.
    CompareFunction stencilTest = CompareFunction::Always;
    StencilOp stencilPass = StencilOp::Keep;
    int stencilRef = 0;
    bool usesStencil() const {
        return stencilTest != CompareFunction::Always || stencilPass != StencilOp::Keep;
    }
    bool operator==(const RenderState&) const = default;
};

class Material {
public:
    // A material drawing with `shader`; null draws with the error shader.
    explicit Material(std::shared_ptr<Shader> shader);
    // Looks the shader up by name; a missing one is logged and draws as the error material.
    explicit Material(std::string_view shaderName);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // Materials made so far in this process, copies included: a steady frame makes none, so the
    // count taken across frames shows who makes them where none should be.
    static std::uint64_t madeCount();

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // Properties. Getters fall back to the shader's default, then to `fallback`.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Tiling and offset of a texture property, kept as the vector "<name>_ST".
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    glm::vec2 GetTextureOffset(std::string_view name) const;
    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    // Introspection for tools: every property name of a type, the shader's first, in order.
    std::vector<std::string> GetPropertyNames(ShaderPropertyType type) const;
    std::vector<std::string> GetTexturePropertyNames() const { return GetPropertyNames(ShaderPropertyType::Texture); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool on) { on ? EnableKeyword(keyword) : DisableKeyword(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& enabledKeywords() const { return keywords_; }

    // -1 means the shader's queue.
    int renderQueue() const { return queue_ >= 0 ? queue_ : shader_->renderQueue(); }
    void SetRenderQueue(int queue);
    int rawRenderQueue() const { return queue_; }

    // Tags such as "RenderType": the override set here, else the shader's, else `fallback`.
    std::string GetTag(std::string_view tag, std::string_view fallback = {}) const;
    void SetOverrideTag(std::string_view tag, std::string_view value);

    // Passes other than the colors one ("ShadowCaster") can be switched off.
    void SetShaderPassEnabled(std::string_view pass, bool enabled);
    bool GetShaderPassEnabled(std::string_view pass) const;

    RenderState renderState() const;

    // Kept by the renderer to know a material's uniforms need setting again.
    std::uint64_t version() const { return version_; }

    // Materials that may draw in one call: same shader, keywords, queue, state
    // and values, except for the shader's instanced properties. The hash is
    // equal for all of them (and rarely for others; CanBatchWith decides).
    std::size_t batchHash() const;
    bool CanBatchWith(const Material& other) const;

    struct Value {
        ShaderPropertyType type = ShaderPropertyType::Float;
        glm::vec4 value{0.f};
        std::shared_ptr<Texture> texture;
    };
    // The value set on this material, or null.
    const Value* FindValue(std::string_view name) const;

private:
    // Stores a float, colour or vector value and marks the material changed.
    void SetValue(std::string_view name, ShaderPropertyType type, glm::vec4 value);
    void Changed();
    // What decides whether two materials batch, made once for each content: the shader, the
    // queue, the passes switched off, the keywords sorted and the values outside the instanced
    // ones, with their hash. Materials found to batch come to hold one key between them (a copy
    // holds its source's until either changes), so asking again compares two pointers.
    struct BatchKey;
    const std::shared_ptr<const BatchKey>& batchKey() const;
    std::shared_ptr<Shader> shader_;
    std::string name_;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<std::string> keywords_;
    std::map<std::string, std::string, std::less<>> tags_;
    std::set<std::string, std::less<>> disabledPasses_;
    int queue_ = -1;
    std::uint64_t version_ = 0;
    mutable std::shared_ptr<const BatchKey> batchKey_;  // null until asked for, and after a change
};

}  // namespace engine
