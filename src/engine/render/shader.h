#pragma once
// Shader: a GLSL ES 3.00 program found by name ("Lit", "Unlit", "Line",
// "Particle", or a game's own) in the shader directory, where "Lit" is
// lit.glsl. One file holds both stages, between #ifdef VERTEX / FRAGMENT.
// Comments at its top declare what materials see:
//     // Tags: RenderType=Opaque Queue=2000
//     // Keywords: _EMISSION
//     // Passes: ShadowCaster
//     // Instanced: _BaseColor _EmissionColor
//     uniform vec4 _BaseColor; // Color 1 1 1 1
// Uniforms annotated Float, Color, Vector or Texture are the material's named
// properties; Color values are authored in sRGB and reach the GPU linear.
// Instanced properties (three at most) reach the vertex stage per instance as
// a_Instance0, a_Instance1 and a_Instance2, so materials that differ only in them still
// draw in one call. Each set of enabled keywords compiles a variant once, on first draw, with
// the keywords as #defines. A shader that is missing or does not compile is an
// error that is logged, and draws as the visible error material (magenta).
// Shaders are shared and cached by name: std::shared_ptr.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    glm::vec4 defaultValue{0.f};
    std::string defaultTexture = "white";
};

// The pass drawn for a camera's colors; other passes are named ("ShadowCaster").
inline constexpr std::string_view kForwardPass = "Forward";
inline constexpr std::string_view kShadowCasterPass = "ShadowCaster";

struct ShaderVariant;  // the compiled program, private to the renderer

class Shader {
public:
    // How many properties a shader can take per instance.
    static constexpr std::size_t kMaxInstanced = 3;

    // The shader `name` from the shader directory, cached; null (with `error`
    // set and an error logged) when it is missing or its name is not a plain
    // relative name.
    static std::shared_ptr<Shader> Find(std::string_view name, std::string* error = nullptr);
    // The shader drawn in place of a missing or broken one.
    static std::shared_ptr<Shader> ErrorShader();
    // Builds a shader from source text (Find reads files into this).
    static std::shared_ptr<Shader> FromSource(std::string name, const std::string& source);

    // The folder Find looks in; by default the shipped resources/shaders.
    static void SetDirectory(std::string directory);
    static const std::string& directory();

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    bool isError() const { return isError_; }

    // Introspection, in declaration order.
    int propertyCount() const { return static_cast<int>(properties_.size()); }
    const ShaderProperty& property(int index) const { return properties_.at(index); }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;

    // A tag from the "Tags:" line; `fallback` when absent.
    std::string tag(std::string_view name, std::string_view fallback = {}) const;
    // The "Queue" tag, else 2000.
    int renderQueue() const { return queue_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    bool hasPass(std::string_view pass) const;
    const std::vector<std::string>& instancedProperties() const { return instanced_; }

    // The compiled program for a pass and a set of enabled keywords (those the
    // shader does not declare are ignored). Needs a GL context; falls back to
    // the error shader when compiling fails.
    const ShaderVariant& Variant(std::string_view pass, const std::vector<std::string>& enabledKeywords) const;
    // The same with one keyword more, that the renderer chooses per draw (when declared).
    const ShaderVariant& Variant(std::string_view pass, const std::vector<std::string>& enabledKeywords,
                                 std::string_view extraKeyword) const;
    bool HasKeyword(std::string_view keyword) const;

private:
    Shader() = default;
    std::string name_;
    std::string source_;
    bool isError_ = false;
    std::vector<ShaderProperty> properties_;
    std::map<std::string, std::string, std::less<>> tags_;
    int queue_ = 2000;
    std::vector<std::string> keywords_;
    std::vector<std::string> passes_;
    std::vector<std::string> instanced_;
    struct Variants;
    std::unique_ptr<Variants> variants_;
};

}  // namespace engine
