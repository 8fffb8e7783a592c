#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/gl.h"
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

Program Link(const std::string& shade) {
    Program p;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kFragmentHead) + shade + kFragmentMain);
    if (!vs || !fs) return p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("UiRenderer: shader does not link");
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    p.screen = glGetUniformLocation(p.id, "uScreen");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return p;
}

struct BatchKey {
    const UiMaterial* material = nullptr;
    GLuint texture = 0;
    bool operator==(const BatchKey&) const = default;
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

    std::vector<GpuVertex> vertices;
    BatchKey key;
    std::shared_ptr<UiMaterial> material;
    int drawCalls = 0;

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
    }

    ~Impl() override {
        // The window may have gone first: its GL names went with it.
        if (!gl::HasContext() || generation != gl::ContextGeneration()) return;
        if (defaultProgram.id) glDeleteProgram(defaultProgram.id);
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
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                         0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            atlasTextures.push_back(t);
            atlasGenerations.push_back(0);
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& p = pages[i];
            if (p.dirtyMax <= p.dirtyMin) continue;
            glBindTexture(GL_TEXTURE_2D, atlasTextures[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(
                GL_TEXTURE_2D, 0, 0, p.dirtyMin, GlyphAtlas::kPageSize, p.dirtyMax - p.dirtyMin,
                GL_RGBA, GL_UNSIGNED_BYTE,
                p.rgba.data() + static_cast<std::size_t>(p.dirtyMin) * GlyphAtlas::kPageSize * 4);
            atlas->MarkUploaded(static_cast<int>(i));
        }
    }

    GLuint Resolve(const UiTextureRef& t) {
        if (t.texture) {
            const GLuint h = t.texture->glHandle();
            if (h) return h;
        }
        if (t.atlasPage >= static_cast<int>(atlasTextures.size())) UploadAtlas();
        const int page = t.atlasPage >= 0 && t.atlasPage < static_cast<int>(atlasTextures.size())
                             ? t.atlasPage
                             : 0;
        return atlasTextures.empty() ? 0 : atlasTextures[page];
    }

    Program& ProgramFor(const UiMaterial* m) {
        if (!m || m->source().empty()) return defaultProgram;
        auto it = materialPrograms.find(m->source());
        if (it == materialPrograms.end())
            it = materialPrograms.emplace(m->source(), Link(m->source())).first;
        return it->second.id ? it->second : defaultProgram;
    }

    void Flush() {
        if (vertices.empty()) return;
        UploadAtlas();  // glyphs rasterised while this batch was gathered
        Program& p = ProgramFor(key.material);
        if (!p.id) {
            vertices.clear();
            return;
        }
        glUseProgram(p.id);
        glUniform2f(p.screen, screen.x, screen.y);
        glUniform1i(p.texture, 0);
        if (key.material) {
            for (const auto& [name, v] : key.material->floats()) glUniform1f(p.Uniform(name), v);
            for (const auto& [name, c] : key.material->colors())
                glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, key.texture);
        const std::size_t quads = vertices.size() / 4;
        std::vector<GLuint> indices;
        indices.reserve(quads * 6);
        for (GLuint q = 0; q < quads; ++q) {
            const GLuint b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glBindVertexArray(0);
        ++drawCalls;
        vertices.clear();
    }

    void Quad(const UiTextureRef& t, const UiVertex (&v)[4]) override {
        BatchKey k;
        k.material = material.get();
        k.texture = Resolve(t);
        if (!(k == key)) {
            Flush();
            key = k;
        }
        const Clip c = maskable ? clip : Clip{};
        for (const auto& x : v)
            vertices.push_back(
                GpuVertex{x.position, x.uv, x.color, x.shapePoint, x.shape, c.rect, c.radius});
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
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

int UiRenderer::drawCalls() const {
    return impl_->drawCalls;
}
std::uint32_t UiRenderer::generation() const {
    return impl_->generation;
}

void UiRenderer::Draw(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas, glm::vec2 screen) {
    Impl& r = *impl_;
    r.drawCalls = 0;
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    r.atlas = &atlas;
    r.screen = screen;
    r.UploadAtlas();
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (Canvas* c : canvases) {
        r.clip = Clip{};
        r.key = BatchKey{};
        r.Visit(c->node(), 1.f);
        r.Flush();
    }
    r.UploadAtlas();
    glDepthMask(GL_TRUE);
    // Misuse shows in the log, once a frame, rather than as a silently wrong picture.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Error("UiRenderer: GL error 0x{:x} while drawing the UI", static_cast<unsigned>(err));
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

}  // namespace engine
