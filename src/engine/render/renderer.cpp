#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/clock.h"
#include "engine/core/cpu_time.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/caster_levels.h"
#include "engine/render/color_space.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_gpu.h"
#include "engine/render/multisample.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_target.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/shader_variant.h"
#include "engine/render/shadow_reach.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 1024;  // texels a side; one map for the key light
constexpr int kOpaqueQueueMax = 2500;
// Moves an item that putting last frame's order right by insertion may take, on average, before
// the list is sorted instead.
constexpr std::size_t kInsertionMovesPerItem = 4;
// The lit shader's variant without shadow look-ups, drawn where no shadow can fall.
constexpr std::string_view kNoShadowsKeyword = "_RECEIVE_SHADOWS_OFF";
// A shader's variant for a material that shows no picture on its base map: the white default
// reads as 1 everywhere, and on a software rasteriser its look-up and decoding take a good part
// of a lit pixel's time.
constexpr std::string_view kWhiteBaseMapKeyword = "_WHITE_BASEMAP";
constexpr std::string_view kBaseMap = "_BaseMap";
// A shader's variant that may cut pixels away by their alpha. Every other material is drawn by
// a program without a discard, which a GPU can test for depth before it shades a pixel.
constexpr std::string_view kAlphaTestKeyword = "_ALPHATEST_ON";
constexpr std::string_view kAlphaClip = "_AlphaClip";
// Map texels round the casters' outline that a look-up can still read: the push along the
// normal, the taps' offsets and their filtering, with room to spare.
constexpr float kReachTexels = 6.f;
// A receiver covering at least this share of the viewport, drawn with few enough triangles
// that drawing it in parts costs less than the look-ups it spares, is drawn with look-ups
// only where its shadow can fall.
constexpr int kSplitShareOfViewport = 8;
constexpr int kSplitMaxTriangles = 4096;
// A shadowed part this close to the whole receiver is not worth the split.
constexpr float kSplitMaxShadedShare = 0.85f;
// How far a caster's stand-in in the shadow map may stray from its surface, in map texels: inside
// the push along the normal (a texel and a half) that keeps a surface from shading itself, and
// within the soft edge the look-up's taps spread over.
constexpr float kCasterErrorTexels = 1.f;

Renderer* currentRenderer = nullptr;

// Adds the main thread's CPU time from its making to its end to the frame's preparation time.
class PreparationClock {
public:
    explicit PreparationClock(RenderStats& stats) : stats_(stats), start_(ThreadCpuMs()) {}
    ~PreparationClock() { stats_.preparationCpuMs += ThreadCpuMs() - start_; }
    PreparationClock(const PreparationClock&) = delete;
    PreparationClock& operator=(const PreparationClock&) = delete;

private:
    RenderStats& stats_;
    double start_;
};

// Where a material keeps its program for a pass: the colors (alone, or with a custom pass's
// output beside them) and shadow-caster passes, each with and without the shadow look-ups, are
// looked up once a material version; any other pass is resolved at every use.
std::optional<std::size_t> VariantSlot(std::string_view pass, bool withoutShadows, bool beside) {
    const std::size_t shadows = withoutShadows ? 1 : 0;
    if (pass == kForwardPass) return (beside ? 4 : 0) + shadows;
    if (pass == kShadowCasterPass) return 2 + shadows;
    return std::nullopt;
}

std::uint64_t globalsVersion = 1;  // grows with every global value set

std::map<std::string, Material::Value, std::less<>>& Globals() {
    static std::map<std::string, Material::Value, std::less<>> globals;
    return globals;
}

GLenum ToGl(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum ToGl(CompareFunction f) {
    switch (f) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

std::shared_ptr<Texture> NamedTexture(const std::string& name) {
    if (name == "black" || name == "gray" || name == "bump") {
        static std::map<std::string, std::shared_ptr<Texture>> made;
        auto& t = made[name];
        if (!t) {
            const std::uint8_t v = name == "black" ? 0 : name == "gray" ? 128 : 0;
            std::vector<std::uint8_t> px = name == "bump" ? std::vector<std::uint8_t>{128, 128, 255, 255}
                                                          : std::vector<std::uint8_t>{v, v, v, 255};
            t = std::make_shared<Texture>(1, 1, px);
            t->SetName(name);
        }
        return t;
    }
    return Texture::White();
}

// The box around `b` after transforming it by `m`, without any scene code.
Bounds TransformBounds(const Bounds& b, const glm::mat4& m) {
    const glm::vec3 c(m * glm::vec4(b.center, 1.f));
    const glm::mat3 a(m);
    glm::vec3 e(0.f);
    for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * b.extents[i];
    return {c, e};
}

struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& vp) {
        const glm::mat4 t = glm::transpose(vp);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    bool Intersects(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            const float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0.f) return false;
        }
        return true;
    }
};

// Whether the camera's clear covers its whole target, color and depth.
bool PaintsWholeTarget(const Camera& camera) {
    const Rect& r = camera.rect;
    return camera.clearFlags == CameraClearFlags::SolidColor && r.x <= 0.f && r.y <= 0.f && r.xMax() >= 1.f &&
           r.yMax() >= 1.f;
}

// One instanced property of one material, as the GPU takes it.
glm::vec4 InstanceValue(const Material& m, const std::string& name) {
    const ShaderProperty* declared = m.shader()->FindProperty(name);
    const Material::Value* v = m.FindValue(name);
    glm::vec4 x = v ? v->value : declared ? declared->defaultValue : glm::vec4(0.f);
    const bool isColor = declared ? declared->type == ShaderPropertyType::Color : v && v->type == ShaderPropertyType::Color;
    return isColor ? SrgbToLinear(x) : x;
}

// Whether a material's base map is the white default, for a shader with a variant for that.
// A picture set globally under the same name would show instead, so then it is not.
bool ShowsWhiteBaseMap(const Shader& shader, const Material& m) {
    if (!shader.HasKeyword(kWhiteBaseMapKeyword)) return false;
    const ShaderProperty* declared = shader.FindProperty(kBaseMap);
    if (!declared || declared->defaultTexture != "white") return false;
    if (const Material::Value* v = m.FindValue(kBaseMap); v && v->texture)
        return v->texture == Texture::White();
    return !Globals().contains(kBaseMap);
}

// Whether a material clips by alpha, for a shader with a variant that does: the material's
// value, or the global one, or the declared default, as its uniform would be set.
bool ClipsAlpha(const Shader& shader, const Material& m) {
    if (!shader.HasKeyword(kAlphaTestKeyword)) return false;
    if (m.IsKeywordEnabled(kAlphaTestKeyword)) return true;
    const Material::Value* v = m.FindValue(kAlphaClip);
    if (!v)
        if (auto g = Globals().find(kAlphaClip); g != Globals().end()) v = &g->second;
    const ShaderProperty* declared = shader.FindProperty(kAlphaClip);
    const float clip = v ? v->value.x : declared ? declared->defaultValue.x : 0.f;
    return clip > 0.5f;
}

// What a draw needs of its material, worked out once for each version of it rather than
// from the material's named values at every draw: its render state, its programs for the
// colors and shadow passes with and without the shadow look-ups, and its per-instance values.
// A clone shares its source's version until either changes, and then holds the same values,
// so the pair of address and version names one content.
struct MaterialInfo {
    std::uint64_t version = 0;
    std::uint32_t generation = 0;
    std::uint64_t usedFrame = 0;
    RenderState state;
    std::array<const ShaderVariant*, 6> variants{};
    std::array<glm::vec4, Shader::kMaxInstanced> instanced{};

    // What is kept, brought up to `m` if it changed since.
    MaterialInfo& Current(const Material& m) {
        if (version == m.version() && generation == gl::ContextGeneration()) return *this;
        version = m.version();
        generation = gl::ContextGeneration();
        state = m.renderState();
        variants = {};
        const auto& names = m.shader()->instancedProperties();
        for (std::size_t k = 0; k < std::min(names.size(), instanced.size()); ++k)
            instanced[k] = InstanceValue(m, names[k]);
        return *this;
    }
};

