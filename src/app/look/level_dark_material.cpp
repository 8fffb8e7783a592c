#include "app/look/level_dark_material.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "app/look/ui_palette.h"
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
const std::string kOnStudioPaper =
    "uniform vec4 _Surface;\n"
    "const vec3 kPaper = vec3(0.99, 0.97, 0.93);\n";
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
    // The studio leaves the paper and the item's shadow on it a hair short of opaque (alpha
    // 254); what is paper takes the card's tone, shaded as the paper was, and the item its colors.
    static const auto material = DarkShade(
        kThumbnailName,
        kOnStudioPaper +
            "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
            "    float paper = 1.0 - smoothstep(0.9965, 0.9985, texel.a);\n"
            "    float shade = min(dot(texel.rgb, vec3(1.0)) / dot(kPaper, vec3(1.0)), 1.0);\n"
            "    vec4 item = vec4(texel.rgb * tint.rgb, texel.a * tint.a);\n"
            "    vec4 ground = vec4(_Surface.rgb * shade, tint.a);\n"
            "    return mix(item, ground, paper);\n"
            "}\n",
        {{"_Surface", "CardBorder"}});
    return material;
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
