#include "app/look/level_dark_material.h"

#include "app/look/ui_palette.h"
#include "engine/ui/ui_material.h"

const std::shared_ptr<engine::UiMaterial>& LevelDarkMaterial::Get() {
    static const auto material = [] {
        auto m = std::make_shared<engine::UiMaterial>(
            kName,
            "uniform vec4 _Paper;\n"
            "uniform vec4 _Ink;\n"
            "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
            "    vec4 c = texel * tint;\n"
            "    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
            "    return vec4(mix(_Ink.rgb, _Paper.rgb, l), c.a);\n"
            "}\n");
        m->SetColor("_Paper", UIPalette::GetColor("Card", UIPalette::kDark));
        m->SetColor("_Ink", UIPalette::GetColor("Text", UIPalette::kDark));
        return m;
    }();
    return material;
}
