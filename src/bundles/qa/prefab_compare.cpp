/*
 * Compares the Android and iOS builds of item models bundle by bundle and writes what differs to
 * report folders. A button handler passes one item kind to CheckItemsPrefabs, which groups the
 * items by bundle and starts a routine. For each bundle that routine has LoadBundle fill an entry
 * with models and download sizes, then CheckBundle places copies, compares them, reports and
 * destroys the models before the next bundle is fetched. Entries are passed by reference between
 * the routines, so the outer one owns them throughout. The running_ flag keeps a second check from
 * starting over the same anchors.
 */
#include "bundles/qa/prefab_compare.h"

#include <fmt/format.h>

#include "base/rendering_utils.h"
#include "bundles/bundles_link.h"
#include "bundles/qa/bundle_check.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/live/item_template.h"
#include "cake/live/outline_object.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_request.h"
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
#include "engine/render/renderer.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

#include <fstream>

namespace {

// Tolerance handed to ComparePixels for colors already turned into bytes, so it is on the 0 to 255
// scale.
constexpr int kColorChannelLimit = 4;
constexpr float kPauseBetweenBundles = 0.2f;  // s of game time
constexpr float kPauseBetweenItems = 0.1f;    // s of game time

// Reduces any kind's definitions to name and bundle pairs, so one check serves all kinds. Null
// definitions are skipped and the order is kept.
template <class Def>
std::vector<BundleCheckPrefabs::Item> ItemsOf(const std::vector<std::shared_ptr<const Def>>& defs) {
    std::vector<BundleCheckPrefabs::Item> items;
    for (const auto& d : defs)
        if (d) items.push_back({d->name, d->bundle});
    return items;
}

// Equal when the points lie less than 1e-5 apart; the limit is written as its square, 1e-10, to
// spare the root.
bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Clamps before scaling, so a channel outside 0 to 1 cannot wrap around in the byte: 0.5 gives
// 128, and both 1.0 and 1.7 give 255.
void Bytes(engine::Color c, std::uint8_t out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.f, 1.f) * 255.f));
}

// The components of `root` and its active descendants, self first.
template <class T>
std::vector<const T*> ActiveComponents(const engine::Node& root) {
    // The walk is depth first with parents before children, which gives two equal trees the same
    // order; ComparePrefabs relies on that to pair components by index. The root counts even when
    // it is inactive, while an inactive descendant drops out with its whole subtree.
    std::vector<const T*> out;
    // A lambda cannot call itself by name, so it receives itself as the first argument.
    const auto walk = [&](const auto& self, const engine::Node& n) -> void {
        for (T* c : n.GetComponents<T>()) out.push_back(c);
        for (const auto& child : n.children())
            if (child->activeSelf()) self(self, *child);
    };
    walk(walk, root);
    return out;
}

// Stops at the first difference and describes it in `error`. Only color and texture values are
// compared; for other property types it is enough that the types agree.
bool CompareMaterials(const engine::Material& m1, const engine::Material& m2, std::string& error) {
    if (m1.name() != m2.name()) {
        error = "Materials name missmatch: " + m1.name() + " != " + m2.name();
        return false;
    }
    const auto& s1 = m1.shader();
    const auto& s2 = m2.shader();
    // A missing shader on either side fails, even when both lack one, so the code below can
    // dereference both.
    if (!s1 || !s2 || s1->name() != s2->name()) {
        error = "Shaders missmatch on material " + m1.name();
        return false;
    }
    // Equal counts make it valid to index both shaders with the one loop variable below.
    if (s1->propertyCount() != s2->propertyCount()) {
        error = "Shader properties count missmatch on material " + m1.name();
        return false;
    }
    for (int i = 0; i < s1->propertyCount(); ++i) {
        const auto& p1 = s1->property(i);
        const auto& p2 = s2->property(i);
        // Properties are paired by position, and each side's value is then read under that side's
        // own property name.
        if (p1.type != p2.type) {
            error = "Material properties missmatch on material " + m1.name();
            return false;
        }
        // Colors are compared as bytes with a tolerance, so small differences pass: 0.50 and 0.51
        // become 128 and 130, two steps apart.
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
            // Two empty texture slots agree; one empty slot against a filled one is a difference.
            if (!t1 && !t2) continue;
            // Textures are matched by name alone; their size and pixels are not looked at here.
            if (!t1 || !t2 || t1->name() != t2->name()) {
                error = "Textures missmatch on material " + m1.name();
                return false;
            }
        }
    }
    return true;
}

// Compares one pair of colliders, with `go1` serving only to name the prefab in a log line. A kind
// that none of the casts below recognises passes once the kinds agree.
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
        // Centers get the small tolerance of Same, but the radius must be exactly equal; the
        // capsule's radius and height are treated likewise.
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
        // Two mesh colliders without a mesh count as equal, so this is logged but does not fail
        // the prefab, and their convex flags are not compared.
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