// One draw as ordered and batched, with what ordering and batching read of its item and
// material at hand, so that sorting touches no memory beyond the list.
struct Visible {
    const DrawItem* item = nullptr;
    const Material* material = nullptr;
    const Shader* shader = nullptr;  // the material's
    const Mesh* mesh = nullptr;      // the item's
    std::size_t batch = 0;           // the material's batch hash
    Bounds bounds{};                 // in the world
    int queue = 0;
    float distance = 0.f;
    int submesh = 0;
    bool flipped = false;
    bool overlay = false;
    bool receiveShadows = true;

    Visible(const DrawItem& i, const Material& m, int q, float d, const Bounds& b = {})
        : item(&i), mesh(i.mesh), bounds(b), queue(q), distance(d), submesh(i.submesh),
          flipped(glm::determinant(glm::mat3(i.model)) < 0.f), overlay(i.overlay), receiveShadows(i.receiveShadows) {
        Use(m);
    }
    void Use(const Material& m) {
        material = &m;
        shader = m.shader().get();
        batch = m.batchHash();
    }
};

// Opaque draws that go in one call, and where they start in their sorted list.
struct DrawGroup {
    std::size_t first, count;
    int queue;
    bool overlay;
    bool writesBeside;  // its draws write the beside pass: these go first
    float nearest;
    std::uint32_t collected;  // where its nearest draw stood in the list as collected
};

// What one camera's frame collects and sorts. The renderer keeps these from frame to frame, so a
// frame reuses the room the last one grew instead of allocating it anew; a camera drawn while
// another is being drawn takes a set of its own.
struct CameraLists {
    DrawList list;
    std::vector<Bounds> bounds;  // in the world, of the items in `list` that are seen (visible, with a material)
    std::vector<Visible> opaque, transparent, sorted;
    std::vector<const DrawItem*> casters;  // of the key light's shadow
    std::vector<Visible> shadowDraws;
    std::vector<std::uint32_t> order;  // a draw list's order while it is sorted
    std::vector<DrawGroup> groups;     // an opaque list's, while it is drawn
    void Clear() {
        list.items.clear();
        bounds.clear();
        opaque.clear();
        transparent.clear();
        sorted.clear();
        casters.clear();
        shadowDraws.clear();
    }
};

}  // namespace

// ---- the renderer's state ----

struct Renderer::Impl {
    GLuint instanceBuffer = 0;
    GLuint emptyVao = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    // Reads the screen's picture for the window texel by texel: its texture filters for the
    // effects that sample it, and a filtered read of a texel's own centre only costs more.
    GLuint presentSampler = 0;
    std::unique_ptr<RenderTarget> screen;
    int screenSamples = 1;  // chosen once for the context
    struct Overlay {
        int id;
        std::function<void()> draw;
        std::function<PixelRect()> prepare;
    };
    std::vector<Overlay> overlays;
    // While a frame draws: the screen pixels no overlay hides, the only ones that will show.
    std::optional<PixelRect> screenShown;
    int nextOverlayId = 1;
    std::vector<std::shared_ptr<CustomPass>> passes;
    std::shared_ptr<Material> blitMaterial;
    // The end of the last frame's drawing. The driver works through a frame's passes behind
    // the game and keeps each queued pass's binned work until it takes that pass's slot again;
    // a game that runs further ahead leaves it more slots, each holding what it last drew, and
    // how many depends on how far behind the driver fell, not on the level.
    GLsync lastFrame = nullptr;
    void WaitForLastFrame() {
        if (!lastFrame) return;
        // A driver that takes longer than this is not waited for any further.
        glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(lastFrame);
        lastFrame = nullptr;
    }
    static constexpr GLuint64 kFrameWaitNs = 1'000'000'000;
    // Shadow passes read no material values, so casters draw with one material per shader
    // and parts that differ only in color batch together.
    std::unordered_map<const Shader*, std::shared_ptr<Material>> shadowMaterials;
    const Material* ShadowMaterialFor(const Material& m) {
        const std::shared_ptr<Shader>& shader = m.shader();
        auto& slot = shadowMaterials[shader.get()];
        if (!slot) slot = std::make_shared<Material>(shader);
        return slot.get();
    }

    struct Pooled {
        std::shared_ptr<RenderTarget> target;
        DepthMode depth = DepthMode::None;
        bool inUse = false;
    };
    std::vector<Pooled> pool;
    std::vector<InstanceData> instanceScratch;
    // The cameras' lists, one set for each camera being drawn at once.
    std::vector<std::unique_ptr<CameraLists>> cameraLists;
    std::size_t camerasDrawing = 0;
    CameraLists& TakeCameraLists() {
        if (camerasDrawing == cameraLists.size()) cameraLists.push_back(std::make_unique<CameraLists>());
        CameraLists& lists = *cameraLists[camerasDrawing++];
        lists.Clear();
        return lists;
    }
    void GiveBackCameraLists() { --camerasDrawing; }
    // What the shadow map last held; a frame that would draw the same map keeps it.
    struct ShadowCaster {
        const Mesh* mesh;
        std::uint64_t meshVersion;
        int submesh;
        bool twoSided;
        glm::mat4 model;
        bool operator==(const ShadowCaster&) const = default;
    };
    glm::mat4 shadowMatrix{0.f};
    std::vector<ShadowCaster> shadowCasters, shadowScratch;
    RenderStats* stats = nullptr;

    std::unordered_map<const Material*, MaterialInfo> materialInfo;
    std::uint64_t frame = 0;
    static constexpr std::uint64_t kMaterialInfoFrames = 300;  // kept this long unused

    MaterialInfo& InfoOf(const Material& m) {
        MaterialInfo& info = materialInfo[&m];
        info.usedFrame = frame;
        return info.Current(m);
    }

    // Each camera's last orders of what it sees, opaque and transparent: the next frame's start
    // from them.
    struct LastOrders {
        std::vector<std::uint32_t> opaque, transparent;
        std::uint64_t usedFrame = 0;
    };
    std::unordered_map<const Camera*, LastOrders> lastOrders;
    LastOrders& LastOrdersOf(const Camera& camera) {
        LastOrders& orders = lastOrders[&camera];
        orders.usedFrame = frame;
        return orders;
    }

    // Drops what is kept for materials, and cameras, no frame has drawn for a while.
    void ForgetUnusedMaterials() {
        if (++frame % kMaterialInfoFrames != 0) return;
        const auto unused = [&](const auto& e) {
            return e.second.usedFrame + kMaterialInfoFrames < frame;
        };
        std::erase_if(materialInfo, unused);
        std::erase_if(lastOrders, unused);
    }

    // The state ApplyState last set, while nothing else has set GL state since.
    struct AppliedState {
        RenderState state;
        bool flipped;
        bool forward;
        bool operator==(const AppliedState&) const = default;
    };
    std::optional<AppliedState> applied;

    // Per draw state cache, reset whenever someone else may have touched GL.
    const ShaderVariant* boundVariant = nullptr;
    const Material* boundMaterial = nullptr;
    std::uint64_t boundMaterialVersion = 0;
    std::uint64_t boundGlobalsVersion = 0;

