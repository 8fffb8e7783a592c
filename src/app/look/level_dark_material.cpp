#include "app/look/level_dark_material.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "engine/core/node.h"
#include "engine/ui/ui_material.h"

namespace {
// A picture's shading from `source`, with the dark scheme's colors under the names given.
std::shared_ptr<engine::UiMaterial> DarkShade(
    const char* name, const std::string& source,
    std::initializer_list<std::pair<const char*, const char*>> colors) {
    auto m = std::make_shared<engine::UiMaterial>(name, source);
    for (const auto& [uniform, key] : colors)
        m->SetColor(uniform, UIPalette::GetColor(key, UIPalette::kDark));
    return m;
}

// The studio's picture paper, and the card's tone that stands for it in the dark scheme.
const std::string kStudioPaper = "const vec3 kPaper = vec3(0.99, 0.97, 0.93);\n";
const std::string kOnStudioPaper = "uniform vec4 _Surface;\n" + kStudioPaper;

// The share of the paper's light in a texel of the studio's pictures, 64 steps of alpha a share;
// beyond one share the texel is clear in a picture of its own, wholly clear at `kClearShare`.
const std::string kStudioShare =
    "const float kClearShare = 255.0 / 64.0;\n"
    "float PaperShare(float alpha) { return (1.0 - alpha) * kClearShare; }\n";

// A thumbnail in the dark scheme, `dusk` over what the item's own light shows.
std::shared_ptr<engine::UiMaterial> DarkThumbnail(const char* name, engine::Color dusk) {
    // The studio's colors are the picture as shot and its alpha the share of the paper's light in
    // a texel. Both blend as the picture shrinks, so at any size the item's soft edge gives its
    // paper's share to the card's tone, shaded as the paper was, and keeps its own colors.
    // A clearer texel is no paper of the studio's: it takes the card's tone as its picture's
    // ground.
    auto material = DarkShade(
        name,
        kOnStudioPaper + kStudioShare +
            "uniform vec4 _Dusk;\n"
            "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
            "    float share = PaperShare(texel.a);\n"
            "    float paper = min(share, 1.0);\n"
            "    vec3 item = max(texel.rgb - kPaper * paper, 0.0) * tint.rgb * _Dusk.rgb;\n"
            "    vec3 onCard = item + _Surface.rgb * paper;\n"
            "    float shade = min(dot(texel.rgb, vec3(1.0)) / dot(kPaper, vec3(1.0)), 1.0);\n"
            "    vec3 ground = _Surface.rgb * shade;\n"
            "    return vec4(mix(onCard, ground, clamp(share - 1.0, 0.0, 1.0)), tint.a);\n"
            "}\n",
        {{"_Surface", "CardBorder"}});
    material->SetColor("_Dusk", dusk);
    return material;
}

// The brightest channel of a view's picture at dusk, its white wall's: light enough that the
// picture stands apart from the plum card and its dots, tiles and trees read, well below the
// cream that would glare on it.
constexpr float kViewDuskPeak = 0.76f;

// The dark scene's tint of its backdrop under its key light, lifted to `kViewDuskPeak`: the
// picture keeps the plum of the wall the player sees behind the cake, seen in a light that a card
// of a thumbnail's size needs to show what it is.
engine::Color ViewDusk() {
    const engine::Color scene = UIPalette::GetColor("Scene_BackdropTint", UIPalette::kDark) *
                                UIPalette::GetColor("Scene_KeyTint", UIPalette::kDark);
    const float peak = std::max({scene.r, scene.g, scene.b});
    if (peak <= 0.f) return engine::Color(kViewDuskPeak, kViewDuskPeak, kViewDuskPeak, 1.f);
    const float lift = kViewDuskPeak / peak;
    return engine::Color(scene.r * lift, scene.g * lift, scene.b * lift, 1.f);
}
}  // namespace

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::Get() {
    static const auto material = DarkShade(kName,
                                           "uniform vec4 _Paper;\n"
                                           "uniform vec4 _Ink;\n"
                                           "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
                                           "    vec4 c = texel * tint;\n"
                                           "    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
                                           "    return vec4(mix(_Ink.rgb, _Paper.rgb, l), c.a);\n"
                                           "}\n",
                                           {{"_Paper", "Card"}, {"_Ink", "Text"}});
    return material;
}

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::Dusk() {
    static const auto material = DarkShade(kDuskName,
                                           "uniform vec4 _Dusk;\n"
                                           "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
                                           "    vec4 c = texel * tint;\n"
                                           "    return vec4(c.rgb * _Dusk.rgb, c.a);\n"
                                           "}\n",
                                           {{"_Dusk", "LevelList_ColoredPreviewTint"}});
    return material;
}

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::Thumbnail() {
    static const auto material = DarkThumbnail(kThumbnailName, engine::Color(1.f));
    return material;
}

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::ViewThumbnail() {
    // At the scene's dusk, lifted: a pale wall's picture takes the plum of the wall the player
    // sees, neither glaring on the plum card nor sinking into it as a blank tile.
    static const auto material = DarkThumbnail(kViewThumbnailName, ViewDusk());
    return material;
}

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::ThumbnailLight() {
    // The studio's picture as shot, opaque; the tint colors what the item's own light shows, not
    // the paper round it. A picture of its own keeps the clear parts it has and takes the tint
    // whole.
    static const auto material = std::make_shared<engine::UiMaterial>(
        kThumbnailLightName,
        kStudioPaper + kStudioShare +
            "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
            "    float share = PaperShare(texel.a);\n"
            "    vec3 item = max(texel.rgb - kPaper * min(share, 1.0), 0.0);\n"
            "    vec3 onPaper = texel.rgb - item * (1.0 - tint.rgb);\n"
            "    float own = clamp(share - 1.0, 0.0, 1.0);\n"
            "    float clear = max(share - 1.0, 0.0) / (kClearShare - 1.0);\n"
            "    return vec4(mix(onPaper, texel.rgb * tint.rgb, own), (1.0 - clear) * tint.a);\n"
            "}\n");
    return material;
}

void LevelDarkMaterial::OnStudioPaper(engine::Node& picture, bool view) {
    auto& paint = picture.AddComponent<UIPaletteImageMaterial>();
    paint.DarkMaterial = view ? ViewThumbnail() : Thumbnail();
    paint.LightMaterial = ThumbnailLight();
}

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::Mark() {
    // Each texel lies between the paper and the mark's ink, its edges blended: it takes the same
    // share of the dark ink over the card's tone.
    static const auto material =
        DarkShade(kMarkName,
                  kOnStudioPaper +
                      "uniform vec4 _Ink;\n"
                      "const vec3 kMarkInk = vec3(0.43, 0.24, 0.19);\n"
                      "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
                      "    const vec3 w = vec3(0.299, 0.587, 0.114);\n"
                      "    float ink = dot(kPaper - texel.rgb, w) / dot(kPaper - kMarkInk, w);\n"
                      "    ink = clamp(ink, 0.0, 1.0);\n"
                      "    return vec4(mix(_Surface.rgb, _Ink.rgb, ink), tint.a);\n"
                      "}\n",
                  {{"_Surface", "CardBorder"}, {"_Ink", "Text"}});
    return material;
}
