/*
 * Turns a label's text into a mesh of textured quads and hands it, with one material per atlas
 * page used, to the MeshRenderer on the same node. Setters that change the geometry only raise a
 * dirty flag, so several changes in a frame cost one rebuild in LateUpdate; color, depth test and
 * queue go straight to the material. Awake must run first, because it makes the material that a
 * rebuild fills in. Labels share one glyph atlas and its page textures, and a label rebuilds when
 * the atlas epoch differs from the one it was built with.
 */
#include "engine/render/text_mesh.h"

#include <map>

#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

namespace {

// One atlas for every 3D label, with a texture per page that follows the page's pixels.
struct WorldTextAtlas {
    GlyphAtlas atlas;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::uint64_t> generations;

    // The reference points into `textures`, so a later call for a higher page can invalidate it;
    // copy the pointer to keep it.
    const std::shared_ptr<Texture>& PageTexture(int page) {
        if (static_cast<int>(textures.size()) <= page) {
            textures.resize(page + 1);
            generations.resize(page + 1, 0);
        }
        const GlyphAtlas::Page& p = atlas.pages()[page];
        if (!textures[page]) {
            textures[page] =
                std::make_shared<Texture>(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, p.Rgba());
            textures[page]->SetName("WorldTextAtlas");
            textures[page]->SetFilter(TextureFilter::Trilinear);
            generations[page] = p.generation;
        } else if (generations[page] != p.generation) {
            // Refills the same Texture object, so materials that already hold it show the new
            // pixels without being touched.
            textures[page]->SetPixels(p.Rgba());
            generations[page] = p.generation;
        }
        return textures[page];
    }
};

WorldTextAtlas& Atlas() {
    static WorldTextAtlas atlas;
    return atlas;
}

// Offset that puts the node's origin at `anchor` of a box of `size` whose bottom left is at 0.
glm::vec2 AnchorOffset(TextAnchor anchor, glm::vec2 size) {
    // The value is read as row * 3 + column: 1 gives column 1, row 0 and so (-width / 2, -height),
    // a box hanging centred below the origin.
    const int i = static_cast<int>(anchor);
    const float fx[3] = {0.f, 0.5f, 1.f};
    const float fy[3] = {1.f, 0.5f, 0.f};  // upper, middle, lower rows
    return {-size.x * fx[i % 3], -size.y * fy[i / 3]};
}

}  // namespace

TextMesh::TextMesh() = default;

// The mesh, material, box and epoch are left out: the copy starts dirty and makes its own, so
// changing one label does not alter the other.
TextMesh::TextMesh(const TextMesh& other)
    : Cloneable<TextMesh>(other),
      text_(other.text_),
      font_(other.font_),
      characterSize_(other.characterSize_),
      color_(other.color_),
      anchor_(other.anchor_),
      bold_(other.bold_),
      depthTest_(other.depthTest_),
      queue_(other.queue_) {}

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
}

void TextMesh::SetCharacterSize(float size) {
    if (size == characterSize_) return;
    characterSize_ = size;
    MarkDirty();
}

void TextMesh::SetColor(Color color) {
    color_ = color;
    // Before Awake there is no material yet; the stored color is applied when it is made.
    if (material_) material_->SetColor("_BaseColor", color_);
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    MarkDirty();
}

void TextMesh::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    MarkDirty();
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    MarkDirty();
}

void TextMesh::SetDepthTest(bool on) {
    depthTest_ = on;
    ApplyMaterial();
}

void TextMesh::SetRenderQueue(int queue) {
    queue_ = queue;
    ApplyMaterial();
}

MeshRenderer* TextMesh::meshRenderer() const { return GetComponent<MeshRenderer>(); }

void TextMesh::Awake() {
    if (!meshRenderer()) node().AddComponent<MeshRenderer>();
    MeshRenderer& r = *meshRenderer();
    r.SetShadowCastingMode(ShadowCastingMode::Off);
    r.SetReceiveShadows(false);
    material_ = std::make_shared<Material>("Unlit");
    material_->SetName("TextMesh");
    // Must come before Rebuild, which copies this material for further atlas pages, settings
    // included.
    ApplyMaterial();
    Rebuild();
}

void TextMesh::LateUpdate() {
    if (dirty_ || atlasEpoch_ != Atlas().atlas.epoch()) Rebuild();
}

void TextMesh::ApplyMaterial() {
    if (!material_) return;
    material_->SetColor("_BaseColor", color_);
    material_->SetFloat("_Surface", 1.f);
    material_->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    material_->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    material_->SetFloat("_ZWrite", 0.f);
    material_->SetFloat("_Cull", static_cast<float>(CullMode::Off));
    material_->SetFloat("_ZTest", static_cast<float>(depthTest_ ? CompareFunction::LessEqual : CompareFunction::Always));
    material_->SetRenderQueue(queue_);
}

