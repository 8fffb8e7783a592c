#pragma once
// Small models and bundles made in memory for the asset tests: a glTF binary
// from a JSON text and a binary chunk, and a ZIP from named entries.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/glb_writer.h"
#include "engine/render/texture.h"

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

// The JSON chunk as text, for numbers that JSON values cannot hold (1e39 overflows a float).
inline Bytes MakeGlb(std::string text, Bytes bin) {
    return PackGlb(std::move(text), std::move(bin));
}

inline Bytes MakeGlb(const nlohmann::json& json, Bytes bin) {
    return MakeGlb(json.dump(), std::move(bin));
}

template <class T>
void AppendValues(Bytes& out, const std::vector<T>& values) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(values.data());
    out.insert(out.end(), p, p + values.size() * sizeof(T));
}

inline Bytes TinyPng(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Texture texture(2, 2, {r, g, b, 255, r, g, b, 255, r, g, b, 255, 0, 0, 0, 255});
    return texture.EncodePng();
}

// One tier-like model: a root "Cake" with extras, a child "Tier" moved along
// +X (glTF's left) and turned, holding a mesh of two triangles in two
// material slots, the first textured by an embedded picture.
inline std::pair<nlohmann::json, Bytes> CakeParts() {
    Bytes bin;
    AppendValues(bin, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});              // positions 0..47
    AppendValues(bin, std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});              // normals 48..95
    AppendValues(bin, std::vector<float>{0, 0, 1, 0, 0, 1, 1, 1});                          // uvs 96..127
    AppendValues(bin, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});                        // indices 128..139
    bin.resize(140);
    const Bytes png = TinyPng(200, 40, 90);
    const auto pngOffset = bin.size();
    bin.insert(bin.end(), png.begin(), png.end());
    nlohmann::json json = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Cake"}, {"children", {1}}, {"extras", {{"tags", {"CakePiece"}}, {"collider", {{"type", "mesh"}, {"convex", false}}}}}},
          {{"name", "Tier"}, {"mesh", 0}, {"translation", {1.0, 2.0, 3.0}},
           {"rotation", {0.0, 0.7071068, 0.0, 0.7071068}}, {"scale", {2.0, 2.0, 2.0}}}}},
        {"meshes",
         {{{"name", "TierMesh"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"material", 0}},
             {{"attributes", {{"POSITION", 0}}}, {"indices", 4}, {"material", 1}}}}}}},
        {"materials",
         {{{"name", "Glaze"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}, {"baseColorTexture", {{"index", 0}}}}}},
          {{"name", "Cream"}, {"alphaMode", "BLEND"}}}},
        {"textures", {{{"source", 0}}}},
        {"images", {{{"name", "glaze_tex"}, {"bufferView", 4}, {"mimeType", "image/png"}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 1}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
          {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 3}, {"byteOffset", 6}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 32}},
          {{"buffer", 0}, {"byteOffset", 128}, {"byteLength", 12}},
          {{"buffer", 0}, {"byteOffset", pngOffset}, {"byteLength", png.size()}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
    };
    return {json, bin};
}

inline Bytes CakeGlb() {
    const auto [json, bin] = CakeParts();
    return MakeGlb(json, bin);
}

// A bundle of `entries` (name, content), packed as the content tools pack them.
inline Bytes MakeBundle(const std::vector<std::pair<std::string, Bytes>>& entries) {
    std::vector<BundleEntry> list;
    for (const auto& [name, data] : entries) list.push_back({name, data});
    std::string error;
    auto bytes = WriteBundle(std::move(list), &error);
    return bytes.value_or(Bytes{});
}

}  // namespace engine::testing