// Compares mesh renderers first, then colliders, pairing them in walk order. Positions, rotations
// and scales of the nodes are not compared. A false result can come with an empty `error`, so
// callers must go by the return value.
bool BundleCheckPrefabs::ComparePrefabs(const engine::Node& go1, const engine::Node& go2,
                                        std::string& error) {
    error.clear();
    try {
        const auto r1 = ActiveComponents<engine::MeshRenderer>(go1);
        const auto r2 = ActiveComponents<engine::MeshRenderer>(go2);
        // The counts must agree before the loop, which indexes both lists with one variable.
        if (r1.size() != r2.size()) {
            error = "Renderers count missmatch";
            return false;
        }
        for (std::size_t i = 0; i < r1.size(); ++i) {
            // A renderer without a mesh is given an empty name, so two such renderers match, and
            // one against a named mesh is reported.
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
                // Null material slots are settled here because CompareMaterials takes references:
                // two nulls match, one null is a mismatch.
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
        // An exception counts as a mismatch; the details go to the log and the half-made reason is
        // dropped.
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

// Relies on DestroyImmediate taking the child out of the parent at once; with a deferred destroy
// the count would not fall and the loop would not end.
void BundleCheckPrefabs::ClearChildren(engine::Node& parent) {
    while (parent.childCount() > 0) engine::DestroyImmediate(parent.child(parent.childCount() - 1));
}

// Builds the text for one bundle. A size difference alone is enough to produce it, even when all
// five name lists are empty.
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
        // The separator goes in front of every name but the first, so names A and B become A, tab,
        // line break, B.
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

// Anchors that were not set are skipped; the anchors themselves stay and only their children go.
void BundleCheckPrefabs::PivotsHolder::Clear() {
    for (engine::Node* pivot : {basePivot.get(), toppingPivot.get(), ribbonPivot.get(),
                                garniturePivot.get(), decorPivot.get(), platePivot.get(),
                                tablePivot.get(), backgroundPivot.get()})
        if (pivot) ClearChildren(*pivot);
}

void BundleCheckPrefabs::Awake() {
    // A path set before Awake is kept; the default only fills an empty one.
    if (reportsPath.empty()) reportsPath = BundleCheck::DefaultReportsPath();
}

void BundleCheckPrefabs::OnDestroy() {
    if (loaded_) engine::Destroy(*loaded_);
}

// Creates the holding node on first use. It is switched off before any model is put under it, so
// the loaded originals stay hidden and only the copies made by Place are seen.
engine::Node& BundleCheckPrefabs::Loaded() {
    if (!loaded_) {
        engine::Node& n = node().AddChild("LoadedPrefabs");
        n.SetActive(false);
        loaded_ = n;
    }
    return *loaded_;
}

// Like the seven handlers after it, this supplies the kind's definitions, its bundle catalogue,
// its server folder and its two anchors; the rest of the path is common to all kinds.
void BundleCheckPrefabs::OnCheckBasePrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::baseDefs), Datas::basePrefabBundles, "Prefabs/Bases",
                      androidHolder.basePivot.get(), iosHolder.basePivot.get());
}
void BundleCheckPrefabs::OnCheckToppingPrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::toppingDefs), Datas::toppingPrefabBundles,
                      "Prefabs/Toppings", androidHolder.toppingPivot.get(),
                      iosHolder.toppingPivot.get());
}
void BundleCheckPrefabs::OnCheckRibbonPrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::ribbonDefs), Datas::ribbonPrefabBundles, "Prefabs/Ribbons",
                      androidHolder.ribbonPivot.get(), iosHolder.ribbonPivot.get());
}
void BundleCheckPrefabs::OnCheckGarnituresPrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::garnitureDefs), Datas::garniturePrefabBundles,
                      "Prefabs/Garnitures", androidHolder.garniturePivot.get(),
                      iosHolder.garniturePivot.get());
}
void BundleCheckPrefabs::OnCheckDecorPrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::decorDefs), Datas::decorPrefabBundles, "Prefabs/Decors",
                      androidHolder.decorPivot.get(), iosHolder.decorPivot.get());
}
void BundleCheckPrefabs::OnCheckPlatePrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::plateDefs), Datas::platePrefabBundles, "Prefabs/Plates",
                      androidHolder.platePivot.get(), iosHolder.platePivot.get());
}
void BundleCheckPrefabs::OnCheckTablePrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::tableDefs), Datas::tablePrefabBundles, "Prefabs/Tables",
                      androidHolder.tablePivot.get(), iosHolder.tablePivot.get());
}
void BundleCheckPrefabs::OnCheckBackgroundsPrefabsButtonClick() {
    CheckItemsPrefabs(ItemsOf(Datas::backgroundDefs), Datas::backgroundPrefabBundles,
                      "Prefabs/Backgrounds", androidHolder.backgroundPivot.get(),
                      iosHolder.backgroundPivot.get());
}

