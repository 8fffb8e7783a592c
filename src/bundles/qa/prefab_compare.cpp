#include "bundles/qa/prefab_compare.h"

#include <fmt/format.h>

#include "bundles/qa/bundle_check.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace {

constexpr int kColorChannelLimit = 4;

bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

void Bytes(engine::Color c, std::uint8_t out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.f, 1.f) * 255.f));
}

// The components of `root` and its active descendants, self first.
template <class T>
std::vector<const T*> ActiveComponents(const engine::Node& root) {
    std::vector<const T*> out;
    const auto walk = [&](const auto& self, const engine::Node& n) -> void {
        for (T* c : n.GetComponents<T>()) out.push_back(c);
        for (const auto& child : n.children())
            if (child->activeSelf()) self(self, *child);
    };
    walk(walk, root);
    return out;
}

bool CompareMaterials(const engine::Material& m1, const engine::Material& m2, std::string& error) {
    if (m1.name() != m2.name()) {
        error = "Materials name missmatch: " + m1.name() + " != " + m2.name();
        return false;
    }
    const auto& s1 = m1.shader();
    const auto& s2 = m2.shader();
    if (!s1 || !s2 || s1->name() != s2->name()) {
        error = "Shaders missmatch on material " + m1.name();
        return false;
    }
    if (s1->propertyCount() != s2->propertyCount()) {
        error = "Shader properties count missmatch on material " + m1.name();
        return false;
    }
    for (int i = 0; i < s1->propertyCount(); ++i) {
        const auto& p1 = s1->property(i);
        const auto& p2 = s2->property(i);
        if (p1.type != p2.type) {
            error = "Material properties missmatch on material " + m1.name();
            return false;
        }
        if (p1.type == engine::ShaderPropertyType::Color) {
            std::uint8_t a[4], b[4];
            Bytes(m1.GetColor(p1.name), a);
            Bytes(m2.GetColor(p2.name), b);
            if (!BundleCheck::ComparePixels(a, b, kColorChannelLimit)) {
                error = "Colors missmatch on material " + m1.name();
                return false;
            }
        } else if (p1.type == engine::ShaderPropertyType::Texture) {
            const auto t1 = m1.GetTexture(p1.name);
            const auto t2 = m2.GetTexture(p2.name);
            if (!t1 && !t2) continue;
            if (!t1 || !t2 || t1->name() != t2->name()) {
                error = "Textures missmatch on material " + m1.name();
                return false;
            }
        }
    }
    return true;
}

bool CompareColliders(const engine::Node& go1, const engine::Collider& c1,
                      const engine::Collider& c2, std::string& error) {
    if (c1.kind() != c2.kind()) {
        error = "Colliders types missmatch on object " + c1.node().name();
        return false;
    }
    bool same = true;
    if (const auto* b1 = dynamic_cast<const engine::BoxCollider*>(&c1)) {
        const auto* b2 = dynamic_cast<const engine::BoxCollider*>(&c2);
        same = b2 && Same(b1->center(), b2->center()) && Same(b1->size(), b2->size());
    } else if (const auto* s1 = dynamic_cast<const engine::SphereCollider*>(&c1)) {
        const auto* s2 = dynamic_cast<const engine::SphereCollider*>(&c2);
        same = s2 && Same(s1->center(), s2->center()) && s1->radius() == s2->radius();
    } else if (const auto* k1 = dynamic_cast<const engine::CapsuleCollider*>(&c1)) {
        const auto* k2 = dynamic_cast<const engine::CapsuleCollider*>(&c2);
        same = k2 && Same(k1->center(), k2->center()) && k1->radius() == k2->radius() &&
               k1->direction() == k2->direction() && k1->height() == k2->height();
    } else if (const auto* m1 = dynamic_cast<const engine::MeshCollider*>(&c1)) {
        const auto* m2 = dynamic_cast<const engine::MeshCollider*>(&c2);
        if (!m2) return false;
        const auto& a = m1->sharedMesh();
        const auto& b = m2->sharedMesh();
        if (!a && !b) {
            engine::Log::Error("WTF! In {} prefab mesh collider without mesh", go1.name());
            return true;
        }
        // A mesh-collider difference fails with no reason of its own.
        return a && b && a->name() == b->name() && m1->convex() == m2->convex();
    }
    if (!same) error = "Collider settings missmatch on object " + c1.node().name();
    return same;
}

}  // namespace

