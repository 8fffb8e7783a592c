/*
 * Holds a shader together with named values, keywords, tags, disabled passes and a queue; a read
 * takes the material's own value first and the shader's default second. Changed() gives the
 * material a new version and drops its cached batch key, while a value the shader takes per
 * instance only moves the version. batchKey() rebuilds the key when it is next asked for, and
 * CanBatchWith compares keys and lets equal materials share one. renderState() derives blend,
 * depth, cull and stencil state from ordinary float properties.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

#include "engine/render/material_stats.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// One counter serves all materials, so a number is not handed out twice and equal versions mean
// equal origin: a copy keeps its source's version until either changes. The first number is 1.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Counts constructions, copies included, and is not lowered on destruction: a running total, not
// the number alive.
std::atomic<std::uint64_t> made{0};
std::atomic<std::uint64_t> keysMade{0};

bool IsInstanced(const Shader& shader, std::string_view name) {
    const auto& list = shader.instancedProperties();
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

std::uint64_t MaterialBatchKeysMade() {
    return keysMade.load(std::memory_order_relaxed);
}

std::uint64_t Material::madeCount() {
    return made.load(std::memory_order_relaxed);
}

// A null shader is replaced by the error shader, here and in SetShader, so the other methods use
// shader_ without a null check.
Material::Material(std::shared_ptr<Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::ErrorShader()), version_(NextVersion()) {
    made.fetch_add(1, std::memory_order_relaxed);
}

// The content is equal, so the version and the batch key are carried over. A later change to the
// copy resets only its own pointer; the source keeps the key.
Material::Material(const Material& other)
    : shader_(other.shader_),
      name_(other.name_),
      values_(other.values_),
      keywords_(other.keywords_),
      tags_(other.tags_),
      disabledPasses_(other.disabledPasses_),
      queue_(other.queue_),
      version_(other.version_),
      batchKey_(other.batchKey_) {
    made.fetch_add(1, std::memory_order_relaxed);
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {
    name_ = std::string(shaderName);
}

void Material::Changed() {
    version_ = NextVersion();
    batchKey_.reset();
}

// Stored values survive the switch, but the key cannot: it holds the shader's address and leaves
// out the names that shader takes per instance.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::ErrorShader();
    Changed();
}

void Material::SetValue(std::string_view name, ShaderPropertyType type, glm::vec4 value) {
    auto& v = values_[std::string(name)];
    v.type = type;
    v.value = value;
    // A value the shader takes per instance is left out of the batch key, so changing it keeps
    // the key: a label fading each frame is not worked out again each frame.
    if (IsInstanced(*shader_, name))
        version_ = NextVersion();
    else
        Changed();
}

void Material::SetFloat(std::string_view name, float value) {
    SetValue(name, ShaderPropertyType::Float, glm::vec4(value, 0, 0, 0));
}

const Material::Value* Material::FindValue(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// The fallback counts only when neither the material nor the shader knows the name. A stored
// vector or color read this way yields its x.
float Material::GetFloat(std::string_view name, float fallback) const {
    if (const Value* v = FindValue(name)) return v->value.x;
    if (const ShaderProperty* p = shader_->FindProperty(name)) return p->defaultValue.x;
    return fallback;
}

void Material::SetColor(std::string_view name, Color value) {
    SetValue(name, ShaderPropertyType::Color, value);
}

Color Material::GetColor(std::string_view name) const {
    return GetVector(name);
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    SetValue(name, ShaderPropertyType::Vector, value);
}

glm::vec4 Material::GetVector(std::string_view name) const {
    if (const Value* v = FindValue(name)) return v->value;
    if (const ShaderProperty* p = shader_->FindProperty(name)) return p->defaultValue;
    return glm::vec4(0.f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto& v = values_[std::string(name)];
    v.type = ShaderPropertyType::Texture;
    v.texture = std::move(texture);
    Changed();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    // The type is checked because the same name may have been set as a number since; the shader's
    // defaults are not consulted.
    if (const Value* v = FindValue(name); v && v->type == ShaderPropertyType::Texture)
        return v->texture;
    return nullptr;
}

// Scale is kept in x, y and offset in z, w of one vector named with "_ST", so each setter reads
// the vector first to preserve the other half. Scale (2, 3) with offset (0.5, 0) is stored as (2,
// 3, 0.5, 0); a missing vector starts as (1, 1, 0, 0).
void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    const std::string st = std::string(name) + "_ST";
    glm::vec4 v = HasProperty(st) ? GetVector(st) : glm::vec4(1, 1, 0, 0);
    SetVector(st, {scale.x, scale.y, v.z, v.w});
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    const std::string st = std::string(name) + "_ST";
    glm::vec4 v = HasProperty(st) ? GetVector(st) : glm::vec4(1, 1, 0, 0);
    SetVector(st, {v.x, v.y, offset.x, offset.y});
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const std::string st = std::string(name) + "_ST";
    return HasProperty(st) ? glm::vec2(GetVector(st)) : glm::vec2(1.f);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const std::string st = std::string(name) + "_ST";
    if (!HasProperty(st)) return glm::vec2(0.f);
    glm::vec4 v = GetVector(st);
    return {v.z, v.w};
}

bool Material::HasProperty(std::string_view name) const {
    return FindValue(name) != nullptr || shader_->FindProperty(name) != nullptr;
}

// Shader properties come first, in the shader's order, then values set here that the shader does
// not declare with this type. The search keeps a name present in both from being listed twice.
std::vector<std::string> Material::GetPropertyNames(ShaderPropertyType type) const {
    std::vector<std::string> names;
    for (const ShaderProperty& p : shader_->properties())
        if (p.type == type) names.push_back(p.name);
    for (const auto& [name, v] : values_)
        if (v.type == type && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps the list free of duplicates, which lets DisableKeyword erase a single entry, and
    // spares the batch key when nothing changes.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetRenderQueue(int queue) {
    if (queue == queue_) return;
    queue_ = queue;
    Changed();
}

std::string Material::GetTag(std::string_view tag, std::string_view fallback) const {
    if (auto it = tags_.find(tag); it != tags_.end()) return it->second;
    return shader_->tag(tag, fallback);
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    // An empty value removes the override, so GetTag returns the shader's own tag again.
    if (value.empty())
        tags_.erase(std::string(tag));
    else
        tags_[std::string(tag)] = std::string(value);
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    if (enabled)
        disabledPasses_.erase(std::string(pass));
    else
        disabledPasses_.insert(std::string(pass));
    Changed();
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    // Disabling a pass the shader lacks is still remembered, and takes effect if a later shader
    // has that pass.
    return !disabledPasses_.contains(pass) && shader_->hasPass(pass);
}

// Everything that must be equal for two materials to share a batch. Shader and textures are
// compared by address, not content, and are not owned here: the material holding the key keeps
// them alive. The hash is declared first, so the default comparison tests it first.
struct Material::BatchKey {
    struct Entry {
        std::string name;
        glm::vec4 value;
        const Texture* texture;
        bool operator==(const Entry&) const = default;
    };
    std::size_t hash = 0;
    const Shader* shader = nullptr;
    int queue = 0;
    std::vector<std::string> keywords;        // sorted
    std::vector<Entry> values;                // by name, without the instanced ones
    std::vector<std::string> disabledPasses;  // by name
    bool operator==(const BatchKey&) const = default;
};

namespace {
// Each step depends on the hash so far, so the same parts in another order give another result;
// callers must feed them in a fixed order.
void Mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

// Returns a reference to the cached member, not a copy, so a later change to this material empties
// what the caller refers to.
const std::shared_ptr<const Material::BatchKey>& Material::batchKey() const {
    if (batchKey_) return batchKey_;
    auto key = std::make_shared<BatchKey>();
    key->shader = shader_.get();
    key->queue = renderQueue();
    key->keywords = keywords_;
    // Keywords are stored in the order they were enabled; sorting makes A then B equal to B then
    // A.
    std::sort(key->keywords.begin(), key->keywords.end());
    // Skipping per-instance values lets materials that differ only in those get equal keys.
    for (const auto& [name, v] : values_)
        if (!IsInstanced(*shader_, name)) key->values.push_back({name, v.value, v.texture.get()});
    key->disabledPasses.assign(disabledPasses_.begin(), disabledPasses_.end());
    std::size_t h = std::hash<const void*>()(key->shader);
    Mix(h, std::hash<int>()(key->queue));
    for (const std::string& k : key->keywords) Mix(h, std::hash<std::string>()(k));
    for (const BatchKey::Entry& e : key->values) {
        Mix(h, std::hash<std::string>()(e.name));
        for (int i = 0; i < 4; ++i) Mix(h, std::hash<float>()(e.value[i]));
        Mix(h, std::hash<const void*>()(e.texture));
    }
    for (const std::string& p : key->disabledPasses) Mix(h, std::hash<std::string>()(p));
    key->hash = h;
    batchKey_ = std::move(key);
    keysMade.fetch_add(1, std::memory_order_relaxed);
    return batchKey_;
}

std::size_t Material::batchHash() const {
    return batchKey()->hash;
}

bool Material::CanBatchWith(const Material& o) const {
    if (this == &o) return true;
    const std::shared_ptr<const BatchKey>& a = batchKey();
    const std::shared_ptr<const BatchKey>& b = o.batchKey();
    // Keys already shared, through copying or an earlier call, match by address without comparing
    // their contents.
    if (a == b) return true;
    // Different hashes settle it cheaply; equal ones may be a collision, so the full contents
    // decide. If key a has three holders and b one, o takes a, which then has four.
    if (a->hash != b->hash || !(*a == *b)) return false;
    // The same content: both hold the key more materials hold already, so that materials asked
    // in any order soon share one.
    if (a.use_count() >= b.use_count())
        o.batchKey_ = a;
    else
        batchKey_ = b;
    return true;
}

RenderState Material::renderState() const {
    RenderState s;
    // Reads an enum stored as a float: the fraction is cut off and the result clamped, so a stray
    // number cannot become a value outside the enum. For example, -1 becomes 0.
    auto enumOf = [&](std::string_view name, int fallback, int last) {
        const int v = static_cast<int>(GetFloat(name, static_cast<float>(fallback)));
        return std::clamp(v, 0, last);
    };
    s.src = static_cast<BlendFactor>(
        enumOf("_SrcBlend", int(BlendFactor::One), int(BlendFactor::OneMinusDstAlpha)));
    s.dst = static_cast<BlendFactor>(
        enumOf("_DstBlend", int(BlendFactor::Zero), int(BlendFactor::OneMinusDstAlpha)));
    // One and Zero give source * 1 + destination * 0, the plain source color, so blending can stay
    // off.
    s.blend = !(s.src == BlendFactor::One && s.dst == BlendFactor::Zero);
    s.zWrite = GetFloat("_ZWrite", 1.f) != 0.f;
    s.zTest = static_cast<CompareFunction>(
        enumOf("_ZTest", int(CompareFunction::LessEqual), int(CompareFunction::Always)));
    s.cull = static_cast<CullMode>(enumOf("_Cull", int(CullMode::Back), int(CullMode::Back)));
    // Only a mask of 0 turns color writing off; a partial mask counts as on.
    s.colorWrite = GetFloat("_ColorMask", 15.f) != 0.f;
    s.stencilTest = static_cast<CompareFunction>(
        enumOf("_StencilComp", int(CompareFunction::Always), int(CompareFunction::Always)));
    s.stencilPass = static_cast<StencilOp>(
        enumOf("_StencilPass", int(StencilOp::Keep), int(StencilOp::Replace)));
    // Held to the range of an 8-bit stencil value: 300 becomes 255.
    s.stencilRef = std::clamp(static_cast<int>(GetFloat("_StencilRef", 0.f)), 0, 255);
    return s;
}

}  // namespace engine