    // The window takes the finished picture through a draw of its own, a rectangle reading each
    // pixel's own texel, which a software rasteriser keeps from one run to the next like any
    // other draw and copies on its fast path; a blit between the two formats is built anew in
    // every process, a good share of the time to the first frame.
    void Present(const RenderTarget& screen) {
        const std::shared_ptr<Shader>& blit = blitMaterial->shader();
        const ShaderVariant* present =
            blit ? &blit->Variant(kForwardPass, {"_WHOLE_RECTANGLE"}) : nullptr;
        if (present && (present->failed || !present->program)) present = nullptr;
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!present) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.glFramebuffer());
            glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, screen.width(),
                              screen.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        glViewport(0, 0, screen.width(), screen.height());
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glUseProgram(present->program);
        glUniform1i(present->Location("_MainTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, screen.colorTexture()->glHandle());
        if (!presentSampler) {
            glGenSamplers(1, &presentSampler);
            glSamplerParameteri(presentSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glSamplerParameteri(presentSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glSamplerParameteri(presentSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(presentSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindSampler(0, presentSampler);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        ResetState();
    }

    void ResetState() {
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // left-handed: front faces wind clockwise on screen
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glActiveTexture(GL_TEXTURE0);
        boundVariant = nullptr;
        boundMaterial = nullptr;
        applied.reset();
    }

    void EnsureShadowMap() {
        if (shadowTexture) return;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    std::shared_ptr<RenderTarget> Temporary(int w, int h, DepthMode depth, const RenderTarget* owner) {
        for (Pooled& p : pool)
            if (!p.inUse && p.depth == depth && p.target->width() == w && p.target->height() == h &&
                (depth != DepthMode::Shared || p.target->SharesDepthWith(*owner))) {
                p.inUse = true;
                return p.target;
            }
        Pooled p;
        p.depth = depth;
        p.target = depth == DepthMode::Shared ? std::make_shared<RenderTarget>(w, h, *owner)
                                              : std::make_shared<RenderTarget>(w, h, depth == DepthMode::Own);
        p.target->SetName("Temporary");
        p.inUse = true;
        pool.push_back(p);
        return p.target;
    }

    // Returns a temporary to the pool before the frame's end, for another use in this frame.
    void GiveBack(const RenderTarget& target) {
        for (Pooled& p : pool)
            if (p.target.get() == &target) p.inUse = false;
    }

    // Lets each overlay work out what it will draw, before the cameras draw under it: the pixels
    // none of them hides. An overlay that cannot tell hides nothing.
    PixelRect PrepareOverlays(const RenderTarget& screenTarget) {
        const PixelRect whole{0, 0, screenTarget.width(), screenTarget.height()};
        PixelRect shown = whole;
        for (const Overlay& o : std::vector(overlays)) {
            if (!o.prepare) continue;
            try {
                shown = shown.Intersect(o.prepare());
            } catch (const std::exception& e) {
                Log::Exception(e, "overlay pass");
                shown = whole;
                break;
            }
        }
        ResetState();
        return shown;
    }

    void ReleaseTemporaries() {
        // A target sharing a depth buffer that no camera drew into this frame may belong to a
        // camera target that is gone: drop it rather than keep that depth alive.
        std::erase_if(pool, [](const Pooled& p) { return p.depth == DepthMode::Shared && !p.inUse; });
        for (Pooled& p : pool) p.inUse = false;
    }
};

// ---- one camera's frame ----

namespace {

struct Lighting {
    glm::vec3 direction{0, -1, 0};  // towards the scene
    glm::vec3 color{0.f};           // linear, intensity applied
    glm::mat4 shadowMatrix{1.f};
    glm::vec4 shadowParams{0.f};    // strength, depth bias (map units), texel (map units), soft
    float shadowTexelWorld = 0.f;   // one texel of the map, in metres
    bool shadows = false;
    ShadowReach reach;  // where the shadow can fall, while `shadows`
};

class CameraFrame final : public RenderPassContext {
public:
    CameraFrame(Renderer::Impl& r, Camera& camera, RenderTarget& target, RenderStats& stats)
        : r_(r), camera_(camera), target_(target), stats_(stats), lists_(r.TakeCameraLists()) {}
    ~CameraFrame() { r_.GiveBackCameraLists(); }
    CameraFrame(const CameraFrame&) = delete;
    CameraFrame& operator=(const CameraFrame&) = delete;

    const Camera& camera() const override { return camera_; }
    RenderTarget& cameraTarget() const override { return target_; }
    PixelRect shownRect() const override {
        const PixelRect whole{0, 0, target_.width(), target_.height()};
        if (!r_.screenShown || &target_ != r_.screen.get()) return whole;
        return whole.Intersect(*r_.screenShown);
    }

    void Run();
    // What Run() works out before it draws, with nothing drawn: the camera's view, what it sees
    // and in which order.
    void Prepare();

    void DrawRenderers(RenderTarget& target, unsigned layerMask, const Material* overrideMaterial,
                       QueueRange queues, std::string_view pass, const PixelRect* within) override;
    bool AnyRenderers(unsigned layerMask, QueueRange queues, std::string_view pass) const override;
    std::shared_ptr<RenderTarget> GetTemporary(int width, int height, DepthMode depth) override;
    void Clear(RenderTarget& target, Color color) override;
    PixelRect CoveredBy(unsigned layerMask, QueueRange queues,
                        std::string_view pass) const override;
    void Blit(const Texture& source, RenderTarget& target, const Material* material,
              const PixelRect* within) override;
    RenderTarget* DrawnWithOpaques(std::string_view pass) const override {
        return beside_.target && pass == beside_.pass ? beside_.target.get() : nullptr;
    }

private:
    // A custom pass's output that the opaques draw beside their colors (CustomPass::
    // drawnWithOpaques): into a temporary sharing the camera's depth, taken at the first draw
    // that writes it.
    struct Beside {
        std::string_view pass;  // empty when no pass asks, or the opaques cannot draw it
        std::shared_ptr<RenderTarget> target;
    };
    // Whether an opaque object can be drawn with the beside target bound: beside its colors it
    // writes the beside pass, or, without that pass, that it shows none of it. One that blanks
    // it so can be drawn after those that write it.
    bool CanDrawBeside(const Visible& v);
    // Whether an opaque object draws the beside pass with its colors.
    bool WritesBeside(const Visible& v);
    // Before a draw among the camera's opaques: whether it writes the beside pass too (or blanks
    // it), with the targets set for it. A draw that can do neither, after one that wrote it, may
    // cover what that one wrote: then the custom pass draws it all again on its own.
    bool DrawBeside(const Visible& v);
    // The camera's target bound alone again, and the beside target given back unless it holds
    // what the opaques drew.
    void EndBeside(bool keep);
    // Puts `list` in the order `before` gives, which is told the items' places in the list to
    // break ties with: sorting their indices moves four bytes where the items take eighty.
    // `last`, when given, holds the order this list took last time and receives this one.
    template <class Before>
    void Order(std::vector<Visible>& list, Before before, std::vector<std::uint32_t>* last);
    // Where a batch can show the key light's shadow: everywhere it draws, nowhere, or only
    // inside `shaded` (in the bound target's pixels).
    struct ShadowCover {
        enum Kind { All, None, Split } kind = All;
        PixelRect shaded;
        PixelRect covered;  // for a split: what the receiver covers
    };
    ShadowCover ShadowCoverOf(const Visible* first, std::size_t count, std::string_view pass) const;
    // The camera's view and projection as they stand now, for this frame's culling and drawing.
    void TakeView();
    void Collect();
    void RenderShadows();
    // Puts `list` in its drawing order; an opaque list's batches go in lists_.groups. `last` is
    // as for Order().
    void Arrange(std::vector<Visible>& list, bool opaque,
                 std::vector<std::uint32_t>* last = nullptr);
    void DrawSorted(std::vector<Visible>& list, bool opaque, std::string_view pass,
                    std::vector<std::uint32_t>* last = nullptr);
    void DrawBatch(const Visible* first, std::size_t count, std::string_view pass);
    // `info` is what the renderer keeps of `m`.
    bool UseMaterial(const Material& m, MaterialInfo& info, std::string_view pass,
                     bool withoutShadows = false, bool beside = false);
    void SetBuiltins(const ShaderVariant& v);
    void SetMaterialUniforms(const ShaderVariant& v, const Material& m);
    bool SetsSameUniforms(const ShaderVariant& v, const Material& m);
    void ApplyState(const RenderState& s, bool flipped, std::string_view pass);
    void SetViewport(const RenderTarget& target);
    void RunPasses(RenderPassEvent event);

    Renderer::Impl& r_;
    Camera& camera_;
    RenderTarget& target_;
    RenderStats& stats_;
    CameraLists& lists_;
    DrawList& list_ = lists_.list;
    std::vector<Bounds>& bounds_ = lists_.bounds;
    std::vector<Visible>& opaque_ = lists_.opaque;
    std::vector<Visible>& transparent_ = lists_.transparent;
    std::vector<Visible>& sortScratch_ = lists_.sorted;
    glm::mat4 view_{1.f}, proj_{1.f}, viewProj_{1.f};
    glm::vec3 eye_{0.f};
    Lighting light_;
    PixelRect viewport_;
    const Texture* blitSource_ = nullptr;
    bool drawingShadows_ = false;
    bool receiveShadows_ = true;
    bool drawingOpaques_ = false;  // the camera's own opaques, into its target
    Beside beside_;
};

void CameraFrame::SetViewport(const RenderTarget& target) {
    const Rect px = camera_.pixelRect();
    const float sx = float(target.width()) / float(target_.width()), sy = float(target.height()) / float(target_.height());
    viewport_ = {static_cast<GLint>(px.x * sx), static_cast<GLint>(px.y * sy), static_cast<GLsizei>(px.width * sx),
                 static_cast<GLsizei>(px.height * sy)};
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void CameraFrame::TakeView() {
    view_ = camera_.worldToCameraMatrix();
    proj_ = camera_.projectionMatrix();
    viewProj_ = proj_ * view_;
    eye_ = camera_.transform().position();
}

void CameraFrame::Run() {
    r_.ResetState();
    TakeView();
    Collect();
    // The shadow map first: the clear then begins the pass the camera draws in, rather than one
    // of its own that turning to the map would end.
    RenderShadows();
    r_.ResetState();

    target_.Bind();
    SetViewport(target_);
    const Rect px = camera_.pixelRect();
    if (camera_.clearFlags != CameraClearFlags::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
        // The stencil goes with the depth: custom passes mark pixels in it for this frame.
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        if (camera_.clearFlags == CameraClearFlags::SolidColor) {
            // The picture stores sRGB, so the authored color is cleared as it is.
            const Color c = camera_.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    Renderer::Impl::LastOrders& orders = r_.LastOrdersOf(camera_);
    beside_ = {};
    if (target_.samples() <= 1 && target_.depthMode() != DepthMode::None)
        for (const auto& pass : r_.passes)
            if (pass->event() == RenderPassEvent::AfterOpaques && pass->AppliesTo(camera_) &&
                !pass->drawnWithOpaques().empty()) {
                beside_.pass = pass->drawnWithOpaques();
                break;
            }
    drawingOpaques_ = true;
    DrawSorted(opaque_, true, kForwardPass, &orders.opaque);
    drawingOpaques_ = false;
    EndBeside(true);
    RunPasses(RenderPassEvent::AfterOpaques);
    DrawSorted(transparent_, false, kForwardPass, &orders.transparent);
    RunPasses(RenderPassEvent::AfterTransparents);
    // The beside target stays taken to the frame's end, as any temporary: the pool keeps it for
    // the next frame only then.
    beside_ = {};
    r_.ResetState();
}

bool CameraFrame::CanDrawBeside(const Visible& v) {
    return v.queue <= kOpaqueQueueMax && v.shader->HasKeyword(kBesideKeyword) &&
           !r_.InfoOf(*v.material).state.blend;
}

bool CameraFrame::WritesBeside(const Visible& v) {
    return CanDrawBeside(v) && v.material->GetShaderPassEnabled(beside_.pass);
}

bool CameraFrame::DrawBeside(const Visible& v) {
    if (!drawingOpaques_ || beside_.pass.empty()) return false;
    if (!beside_.target) {
        if (!WritesBeside(v)) return false;
        beside_.target = GetTemporary(0, 0, DepthMode::Shared);
        if (!target_.BindWith(*beside_.target)) {
            EndBeside(false);
            return false;
        }
        RenderTarget::DrawInto(true, true);
        const float nothing[4] = {0.f, 0.f, 0.f, 0.f};
        RenderTarget::ClearSecond(nothing);
        return true;
    }
    if (!CanDrawBeside(v)) {
        EndBeside(false);
        return false;
    }
    return true;
}

void CameraFrame::EndBeside(bool keep) {
    if (!beside_.target) return;
    target_.Bind();
    SetViewport(target_);
    if (keep) return;
    r_.GiveBack(*beside_.target);
    beside_ = {};
}

void CameraFrame::Prepare() {
    TakeView();
    Collect();
    const PreparationClock clock(stats_);
    Renderer::Impl::LastOrders& orders = r_.LastOrdersOf(camera_);
    Arrange(opaque_, true, &orders.opaque);
    Arrange(transparent_, false, &orders.transparent);
}

void CameraFrame::Collect() {
    const PreparationClock clock(stats_);
    for (Drawable* d : RenderRegistry::Get().drawables) {
        if (!d->isActiveAndEnabled()) continue;
        if (!(Layers::MaskOf(d->node().layer()) & camera_.cullingMask)) continue;
        d->CollectDraws(camera_, list_);
    }
    const Frustum frustum(viewProj_);
    const glm::vec3 forward = camera_.transform().forward();
    bounds_.resize(list_.items.size());
    // A renderer's items follow each other with one mesh and placement: their box, and whether
    // it is in view, are worked out once for all of them.
    const DrawItem* boxed = nullptr;
    Bounds b{};
    bool inView = false;
    for (std::size_t i = 0; i < list_.items.size(); ++i) {
        const DrawItem& item = list_.items[i];
        if (!item.visible || !item.material) continue;
        if (!boxed || boxed->mesh != item.mesh || boxed->model != item.model) {
            b = TransformBounds(item.mesh->bounds(), item.model);
            inView = frustum.Intersects(b);
            boxed = &item;
        }
        bounds_[i] = b;
        if (!inView) continue;
        const int queue = item.material->renderQueue();
        (queue <= kOpaqueQueueMax ? opaque_ : transparent_)
            .emplace_back(item, *item.material, queue, glm::dot(b.center - eye_, forward), b);
    }
}

void CameraFrame::RenderShadows() {
    light_ = {};
    Light* light = Light::main();
    if (light) {
        light_.direction = light->transform().forward();
        light_.color = glm::vec3(SrgbToLinear(light->color)) * light->intensity;
    }
    if (!light || light->shadows == LightShadows::None) return;

    // Fit the light's box to what this camera sees receive shadows, deep enough for every caster.
    bool any = false;
    Bounds receivers;
    for (const Visible& v : opaque_) {
        if (!v.item->receiveShadows) continue;
        const Bounds& b = v.bounds;
        if (!any) receivers = b; else receivers.Encapsulate(b);
        any = true;
    }
    std::vector<const DrawItem*>& casters = lists_.casters;
    for (const DrawItem& item : list_.items)
        if (item.castShadows && item.material && item.material->renderQueue() <= kOpaqueQueueMax &&
            item.material->GetShaderPassEnabled(kShadowCasterPass))
            casters.push_back(&item);
    if (!any || casters.empty()) return;

    const glm::vec3 dir = glm::normalize(light_.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's view follows the light alone: a camera that turns or moves changes the map
    // only where it changes what the map must cover.
    const glm::mat4 lightView = glm::lookAtLH(-dir, glm::vec3(0.f), up);
    // Seen from the light a shadow covers the same x and y as its caster, so the map
    // need only span where casters and visible receivers overlap: a small cake on a
    // wide table keeps a sharp shadow. In depth it spans both.
    struct Box {
        glm::vec3 lo{1e30f}, hi{-1e30f};
        void Grow(const Bounds& b, const glm::mat4& view) {
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                const glm::vec3 p(view * glm::vec4(corner, 1.f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    } receiverBox, casterBox;
    receiverBox.Grow(receivers, lightView);
    // Collect has the world box of every seen item.
    for (const DrawItem* c : casters)
        casterBox.Grow(c->visible ? bounds_[c - list_.items.data()] : TransformBounds(c->mesh->bounds(), c->model),
                       lightView);
    glm::vec3 lo(glm::max(receiverBox.lo.x, casterBox.lo.x), glm::max(receiverBox.lo.y, casterBox.lo.y),
                 std::min(receiverBox.lo.z, casterBox.lo.z));
    glm::vec3 hi(glm::min(receiverBox.hi.x, casterBox.hi.x), glm::min(receiverBox.hi.y, casterBox.hi.y),
                 std::max(receiverBox.hi.z, casterBox.hi.z));
    if (lo.x >= hi.x || lo.y >= hi.y) return;  // no caster's shadow can reach what is seen
    const float pad = 0.02f * std::max(hi.x - lo.x, hi.y - lo.y) + 1e-4f;
    const ShadowBox map = ShadowBox::Around(lo - pad, hi + pad);
    const glm::mat4 lightProj = glm::orthoLH_NO(map.lo.x, map.hi.x, map.lo.y, map.hi.y, map.lo.z, map.hi.z);

    // Fill the light's values first: they hold whether or not the map is drawn again.
    const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    light_.shadowMatrix = bias * lightProj * lightView;
    // The bias is authored in metres; the map stores depth over the box's depth range.
    const float depthRange = map.hi.z - map.lo.z;
    light_.shadowParams = {light->shadowStrength, light->shadowBias / depthRange, 1.f / kShadowMapSize,
                           light->shadows == LightShadows::Soft ? 1.f : 0.f};
    const float texel = std::max(map.hi.x - map.lo.x, map.hi.y - map.lo.y) / kShadowMapSize;
    light_.shadowTexelWorld = texel;
    light_.shadows = true;
    // A shadow falls inside the casters' outline, beyond the nearest caster, within the map.
    const float margin = kReachTexels * texel;
    light_.reach = ShadowReach(lightView,
                               {std::max(casterBox.lo.x - margin, map.lo.x), std::max(casterBox.lo.y - margin, map.lo.y),
                                casterBox.lo.z - margin - 1e-3f * depthRange},
                               {std::min(casterBox.hi.x + margin, map.hi.x), std::min(casterBox.hi.y + margin, map.hi.y),
                                map.hi.z});
    r_.boundVariant = nullptr;  // builtins changed

    // The map depends only on the light's box and the casters; a still scene draws it once.
    auto& now = r_.shadowScratch;
    now.clear();
    for (const DrawItem* c : casters)
        now.push_back({c->mesh, c->mesh->version(), c->submesh, c->twoSidedShadows, c->model});
    r_.EnsureShadowMap();
    if (now == r_.shadowCasters && light_.shadowMatrix == r_.shadowMatrix) return;
    std::swap(r_.shadowCasters, now);
    r_.shadowMatrix = light_.shadowMatrix;
    ++stats_.shadowMapDraws;

    gl::BindFramebuffer(GL_FRAMEBUFFER, r_.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    r_.applied.reset();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);

    const glm::mat4 savedViewProj = viewProj_;
    const glm::vec3 savedEye = eye_;
    viewProj_ = lightProj * lightView;
    eye_ = receivers.center - dir * (hi.z - lo.z);
    drawingShadows_ = true;
    std::vector<Visible>& list = lists_.shadowDraws;
    for (const DrawItem* c : casters) {
        const Material* m = r_.ShadowMaterialFor(*c->material);
        list.emplace_back(*c, *m, 0, 0.f);
    }
    DrawSorted(list, true, kShadowCasterPass);
    drawingShadows_ = false;
    glDisable(GL_POLYGON_OFFSET_FILL);
    viewProj_ = savedViewProj;
    eye_ = savedEye;
    r_.boundVariant = nullptr;
}

template <class Before>
void CameraFrame::Order(std::vector<Visible>& list, Before before,
                        std::vector<std::uint32_t>* last) {
    std::vector<std::uint32_t>& order = lists_.order;
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        return before(list[a], a, list[b], b);
    };
    const std::size_t n = list.size();
    // While a camera sees the same things, they come in the same order and last time's order
    // is this time's, or nearly: put right by insertion it costs about a comparison an item.
    // Ties go by place in the list, so the order is total and the same however it is reached;
    // one that needs many moves is sorted from where it got to.
    bool ordered = false;
    if (last && last->size() == n) {
        order = *last;
        std::size_t moves = kInsertionMovesPerItem * n;
        ordered = true;
        for (std::size_t i = 1; i < n && ordered; ++i) {
            const std::uint32_t item = order[i];
            std::size_t j = i;
            for (; j > 0 && less(item, order[j - 1]); --j) {
                if (moves-- == 0) {
                    ordered = false;
                    break;
                }
                order[j] = order[j - 1];
            }
            order[j] = item;
        }
    } else {
        order.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
    }
    if (!ordered) std::sort(order.begin(), order.end(), less);
    if (last) *last = order;
    sortScratch_.clear();
    for (const std::uint32_t i : order) sortScratch_.push_back(list[i]);
    list.swap(sortScratch_);
}

// The cheap tests first: neighbours mostly differ in their mesh, and comparing two materials'
// values is the dearest test here.
bool SameBatch(const Visible& a, const Visible& b) {
    return a.mesh == b.mesh && a.submesh == b.submesh && a.overlay == b.overlay && a.flipped == b.flipped &&
           a.receiveShadows == b.receiveShadows &&
           (a.material == b.material || (a.batch == b.batch && a.material->CanBatchWith(*b.material)));
}

void CameraFrame::Arrange(std::vector<Visible>& list, bool opaque,
                          std::vector<std::uint32_t>* last) {
    if (opaque) {
        // Group what can be drawn in one call, then draw the groups nearest first so that
        // the depth test spares shading hidden pixels.
        Order(list, [](const Visible& a, std::uint32_t ia, const Visible& b, std::uint32_t ib) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.overlay != b.overlay) return b.overlay;
            if (a.batch != b.batch) return a.batch < b.batch;
            if (a.shader != b.shader) return std::less<>()(a.shader, b.shader);
            if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
            if (a.submesh != b.submesh) return a.submesh < b.submesh;
            if (a.flipped != b.flipped) return a.flipped < b.flipped;
            if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
            if (a.distance != b.distance) return a.distance < b.distance;
            return ia < ib;
        }, last);
        std::vector<DrawGroup>& groups = lists_.groups;
        groups.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (groups.empty() || !SameBatch(list[groups.back().first], list[i])) {
                const bool writes = drawingOpaques_ && !beside_.pass.empty() && !list[i].overlay &&
                                    WritesBeside(list[i]);
                groups.push_back({i, 0, list[i].queue, list[i].overlay, writes, list[i].distance,
                                  lists_.order[i]});
            }
            ++groups.back().count;
        }
        // What writes the beside pass goes first: the key light's shadow map is still being
        // drawn by the driver's threads meanwhile, and the lit parts that read it come after.
        // Those cost the most a pixel, and where an outlined part stands in front of them the
        // depth test spares them. Drawn later, they blank the beside pass where they cover it, so
        // the picture is the same in either order, but where two surfaces meet at one depth.
        // Groups as near as each other go in the order their things were collected, not in
        // the batches' order, which follows where their shaders and meshes lie in memory: two
        // surfaces that meet at one depth then cover each other the same way at every run.
        std::sort(groups.begin(), groups.end(), [](const DrawGroup& a, const DrawGroup& b) {
            if (a.writesBeside != b.writesBeside) return a.writesBeside;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.overlay != b.overlay) return b.overlay;
            if (a.nearest != b.nearest) return a.nearest < b.nearest;
            return a.collected < b.collected;
        });
        return;
    }
    Order(list, [](const Visible& a, std::uint32_t ia, const Visible& b, std::uint32_t ib) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.overlay != b.overlay) return b.overlay;
        return ia < ib;
    }, last);
}

void CameraFrame::DrawSorted(std::vector<Visible>& list, bool opaque, std::string_view pass,
                             std::vector<std::uint32_t>* last) {
    if (list.empty()) return;
    {
        const PreparationClock clock(stats_);
        Arrange(list, opaque, last);
    }
    if (opaque) {
        for (const DrawGroup& g : lists_.groups) DrawBatch(&list[g.first], g.count, pass);
        return;
    }
    for (std::size_t i = 0; i < list.size();) {
        std::size_t j = i + 1;
        while (j < list.size() && SameBatch(list[i], list[j])) ++j;
        DrawBatch(&list[i], j - i, pass);
        i = j;
    }
}

void CameraFrame::ApplyState(const RenderState& s, bool flipped, std::string_view pass) {
    // Draws of one look follow each other, so most find the state already set.
    const Renderer::Impl::AppliedState wanted{s, flipped, pass == kForwardPass};
    if (r_.applied == wanted) return;
    r_.applied = wanted;
    if (s.blend && pass == kForwardPass) {
        glEnable(GL_BLEND);
        // Alpha composites "over" whatever the color factors are, so a picture read
        // back stays opaque where it was opaque beneath a translucent thing.
        glBlendFuncSeparate(ToGl(s.src), ToGl(s.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(s.zWrite || pass != kForwardPass ? GL_TRUE : GL_FALSE);
    if (s.zTest == CompareFunction::Always) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(ToGl(s.zTest));
    }
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // A mirrored model turns its triangles' winding around.
    glFrontFace(flipped ? GL_CCW : GL_CW);
    const bool colors = s.colorWrite || pass != kForwardPass;
    glColorMask(colors, colors, colors, colors);
    // Only a target with a stencil buffer keeps one: elsewhere the test passes as if it were off.
    if (s.usesStencil() && pass == kForwardPass) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(ToGl(s.stencilTest), s.stencilRef, 0xFF);
        const GLenum onPass = s.stencilPass == StencilOp::Replace ? GL_REPLACE : GL_KEEP;
        glStencilOp(GL_KEEP, GL_KEEP, onPass);
        glStencilMask(s.stencilPass == StencilOp::Keep ? 0x00 : 0xFF);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

bool CameraFrame::UseMaterial(const Material& m, MaterialInfo& info, std::string_view pass,
                              bool withoutShadows, bool beside) {
    auto resolve = [&]() -> const ShaderVariant& {
        const Shader& shader = *m.shader();
        std::vector<std::string> keywords = m.enabledKeywords();
        if (beside) keywords.emplace_back(kBesideKeyword);
        if (ShowsWhiteBaseMap(shader, m)) keywords.emplace_back(kWhiteBaseMapKeyword);
        if (ClipsAlpha(shader, m) && !m.IsKeywordEnabled(kAlphaTestKeyword))
            keywords.emplace_back(kAlphaTestKeyword);
        return withoutShadows ? shader.Variant(pass, keywords, kNoShadowsKeyword) : shader.Variant(pass, keywords);
    };
    const ShaderVariant* found = nullptr;
    if (const auto slot = VariantSlot(pass, withoutShadows, beside)) {
        const ShaderVariant*& kept = info.variants[*slot];
        if (!kept) kept = &resolve();
        found = kept;
    } else {
        found = &resolve();
    }
    const ShaderVariant& v = *found;
    if (!v.program) return false;
    const bool programChanged = &v != r_.boundVariant;
    if (programChanged) {
        glUseProgram(v.program);
        r_.boundVariant = &v;
        r_.boundMaterial = nullptr;
        SetBuiltins(v);
    }
    if (r_.boundMaterial != &m || r_.boundMaterialVersion != m.version() || r_.boundGlobalsVersion != globalsVersion) {
        if (!SetsSameUniforms(v, m)) SetMaterialUniforms(v, m);
        r_.boundMaterial = &m;
        r_.boundMaterialVersion = m.version();
        r_.boundGlobalsVersion = globalsVersion;
    }
    return true;
}

void CameraFrame::SetBuiltins(const ShaderVariant& v) {
    if (GLint l = v.Location("u_ViewProj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(viewProj_));
    if (GLint l = v.Location("u_CameraPos"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(eye_));
    if (GLint l = v.Location("u_LightDir"); l >= 0) {
        const glm::vec3 toLight = -glm::normalize(light_.direction);
        glUniform3fv(l, 1, glm::value_ptr(toLight));
    }
    if (GLint l = v.Location("u_LightColor"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(light_.color));
    const float ambient = RenderSettings::ambientIntensity;
    if (GLint l = v.Location("u_AmbientSky"); l >= 0) {
        const glm::vec3 c = glm::vec3(SrgbToLinear(RenderSettings::ambientSky)) * ambient;
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = v.Location("u_AmbientGround"); l >= 0) {
        const glm::vec3 c = glm::vec3(SrgbToLinear(RenderSettings::ambientGround)) * ambient;
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = v.Location("u_ShadowMatrix"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(light_.shadowMatrix));
    if (GLint l = v.Location("u_ShadowTexelWorld"); l >= 0) glUniform1f(l, light_.shadowTexelWorld);
    if (GLint l = v.Location("u_ShadowParams"); l >= 0) {
        const glm::vec4 p = light_.shadows ? light_.shadowParams : glm::vec4(0.f);
        glUniform4fv(l, 1, glm::value_ptr(p));
    }
    if (auto it = v.index.find("u_ShadowMap"); it != v.index.end()) {
        glActiveTexture(GL_TEXTURE0 + v.uniforms[it->second].textureUnit);
        glBindTexture(GL_TEXTURE_2D, r_.shadowTexture);
    }
    if (GLint l = v.Location("u_Time"); l >= 0) glUniform1f(l, Engine::Exists() ? Time().time() : 0.f);
    if (GLint l = v.Location("u_Viewport"); l >= 0) {
        // Pixels of the camera's rect in the bound target: shaders turn gl_FragCoord into viewport 0..1 with it.
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        glUniform4f(l, float(vp[0]), float(vp[1]), float(vp[2]), float(vp[3]));
    }
    receiveShadows_ = true;
    if (GLint l = v.Location("u_ReceiveShadows"); l >= 0) glUniform1f(l, 1.f);
}

bool CameraFrame::SetsSameUniforms(const ShaderVariant& v, const Material& m) {
    // Parts that differ only in their instanced values each have a material of their own, and
    // with the program unchanged the values bound for the last of them still hold for the next.
    const Material* bound = r_.boundMaterial;
    if (!bound || bound->version() != r_.boundMaterialVersion || r_.boundGlobalsVersion != globalsVersion ||
        blitSource_)
        return false;
    // A program that reads an instanced property as a uniform as well takes it from the material.
    return !v.readsInstancedUniform && m.CanBatchWith(*bound);
}

void CameraFrame::SetMaterialUniforms(const ShaderVariant& v, const Material& m) {
    const Shader& shader = *m.shader();
    const auto& globals = Globals();
    for (const ShaderUniform& u : v.uniforms) {
        if (u.name.starts_with("u_")) continue;
        const ShaderProperty* declared = shader.FindProperty(u.name);
        const Material::Value* value = m.FindValue(u.name);
        if (!value)
            if (auto g = globals.find(u.name); g != globals.end()) value = &g->second;
        if (u.type == GL_SAMPLER_2D) {
            const Texture* tex = nullptr;
            std::shared_ptr<Texture> fallback;
            if (u.name == "_MainTex" && blitSource_)
                tex = blitSource_;
            else if (value && value->texture)
                tex = value->texture.get();
            else {
                fallback = NamedTexture(declared ? declared->defaultTexture : "white");
                tex = fallback.get();
            }
            glActiveTexture(GL_TEXTURE0 + u.textureUnit);
            glBindTexture(GL_TEXTURE_2D, tex->glHandle());
            continue;
        }
        glm::vec4 x = value ? value->value : declared ? declared->defaultValue : glm::vec4(0.f);
        if (!value && !declared && u.name.ends_with("_ST")) x = glm::vec4(1, 1, 0, 0);
        const bool isColor = declared ? declared->type == ShaderPropertyType::Color
                                      : value && value->type == ShaderPropertyType::Color;
        if (isColor) x = SrgbToLinear(x);
        switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, x.x); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, x.x, x.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, x.x, x.y, x.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, x.x, x.y, x.z, x.w); break;
        case GL_INT: glUniform1i(u.location, static_cast<GLint>(x.x)); break;
        default: break;
        }
    }
}

CameraFrame::ShadowCover CameraFrame::ShadowCoverOf(const Visible* first, std::size_t count,
                                                   std::string_view pass) const {
    const Material& m = *first->material;
    // Only a shader with a variant without look-ups is drawn without them.
    if (pass != kForwardPass || !m.shader()->HasKeyword(kNoShadowsKeyword)) return {};
    // A batch either receives shadows or not, as a whole.
    if (!light_.shadows || !first->receiveShadows) return {ShadowCover::None, {}, {}};
    bool meets = false;
    for (std::size_t i = 0; i < count && !meets; ++i) meets = light_.reach.Meets(first[i].bounds);
    if (!meets) return {ShadowCover::None, {}, {}};
    if (count != 1 || viewport_.empty()) return {};
    const PixelRect covered = ShadowReach::Covered(first->bounds, viewProj_, viewport_);
    if (covered.area() * kSplitShareOfViewport < viewport_.area()) return {};
    const PixelRect shaded = light_.reach.SeenWithin(first->bounds, viewProj_, viewport_).Intersect(covered);
    if (shaded.empty()) return {ShadowCover::None, {}, {}};
    const Mesh::Gpu& g = first->item->mesh->gpu();
    const int submesh = first->item->submesh;
    const bool light = submesh < static_cast<int>(g.ranges.size()) && g.ranges[submesh].count / 3 <= kSplitMaxTriangles;
    if (!light || static_cast<float>(shaded.area()) > kSplitMaxShadedShare * static_cast<float>(covered.area()))
        return {};
    return {ShadowCover::Split, shaded, covered};
}

void CameraFrame::DrawBatch(const Visible* first, std::size_t count, std::string_view pass) {
    const Material& m = *first->material;
    const Mesh& mesh = *first->item->mesh;
    if (!BindMesh(mesh, r_.instanceBuffer)) return;
    const ShadowCover cover = ShadowCoverOf(first, count, pass);
    MaterialInfo& info = r_.InfoOf(m);
    const bool beside = pass == kForwardPass && DrawBeside(*first);
    if (!UseMaterial(m, info, pass, cover.kind == ShadowCover::None, beside)) return;
    RenderState state = info.state;
    if (drawingShadows_) state.cull = first->item->twoSidedShadows ? CullMode::Off : CullMode::Back;
    ApplyState(state, first->flipped, pass);
    if (GLint l = r_.boundVariant->Location("u_ReceiveShadows"); l >= 0 && first->item->receiveShadows != receiveShadows_) {
        receiveShadows_ = first->item->receiveShadows;
        glUniform1f(l, receiveShadows_ ? 1.f : 0.f);
    }
    // Which piece of its mesh this is, for looks that tell the pieces of one object apart.
    if (GLint l = r_.boundVariant->Location("u_Submesh"); l >= 0)
        glUniform1f(l, static_cast<float>(first->item->submesh));
    const Mesh::Gpu& g = mesh.gpu();
    if (first->item->submesh >= static_cast<int>(g.ranges.size())) return;
    Mesh::Gpu::Range range = g.ranges[first->item->submesh];
    if (range.count == 0) return;
    // The shadow map takes the coarsest stand-in it cannot tell from the mesh, at the largest
    // size the batch draws it.
    bool standIn = false;
    if (drawingShadows_) {
        const Mesh::Gpu& c = CasterRanges(mesh);
        const auto submesh = static_cast<std::size_t>(first->item->submesh);
        if (submesh < c.casters.size() && !c.casters[submesh].empty()) {
            float scale = 0.f;
            for (std::size_t i = 0; i < count; ++i)
                scale = std::max(scale, MaxScale(first[i].item->model));
            const int level = CoarsestWithin(c.casterErrors[submesh], scale,
                                             kCasterErrorTexels * light_.shadowTexelWorld);
            if (level >= 0) {
                range = c.casters[submesh][static_cast<std::size_t>(level)];
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.casterIbo);
                standIn = true;
            }
        }
    }
    // And which mesh, by where it lies: the pieces of one item stand in one place (a glaze on its
    // tier), so their transforms cannot tell them apart.
    if (GLint l = r_.boundVariant->Location("u_MeshKey"); l >= 0) {
        const glm::vec3 key = mesh.bounds().center * 41.f + mesh.bounds().extents * 23.f;
        glUniform3f(l, key.x, key.y, key.z);
    }
    auto& instances = r_.instanceScratch;
    instances.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        InstanceData& d = instances[i];
        d.model = first[i].item->model;
        const auto& values = i == 0 ? info.instanced : r_.InfoOf(*first[i].material).instanced;
        std::copy(values.begin(), values.end(), std::begin(d.values));
    }
    glBindBuffer(GL_ARRAY_BUFFER, r_.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances.data(), GL_STREAM_DRAW);
    auto draw = [&] {
        glDrawElementsInstanced(GL_TRIANGLES, range.count, g.indexType, reinterpret_cast<void*>(range.offset),
                                static_cast<GLsizei>(count));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(count);
        stats_.triangles += static_cast<long long>(range.count / 3) * static_cast<long long>(count);
        gl::Drew(static_cast<long long>(range.count / 3) * static_cast<long long>(count));
    };
    if (cover.kind == ShadowCover::None) ++stats_.unshadowedDraws;
    if (beside) ++stats_.besideDraws;
    if (cover.kind != ShadowCover::Split) {
        draw();
        // The vertex array keeps its own triangles for every other pass.
        if (standIn) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        return;
    }
    // The shadowed rectangle with the look-ups, then what is round it without: every pixel
    // of the viewport falls in one of them, and pixels the receiver does not cover in none.
    ++stats_.shadowSplits;
    const PixelRect& in = cover.shaded;
    const PixelRect& v = viewport_;
    const PixelRect& covered = cover.covered;
    const std::array<PixelRect, 4> around{
        PixelRect{v.x, in.yMax(), v.width, v.yMax() - in.yMax()}, PixelRect{v.x, v.y, v.width, in.y - v.y},
        PixelRect{v.x, in.y, in.x - v.x, in.height}, PixelRect{in.xMax(), in.y, v.xMax() - in.xMax(), in.height}};
    glEnable(GL_SCISSOR_TEST);
    glScissor(in.x, in.y, in.width, in.height);
    draw();
    bool switched = false;
    for (const PixelRect& part : around) {
        if (part.Intersect(covered).empty()) continue;
        if (!switched && !UseMaterial(m, info, pass, true, beside)) break;
        switched = true;
        glScissor(part.x, part.y, part.width, part.height);
        draw();
    }
    if (switched) ++stats_.unshadowedDraws;
    glDisable(GL_SCISSOR_TEST);
    if (standIn) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
}

void CameraFrame::RunPasses(RenderPassEvent event) {
    for (const auto& pass : r_.passes) {
        if (pass->event() != event || !pass->AppliesTo(camera_)) continue;
        target_.Resolve();  // a pass may sample what the camera drew so far
        try {
            pass->Execute(*this);
        } catch (const std::exception& e) {
            Log::Exception(e, "custom render pass");
        }
        r_.ResetState();
        target_.Bind();
        SetViewport(target_);
    }
}

// Whether a visible object takes part in a pass's drawing: on its layers, in its queues, and, for a
// named pass, with that pass in its material.
static bool Drawn(const Visible& v, unsigned layerMask, QueueRange queues, std::string_view pass) {
    if (!(v.item->layerMask & layerMask) || v.queue < queues.min || v.queue > queues.max) return false;
    return pass == kForwardPass || v.material->GetShaderPassEnabled(pass);
}

void CameraFrame::DrawRenderers(RenderTarget& target, unsigned layerMask,
                                const Material* overrideMaterial, QueueRange queues,
                                std::string_view pass, const PixelRect* within) {
    std::vector<Visible> opaque, transparent;
    // What the opaques drew into it already is not drawn again.
    const bool drawnBeside =
        beside_.target && &target == beside_.target.get() && pass == beside_.pass;
    for (const auto* list : {&opaque_, &transparent_})
        for (const Visible& v : *list) {
            if (!Drawn(v, layerMask, queues, pass)) continue;
            if (drawnBeside && list == &opaque_ && WritesBeside(v)) continue;
            Visible copy = v;
            if (overrideMaterial) copy.Use(*overrideMaterial);
            (v.queue <= kOpaqueQueueMax ? opaque : transparent).push_back(copy);
        }
    // Turning to a target ends the pass drawn before it, and the driver waits for the one before
    // that: with nothing to draw the target is left as it is, unbound.
    if ((opaque.empty() && transparent.empty()) || (within && within->empty())) return;
    target.Bind();
    SetViewport(target);
    r_.boundVariant = nullptr;  // the viewport builtin follows the target
    if (within) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(within->x, within->y, within->width, within->height);
    }
    DrawSorted(opaque, true, pass);
    DrawSorted(transparent, false, pass);
    glDisable(GL_SCISSOR_TEST);
}

bool CameraFrame::AnyRenderers(unsigned layerMask, QueueRange queues, std::string_view pass) const {
    for (const auto* list : {&opaque_, &transparent_})
        for (const Visible& v : *list)
            if (Drawn(v, layerMask, queues, pass)) return true;
    return false;
}

PixelRect CameraFrame::CoveredBy(unsigned layerMask, QueueRange queues,
                                 std::string_view pass) const {
    PixelRect covered;
    for (const auto* list : {&opaque_, &transparent_})
        for (const Visible& v : *list)
            if (Drawn(v, layerMask, queues, pass))
                covered = covered.Union(ShadowReach::Covered(v.bounds, viewProj_, viewport_));
    return covered;
}

std::shared_ptr<RenderTarget> CameraFrame::GetTemporary(int width, int height, DepthMode depth) {
    if (depth == DepthMode::Shared) {
        if (target_.depthMode() == DepthMode::None) depth = DepthMode::Own;
        width = target_.width();
        height = target_.height();
    }
    return r_.Temporary(std::max(1, width), std::max(1, height), depth, &target_);
}

void CameraFrame::Clear(RenderTarget& target, Color color) {
    const float c[4] = {color.r, color.g, color.b, color.a};
    r_.applied.reset();  // the clear sets the depth mask
    target.Clear(true, target.depthMode() == DepthMode::Own, c);
}

void CameraFrame::Blit(const Texture& source, RenderTarget& target, const Material* material,
                       const PixelRect* within) {
    const Material& m = material ? *material : *r_.blitMaterial;
    // A multisampled source must be resolved before it is sampled.
    if (target_.colorTexture().get() == &source) target_.Resolve();
    for (const auto& p : r_.pool)
        if (p.target->colorTexture().get() == &source) p.target->Resolve();
    target.Bind();
    blitSource_ = &source;
    r_.boundVariant = nullptr;   // the viewport builtin follows the target
    r_.boundMaterial = nullptr;  // _MainTex changes with the source
    if (UseMaterial(m, r_.InfoOf(m), kForwardPass)) {
        RenderState s = m.renderState();
        s.zTest = CompareFunction::Always;
        s.zWrite = false;
        s.cull = CullMode::Off;
        ApplyState(s, false, kForwardPass);
        if (GLint l = r_.boundVariant->Location("u_TexelSize"); l >= 0)
            glUniform4f(l, 1.f / source.width(), 1.f / source.height(), float(source.width()), float(source.height()));
        glBindVertexArray(r_.emptyVao);
        if (within) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(within->x, within->y, within->width, within->height);
        }
        if (!within || !within->empty()) glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_SCISSOR_TEST);
        ++stats_.drawCalls;
    }
    blitSource_ = nullptr;
    r_.boundMaterial = nullptr;
}

}  // namespace

// ---- Renderer ----

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    if (!gl::HasContext()) throw std::runtime_error("the renderer needs a display with an OpenGL ES 3 context");
    glGenBuffers(1, &impl_->instanceBuffer);
    glGenVertexArrays(1, &impl_->emptyVao);
    impl_->blitMaterial = std::make_shared<Material>("Hidden/Blit");
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    impl_->screenSamples = ScreenSamplesFor(name ? name : "", static_cast<int>(most));
    impl_->stats = &stats_;
    currentRenderer = this;
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = nullptr;
    if (!gl::HasContext()) return;
    impl_->pool.clear();
    impl_->screen.reset();
    if (impl_->lastFrame) glDeleteSync(impl_->lastFrame);
    glDeleteBuffers(1, &impl_->instanceBuffer);
    glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->shadowTexture) glDeleteTextures(1, &impl_->shadowTexture);
    if (impl_->shadowFramebuffer) glDeleteFramebuffers(1, &impl_->shadowFramebuffer);
    if (impl_->presentSampler) glDeleteSamplers(1, &impl_->presentSampler);
}

Renderer* Renderer::current() { return currentRenderer; }

RenderTarget& Renderer::screenTarget() {
    const glm::ivec2 size = glm::max(Screen::size(), glm::ivec2(1));
    if (!impl_->screen || impl_->screen->width() != size.x || impl_->screen->height() != size.y) {
        impl_->screen = std::make_unique<RenderTarget>(
            size.x, size.y, true, TextureFilter::Bilinear, impl_->screenSamples);
        impl_->screen->SetName("Screen");
    }
    return *impl_->screen;
}

int Renderer::screenSamples() const { return impl_->screenSamples; }

void Renderer::SetScreenSamples(int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    impl_->screenSamples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    impl_->screen.reset();  // made again, with them, when next drawn into
}

void Renderer::RenderCamera(Camera& camera) {
    if (!inFrame_) stats_ = {};  // a capture on its own counts by itself
    RenderTarget& target = camera.targetTexture() ? *camera.targetTexture() : screenTarget();
    CameraFrame frame(*impl_, camera, target, stats_);
    frame.Run();
    target.Resolve();
    // GL reports misuse only when asked; asking costs no wait, so every camera asks.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Error("GL error 0x{:04x} while drawing camera \"{}\"", static_cast<unsigned>(error), camera.node().name());
    ++stats_.cameras;
}

void Renderer::Render() {
    stats_ = {};
    const std::uint64_t passesBefore = gl::PassesEnded();
    // At most one frame in flight: this one's passes wait for the last one's to be drawn.
    impl_->WaitForLastFrame();
    inFrame_ = true;
    RenderTarget& screen = screenTarget();
    const float black[4] = {0, 0, 0, 1};
    const std::vector<Camera*> cameras = Camera::allCameras();
    // The first camera on the screen mostly paints the whole picture, and clears it first
    // itself: a clear before it would only be painted over.
    const auto onScreen = std::find_if(cameras.begin(), cameras.end(),
                                       [](const Camera* c) { return !c->targetTexture(); });
    const Camera* painter = onScreen != cameras.end() && PaintsWholeTarget(**onScreen) ? *onScreen : nullptr;
    if (!painter) screen.Clear(true, true, black);
    impl_->screenShown = impl_->PrepareOverlays(screen);
    for (Camera* camera : cameras) {
        try {
            RenderCamera(*camera);
        } catch (const std::exception& e) {
            Log::Exception(e, "camera render");
            impl_->ResetState();
            if (camera == painter) screen.Clear(true, true, black);
        }
    }
    inFrame_ = false;
    impl_->ReleaseTemporaries();
    impl_->ForgetUnusedMaterials();

    screen.Bind();
    impl_->screenShown.reset();
    for (auto& overlay : std::vector(impl_->overlays)) {
        impl_->ResetState();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        screen.Bind();
        try {
            overlay.draw();
        } catch (const std::exception& e) {
            Log::Exception(e, "overlay pass");
        }
    }
    impl_->ResetState();

    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Error("GL error 0x{:04x} in an overlay pass", static_cast<unsigned>(error));

    // The finished picture goes to the window as it is: same size, no filtering.
    screen.Resolve();  // the overlays drew into its samples
    impl_->Present(screen);
    impl_->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    stats_.passEnds = static_cast<int>(gl::PassesEnded() - passesBefore);
    screenCurrent_ = true;
    ++framesDrawn_;
}

void Renderer::Prepare() {
    stats_ = {};
    // The picture on the screen is now an earlier frame's.
    screenCurrent_ = false;
    for (Camera* camera : Camera::allCameras()) {
        try {
            RenderTarget& target = camera->targetTexture() ? *camera->targetTexture() : screenTarget();
            CameraFrame frame(*impl_, *camera, target, stats_);
            frame.Prepare();
        } catch (const std::exception& e) {
            Log::Exception(e, "camera render");
        }
    }
    impl_->ForgetUnusedMaterials();
}

int Renderer::AddOverlayPass(std::function<void()> draw, std::function<PixelRect()> prepare) {
    const int id = impl_->nextOverlayId++;
    impl_->overlays.push_back({id, std::move(draw), std::move(prepare)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(impl_->overlays, [id](const auto& o) { return o.id == id; });
}

void Renderer::AddCustomPass(std::shared_ptr<CustomPass> pass) {
    if (pass && std::find(impl_->passes.begin(), impl_->passes.end(), pass) == impl_->passes.end())
        impl_->passes.push_back(std::move(pass));
}

void Renderer::RemoveCustomPass(const std::shared_ptr<CustomPass>& pass) { std::erase(impl_->passes, pass); }

void Renderer::ClearGlobals() {
    ++globalsVersion;
    Globals().clear();
}

void Renderer::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    ++globalsVersion;
    auto& v = Globals()[std::string(name)];
    v.type = ShaderPropertyType::Texture;
    v.texture = std::move(texture);
}

void Renderer::SetGlobalVector(std::string_view name, glm::vec4 value) {
    ++globalsVersion;
    auto& v = Globals()[std::string(name)];
    v.type = ShaderPropertyType::Vector;
    v.value = value;
}

void Renderer::SetGlobalColor(std::string_view name, Color value) {
    ++globalsVersion;
    auto& v = Globals()[std::string(name)];
    v.type = ShaderPropertyType::Color;
    v.value = value;
}

void Renderer::SetGlobalFloat(std::string_view name, float value) {
    ++globalsVersion;
    auto& v = Globals()[std::string(name)];
    v.type = ShaderPropertyType::Float;
    v.value = glm::vec4(value, 0, 0, 0);
}

Image Renderer::ReadScreen() {
    if (!screenCurrent_) Render();
    return impl_->screen->Read();
}

}  // namespace engine
