/*
 * Opens font files through FreeType and HarfBuzz over one shared byte buffer and pairs the faces
 * into families. FontFace::Open reads the file, sets up both libraries and stores metrics divided
 * by the units per em, so measures come out per unit of font size. HarfBuzz answers character
 * lookups, boxes and advances, while FreeType makes the pixels. Font passes each question to its
 * regular or bold face, and Default and Icons share one family among callers for as long as
 * someone holds it.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <atomic>
#include <mutex>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/text/font_face.h"

namespace engine {

namespace {

constexpr const char* kComfortaaRegular =
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
constexpr const char* kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kMaterialIcons =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
// DejaVu covers what Comfortaa lacks (arrows, some symbols), when it is installed.
constexpr const char* kFallbackSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Started on the first call and then kept; a failed start is logged once and not retried, and Open
// returns null from then on.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("Font: FreeType could not start");
        return l;
    }();
    return lib;
}

// Each opened face gets its own id, even for the same path. The glyph atlas builds its cache key
// from it, so a repeated id would mix up two faces' pictures.
std::atomic<std::uint32_t> nextFaceId{1};

}  // namespace

// The destructor body runs before the members are destroyed, so the bytes outlive the handles that
// point into them.
struct FontFace::Impl {
    std::vector<unsigned char> bytes;  // FreeType and HarfBuzz read the file from here
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    // The size last set on `ft`; 0 means none yet, so the first Rasterize sets it.
    mutable int currentPixelSize = 0;
    ~Impl() {
        if (hbFace) hb_face_destroy(hbFace);
        if (blob) hb_blob_destroy(blob);
        if (ft) FT_Done_Face(ft);
    }
};

std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes || bytes->empty() || !Library()) return nullptr;
    auto impl = std::make_unique<Impl>();
    // The bytes must reach their final owner before either library gets a pointer, because neither
    // makes a copy.
    impl->bytes = std::move(*bytes);
    if (FT_New_Memory_Face(Library(), impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()),
                           0, &impl->ft) != 0) {
        // Null keeps ~Impl from releasing a face that was never made.
        impl->ft = nullptr;
        return nullptr;
    }
    impl->blob = hb_blob_create(reinterpret_cast<const char*>(impl->bytes.data()),
                                static_cast<unsigned>(impl->bytes.size()), HB_MEMORY_MODE_READONLY,
                                nullptr, nullptr);
    impl->hbFace = hb_face_create(impl->blob, 0);
    std::unique_ptr<FontFace> face(new FontFace);
    face->hbFont_ = hb_font_create(impl->hbFace);
    hb_ot_font_set_funcs(face->hbFont_);
    const unsigned upem = hb_face_get_upem(impl->hbFace);
    face->upem_ = upem ? static_cast<float>(upem) : 1000.f;
    // With the scale equal to the units per em, HarfBuzz reports font units: at 1000 units an
    // advance of 600 becomes 0.6 after the division.
    hb_font_set_scale(face->hbFont_, static_cast<int>(face->upem_), static_cast<int>(face->upem_));
    hb_font_extents_t ext{};
    // Without horizontal extents the defaults from the class (0.8, -0.2, 0) stay.
    if (hb_font_get_h_extents(face->hbFont_, &ext)) {
        face->ascender_ = ext.ascender / face->upem_;
        face->descender_ = ext.descender / face->upem_;
        face->lineGap_ = ext.line_gap / face->upem_;
    }
    face->path_ = path;
    face->id_ = nextFaceId++;
    face->impl_ = std::move(impl);
    return face;
}

FontFace::~FontFace() {
    if (hbFont_) hb_font_destroy(hbFont_);
}

std::uint32_t FontFace::GlyphIndex(char32_t c) const {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(hbFont_, c, &g) ? g : 0;
}

GlyphBox FontFace::Box(std::uint32_t glyph) const {
    hb_glyph_extents_t e{};
    if (!hb_font_get_glyph_extents(hbFont_, glyph, &e)) return {};
    GlyphBox b;
    b.xMin = e.x_bearing / upem_;
    b.xMax = (e.x_bearing + e.width) / upem_;
    b.yMax = e.y_bearing / upem_;
    // HarfBuzz gives a negative height when y runs up, so adding it leads to the lower edge:
    // bearing 700 and height -710 at 1000 units give yMax 0.7 and yMin -0.01.
    b.yMin = (e.y_bearing + e.height) / upem_;
    return b;
}

float FontFace::Advance(std::uint32_t glyph) const {
    return hb_font_get_glyph_h_advance(hbFont_, glyph) / upem_;
}

// Uses the face's single glyph slot and remembered size, so calls on one face must not overlap.
// `out` is written only after every FreeType step has succeeded; a blank glyph returns true with
// zero dimensions.
bool FontFace::Rasterize(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
    FT_Face ft = impl_->ft;
    if (impl_->currentPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        impl_->currentPixelSize = pixelSize;
    }
    // Light hinting snaps stems vertically only: crisp lines, unchanged widths.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // FreeType's rows may be padded, so the source steps by pitch and the packed copy by
        // width.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

// ---- Font ----

Font::~Font() = default;

// Only the regular face is required; a bold file that fails to open costs a warning and leaves
// `bold_` null.
std::shared_ptr<Font> Font::Load(const std::string& regular, const std::string& bold) {
    auto r = FontFace::Open(regular);
    if (!r) {
        Log::Error("Font: cannot read {}", regular);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font);
    font->regular_ = std::move(r);
    if (!bold.empty()) {
        font->bold_ = FontFace::Open(bold);
        if (!font->bold_) Log::Warning("Font: cannot read {}, bold falls back to regular", bold);
    }
    const auto slash = regular.find_last_of('/');
    font->name_ = slash == std::string::npos ? regular : regular.substr(slash + 1);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::mutex m;
    // A weak pointer does not keep the family alive: once the last holder lets go, the next call
    // reads the files again.
    static std::weak_ptr<Font> cached;
    std::lock_guard lock(m);
    if (auto f = cached.lock()) return f;
    auto f = Load(kComfortaaRegular, kComfortaaBold);
    if (!f) return nullptr;
    // The fallback is optional, and is attached before the family is cached and shared.
    if (auto fb = Load(kFallbackSans)) f->AddFallback(fb);
    cached = f;
    return f;
}

std::shared_ptr<Font> Font::Icons() {
    static std::mutex m;
    static std::weak_ptr<Font> cached;
    std::lock_guard lock(m);
    if (auto f = cached.lock()) return f;
    auto f = Load(kMaterialIcons);
    cached = f;
    return f;
}

FontFace& Font::face(bool bold) const {
    return bold && bold_ ? *bold_ : *regular_;
}
float Font::ascender() const {
    return regular_->ascender();
}
float Font::descender() const {
    return regular_->descender();
}
float Font::lineHeight() const {
    // The descender is negative, so subtracting it adds its depth: 0.8 - (-0.2) + 0 gives 1.
    return regular_->ascender() - regular_->descender() + regular_->lineGap();
}
bool Font::HasCharacter(char32_t c) const {
    return regular_->GlyphIndex(c) != 0;
}

float Font::Advance(char32_t c, float size, bool bold) const {
    const FontFace& f = face(bold);
    const std::uint32_t g = f.GlyphIndex(c);
    return g ? f.Advance(g) * size : 0.f;
}

}  // namespace engine
