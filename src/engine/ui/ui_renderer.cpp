#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_material.h"

namespace engine {

namespace {

constexpr float kNoClip = 1e9f;

struct GpuVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::vec2 shapePoint;
    glm::vec4 shape;
    glm::vec4 clip;    // xMin, yMin, xMax, yMax in pixels
    float clipRadius;  // rounded corners of the clip, pixels
};

const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShapePoint;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
layout(location = 6) in float aClipRadius;
uniform vec2 uScreen;
out vec2 vPosition;
out vec2 vUv;
out vec4 vColor;
out vec2 vShapePoint;
out vec4 vShape;
out vec4 vClip;
out float vClipRadius;
void main() {
    vPosition = aPosition;
    vUv = aUv;
    vColor = aColor;
    vShapePoint = aShapePoint;
    vShape = aShape;
    vClip = aClip;
    vClipRadius = aClipRadius;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentHead = R"(#version 300 es
precision highp float;
in vec2 vPosition;
in vec2 vUv;
in vec4 vColor;
in vec2 vShapePoint;
in vec4 vShape;
in vec4 vClip;
in float vClipRadius;
uniform sampler2D uTexture;
out vec4 fragColor;
)";

const char* kDefaultShade = R"(
vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) { return texel * tint; }
)";

const char* kFragmentMain = R"(
// Signed distance from p to a rounded rectangle of half size h and corner radius r, in pixels.
float RoundedBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 clipCentre = (vClip.xy + vClip.zw) * 0.5;
    float coverage = clamp(0.5 - RoundedBox(vPosition - clipCentre, (vClip.zw - vClip.xy) * 0.5, vClipRadius), 0.0, 1.0);
    if (vShape.z >= 0.0) {
        float s = max(vShape.w, 0.0001);
        coverage *= 1.0 - smoothstep(-0.5 * s, 0.5 * s, RoundedBox(vShapePoint, vShape.xy, vShape.z));
    }
    vec4 c = UiShade(texture(uTexture, vUv), vColor, vUv);
    c.a *= coverage;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("UiRenderer: shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    GLint screen = -1, texture = -1;
    std::unordered_map<std::string, GLint> uniforms;
    GLint Uniform(const std::string& name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        return uniforms[name] = glGetUniformLocation(id, name.c_str());
    }
};

Program LinkSources(const std::string& vertex, const std::string& fragment) {
    Program p;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return p;
    std::string log;
    p.id = gl::LinkProgram(vs, fs, log);
    if (!p.id) {
        Log::Error("UiRenderer: shader does not link: {}", log);
        return p;
    }
    p.screen = glGetUniformLocation(p.id, "uScreen");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return p;
}

Program Link(const std::string& shade) {
    return LinkSources(kVertexSource, std::string(kFragmentHead) + shade + kFragmentMain);
}

static_assert(sizeof(GpuVertex) == 64, "vertices are compared as bytes: no padding");

// Whole screen-pixel tiles a layer is composited over: the parts of the screen no quad of it
// reaches are left alone.
constexpr int kTile = 32;

const char* kCompositeVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";

// Pixel for pixel, so nothing is filtered: the layer holds premultiplied color.
const char* kCompositeFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

// A run of quads that goes out as one draw, with what its pixels depend on beyond the
// vertices: the material's values and the texture's content, by versions that are unique.
struct Batch {
    const UiMaterial* material = nullptr;
    std::uint64_t materialVersion = 0;
    GLuint texture = 0;
    std::uint64_t textureVersion = 0;
    int atlasPage = -1;
    std::uint32_t first = 0, count = 0;  // vertices
    bool SameKey(const UiMaterial* m, GLuint t) const { return material == m && texture == t; }
    bool operator==(const Batch&) const = default;
};

// A quad as the walk gives it, with the batch it needs and its extent on the screen.
struct PendingQuad {
    Batch key;
    const Texture* sampled = nullptr;  // its own texture, when it samples one
    GpuVertex vertices[4];
    glm::vec2 lo, hi;
};