bool BundleCheckPrefabs::ComparePrefabs(const engine::Node& go1, const engine::Node& go2,
                                        std::string& error) {
    error.clear();
    try {
        const auto r1 = ActiveComponents<engine::MeshRenderer>(go1);
        const auto r2 = ActiveComponents<engine::MeshRenderer>(go2);
        if (r1.size() != r2.size()) {
            error = "Renderers count missmatch";
            return false;
        }
        for (std::size_t i = 0; i < r1.size(); ++i) {
            const std::string n1 = r1[i]->mesh() ? r1[i]->mesh()->name() : std::string();
            const std::string n2 = r2[i]->mesh() ? r2[i]->mesh()->name() : std::string();
            if (n1 != n2) {
                error = "Mesh names missmatch: " + n1 + " != " + n2;
                return false;
            }
            const auto& m1 = r1[i]->sharedMaterials();
            const auto& m2 = r2[i]->sharedMaterials();
            if (m1.size() != m2.size()) {
                error = "Materials count missmatch on obj " + r1[i]->node().name();
                return false;
            }
            for (std::size_t k = 0; k < m1.size(); ++k) {
                if (!m1[k] || !m2[k]) {
                    if (m1[k] != m2[k]) {
                        error = "Materials name missmatch: " + (m1[k] ? m1[k]->name() : "") +
                                " != " + (m2[k] ? m2[k]->name() : "");
                        return false;
                    }
                    continue;
                }
                if (!CompareMaterials(*m1[k], *m2[k], error)) return false;
            }
        }
        const auto c1 = ActiveComponents<engine::Collider>(go1);
        const auto c2 = ActiveComponents<engine::Collider>(go2);
        if (c1.size() != c2.size()) {
            error = "Colliders count missmatch";
            return false;
        }
        for (std::size_t i = 0; i < c1.size(); ++i)
            if (!CompareColliders(go1, *c1[i], *c2[i], error)) return false;
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "BundleCheckPrefabs");
        error.clear();
        return false;
    }
}

engine::Node* BundleCheckPrefabs::LookUp(const std::vector<engine::Node*>& gameObjects,
                                         const std::string& name) {
    for (engine::Node* n : gameObjects)
        if (n && n->name() == name) return n;
    return nullptr;
}

void BundleCheckPrefabs::ClearChildren(engine::Node& parent) {
    while (parent.childCount() > 0) engine::DestroyImmediate(parent.child(parent.childCount() - 1));
}

std::string BundleCheckPrefabs::Summary(const BundleDef& def, const BundleIssues& issues) {
    const bool androidMatches = issues.androidSize == static_cast<std::int64_t>(def.androidSize);
    const bool iosMatches = issues.iosSize == static_cast<std::int64_t>(def.iosSize);
    const bool sizesMatch = androidMatches && iosMatches;
    const struct {
        const char* heading;
        const std::vector<std::string>* names;
    } lists[] = {{"Missing for android:", &issues.missingAndroid},
                 {"Missing for iOS:", &issues.missingIos},
                 {"Missmatched on platforms:", &issues.mismatched},
                 {"Excessive for android:", &issues.excessiveAndroid},
                 {"Excessive for iOS:", &issues.excessiveIos}};
    bool any = !sizesMatch;
    for (const auto& l : lists) any = any || !l.names->empty();
    if (!any) return {};
    std::string text = "Bundle " + def.name + " issues:\n";
    for (const auto& l : lists) {
        if (l.names->empty()) continue;
        std::string joined;
        for (const auto& n : *l.names) joined += (joined.empty() ? "" : "\t\n") + n;
        text += std::string(l.heading) + "\n" + joined + "\n";
    }
    if (!androidMatches)
        text += fmt::format(
            "Bundle {} downloaded android size ({}) missmatch with expected size ({})\n", def.name,
            issues.androidSize, def.androidSize);
    if (!iosMatches)
        text +=
            fmt::format("Bundle {} downloaded iOS size ({}) missmatch with expected size ({})\n",
                        def.name, issues.iosSize, def.iosSize);
    return text;
}