void TextMesh::Rebuild() {
    dirty_ = false;
    WorldTextAtlas& world = Atlas();
    // Taken before the glyphs are fetched: if fetching them changes the epoch, the next LateUpdate
    // sees the difference and builds again.
    atlasEpoch_ = world.atlas.epoch();
    if (!font_) font_ = Font::Default();
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->SetName("TextMesh");
    }

    // Lay out in em units on one line each (no wrapping), then scale to the character size.
    TextSettings settings;
    settings.font = font_;
    settings.fontSize = 1.f;
    settings.bold = bold_;
    // Keeps the layout's left edge at 0, as AnchorOffset expects; anchoring is done afterwards on
    // the measured size.
    settings.alignment = TextAnchor::LowerLeft;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayout layout = LayoutText(text_, settings, Rect{0, 0, 1e6f, 1e6f});
    const glm::vec2 size = layout.extents * characterSize_;
    const glm::vec2 offset = AnchorOffset(anchor_, size);
    // The layout box starts at y = 0 and grows down from its top; take its bottom as 0.
    const float layoutBottom = layout.lines.empty() ? 0.f : layout.lines.back().top - layout.lines.back().height;
    rect_ = Rect{offset.x, offset.y, size.x, size.y};

    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::map<int, std::vector<std::uint32_t>> byPage;
    // Local units per atlas pixel: at size 0.1 this is 0.1 / 64, so a glyph 32 pixels wide becomes
    // 0.05 wide.
    const float em = characterSize_ / static_cast<float>(kPixelsPerEm);
    for (const LaidGlyph& g : layout.glyphs) {
        if (!g.drawn || !g.face) continue;
        const AtlasGlyph& a = world.atlas.Get(*g.face, g.glyph, kPixelsPerEm);
        if (a.empty()) continue;
        // With size 0.1, an origin at y = -1 and a layout bottom of -1.2 land 0.02 above the box's
        // bottom, before the anchor offset.
        const glm::vec2 pen = (g.origin - glm::vec2(0.f, layoutBottom)) * characterSize_ + offset;
        // `top` is measured up from the pen: a top of 40 and a height of 48 put the quad's lower
        // edge 8 pixels below it.
        const Rect q{pen.x + a.left * em, pen.y + (a.top - a.height) * em, a.width * em, a.height * em};
        // Pages share one vertex list and only their indices are kept apart, so the base counts
        // all quads so far: the second glyph's indices are 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), {{q.x, q.y, 0.f}, {q.x, q.yMax(), 0.f}, {q.xMax(), q.yMax(), 0.f},
                                           {q.xMax(), q.y, 0.f}});
        uvs.insert(uvs.end(), {{a.uv.x, a.uv.y}, {a.uv.x, a.uv.yMax()}, {a.uv.xMax(), a.uv.yMax()},
                               {a.uv.xMax(), a.uv.y}});
        // White unless the glyph has a color of its own; the label's color lives in the material,
        // not in the vertices.
        const Color c = g.richColor ? g.color : Color(1.f);
        colors.insert(colors.end(), {c, c, c, c});
        auto& idx = byPage[a.page];
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    mesh_->Clear();
    mesh_->SetVertices(std::move(positions));
    // Needs the vertices set first, as their count sizes the normals.
    mesh_->SetNormals(std::vector<glm::vec3>(mesh_->vertexCount(), glm::vec3(0, 0, -1)));
    mesh_->SetUv(std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(std::max<int>(1, static_cast<int>(byPage.size())));
    std::vector<std::shared_ptr<Material>> materials;
    int submesh = 0;
    for (auto& [page, indices] : byPage) {
        mesh_->SetTriangles(std::move(indices), submesh++);
        // `submesh` is already incremented here, so 1 means the first page. Later pages need a
        // copy because each material holds a single `_BaseMap`.
        auto m = submesh == 1 ? material_ : std::make_shared<Material>(*material_);
        // Asked for after the glyph loop, so the texture includes the glyphs this rebuild added to
        // the page.
        m->SetTexture("_BaseMap", world.PageTexture(page));
        materials.push_back(std::move(m));
    }
    // A label with nothing to draw still has one submesh, and this gives it its one material.
    if (materials.empty()) materials.push_back(material_);
    mesh_->RecalculateBounds();
    if (MeshRenderer* r = meshRenderer()) {
        r->SetMesh(mesh_);
        r->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace engine