// What one canvas draws in a frame, gathered before anything is drawn so that it can be told
// apart from what it drew the frame before.
struct CanvasDraw {
    const Canvas* canvas = nullptr;
    std::uint64_t serial = 0;
    std::vector<GpuVertex> vertices;
    std::vector<Batch> batches;
    // The textures of its own that it samples, with their content versions when gathered: the
    // frame drawn between gathering and drawing may draw into one.
    std::vector<std::pair<const Texture*, std::uint64_t>> sampled;
    bool changed = true;

    bool SameAs(const CanvasDraw& o) const {
        return batches == o.batches && vertices.size() == o.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                                vertices.size() * sizeof(GpuVertex)) == 0);
    }
};

// Canvases next to each other in the draw order, drawn together into a picture of their own that
// is composited over the frame, and drawn again only when one of them changes.
struct Layer {
    std::unique_ptr<RenderTarget> target;
    std::vector<std::pair<const Canvas*, std::uint64_t>> members;
    std::vector<glm::vec2> tiles;  // composite quads: 6 corners each
    // The smallest rectangle holding every pixel the layer does not cover opaquely, once it has
    // been read back; the frame below the rest does not show.
    std::optional<PixelRect> open;
};

// The clip of a Mask: its rectangle and, for a rounded image, its corners.
struct Clip {
    glm::vec4 rect{-kNoClip, -kNoClip, kNoClip, kNoClip};
    float radius = 0.f;
    void Intersect(const Rect& r, float cornerRadius) {
        rect = glm::vec4(std::max(rect.x, r.x), std::max(rect.y, r.y), std::min(rect.z, r.xMax()),
                         std::min(rect.w, r.yMax()));
        radius = std::max(radius, cornerRadius);
    }
};

}  // namespace

struct UiRenderer::Impl : UiQuadSink {
    Program defaultProgram;
    std::map<std::string, Program> materialPrograms;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<GLuint> atlasTextures;
    std::vector<std::uint64_t> atlasGenerations;
    GlyphAtlas* atlas = nullptr;
    glm::vec2 screen{1.f};

    Program compositeProgram;
    GLint compositeScreen = -1, compositeLayer = -1;
    GLuint compositeVao = 0, compositeVbo = 0;
    std::size_t indexQuads = 0;  // quads the index buffer holds

    std::vector<PendingQuad> pending;  // the quads the walk collects, in walk order
    std::shared_ptr<UiMaterial> material;
    std::vector<CanvasDraw> draws, lastDraws;
    Layer held;  // the canvases' picture while caching
    glm::vec2 lastScreen{0.f};
    GLuint frame = 0;  // the framebuffer the UI is drawn onto
    bool caching = true;
    bool prepared = false;  // gathered, and not drawn yet
    UiRenderStats stats;

    // State of the walk.
    Clip clip;
    bool maskable = true;

    std::uint32_t generation = 0;  // of the GL context the names below belong to

