#pragma once
// UiMaterial: a look for UI graphics beyond tint and texture: a fragment
// function and the named values it reads. The function is GLSL ES 3 source
//     vec4 UiShade(vec4 texel, vec4 tint, vec2 uv)
// that may use `uniform float` / `uniform vec4` declared in the same source,
// named as the properties ("_EffectValue", "_TintColor"). Graphics share a
// material through std::shared_ptr; swapping one is a plain assignment.
// Graphics with the same material and texture draw in one batch.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class UiMaterial {
public:
    UiMaterial(std::string name, std::string shadeSource)
        : name_(std::move(name)), source_(std::move(shadeSource)), version_(NextVersion()) {}

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }

    void SetFloat(const std::string& property, float v) {
        floats_[property] = v;
        version_ = NextVersion();
    }
    float GetFloat(const std::string& property, float fallback = 0.f) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetColor(const std::string& property, Color c) {
        colors_[property] = c;
        version_ = NextVersion();
    }
    Color GetColor(const std::string& property, Color fallback = Color(1.f)) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? fallback : it->second;
    }
    bool HasProperty(const std::string& property) const {
        return floats_.count(property) != 0 || colors_.count(property) != 0;
    }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    // Grows with every value set; unique across materials, so a picture drawn with one can tell
    // it is still current.
    std::uint64_t version() const { return version_; }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
    std::string name_;
    std::string source_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::uint64_t version_;
};

}  // namespace engine