// Makes one entry per bundle name. Items A in b1, B in b2 and C in b1 give b1 with A and C, then
// b2 with B.
std::vector<BundleCheckPrefabs::BundleParams> BundleCheckPrefabs::Group(
    const std::vector<Item>& items, const std::unordered_map<std::string, BundleDef>& bundles,
    const std::string& downloadPath) const {
    const std::string& base = BundlesLink::url();
    std::vector<BundleParams> list;
    for (const Item& item : items) {
        // An item whose bundle the catalogue does not list is checked under that name, without
        // a fetch, and so reported missing.
        BundleDef def;
        const auto it = bundles.find(item.bundle);
        const bool inCatalogue = it != bundles.end();
        if (inCatalogue)
            def = it->second;
        else
            def.name = item.bundle;
        // An item without a bundle name has nothing to be checked against and is left out.
        if (def.name.empty()) continue;
        // The search is linear over a vector, which keeps the entries in order of first appearance
        // as a hash map would not.
        auto found = std::find_if(list.begin(), list.end(), [&](const BundleParams& p) {
            return p.bundleDef.name == def.name;
        });
        if (found == list.end()) {
            BundleParams p;
            p.bundleDef = def;
            p.urlBase = base + "/" + downloadPath + "/" + def.name;
            p.inCatalogue = inCatalogue;
            list.push_back(std::move(p));
            // Adding to the vector may move its elements, so the iterator is taken afresh after
            // the push.
            found = std::prev(list.end());
        }
        found->assets.push_back(item.name);
    }
    return list;
}

void BundleCheckPrefabs::CheckItemsPrefabs(
    const std::vector<Item>& items, const std::unordered_map<std::string, BundleDef>& bundles,
    const std::string& downloadPath, engine::Node* androidPivot, engine::Node* iosPivot) {
    // A press during a check is ignored, since a second run would clear and refill anchors still
    // in use.
    if (running_) return;
    engine::Log::Info("BundleCheckPrefabs: {} items under {}", items.size(), downloadPath);
    // Both holders are cleared for all kinds, so models left on view by a check of another kind go
    // too.
    ClearHolders();
    engine::Ref<engine::Node> a, i;
    if (androidPivot) a = *androidPivot;
    if (iosPivot) i = *iosPivot;
    StartRoutine(CheckBundlesRoutine(Group(items, bundles, downloadPath), a, i));
}

// Takes the list by value so that it lives in the routine's own frame across every wait;
// LoadBundle and CheckBundle hold references to its entries.
engine::Routine BundleCheckPrefabs::CheckBundlesRoutine(std::vector<BundleParams> bundleParams,
                                                        engine::Ref<engine::Node> androidPivot,
                                                        engine::Ref<engine::Node> iosPivot) {
    running_ = true;
    for (auto& entry : bundleParams) {
        if (entry.inCatalogue)
            co_await LoadBundle(entry);
        else
            engine::Log::Warning("Bundle {} is not in the catalogue", entry.bundleDef.name);
        // Runs even when nothing was fetched: the model lists are then empty and the items are
        // reported as missing.
        co_await CheckBundle(entry, androidPivot, iosPivot);
        co_await engine::Seconds(kPauseBetweenBundles);
    }
    running_ = false;
}

// Fills the entry's model lists and sizes from both builds. The callback keeps a reference to the
// entry, which must therefore outlive the wait.
engine::Routine BundleCheckPrefabs::LoadBundle(BundleParams& p) {
    co_await BundleCheck::FetchBothBuilds(
        p.urlBase, p.bundleDef.name,
        [this, &p](int build, const std::string& address, engine::BundleRequest& request) {
            // Build 0 is Android and any other value is taken as iOS.
            auto& prefabs = build == 0 ? p.androidPrefabs : p.iosPrefabs;
            (build == 0 ? p.androidSize : p.iosSize) =
                static_cast<std::int64_t>(request.downloadedBytes());
            try {
                const auto& bundle = *request.bundle();
                for (const std::string& asset : bundle.assetNames(engine::BundleAssetKind::Model)) {
                    std::string error;
                    const auto model = bundle.LoadModel(asset, &error);
                    // A model that fails to load is logged and skipped, so an item of that name
                    // later shows up as missing from this build.
                    if (!model) {
                        engine::Log::Error("{} : {}", address, error);
                        continue;
                    }
                    engine::Node& object = ItemTemplate::Instantiate(model, Loaded());
                    // The name ties the model to its item: LookUp and the search for excess models
                    // both go by it.
                    object.SetName(asset);
                    prefabs.push_back(&object);
                }
            } catch (const std::exception& e) {
                // Models collected before the exception stay in the list and are still checked.
                engine::Log::Exception(e, "BundleCheckPrefabs");
            }
        });
}