    Impl() {
        generation = gl::ContextGeneration();
        defaultProgram = Link(kDefaultShade);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, shapePoint)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, shape)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, clip)));
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, clipRadius)));
        glBindVertexArray(0);
        compositeProgram = LinkSources(kCompositeVertexSource, kCompositeFragmentSource);
        compositeScreen = glGetUniformLocation(compositeProgram.id, "uScreen");
        compositeLayer = glGetUniformLocation(compositeProgram.id, "uLayer");
        glGenVertexArrays(1, &compositeVao);
        glGenBuffers(1, &compositeVbo);
        glBindVertexArray(compositeVao);
        glBindBuffer(GL_ARRAY_BUFFER, compositeVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
    }

    ~Impl() override {
        // The window may have gone first: its GL names went with it.
        if (!gl::HasContext() || generation != gl::ContextGeneration()) return;
        if (defaultProgram.id) glDeleteProgram(defaultProgram.id);
        if (compositeProgram.id) glDeleteProgram(compositeProgram.id);
        glDeleteBuffers(1, &compositeVbo);
        glDeleteVertexArrays(1, &compositeVao);
        for (auto& [src, p] : materialPrograms)
            if (p.id) glDeleteProgram(p.id);
        if (!atlasTextures.empty())
            glDeleteTextures(static_cast<GLsizei>(atlasTextures.size()), atlasTextures.data());
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }

    void UploadAtlas() {
        const auto& pages = atlas->pages();
        while (atlasTextures.size() < pages.size()) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            // One byte a pixel, the coverage, read as white with it for alpha: a quarter of the
            // picture a page would be, and the same colour sampled.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0,
                         GL_RED, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            atlasTextures.push_back(t);
            atlasGenerations.push_back(NextAtlasVersion());
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& p = pages[i];
            if (p.dirtyMax <= p.dirtyMin) continue;
            glBindTexture(GL_TEXTURE_2D, atlasTextures[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(
                GL_TEXTURE_2D, 0, 0, p.dirtyMin, GlyphAtlas::kPageSize, p.dirtyMax - p.dirtyMin,
                GL_RED, GL_UNSIGNED_BYTE,
                p.coverage.data() + static_cast<std::size_t>(p.dirtyMin) * GlyphAtlas::kPageSize);
            atlas->MarkUploaded(static_cast<int>(i));
            atlasGenerations[i] = NextAtlasVersion();
        }
    }

    static std::uint64_t NextAtlasVersion() {
        static std::uint64_t last = 0;
        return ++last;
    }

    // The GL name a quad samples, with its content version (for a page of the atlas, filled in
    // once the walk's glyphs are uploaded).
    void Resolve(const UiTextureRef& t, Batch& b) {
        if (t.texture) {
            if (const GLuint h = t.texture->glHandle()) {
                b.texture = h;
                b.textureVersion = t.texture->contentVersion();
                return;
            }
        }
        if (t.atlasPage >= static_cast<int>(atlasTextures.size())) UploadAtlas();
        const int page = t.atlasPage >= 0 && t.atlasPage < static_cast<int>(atlasTextures.size())
                             ? t.atlasPage
                             : 0;
        b.texture = atlasTextures.empty() ? 0 : atlasTextures[page];
        b.atlasPage = atlasTextures.empty() ? -1 : page;
    }

    Program& ProgramFor(const UiMaterial* m) {
        if (!m || m->source().empty()) return defaultProgram;
        auto it = materialPrograms.find(m->source());
        if (it == materialPrograms.end())
            it = materialPrograms.emplace(m->source(), Link(m->source())).first;
        return it->second.id ? it->second : defaultProgram;
    }

    // An index buffer of quads (two triangles each) long enough for `quads`.
    void ReserveIndices(std::size_t quads) {
        if (quads <= indexQuads) return;
        indexQuads = std::max(quads, indexQuads * 2);
        std::vector<GLuint> indices;
        indices.reserve(indexQuads * 6);
        for (GLuint q = 0; q < indexQuads; ++q) {
            const GLuint b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }

    // Draws the canvases' batches, in order, into whatever is bound.
    void DrawCanvases(const std::vector<const CanvasDraw*>& canvases) {
        std::size_t total = 0;
        for (const CanvasDraw* c : canvases) total += c->vertices.size();
        if (total == 0) return;
        glBindVertexArray(vao);
        ReserveIndices(total / 4);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(GpuVertex)), nullptr,
                     GL_STREAM_DRAW);
        std::size_t base = 0;
        for (const CanvasDraw* c : canvases) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(base * sizeof(GpuVertex)),
                            static_cast<GLsizeiptr>(c->vertices.size() * sizeof(GpuVertex)),
                            c->vertices.data());
            for (const Batch& b : c->batches) DrawBatch(b, base);
            base += c->vertices.size();
        }
        glBindVertexArray(0);
    }

    void DrawBatch(const Batch& b, std::size_t base) {
        Program& p = ProgramFor(b.material);
        if (!p.id || b.count == 0) return;
        glUseProgram(p.id);
        glUniform2f(p.screen, screen.x, screen.y);
        glUniform1i(p.texture, 0);
        if (b.material) {
            for (const auto& [name, v] : b.material->floats()) glUniform1f(p.Uniform(name), v);
            for (const auto& [name, c] : b.material->colors())
                glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        const std::size_t firstIndex = (base + b.first) / 4 * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(firstIndex * sizeof(GLuint)));
        ++stats.quadDraws;
    }

    void Quad(const UiTextureRef& t, const UiVertex (&v)[4]) override {
        PendingQuad q;
        q.key.material = material.get();
        q.key.materialVersion = q.key.material ? q.key.material->version() : 0;
        Resolve(t, q.key);
        if (t.texture && t.texture->glHandle() == q.key.texture) q.sampled = t.texture;
        const Clip c = maskable ? clip : Clip{};
        for (int i = 0; i < 4; ++i)
            q.vertices[i] = GpuVertex{v[i].position, v[i].uv, v[i].color, v[i].shapePoint,
                                      v[i].shape,    c.rect,  c.radius};
        q.lo = q.hi = v[0].position;
        for (const auto& x : v) {
            q.lo = glm::min(q.lo, x.position);
            q.hi = glm::max(q.hi, x.position);
        }
        pending.push_back(q);
    }

    // Puts the walk's quads into batches. A quad joins the latest batch of its material and
    // texture when no quad drawn after that batch touches it: the pixels come out as they would
    // in walk order, in fewer draws (every change of texture or material costs the driver).
    void BatchPending(CanvasDraw& out) {
        std::vector<std::vector<std::size_t>> runs;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const PendingQuad& q = pending[i];
            std::size_t join = runs.size();
            for (std::size_t r = runs.size(); r-- > 0;) {
                const PendingQuad& head = pending[runs[r].front()];
                if (head.key.SameKey(q.key.material, q.key.texture)) {
                    join = r;
                    break;
                }
                if (std::any_of(runs[r].begin(), runs[r].end(),
                                [&](std::size_t o) { return Touch(pending[o], q); }))
                    break;
            }
            if (join == runs.size()) runs.emplace_back();
            runs[join].push_back(i);
        }
        for (const auto& run : runs) {
            const PendingQuad& head = pending[run.front()];
            Batch b = head.key;
            b.first = static_cast<std::uint32_t>(out.vertices.size());
            b.count = static_cast<std::uint32_t>(run.size() * 4);
            out.batches.push_back(b);
            if (head.sampled) out.sampled.emplace_back(head.sampled, head.key.textureVersion);
            for (std::size_t i : run)
                out.vertices.insert(out.vertices.end(), std::begin(pending[i].vertices),
                                    std::end(pending[i].vertices));
        }
        pending.clear();
    }

    // Whether two quads may cover a pixel in common: their extents on the screen overlap, with a
    // pixel to spare.
    static bool Touch(const PendingQuad& a, const PendingQuad& b) {
        constexpr float kSpare = 1.f;
        return !(a.hi.x + kSpare < b.lo.x || b.hi.x + kSpare < a.lo.x || a.hi.y + kSpare < b.lo.y ||
                 b.hi.y + kSpare < a.lo.y);
    }

    void DrawGraphic(Graphic& g, const UiDrawContext& ctx) {
        material = g.material();
        maskable = g.maskable;
        try {
            if (auto* outline = g.GetComponent<Outline>(); outline && outline->enabled())
                DrawOutline(g, *outline, ctx);
            g.Populate(*this, ctx);
        } catch (const std::exception& e) {
            Log::Exception(e, "UI graphic");
        }
        material.reset();
    }

    // Outside the screen, or outside the clip of a mask it obeys: nothing to draw.
    bool Culled(const Graphic& g) const {
        if (g.GetComponent<Outline>()) return false;
        const Rect b = g.WorldBounds();
        glm::vec4 area(0.f, 0.f, screen.x, screen.y);
        if (g.maskable)
            area = glm::vec4(std::max(area.x, clip.rect.x), std::max(area.y, clip.rect.y),
                             std::min(area.z, clip.rect.z), std::min(area.w, clip.rect.w));
        return b.xMax() < area.x || b.x > area.z || b.yMax() < area.y || b.y > area.w;
    }

    // The graphic's quads again, shifted and recolored, under the graphic itself.
    void DrawOutline(Graphic& g, const Outline& o, const UiDrawContext& ctx) {
        struct Shifted : UiQuadSink {
            UiQuadSink* out;
            glm::vec2 shift;
            Color color;
            bool useAlpha;
            void Quad(const UiTextureRef& t, const UiVertex (&v)[4]) override {
                UiVertex w[4];
                for (int i = 0; i < 4; ++i) {
                    w[i] = v[i];
                    w[i].position += shift;
                    const float a = useAlpha ? v[i].color.a / 255.f : 1.f;
                    w[i].color = ToColor8(color, a);
                }
                out->Quad(t, w);
            }
        } sink;
        sink.out = this;
        sink.color = o.effectColor;
        sink.useAlpha = o.useGraphicAlpha;
        const glm::vec2 d = o.effectDistance * ctx.pixelScale;
        for (glm::vec2 s : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y),
                            glm::vec2(-d.x, -d.y)}) {
            sink.shift = s;
            g.Populate(sink, ctx);
        }
    }

    void Visit(Node& n, float alpha) {
        if (!n.activeSelf() || n.isDestroying()) return;
        for (auto* group : n.GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
        auto* rt = n.GetComponent<RectTransform>();
        const Clip savedClip = clip;
        UiDrawContext ctx;
        std::vector<Graphic*> graphics;
        if (rt) {
            ctx.toWorld = n.transform().localToWorld();
            const glm::vec3 ax(ctx.toWorld[0]), ay(ctx.toWorld[1]);
            ctx.pixelScale = glm::length(ax);
            ctx.axisAligned = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f && ax.x > 0.f &&
                              ay.y > 0.f && std::abs(ax.x - ay.y) < 1e-4f * std::max(1.f, ax.x);
            ctx.alpha = alpha;
            ctx.atlas = atlas;
            ctx.whiteUv = atlas->whiteUv();
            for (auto* g : n.GetComponents<Graphic>())
                if (g->enabled()) graphics.push_back(g);
        }
        if (alpha > 0.f) {
            Mask* mask = rt ? n.GetComponent<Mask>() : nullptr;
            for (auto* g : graphics) {
                if (mask && mask->enabled() && !mask->showMaskGraphic && g == graphics.front())
                    continue;
                if (Culled(*g)) continue;
                DrawGraphic(*g, ctx);
            }
        }
        if (rt) {
            if (auto* m = n.GetComponent<RectMask2D>(); m && m->enabled())
                clip.Intersect(rt->worldRect(), 0.f);
            if (auto* m = n.GetComponent<Mask>(); m && m->enabled()) {
                // Children are clipped to the mask's rectangle, with the corners of a rounded
                // image.
                auto* image = dynamic_cast<UiImage*>(graphics.empty() ? nullptr : graphics.front());
                const float radius = image ? image->cornerRadius * ctx.pixelScale : 0.f;
                clip.Intersect(rt->worldRect(), radius);
            }
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) Visit(n.child(i), alpha);
        clip = savedClip;
    }

    // Collects every canvas's quads, then tells which canvases draw what they drew in the frame
    // drawn before (byte for byte, with the same material values and texture contents).
    void Gather(const std::vector<Canvas*>& canvases) {
        std::swap(draws, lastDraws);
        draws.resize(canvases.size());
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            CanvasDraw& d = draws[i];
            d.canvas = canvases[i];
            d.serial = canvases[i]->enableSerial();
            d.vertices.clear();
            d.batches.clear();
            d.sampled.clear();
            clip = Clip{};
            Visit(canvases[i]->node(), 1.f);
            BatchPending(d);
        }
        UploadAtlas();  // the glyphs the walk rasterised, before their pages' versions are read
        for (CanvasDraw& d : draws)
            for (Batch& b : d.batches)
                if (b.atlasPage >= 0) b.textureVersion = atlasGenerations[b.atlasPage];
        const bool sameScreen = screen == lastScreen;
        lastScreen = screen;
        for (CanvasDraw& d : draws) {
            const auto before = std::find_if(
                lastDraws.begin(), lastDraws.end(),
                [&](const CanvasDraw& o) { return o.canvas == d.canvas && o.serial == d.serial; });
            const bool known = before != lastDraws.end();
            d.changed = !caching || !sameScreen || !known || !d.SameAs(*before);
        }
    }

    // Draws the gathered canvases in order: all through the layer, or with caching off each one
    // straight onto the frame. Every canvas goes through the layer, a moving one too: the picture
    // of a frame is then the same whatever frames came before it (or whether they were drawn at
    // all), where a canvas drawn straight over the frame would round its see-through edges
    // otherwise than the layer does.
    void DrawGathered() {
        // A texture drawn into since the canvases were gathered shows its new picture.
        for (CanvasDraw& d : draws)
            for (const auto& [texture, version] : d.sampled)
                if (texture->contentVersion() != version) d.changed = true;
        if (!caching) {
            held = Layer{};  // what it holds is not what the frames since have shown
            for (const CanvasDraw& d : draws) {
                DrawCanvases({&d});
                ++stats.canvasesStraight;
            }
            return;
        }
        std::vector<const CanvasDraw*> all;
        all.reserve(draws.size());
        for (const CanvasDraw& d : draws) all.push_back(&d);
        ShowLayer(held, all);
    }

    // What the gathered canvases make of the layer: nothing to hold, the picture it holds, or one
    // to draw afresh.
    enum class LayerUse { Empty, Kept, Redrawn };
    struct LayerPlan {
        LayerUse use = LayerUse::Empty;
        std::vector<std::pair<const Canvas*, std::uint64_t>> members;
    };
    LayerPlan PlanLayer(const Layer& layer, const std::vector<const CanvasDraw*>& run) const {
        LayerPlan plan;
        std::size_t quads = 0;
        bool changed = false;
        for (const CanvasDraw* d : run) {
            plan.members.emplace_back(d->canvas, d->serial);
            quads += d->vertices.size() / 4;
            changed = changed || d->changed;
        }
        if (quads == 0) return plan;
        const bool same = !changed && Fits(layer) && plan.members == layer.members;
        plan.use = same ? LayerUse::Kept : LayerUse::Redrawn;
        return plan;
    }
    bool Fits(const Layer& layer) const {
        const glm::ivec2 size(screen);
        return layer.target && layer.target->width() == size.x && layer.target->height() == size.y;
    }

    void ShowLayer(Layer& layer, const std::vector<const CanvasDraw*>& run) {
        LayerPlan plan = PlanLayer(layer, run);
        if (plan.use == LayerUse::Empty) {
            // Nothing to hold: no picture is kept for it.
            layer = Layer{};
            layer.members = std::move(plan.members);
            return;
        }
        if (plan.use == LayerUse::Redrawn) {
            const glm::ivec2 size(screen);
            if (!Fits(layer))
                layer.target =
                    std::make_unique<RenderTarget>(size.x, size.y, false, TextureFilter::Nearest);
            RedrawLayer(layer, run);
            layer.members = std::move(plan.members);
        }
        Composite(layer);
    }

    // The part of the screen the gathered canvases leave showing: all of it, but for what a kept
    // layer covers opaquely. A layer is read back the first time it is kept, not while it
    // changes every frame, so a still screen pays for it once.
    PixelRect OpenRect() {
        const PixelRect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
        if (!caching || held.tiles.empty()) return whole;
        std::vector<const CanvasDraw*> all;
        for (const CanvasDraw& d : draws) all.push_back(&d);
        if (PlanLayer(held, all).use != LayerUse::Kept) return whole;
        if (!held.open) {
            GLint bound = 0;  // the reading binds the layer: the frame stays bound
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            held.open = OpenRectOf(held.target->Read());
            gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        }
        return *held.open;
    }

    // The smallest rectangle holding every pixel of `layer` that is not fully opaque: the layer
    // composites as itself over the others, whatever lies under it.
    static PixelRect OpenRectOf(const Image& layer) {
        int x0 = layer.width, y0 = layer.height, x1 = -1, y1 = -1;
        for (int y = 0; y < layer.height; ++y) {
            const std::uint8_t* row =
                layer.pixels.data() + static_cast<std::size_t>(y) * layer.width * 4;
            for (int x = 0; x < layer.width; ++x) {
                if (row[x * 4 + 3] == 255) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
        if (x1 < 0) return {};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    void RedrawLayer(Layer& layer, const std::vector<const CanvasDraw*>& run) {
        const float transparent[4] = {0.f, 0.f, 0.f, 0.f};
        layer.target->Clear(true, false, transparent);
        // Drawn with the frame's own blending onto transparent black, the layer holds the
        // canvases' color premultiplied by their coverage, which composites as they would draw.
        DrawCanvases(run);
        gl::BindFramebuffer(GL_FRAMEBUFFER, frame);
        glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
        layer.tiles = Tiles(run);
        layer.open.reset();
        ++stats.layersDrawn;
    }

    // The screen tiles some quad of the run reaches (inside its clip), as rows of triangles.
    std::vector<glm::vec2> Tiles(const std::vector<const CanvasDraw*>& run) const {
        const int cols = static_cast<int>(std::ceil(screen.x / kTile));
        const int rows = static_cast<int>(std::ceil(screen.y / kTile));
        std::vector<std::uint8_t> reached(static_cast<std::size_t>(cols) * rows, 0);
        for (const CanvasDraw* d : run) {
            for (std::size_t i = 0; i + 3 < d->vertices.size(); i += 4) {
                const GpuVertex* q = &d->vertices[i];
                glm::vec2 lo = q[0].position, hi = q[0].position;
                for (int k = 1; k < 4; ++k) {
                    lo = glm::min(lo, q[k].position);
                    hi = glm::max(hi, q[k].position);
                }
                lo = glm::max(lo, glm::vec2(q[0].clip.x, q[0].clip.y));
                hi = glm::min(hi, glm::vec2(q[0].clip.z, q[0].clip.w));
                lo = glm::max(lo, glm::vec2(0.f));
                hi = glm::min(hi, screen);
                if (!(hi.x >= lo.x && hi.y >= lo.y)) continue;  // empty, or not a number
                const int x0 = std::min(cols - 1, static_cast<int>(lo.x / kTile));
                const int x1 = std::min(cols - 1, static_cast<int>(hi.x / kTile));
                const int y0 = std::min(rows - 1, static_cast<int>(lo.y / kTile));
                const int y1 = std::min(rows - 1, static_cast<int>(hi.y / kTile));
                for (int y = y0; y <= y1; ++y)
                    std::fill_n(reached.begin() + y * cols + x0, x1 - x0 + 1, std::uint8_t{1});
            }
        }
        std::vector<glm::vec2> corners;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < cols;) {
                if (!reached[static_cast<std::size_t>(y) * cols + x]) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < cols && reached[static_cast<std::size_t>(y) * cols + x]) ++x;
                const glm::vec2 a(float(from * kTile), float(y * kTile));
                const glm::vec2 b(std::min(float(x * kTile), screen.x),
                                  std::min(float((y + 1) * kTile), screen.y));
                corners.insert(corners.end(), {a, {a.x, b.y}, b, a, b, {b.x, a.y}});
            }
        }
        return corners;
    }

    void Composite(const Layer& layer) {
        if (layer.tiles.empty() || !compositeProgram.id) return;
        glUseProgram(compositeProgram.id);
        glUniform2f(compositeScreen, screen.x, screen.y);
        glUniform1i(compositeLayer, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, layer.target->colorTexture()->glHandle());
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(compositeVao);
        glBindBuffer(GL_ARRAY_BUFFER, compositeVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(layer.tiles.size() * sizeof(glm::vec2)),
                     layer.tiles.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(layer.tiles.size()));
        glBindVertexArray(0);
        SetUiBlending();
        ++stats.layersComposited;
    }

    static void SetUiBlending() {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

int UiRenderer::drawCalls() const {
    return impl_->stats.quadDraws;
}
const UiRenderStats& UiRenderer::stats() const {
    return impl_->stats;
}
void UiRenderer::SetCaching(bool on) {
    impl_->caching = on;
}
std::uint32_t UiRenderer::generation() const {
    return impl_->generation;
}

PixelRect UiRenderer::Prepare(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas,
                              glm::vec2 screen) {
    Impl& r = *impl_;
    r.stats = {};
    r.prepared = false;
    if (screen.x <= 0.f || screen.y <= 0.f) return {};
    r.atlas = &atlas;
    r.screen = screen;
    r.UploadAtlas();
    r.Gather(canvases);
    r.prepared = true;
    return r.OpenRect();
}

void UiRenderer::DrawPrepared() {
    Impl& r = *impl_;
    if (!r.prepared) return;
    r.prepared = false;
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    r.frame = static_cast<GLuint>(frame);
    glViewport(0, 0, static_cast<GLsizei>(r.screen.x), static_cast<GLsizei>(r.screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    Impl::SetUiBlending();
    r.DrawGathered();
    glDepthMask(GL_TRUE);
    // Misuse shows in the log, once a frame, rather than as a silently wrong picture.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Error("UiRenderer: GL error 0x{:x} while drawing the UI", static_cast<unsigned>(err));
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

void UiRenderer::Draw(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas, glm::vec2 screen) {
    Prepare(canvases, atlas, screen);
    DrawPrepared();
}

}  // namespace engine