namespace {

// A copy of a loaded build under its anchor, drawn as the artist made it.
engine::Node* Place(engine::Node* original, engine::Node* pivot) {
    // Returns null when the build lacks the item or there is no anchor. The original is left
    // unchanged under its holding node.
    if (!original || !pivot) return nullptr;
    engine::Node& copy = engine::Instantiate(*original, pivot);
    copy.SetActive(true);
    Tortavia::GameObjectUtils::FixShaders(copy);
    // The outline component is removed at once, so it is already gone when the renderers are
    // enabled and the copies compared.
    if (auto* outline = copy.GetComponent<OutlineObject>()) engine::DestroyImmediate(*outline);
    for (auto* r : copy.GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(true);
    return &copy;
}

}  // namespace

// Checks the items of one bundle in turn, then reports on the bundle as a whole. Both model lists
// of the entry are empty afterwards.
engine::Routine BundleCheckPrefabs::CheckBundle(BundleParams& p,
                                                engine::Ref<engine::Node> androidPivot,
                                                engine::Ref<engine::Node> iosPivot) {
    const std::string& bundle = p.bundleDef.name;
    BundleIssues issues;
    issues.androidSize = p.androidSize;
    issues.iosSize = p.iosSize;
    std::vector<std::string> handled;
    if (bundleNameLabel) bundleNameLabel->SetText(bundle);
    for (const std::string& asset : p.assets) {
        // The wait comes before the clearing, so the previous pair stays on view for its length.
        co_await engine::Seconds(kPauseBetweenItems);
        if (androidPivot) ClearChildren(*androidPivot);
        if (iosPivot) ClearChildren(*iosPivot);
        if (prefabNameLabel) prefabNameLabel->SetText(asset);
        engine::Node* androidBuild = LookUp(p.androidPrefabs, asset);
        engine::Node* iosBuild = LookUp(p.iosPrefabs, asset);
        engine::Node* android = Place(androidBuild, androidPivot.get());
        engine::Node* ios = Place(iosBuild, iosPivot.get());
        // Presence is judged by the loaded originals, not the copies, so an unset anchor does not
        // make an item look missing; it only skips the comparison.
        const bool hasAndroid = androidBuild != nullptr;
        const bool hasIos = iosBuild != nullptr;
        // Item reports go under bundle and item name together, the summary under the bundle name
        // alone.
        const std::string folder = bundle + " " + asset;
        std::string reason;
        if (!hasAndroid) {
            issues.missingAndroid.push_back(asset);
            Report(folder, "Android prefab is missing", true);
        } else if (!hasIos) {
            issues.missingIos.push_back(asset);
            Report(folder, "IOS prefab is missing", true);
        } else if (android && ios && !ComparePrefabs(*android, *ios, reason)) {
            // The reason may be empty, as for mesh colliders, and the report then carries only the
            // fixed sentence.
            issues.mismatched.push_back(asset);
            Report(folder, "Android and IOS prefabs don't match. " + reason, true);
        }
        handled.push_back(asset);
    }
    // Runs after the loop, when `handled` is complete: a build holding A, B and X for items A and
    // B yields X as excessive. Names are copied out before the models are destroyed.
    const auto excess = [&](std::vector<engine::Node*>& loaded, std::vector<std::string>& out) {
        for (engine::Node* n : loaded)
            if (n && std::find(handled.begin(), handled.end(), n->name()) == handled.end())
                out.push_back(n->name());
        Destroy(loaded);
    };
    excess(p.androidPrefabs, issues.excessiveAndroid);
    excess(p.iosPrefabs, issues.excessiveIos);
    const std::string summary = Summary(p.bundleDef, issues);
    if (!summary.empty()) Report(bundle, summary, false);
}

// Emptying the list with the objects leaves no pointers to destroyed nodes behind.
void BundleCheckPrefabs::Destroy(std::vector<engine::Node*>& objects) {
    for (engine::Node* n : objects)
        if (n) engine::DestroyImmediate(*n);
    objects.clear();
}

void BundleCheckPrefabs::ClearHolders() {
    androidHolder.Clear();
    iosHolder.Clear();
}

void BundleCheckPrefabs::Report(const std::string& folder, const std::string& message,
                                bool screenshot) {
    BundleCheck::WriteReport(reportsPath, folder, message, screenshot);
}
