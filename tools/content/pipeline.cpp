#include "content/pipeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "app/look/ui_palette.h"
#include "cake/cake_info.h"
#include "cake/item_model_contract.h"
#include "cake/layer_info.h"
#include "cake/live/environment_parts.h"
#include "camera/game_camera_adjuster.h"
#include "content/label_fit.h"
#include "content/packing.h"
#include "content/recipes.h"
#include "content/studio.h"
#include "content/studio_props.h"
#include "content/surface_probe.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/model_data.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/json_node.h"
#include "levels/colored_preview.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

struct KindLists {
    ItemKind kind;
    const char* defs;
    const char* bundles;
};
const KindLists kKinds[] = {
    {ItemKind::Base, "baseDefs", "basePrefabBundles"},
    {ItemKind::Topping, "toppingDefs", "toppingPrefabBundles"},
    {ItemKind::Ribbon, "ribbonDefs", "ribbonPrefabBundles"},
    {ItemKind::Decor, "decorDefs", "decorPrefabBundles"},
    {ItemKind::Plate, "plateDefs", "platePrefabBundles"},
    {ItemKind::Garniture, "garnitureDefs", "garniturePrefabBundles"},
    {ItemKind::Background, "backgroundDefs", "backgroundPrefabBundles"},
    {ItemKind::Table, "tableDefs", "tablePrefabBundles"},
};

// How many threads the build's independent steps share: as many as the software rasteriser is
// given (LP_NUM_THREADS), else one a core.
unsigned Workers() {
    const char* given = std::getenv("LP_NUM_THREADS");
    const int asked = given ? std::atoi(given) : 0;
    return asked > 0 ? static_cast<unsigned>(asked)
                     : std::max(1u, std::thread::hardware_concurrency());
}

// Runs `step(i)` for every i below `count` on `workers` threads, each taking the next i as it
// is free. What a step throws is thrown again once all are done, the lowest i's first, so that a
// failing build names the same item whatever the threads did.
void OnWorkers(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& step) {
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failed(count);
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                step(i);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<std::size_t>(workers, count); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

constexpr std::uint64_t kMiB = 1024 * 1024;
// The sizes above which the game warns about a bundle.
std::uint64_t WarnAbove(ItemKind kind) {
    switch (kind) {
        case ItemKind::Base:
            return 3 * kMiB;
        case ItemKind::Topping:
        case ItemKind::Ribbon:
            return 2 * kMiB;
        case ItemKind::Table:
        case ItemKind::Background:
            return 4 * kMiB;
        default:
            return 4 * kMiB;
    }
}
constexpr std::uint64_t kLevelWarnAbove = 10 * kMiB;
constexpr int kThumbnailSide = 256;
// The tile a picture of a whole view (a backdrop, a garnish on its tier's face) is shot into,
// with the paper round it.
constexpr int kViewTileSide = 208;
// The cake the house ads show, and the side of its picture: sharp on a tablet's full-screen ad.
constexpr const char* kHouseAdCake = "sweetstart/4";
constexpr int kHouseAdSide = 768;
// The color the designer's shape pictures show a tier in.
constexpr const char* kShapePictureColor = "#EE9AAF";
// A powder's saucer is flat: framed by its round bounds it would sit small in its picture.
constexpr float kPowderMargin = 0.8f;
// The designer snaps a square tier's garnish to 39.152 degrees plus quarter turns; at this one it
// stands on the side facing the front.
constexpr float kSquareGarnishFront = 129.152f;
// The cake, not its background: about 60,000 triangles draw smoothly on the phones the game is for.
constexpr std::size_t kMaxLevelTriangles = 60000;
// How a decoration may stand off its surface: a hair's gap, or pressed into the cream by a
// little of its own height (a candle, a lollipop's stick), but no more.
constexpr float kMaxGap = 0.0015f, kMaxSink = 0.004f, kMaxSinkShare = 0.3f;
// A plate's twin for the cakes with no border at the bottom tier's foot: its number takes the rim
// such a border covers. A garnish of the bottom tier in the lower half of its side stands at the
// foot.
constexpr std::string_view kBareTwin = "_bare";
constexpr float kFootShare = 0.5f;
// How far the coloring camera tilts, in degrees above the horizon.
constexpr float kMinPitch = 5.f, kMaxPitch = 60.f;
// What a piece must show, in one of those views, for a tap to reach it: four pixels of the
// 270 x 480 probe, about 4 x 4 on a phone's screen at the same framing. A sliver of one or two
// between other parts is seen, but a finger finds no place on it.
constexpr int kMinTapPixels = 4;

// The triangles collider `c` tests against, placed by `to`: a mesh collider's own, a box round
// the shape of any other.
MeshPart ColliderTriangles(const engine::Collider& c, const glm::mat4& to) {
    MeshPart part;
    if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c);
        mesh && mesh->sharedMesh()) {
        for (const glm::vec3& p : mesh->sharedMesh()->positions())
            part.positions.push_back(glm::vec3(to * glm::vec4(p, 1.f)));
        part.indices = mesh->sharedMesh()->indices();
        return part;
    }
    const engine::Bounds box = c.shape().localBounds();
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? box.max().x : box.min().x,
                               (k & 2) ? box.max().y : box.min().y,
                               (k & 4) ? box.max().z : box.min().z);
        part.positions.push_back(glm::vec3(to * glm::vec4(corner, 1.f)));
    }
    // Two triangles on each face, the corners numbered by their bits (x 1, y 2, z 4).
    part.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return part;
}

struct BuiltItem {
    ItemKind kind;
    std::string name;
    std::string bundle;
    Bytes glb;
    std::shared_ptr<engine::ModelData> model;
    PictureFraming picture{};
};

engine::Color ParseHex(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    const unsigned long v = std::strtoul(s.substr(0, 6).c_str(), nullptr, 16);
    return {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f,
            1.f};
}

// Applies a description's color overrides to a placed item: renderer index over the item, slot
// index.
void ApplyColors(engine::Node& item, const std::vector<ColorOverrideData>& colors) {
    if (colors.empty()) return;
    std::vector<engine::MeshRenderer*> renderers;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (n.name().size() > 4 && n.name().ends_with("_ink")) return;
        if (auto* r = n.GetComponent<engine::MeshRenderer>()) renderers.push_back(r);
        for (const auto& c : n.children()) walk(*c);
    };
    walk(item);
    for (const auto& c : colors) {
        if (!c.colorHexString || c.rendererIndex < 0 ||
            c.rendererIndex >= static_cast<int>(renderers.size()))
            continue;
        auto& mats = renderers[c.rendererIndex]->materials();
        if (c.materialIndex < 0 || c.materialIndex >= static_cast<int>(mats.size())) continue;
        mats[c.materialIndex]->SetColor("_BaseColor", ParseHex(*c.colorHexString));
    }
}

class Build {
  public:
    explicit Build(const PipelineOptions& o) : o_(o) {}

    void Run() {
        catalogue_ = ReadJson(o_.resources / "Cake/Jsons/DatasAssetPack.json");
        for (const auto& s : catalogue_["shapes"]) {
            shapeHeights_[s["name"].get<std::string>()] = s["height"].get<float>();
            garnishHeights_[s["name"].get<std::string>()] = s.value("garnitureHeight", 0.f);
        }
        ReadLevels();
        if (o_.pictures) studio_ = std::make_unique<Studio>();
        BuildItems();
        PackItems();
        BuildDesignerPictures();
        BuildPowders();
        BuildLevels();
        BuildDesignerCakes();
        BuildConstructorShapes();
        BuildTemplatePictures();
        BuildHouseAdPicture();
        BuildDesignerFolderPictures();
        RefuseHeavyLevels();
        WriteCatalogue();
        WriteSheets();
    }

  private:
    void Progress(const std::string& line) {
        if (o_.progress) o_.progress(line);
    }

    // A level of levels.json and its cake, read once for every pass over the levels.
    struct Level {
        json* entry;                   // in levels_, which gets the previews' checksums
        std::string path, id, label;   // the episode's path, the level's id, and "path/id"
        std::optional<CakeInfo> cake;  // none when its cake.json does not parse,
        std::string parseError;        // and what is wrong with it
    };

    void ReadLevels() {
        levels_ = ReadJson(o_.resources / "HCLevels/levels.json");
        for (auto& episode : levels_["episodes"])
            for (auto& entry : episode["levels"]) {
                Level& level = levelCakes_.emplace_back();
                level.entry = &entry;
                level.path = episode["path"].get<std::string>();
                level.id = entry["id"].get<std::string>();
                level.label = level.path + "/" + level.id;
                const auto node = engine::JsonNode::Parse(
                    ReadText(o_.resources / "HCLevels" / level.path / level.id / "cake.json"),
                    &level.parseError);
                if (node) level.cake.emplace(*node);
            }
    }

    // The smallest scale each garnish, decoration, tier body, glaze, ribbon and plate stands at
    // on the shipped cakes, against the size of the cake's numbers: a garnish's tier's, times its
    // own when its entry sets one; a decoration's own; a tier part's its tier's; a plate's the
    // bottom tier's; each divided by the cake's `numberScale`, which makes every label on it that
    // much larger.
    std::map<std::string, float> StandingScales() const {
        std::map<std::pair<std::string, int>, std::string> names;
        for (const char* defs :
             {"garnitureDefs", "decorDefs", "baseDefs", "toppingDefs", "ribbonDefs", "plateDefs"})
            for (const auto& def : catalogue_[defs])
                names[{defs, def["id"].get<int>()}] = def["name"].get<std::string>();
        std::map<std::string, float> smallest;
        const auto stands = [&](const char* defs, int id, float scale) {
            const auto name = names.find({defs, id});
            if (name == names.end()) return;
            const auto [at, added] = smallest.try_emplace(name->second, scale);
            if (!added) at->second = std::min(at->second, scale);
        };
        const auto least = [](glm::vec3 own) {
            return own == glm::vec3(0.f) ? 1.f : std::min({own.x, own.y, own.z});
        };
        for (const Level& level : levelCakes_) {
            if (!level.cake) continue;  // the level's own build names what is wrong with it
            const CakeInfo& cake = *level.cake;
            const float numbers = std::max(cake.numberScale, 1e-3f);
            for (const auto& layer : cake.layerInfos) {
                const float tier = layer->scale / numbers;
                stands("baseDefs", layer->baseId, tier);
                stands("toppingDefs", layer->toppingId, tier);
                stands("ribbonDefs", layer->ribbonId, tier);
                for (const auto& g : layer->garnitureInfos)
                    stands("garnitureDefs", g->id, tier * least(g->scale));
            }
            for (const auto& d : cake.decorInfos)
                stands("decorDefs", d->id, least(d->scale) / numbers);
            // The plate stands at the bottom tier's scale unless the cake sets one.
            const float under = cake.overrideEnvironmentScale ? least(cake.environmentScale)
                                : cake.layerInfos.empty()     ? 1.f
                                                              : cake.layerInfos.back()->scale;
            stands("plateDefs", cake.plateId, under / numbers);
        }
        return smallest;
    }

    void BuildItems() {
        const std::map<std::string, float> standingScales = StandingScales();
        struct Made {
            ItemKind kind;
            const json* def;
            ItemBuild build;
        };
        std::vector<Made> made;
        std::size_t total = 0;
        for (const auto& k : kKinds) total += catalogue_[k.defs].size();
        for (const auto& k : kKinds) {
            for (const auto& def : catalogue_[k.defs]) {
                const std::string name = def["name"].get<std::string>();
                Progress(fmt::format("[{}/{}] model {}", made.size() + 1, total, name));
                const Recipe* recipe = FindRecipe(k.kind, name);
                if (!recipe)
                    throw Failure(
                        fmt::format("{}: no recipe makes this {}", name, RulesFor(k.kind).folder));
                made.push_back({k.kind, &def, recipe->build()});
            }
        }
        // Each item's labels are fitted on its own, so the items share the workers. A scene's
        // are fitted for the views its cakes open in, which the game frames by the cakes as
        // built: the scenes come after the rest, once the levels' cakes can be put together.
        const unsigned workers = Workers();
        Progress(fmt::format("fitting labels on {} threads", workers));
        const auto fitAll = [&](bool scenes) {
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < made.size(); ++i)
                if ((made[i].kind == ItemKind::Background) == scenes) order.push_back(i);
            OnWorkers(order.size(), workers, [&](std::size_t at) {
                const std::size_t i = order[at];
                const auto standsAt =
                    standingScales.find((*made[i].def)["name"].get<std::string>());
                FitLabels(made[i].build,
                          standsAt != standingScales.end() ? standsAt->second : 1.f);
            });
            for (Made& each : made)
                if ((each.kind == ItemKind::Background) == scenes) AddItem(each.kind, *each.def, each.build);
        };
        fitAll(false);
        if (studio_) {
            std::map<std::string, ItemBuild*> scenes;
            for (Made& each : made)
                if (each.kind == ItemKind::Background)
                    scenes[(*each.def)["name"].get<std::string>()] = &each.build;
            FrameScenesCakes(scenes);
        }
        fitAll(true);
    }

    // Each level's cake put together as the game frames it at the opening, for the scene it
    // stands in front of: the box the camera's adjuster fits, from the scene's origin.
    void FrameScenesCakes(const std::map<std::string, ItemBuild*>& scenes) {
        std::map<std::string, std::set<int>> tablesInFront;
        for (const Level& level : levelCakes_) {
            if (!level.cake) continue;  // the level's own build names what is wrong with it
            const CakeInfo& cake = *level.cake;
            const auto scene = scenes.find(cake.backgroundId);
            if (scene == scenes.end() || cake.layerInfos.empty()) continue;
            glm::vec3 focus;
            float radius = 0.f;
            Assemble(cake, level.label, Look::Color, focus, radius, true);
            engine::Node* environment = nullptr;
            for (const auto& child : cakeRoot_->children())
                if (child->name() == "Environment") environment = child.get();
            if (!environment) continue;
            // The plate stands apart from the cake, as on the game's turntable.
            environment->SetParent(cakeRoot_->parent(), true);
            GameCameraAdjuster::CakeParts parts;
            for (const Placed& p : placed_)
                if (p.what.ends_with(" base")) parts.tierBases.push_back(p.root);
            parts.cake = cakeRoot_;
            parts.plateParent = environment;
            parts.bottomShape = cake.layerInfos.back()->shape;
            engine::Bounds box = GameCameraAdjuster::BoundsOf(
                parts, [](const engine::MeshRenderer&) { return false; });
            const glm::vec3 origin = environment->transform().position();
            const float s = environment->transform().lossyScale().x;
            box.center -= origin;
            // As drawn where the opening move ends, turned to the level's yaw.
            const glm::quat turn =
                engine::EulerToQuat({0.f, cake.overrideCamera ? -cake.cameraAngles.y : 0.f, 0.f});
            std::vector<glm::vec3> drawn = GameCameraAdjuster::PointsOf(
                parts, [](const engine::MeshRenderer& r) { return r.enabled(); });
            for (glm::vec3& p : drawn) p = turn * (p - origin);
            const glm::mat4 toScene = glm::scale(glm::mat4(1.f), glm::vec3(1.f / s)) *
                                      glm::mat4_cast(turn) *
                                      glm::translate(glm::mat4(1.f), -origin);
            std::vector<std::pair<engine::ColliderShape, engine::ShapePlacement>> colliders;
            MeshPart standing;
            for (engine::Node* part : {cakeRoot_, environment})
                for (const engine::Collider* c :
                     part->GetComponentsInChildren<engine::Collider>(false)) {
                    if (!c->enabled()) continue;
                    const glm::mat4 to = toScene * c->placement().localToWorld;
                    colliders.emplace_back(c->shape(), engine::ShapePlacement::From(to));
                    standing.Add(ColliderTriangles(*c, to));
                }
            scene->second->framedCakes.push_back(
                {box, s, cake.cameraOffset, GameCameraAdjuster::OpeningPitch(cake),
                 std::move(drawn), std::move(colliders), std::move(standing)});
            // The table stands where the scene does, at its scale: its triangles in the
            // scene's measure, once for each table the scene's levels set.
            const int tableId = TableOf(cake);
            const BuiltItem* table = tableId != 0 ? Find(ItemKind::Table, tableId) : nullptr;
            if (!table || !tablesInFront[scene->first].insert(tableId).second) continue;
            engine::Node& placedTable = studio_->Place(*table->model, environment, Look::Color);
            for (auto* r : placedTable.GetComponentsInChildren<engine::MeshRenderer>()) {
                if (!r->mesh()) continue;
                const glm::mat4& world = r->node().transform().localToWorld();
                const auto& corners = r->mesh()->vertices();
                for (int k = 0; k < r->mesh()->subMeshCount(); ++k)
                    for (const std::uint32_t i : r->mesh()->triangles(k))
                        scene->second->inFront.push_back(
                            (glm::vec3(world * glm::vec4(corners[i], 1.f)) - origin) / s);
            }
        }
        studio_->Clear();
    }

    void AddItem(ItemKind kind, const json& def, ItemBuild& build) {
            const std::string name = def["name"].get<std::string>();
            BuiltItem item{
                kind,    name,         def["bundle"].get<std::string>(), build.model.WriteGlb(),
                nullptr, build.picture};
            std::string error;
            item.model = engine::ModelData::FromGlb(item.glb, &error);
            if (!item.model)
                throw Failure(
                    fmt::format("{}: the written model does not read back: {}", name, error));
            float height = 0.f;
            if (def.contains("shape") && (kind == ItemKind::Base || kind == ItemKind::Topping))
                height = shapeHeights_[def["shape"].get<std::string>()];
            const auto problems = CheckItemModel(kind, *item.model, name, height);
            if (!problems.empty()) {
                std::string all;
                for (const auto& p : problems) all += "\n  " + p;
                throw Failure(fmt::format("{} breaks the model contract:{}", name, all));
            }
            triangles_[name] = build.model.triangleCount();
            pieces_[name] = std::max(1, build.pieces);
            items_.push_back(std::move(item));
    }

    void PackItems() {
        std::map<std::pair<int, std::string>, std::vector<const BuiltItem*>> bundles;
        for (const auto& item : items_)
            bundles[{static_cast<int>(item.kind), item.bundle}].push_back(&item);
        for (const auto& [key, members] : bundles) {
            const ItemKind kind = static_cast<ItemKind>(key.first);
            std::vector<engine::BundleEntry> entries;
            for (const auto* m : members) entries.push_back({m->name + ".glb", m->glb});
            const fs::path dir = o_.out / "Bundles/Prefabs" / RulesFor(kind).folder / key.second;
            bundleRecords_[static_cast<int>(kind)].push_back(BundleRecord(
                key.second, Pack(dir, key.second, std::move(entries), WarnAbove(kind))));
        }
        if (!o_.pictures) return;
        std::size_t done = 0;
        for (const auto& item : items_) {
            Progress(fmt::format("[{}/{}] thumbnail {}", ++done, items_.size(), item.name));
            studio_->Clear();
            engine::Image image;
            if (item.kind == ItemKind::Garniture) {
                image = ShootGarnish(item);
            } else if (item.kind == ItemKind::Background) {
                image = BackdropPicture(item);
            } else {
                studio_->Place(*item.model, nullptr, Look::Color);
                image = ItemPicture(item.kind == ItemKind::Decor ? 18.f : 28.f);
            }
            thumbnails_.push_back(image);
            const std::string th = item.name + "_th";
            const fs::path dir = o_.out / "Bundles/Thumbnails" / RulesFor(item.kind).folder / th;
            thumbnailRecords_.push_back(
                BundleRecord(th, Pack(dir, th, {{th + ".png", Png(image)}}, kLevelWarnAbove)));
        }
    }

    // The designer's folder cards and its powder choices, under Resources/CakeEditor: each
    // folder shows a few of its own items together, the empty topping a plain tier, the search
    // a magnifying glass, and each powder (and each of its colors) a little heap on a saucer.
    void BuildDesignerPictures() {
        if (!o_.pictures) return;
        const fs::path dir = o_.out / "Resources/CakeEditor";
        auto save = [&](const fs::path& path, const engine::Image& image) {
            const Bytes png = Png(image);
            WriteFile(dir / path, png.data(), png.size());
        };
        auto shootFolder = [&](ItemKind kind, const char* defs, const std::string& folder,
                               std::size_t most) {
            std::vector<const BuiltItem*> members;
            for (const auto& def : catalogue_[defs])
                if (def.value("folder", "") == folder && !def.value("hidden", false) &&
                    members.size() < most)
                    if (const BuiltItem* item = FindByName(kind, def["name"]))
                        members.push_back(item);
            if (members.empty())
                throw Failure(fmt::format("folder '{}' of {} has no item to show", folder, defs));
            studio_->Clear();
            // The first in front, the others a step behind on either side.
            const glm::vec3 places[] = {{0, 0, 0}, {-1, 0, 0.7f}, {1, 0, 0.7f}};
            float step = 0.f;
            for (std::size_t i = 0; i < members.size(); ++i) {
                engine::Node& n = studio_->Place(*members[i]->model, nullptr, Look::Color);
                if (i == 0) step = WidthOf(n) * 0.75f;
                n.transform().SetLocalPosition(places[i] * step);
            }
            return ItemPicture(kind == ItemKind::Decor ? 18.f : 28.f);
        };
        for (const auto& f : catalogue_["decorFolders"]) {
            const std::string folder = f["name"];
            if (!folder.empty())
                save("Decor/" + folder + ".png",
                     shootFolder(ItemKind::Decor, "decorDefs", folder, 3));
        }
        for (const auto& f : catalogue_["garnitureFolders"])
            save("Garniture/Folders/" + f["name"].get<std::string>() + ".png",
                 shootFolder(ItemKind::Garniture, "garnitureDefs", f["name"], 1));
        for (const auto& f : catalogue_["toppingFolders"])
            save("Topping/" + f["name"].get<std::string>() + ".png",
                 shootFolder(ItemKind::Topping, "toppingDefs", f["name"], 1));
        for (const auto& f : catalogue_["backgroundFolders"])
            save("Backgrounds/Folders/" + f["name"].get<std::string>() + ".png",
                 ShootBackground(f["name"]));
        // No topping: the tier as it is.
        for (const auto& def : catalogue_["baseDefs"])
            if (def.value("shape", "") == "Round" && !def.value("hidden", false)) {
                studio_->Clear();
                studio_->Place(*FindByName(ItemKind::Base, def["name"])->model, nullptr,
                               Look::Color);
                save("Topping/None.png", ItemPicture(28.f));
                break;
            }
        save("Decor/Search.png", ShootModel(Magnifier()));
        for (const auto& powder : Powders()) {
            if (powder.colors.empty()) {
                save("Powder/" + powder.id + ".png", ShootModel(EmptySaucer(), kPowderMargin));
                continue;
            }
            const Shade& first = powder.colors.front().shades.front();
            save("Powder/" + powder.id + ".png",
                 ShootModel(PowderStill(powder.id, first.color, powder.shine), kPowderMargin));
            for (const auto& color : powder.colors) {
                save("Powder/" + powder.id + "/" + color.id + ".png",
                     ShootModel(PowderStill(powder.id, color.shades.front().color, powder.shine),
                                kPowderMargin));
                for (const Shade& shade : color.shades)
                    save("Powder/" + powder.id + "/" + shade.id + ".png",
                         ShootModel(PowderStill(powder.id, shade.color, powder.shine),
                                    kPowderMargin));
            }
        }
    }

    struct Shade {
        std::string id;
        glm::vec3 color;
    };
    struct PowderColor {
        std::string id;
        std::vector<Shade> shades;  // the sub-variations; the first is the one the studio shows
    };
    struct Powder {
        std::string id;
        std::vector<PowderColor> colors;  // empty for "None"
        float shine = 0.f;
    };

    // The catalogue's powders. Each color must have a shade below it: the studio shows a color
    // by the still model of its first shade.
    std::vector<Powder> Powders() const {
        std::vector<Powder> out;
        for (const auto& p : catalogue_["powders"]) {
            Powder powder{p["id"].get<std::string>(), {}, 0.f};
            if (powder.id == "None") {
                out.push_back(std::move(powder));
                continue;
            }
            // Metallic dusts shine; sugar and cocoa are matt.
            if (powder.id == "shimmer") powder.shine = 1.f;
            for (const auto& group : p["cols"]) {
                const auto& nodes = group["cols"];
                if (nodes.empty())
                    throw Failure(fmt::format("powder {} has an empty color", powder.id));
                PowderColor color{nodes[0]["id"].get<std::string>(), {}};
                for (const auto& sub : nodes[0]["m"])
                    for (std::size_t i = 1; i < nodes.size(); ++i)
                        if (nodes[i]["id"] == sub) {
                            color.shades.push_back({nodes[i]["id"].get<std::string>(),
                                                    Hex(nodes[i]["c"].get<std::string>().c_str())});
                            break;
                        }
                if (color.shades.empty())
                    throw Failure(fmt::format("powder {}: color {} has no shade to show", powder.id,
                                              color.id));
                powder.colors.push_back(std::move(color));
            }
            if (powder.colors.empty())
                throw Failure(fmt::format("powder {} has no color", powder.id));
            out.push_back(std::move(powder));
        }
        return out;
    }

    // The studio's still of each powder color, "Cake/Powder/<id>/<id>_<shade>_Static".
    void BuildPowders() {
        for (const auto& powder : Powders())
            for (const auto& color : powder.colors) {
                const std::string name = powder.id + "_" + color.shades.front().id + "_Static";
                const Bytes glb =
                    PowderStill(name, color.shades.front().color, powder.shine).WriteGlb();
                std::string error;
                if (!engine::ModelData::FromGlb(glb, &error))
                    throw Failure(
                        fmt::format("{}: the written model does not read back: {}", name, error));
                WriteFile(o_.out / "Resources/Cake/Powder" / powder.id / (name + ".glb"),
                          glb.data(), glb.size());
            }
    }

    engine::Image ShootBackground(const std::string& folder) {
        for (const auto& def : catalogue_["backgroundDefs"])
            if (def.value("folder", "") == folder && !def.value("hidden", false)) {
                studio_->Clear();
                return BackdropPicture(*FindByName(ItemKind::Background, def["name"]));
            }
        throw Failure(fmt::format("background folder '{}' has no background to show", folder));
    }

    // A backdrop's picture: the stretch of wall and ground a cake stands before, as a view
    // framed on the paper.
    engine::Image BackdropPicture(const BuiltItem& item) {
        studio_->Place(*item.model, nullptr, Look::Color);
        const PictureFraming& view = item.picture;
        return ViewPicture(studio_->Shoot(kViewTileSide, kViewTileSide, view.pitch,
                                          {0.98f, 0.95f, 0.9f, 1}, 1.f, &view.focus, view.radius));
    }

    // A shot that fills its frame, set on the paper as a tile with its shadows round it.
    static engine::Image ViewPicture(const engine::Image& shot) {
        engine::Image picture = Framed(shot, kThumbnailSide);
        Ground(picture);
        return picture;
    }

    engine::Image ShootModel(const ItemModel& model, float margin = 1.1f) {
        std::string error;
        const auto data = engine::ModelData::FromGlb(model.WriteGlb(), &error);
        if (!data) throw Failure(fmt::format("{}: {}", model.name(), error));
        studio_->Clear();
        studio_->Place(*data, nullptr, Look::Color);
        return ItemPicture(30.f, margin);
    }

    static float WidthOf(const engine::Node& node) {
        float lo = 0.f, hi = 0.f;
        bool any = false;
        for (const auto* r : node.GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Bounds b = r->bounds();
            lo = any ? std::min(lo, b.min().x) : b.min().x;
            hi = any ? std::max(hi, b.max().x) : b.max().x;
            any = true;
        }
        return any ? hi - lo : 0.f;
    }

    // A garnish alone is a crumb: its picture sets it round the front of a short tier as the
    // designer would, a few times over, on a tier that it stands out against, seen close as a view
    // framed on the paper.
    engine::Image ShootGarnish(const BuiltItem& item) {
        std::string shape = "Round";
        for (const auto& def : catalogue_["garnitureDefs"])
            if (def["name"] == item.name) shape = def.value("shape", "Round");
        const bool square = shape == "Square" || shape == "SquareShort";
        float light = 0.f;
        for (const auto& m : item.model->materials)
            light = std::max(
                light, 0.2126f * m.baseColor.r + 0.7152f * m.baseColor.g + 0.0722f * m.baseColor.b);
        const bool heart = shape == "Heart";
        const std::string tier = std::string(light < 0.3f ? "fondant" : "gloss") +
                                 (heart    ? "heart"
                                  : square ? "squareshort"
                                           : "short") +
                                 (light < 0.3f ? "_white" : "_brown");
        const BuiltItem* base = FindByName(ItemKind::Base, tier);
        if (!base) throw Failure(fmt::format("{}: no tier '{}' to picture it on", item.name, tier));
        studio_->Place(*base->model, nullptr, Look::Color);
        // The camera looks from the front, where a garnish turned a quarter turn stands; a square
        // tier's garnish snaps to 39.152 degrees plus quarter turns, one for each side in view.
        // A heart's border goes round the whole tier as it stands.
        const std::vector<float> angles =
            heart    ? std::vector<float>{0.f}
            : square ? std::vector<float>{kSquareGarnishFront - 90.f, kSquareGarnishFront,
                                          kSquareGarnishFront + 90.f}
                     : std::vector<float>{40.f, 65.f, 90.f, 115.f, 140.f};
        std::vector<engine::Node*> garnishes;
        for (float a : angles) {
            engine::Node& g = studio_->Place(*item.model, nullptr, Look::Color);
            g.transform().SetLocalEulerAngles({0, a, 0});
            garnishes.push_back(&g);
        }
        // Close on the tier's front foot, where the garnish stands.
        const glm::vec3 focus(0, 0.024f, -0.09f);
        const engine::Image shot =
            studio_->Shoot(kViewTileSide, kViewTileSide, 14.f, kPicturePaper, 1.f, &focus, 0.052f);
        engine::Image picture = ViewPicture(shot);
        // The tier is only the garnish's ground: where it is pale, the dark scheme's card shows.
        GroundAsPaper(
            picture, shot,
            studio_->Coverage(garnishes, kViewTileSide, kViewTileSide, 14.f, 1.f, &focus, 0.052f));
        return picture;
    }

    const BuiltItem* Find(ItemKind kind, int id) const {
        for (const auto& k : kKinds)
            if (k.kind == kind)
                for (const auto& def : catalogue_[k.defs])
                    if (def["id"].get<int>() == id)
                        for (const auto& item : items_)
                            if (item.kind == kind && item.name == def["name"].get<std::string>())
                                return &item;
        return nullptr;
    }
    const BuiltItem* FindByName(ItemKind kind, const std::string& name) const {
        for (const auto& item : items_)
            if (item.kind == kind && item.name == name) return &item;
        return nullptr;
    }
    float Thickness(int toppingId) const {
        for (const auto& def : catalogue_["toppingDefs"])
            if (def["id"].get<int>() == toppingId) return def.value("thickness", 0.f);
        return 0.f;
    }

    // An item as it stands in an assembled cake, for the reach check.
    struct Placed {
        engine::Node* root;
        std::string what;  // "tier 0 base", "decoration strawberry", ...
        bool mayHide;      // click-through, not colorable, or hidden on purpose
        bool decoration = false;
        // On the table: it stands still while the camera turns the cake, so it shows only from
        // the front.
        bool onTable = false;
    };
    std::vector<Placed> placed_;

    float FitShift(int garnishId, const std::string& tierShape) const {
        for (const auto& def : catalogue_["garnitureDefs"]) {
            if (def["id"].get<int>() != garnishId) continue;
            const std::string own = def.value("shape", "");
            if (!def.value("fitToShape", false) || own == tierShape) return 0.f;
            const auto tier = garnishHeights_.find(tierShape), mine = garnishHeights_.find(own);
            if (tier == garnishHeights_.end() || mine == garnishHeights_.end()) return 0.f;
            return tier->second - mine->second;
        }
        return 0.f;
    }

    bool ClickThrough(const char* defs, int id) const {
        for (const auto& def : catalogue_[defs])
            if (def["id"].get<int>() == id) return def.value("clickThrough", false);
        return false;
    }

    // What stands on the studio's table, as an item's picture: shot on the clear paper, then given
    // the paper and its shadows round it.
    engine::Image ItemPicture(float pitch, float margin = kFrameMargin) {
        engine::Image picture =
            studio_->Shoot(kThumbnailSide, kThumbnailSide, pitch, kPictureGround, margin);
        Ground(picture);
        return picture;
    }

    // The table the cake stands on, 0 for none: its own, else the catalogue's first where its
    // scene sets a table.
    int TableOf(const CakeInfo& cake) const {
        bool useTable = false;
        for (const auto& def : catalogue_["backgroundDefs"])
            if (def["name"] == cake.backgroundId) useTable = def.value("useTable", false);
        if (!useTable || cake.tableId != 0) return cake.tableId;
        return catalogue_["tableDefs"].empty() ? 0 : catalogue_["tableDefs"][0]["id"].get<int>();
    }

    // Puts a cake on the studio's table as the live cake would stand it.
    // `alone`: the cake on its plate, with no table and no backdrop round it.
    void Assemble(const CakeInfo& cake, const std::string& level, Look look, glm::vec3& focus,
                  float& radius, bool alone = false) {
        studio_->Clear();
        placed_.clear();
        engine::Node& root = studio_->Group("Cake");
        cakeRoot_ = &root;
        // The coloring book's paper has no colors to override.
        auto paint = [look](engine::Node& item, const std::vector<ColorOverrideData>& colors) {
            if (look == Look::Color) ApplyColors(item, colors);
        };
        auto need = [&](ItemKind kind, int id, const char* what) {
            const BuiltItem* item = Find(kind, id);
            if (!item)
                throw Failure(
                    fmt::format("level {}: {} {} is not in the catalogue", level, what, id));
            return item;
        };
        float bottom = 0.f, bottomScale = 1.f, top = 0.f, maxRadius = 0.1f;
        for (std::size_t i = 0; i < cake.layerInfos.size(); ++i) {
            const LayerInfo& layer = *cake.layerInfos[i];
            const float s = layer.scale;
            const float y = i == 0 ? 0.f : bottom - layer.height + 0.002f * s;
            if (i == 0) top = layer.height;
            bottom = y;
            bottomScale = s;
            maxRadius = std::max(maxRadius, SizeOf(layer.shape).radius * s);
            engine::Node& tier = studio_->Group(fmt::format("Tier{}", i), &root);
            tier.transform().SetLocalPosition(glm::vec3(0, y, 0) + layer.offset);
            tier.transform().SetLocalEulerAngles({layer.tilt, layer.rotation, 0});
            tier.transform().SetLocalScale(s);
            const BuiltItem* base = need(ItemKind::Base, layer.baseId, "base");
            engine::Node& baseNode = studio_->Place(*base->model, &tier, look);
            paint(baseNode, layer.baseColors);
            placed_.push_back(
                {&baseNode, fmt::format("tier {} base", i), layer.baseNonColorizable});
            if (layer.toppingId != 0) {
                engine::Node& t = studio_->Place(
                    *need(ItemKind::Topping, layer.toppingId, "topping")->model, &tier, look);
                placed_.push_back({&t, fmt::format("tier {} topping", i),
                                   ClickThrough("toppingDefs", layer.toppingId)});
                t.transform().SetLocalEulerAngles({0, layer.toppingAngle, 0});
                paint(t, layer.toppingColors);
            }
            if (layer.ribbonId != 0) {
                engine::Node& r = studio_->Place(
                    *need(ItemKind::Ribbon, layer.ribbonId, "ribbon")->model, &tier, look);
                placed_.push_back({&r, fmt::format("tier {} ribbon", i), false});
                const float widen =
                    layer.ribbonIgnoreThickness ? 1.f : 1.f + Thickness(layer.toppingId);
                if (!r.children().empty()) {
                    engine::Node& scale = *r.children()[0];
                    scale.transform().SetLocalScale(widen);
                    scale.transform().SetLocalPosition({0, layer.ribbonOffset, 0});
                    if (!scale.children().empty())
                        scale.children()[0]->transform().SetLocalEulerAngles(
                            {0, layer.ribbonAngle, 0});
                }
                paint(r, layer.ribbonColors);
            }
            for (const auto& g : layer.garnitureInfos) {
                engine::Node& n = studio_->Place(
                    *need(ItemKind::Garniture, g->id, "garnish")->model, &tier, look);
                placed_.push_back({&n, fmt::format("tier {} garnish {}", i, g->instanceId),
                                   ClickThrough("garnitureDefs", g->id)});
                // A garnish made for another shape moves up or down by the difference of the
                // two shapes' garnish heights, as the live cake fits it.
                n.transform().Translate({0, s * FitShift(g->id, layer.shape), 0});
                if (!n.children().empty()) {
                    engine::Node& pivot = *n.children()[0];
                    pivot.transform().SetLocalEulerAngles({0, g->angle, 0});
                    pivot.transform().SetLocalPosition({0, g->height, 0});
                    if (g->scale != glm::vec3(0.f)) pivot.transform().SetLocalScale(g->scale);
                }
                paint(n, g->colors);
            }
        }
        for (const auto& d : cake.decorInfos) {
            const BuiltItem* decor = need(ItemKind::Decor, d->id, "decoration");
            engine::Node& n = studio_->Place(*decor->model, &root, look);
            placed_.push_back({&n, fmt::format("decoration {} ({})", d->instanceId, decor->name),
                               ClickThrough("decorDefs", d->id), true,
                               d->relatedLayer == DecorInfo::kRelativeToController});
            n.transform().SetLocalPosition(d->pos);
            n.transform().SetLocalEulerAngles(d->rot);
            if (!n.children().empty()) {
                engine::Node& pivot = *n.children()[0];
                pivot.transform().SetLocalEulerAngles(d->pivot);
                if (d->scale != glm::vec3(0.f)) pivot.transform().SetLocalScale(d->scale);
                if (d->distance != 0.f) pivot.transform().SetLocalPosition({0, d->distance, 0});
            }
            paint(n, d->colors);
        }
        engine::Node& environment = studio_->Group("Environment", &root);
        environment.transform().SetLocalPosition({0, bottom, 0});
        environment.transform().SetLocalScale(bottomScale);
        if (cake.plateId != 0) {
            engine::Node& plate = studio_->Place(
                *need(ItemKind::Plate, cake.plateId, "plate")->model, &environment, look);
            paint(plate, cake.plateColors);
            placed_.push_back({&plate, "plate", !cake.hiddenPlateParts.empty()});
        }
        // The table and the backdrop take the scene's tint as the live ones do: none in the
        // light scheme, the dusk in the dark one.
        const auto tinted = [](engine::Node& item, float share) {
            TakeTheScenesTint(item.GetComponentsInChildren<engine::MeshRenderer>(true), share);
        };
        const int tableId = TableOf(cake);
        if (tableId != 0 && !alone) {
            engine::Node& table =
                studio_->Place(*need(ItemKind::Table, tableId, "table")->model, &environment, look);
            paint(table, cake.tableColors);
            if (look == Look::Color) tinted(table, CakeTable::kShareOfTheTint);
        }
        // The outline picture is the cake to be colored: a backdrop's wall, dots and boxes drawn
        // in ink would read as hollow shapes around it.
        background_ = nullptr;
        if (look == Look::Color && !alone) {
            const BuiltItem* background = FindByName(ItemKind::Background, cake.backgroundId);
            if (!background)
                throw Failure(fmt::format("level {}: background '{}' is not in the catalogue",
                                          level, cake.backgroundId));
            engine::Node& back = studio_->Place(*background->model, &environment, look);
            paint(back, cake.backgroundColors);
            tinted(back, 1.f);
            placed_.push_back({&back, "background", false});
            background_ = &back;
        }
        focus = glm::vec3(0, (top + bottom) * 0.5f + 0.01f, 0);
        radius = std::max(kPlateRadius * bottomScale * 1.35f, (top - bottom) * 0.62f + 0.03f);
    }

    // Every piece a player must color shows from somewhere the camera can go,
    // so a tap can reach it; click-through, uncolorable and hidden parts may hide.
    void CheckReach(const std::string& label, const glm::vec3& focus, float radius) {
        std::vector<engine::Node*> pieces;
        std::vector<std::string> names;
        std::vector<bool> mayHide, frontOnly;
        std::function<void(engine::Node&, const Placed&)> walk = [&](engine::Node& n,
                                                                     const Placed& item) {
            if (n.tag() != "Untagged" && n.tag() != "Number" && n.tag() != "Cake") {
                pieces.push_back(&n);
                names.push_back(item.what + " " + n.name());
                mayHide.push_back(item.mayHide);
                frontOnly.push_back(item.onTable);
            }
            for (const auto& c : n.children()) walk(*c, item);
        };
        for (const Placed& item : placed_) walk(*item.root, item);
        const std::vector<bool> seen = studio_->Visible(pieces, focus, radius * 0.8f, kMinPitch,
                                                        kMaxPitch, kMinTapPixels, frontOnly);
        std::string hidden;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!seen[i] && !mayHide[i]) hidden += (hidden.empty() ? "" : ", ") + names[i];
        if (!hidden.empty())
            unreachable_.push_back(fmt::format("level {}: no tap reaches {}", label, hidden));
    }

    // Every decoration rests on what is under it: its foot touches a surface - a tier, a
    // topping, a garnish, the plate or another decoration - neither hanging above it nor
    // pushed deep inside.
    void CheckFooting(const std::string& label) {
        if (!cakeRoot_) return;
        const engine::Node* background = background_;
        const SurfaceProbe probe(*cakeRoot_,
                                 [background](const engine::Node& n) { return &n == background; });
        for (const Placed& item : placed_) {
            if (!item.decoration) continue;
            const auto footing = probe.FootingOf(*item.root);
            if (!footing) {
                misplaced_.push_back(
                    fmt::format("level {}: {} stands on nothing", label, item.what));
                continue;
            }
            const float sinkLimit = std::max(kMaxSink, kMaxSinkShare * footing->height);
            if (footing->lift > kMaxGap)
                misplaced_.push_back(fmt::format("level {}: {} floats {:.1f} mm above its surface",
                                                 label, item.what, footing->lift * 1000.f));
            else if (-footing->lift > sinkLimit)
                misplaced_.push_back(fmt::format("level {}: {} is sunk {:.1f} mm into its surface",
                                                 label, item.what, -footing->lift * 1000.f));
        }
    }

    // The cake described in the file at `path`, named `label` when it does not parse.
    CakeInfo ReadCake(const fs::path& path, const std::string& label) const {
        std::string parseError;
        const auto node = engine::JsonNode::Parse(ReadText(path), &parseError);
        if (!node) throw Failure(fmt::format("cake {}: {}", label, parseError));
        return CakeInfo(*node);
    }

    // The designer's theme cakes and the cake-matching tool's target cakes: checked like
    // levels; a target cake also gets its picture.
    void BuildDesignerCakes() {
        auto readCake = [&](const fs::path& path, const std::string& label) {
            CakeInfo cake = ReadCake(path, label);
            if (cake.layerInfos.empty())
                throw Failure(fmt::format("cake {}: the cake has no tier", label));
            CheckLevel(cake, label);
            return cake;
        };
        const fs::path themes = o_.resources / "SavedCakes";
        if (fs::exists(themes / "manifest.json")) {
            // Each manifest is held while its entries are walked.
            const json manifest = ReadJson(themes / "manifest.json");
            for (const auto& theme : manifest["entries"]) {
                const std::string p = theme["p"];
                const json cakes = ReadJson(themes / p / "manifest.json");
                for (const auto& entry : cakes["entries"]) {
                    const std::string g = entry["g"];
                    readCake(themes / p / g / "cake.json", "SavedCakes/" + p + "/" + g);
                }
            }
        }
        for (const auto& target : catalogue_["targetCakes"]) {
            const std::string id = target["id"];
            const std::string label = "CakeMatching/" + id;
            const CakeInfo cake =
                readCake(o_.resources / "CakeMatching/Jsons" / (id + ".json"), label);
            if (!o_.pictures || !tooHeavy_.empty()) continue;
            glm::vec3 focus;
            float radius = 0.f;
            Assemble(cake, label, Look::Color, focus, radius);
            const engine::Image image =
                studio_->Shoot(512, 512, 20.f, {0.99f, 0.96f, 0.92f, 1}, 1.02f, &focus, radius);
            const Bytes png = Png(image);
            WriteFile(o_.out / "Resources/CakeMatching/Previews" / (id + ".png"), png.data(),
                      png.size());
        }
    }

    // The house ads show one of the game's own cakes, colored, on its plate alone: the picture
    // has no ground of its own (alpha 0 round the cake), so the ad's stage shows round it in
    // either scheme. A tree of levels without that cake makes no picture.
    void BuildHouseAdPicture() {
        const fs::path file = o_.resources / "HCLevels" / kHouseAdCake / "cake.json";
        if (!o_.pictures || !tooHeavy_.empty() || !fs::exists(file)) return;
        const std::string label = "HCLevels/" + std::string(kHouseAdCake);
        const CakeInfo cake = ReadCake(file, label);
        glm::vec3 focus;
        float radius = 0.f;
        Assemble(cake, label, Look::Color, focus, radius, true);
        const engine::Image image = studio_->Shoot(kHouseAdSide, kHouseAdSide, 22.f,
                                                   {0.98f, 0.93f, 0.92f, 0.f}, 1.f, &focus, radius);
        const Bytes png = Png(image);
        WriteFile(o_.out / "Resources/HouseAds/cake.png", png.data(), png.size());
    }

    // The designer's template picker shows each cake template as a picture of its stack of
    // tiers, each on the base the template names, under Resources/CakeEditor/Template.
    void BuildTemplatePictures() {
        if (!o_.pictures) return;
        for (const auto& tmpl : catalogue_["templates"]) {
            const std::string id = tmpl["id"];
            CakeInfo cake;
            for (const auto& layer : tmpl["layers"]) {
                int baseId = 0;
                for (const auto& def : catalogue_["baseDefs"])
                    if (def["name"] == layer.value("defaultBaseId", "")) baseId = def["id"];
                LayerInfo info(baseId);
                info.shape = layer.value("shape", "Round");
                info.scale = layer.value("scale", 1.f);
                info.height = layer.value("height", 0.f);
                info.rotation = layer.value("rotation", 0.f);
                cake.layerInfos.push_back(std::make_shared<LayerInfo>(info));
            }
            if (cake.layerInfos.empty())
                throw Failure(fmt::format("template {}: it has no tier", id));
            glm::vec3 focus;
            float radius = 0.f;
            Assemble(cake, "CakeEditor/Template/" + id, Look::Color, focus, radius);
            const engine::Image image =
                studio_->Shoot(kThumbnailSide, kThumbnailSide, 20.f, {0.99f, 0.96f, 0.92f, 1},
                               1.02f, &focus, radius);
            const Bytes png = Png(image);
            WriteFile(o_.out / "Resources/CakeEditor/Template" / (id + ".png"), png.data(),
                      png.size());
        }
    }

    // The designer's shape picker shows each shape as a model and as a picture: its first plain
    // base.
    void BuildConstructorShapes() {
        for (const auto& shape : catalogue_["shapes"]) {
            const std::string name = shape["name"];
            const BuiltItem* base = nullptr;
            for (const auto& def : catalogue_["baseDefs"])
                if (def.value("shape", "") == name && !def.value("hidden", false) &&
                    (!base || def["name"].get<std::string>().starts_with("fondant")))
                    base = FindByName(ItemKind::Base, def["name"]);
            if (!base) throw Failure(fmt::format("shape {} has no visible base", name));
            const fs::path dir = o_.out / "Resources/Constructor/Shape";
            WriteFile(dir / (name + ".glb"), base->glb.data(), base->glb.size());
            if (!o_.pictures) continue;
            studio_->Clear();
            engine::Node& tier = studio_->Place(*base->model, nullptr, Look::Color);
            // A white tier is lost on a cream card: the picture shows the shape in one clear
            // pastel, set off its card by its shadow.
            std::vector<ColorOverrideData> pastel;
            const auto renderers = tier.GetComponentsInChildren<engine::MeshRenderer>();
            for (int r = 0; r < static_cast<int>(renderers.size()); ++r)
                for (int m = 0; m < static_cast<int>(renderers[r]->sharedMaterials().size()); ++m)
                    pastel.emplace_back(r, m, std::string(kShapePictureColor));
            ApplyColors(tier, pastel);
            const Bytes png = Png(ItemPicture(28.f));
            WriteFile(dir / (name + ".png"), png.data(), png.size());
        }
    }

    // The designer's folder strips show each folder by the thumbnail of its first visible item.
    void BuildDesignerFolderPictures() {
        if (!o_.pictures) return;
        struct FolderKind {
            ItemKind kind;
            const char* defs;
            const char* folders;
            const char* path;
        };
        const FolderKind kinds[] = {
            {ItemKind::Decor, "decorDefs", "decorFolders", "Resources/CakeEditor/Decor"},
            {ItemKind::Garniture, "garnitureDefs", "garnitureFolders",
             "Resources/CakeEditor/Garniture/Folders"},
            {ItemKind::Background, "backgroundDefs", "backgroundFolders",
             "Resources/CakeEditor/Backgrounds/Folders"},
        };
        for (const auto& k : kinds) {
            for (const auto& folder : catalogue_[k.folders]) {
                const std::string name = folder.value("name", "");
                if (name.empty()) continue;
                for (const auto& def : catalogue_[k.defs]) {
                    if (def.value("folder", "") != name || def.value("hidden", false)) continue;
                    const engine::Image* picture = ThumbnailOf(k.kind, def["name"]);
                    if (!picture) continue;
                    const Bytes png = Png(*picture);
                    WriteFile(o_.out / k.path / (name + ".png"), png.data(), png.size());
                    break;
                }
            }
        }
    }
    const engine::Image* ThumbnailOf(ItemKind kind, const std::string& name) const {
        for (std::size_t i = 0; i < items_.size() && i < thumbnails_.size(); ++i)
            if (items_[i].kind == kind && items_[i].name == name) return &thumbnails_[i];
        return nullptr;
    }

    // A border at the bottom tier's foot stands on the rim where a bare twin puts its number.
    void CheckPlateFoot(const CakeInfo& cake, const std::string& label) const {
        const BuiltItem* plate = cake.plateId ? Find(ItemKind::Plate, cake.plateId) : nullptr;
        if (!plate || !plate->name.ends_with(kBareTwin) || cake.layerInfos.empty()) return;
        const LayerInfo& bottom = *cake.layerInfos.back();
        const auto height = shapeHeights_.find(bottom.shape);
        const float foot = kFootShare * (height != shapeHeights_.end() ? height->second : 0.f);
        for (const auto& g : bottom.garnitureInfos) {
            if (g->height >= foot) continue;
            const BuiltItem* garnish = Find(ItemKind::Garniture, g->id);
            throw Failure(fmt::format(
                "level {}: the bottom tier wears {} at its foot, over the rim where plate {} puts "
                "its number: stand it on {}",
                label, garnish ? garnish->name : std::to_string(g->id), plate->name,
                plate->name.substr(0, plate->name.size() - kBareTwin.size())));
        }
    }

    // What the live cake would log and skip, or the palette would split, refuses the level here.
    void CheckLevel(const CakeInfo& cake, const std::string& label) {
        auto need = [&](ItemKind kind, int id, const char* what) {
            if (!Find(kind, id))
                throw Failure(
                    fmt::format("level {}: {} {} is not in the catalogue", label, what, id));
        };
        auto colors = [&](const std::vector<ColorOverrideData>& list) {
            for (const auto& c : list) {
                const std::string hex = c.colorHexString.value_or("");
                for (char ch : hex)
                    if (std::islower(static_cast<unsigned char>(ch)))
                        throw Failure(
                            fmt::format("level {}: color '{}' must be upper-case hex", label, hex));
            }
        };
        // Pieces to color and triangles to draw, counted over everything the cake shows.
        int pieces = 0;
        std::size_t triangles = 0;
        auto count = [&](const BuiltItem* item) {
            if (!item) return;
            pieces += pieces_.at(item->name);
            triangles += triangles_.at(item->name);
        };
        for (const auto& layer : cake.layerInfos) {
            count(Find(ItemKind::Base, layer->baseId));
            if (layer->toppingId) count(Find(ItemKind::Topping, layer->toppingId));
            if (layer->ribbonId) count(Find(ItemKind::Ribbon, layer->ribbonId));
            for (const auto& g : layer->garnitureInfos) count(Find(ItemKind::Garniture, g->id));
        }
        for (const auto& d : cake.decorInfos) count(Find(ItemKind::Decor, d->id));
        if (cake.plateId) count(Find(ItemKind::Plate, cake.plateId));
        levelStats_.push_back(fmt::format("{}: {} pieces, {} triangles", label, pieces, triangles));
        if (triangles > kMaxLevelTriangles)
            tooHeavy_.push_back(
                fmt::format("level {}: {} triangles, more than a phone should draw ({})", label,
                            triangles, kMaxLevelTriangles));
        if (cake.layerInfos.size() > static_cast<std::size_t>(LayerInfo::maxLayers))
            throw Failure(fmt::format("level {}: {} tiers, at most {}", label,
                                      cake.layerInfos.size(), LayerInfo::maxLayers));
        for (std::size_t i = 0; i < cake.layerInfos.size(); ++i) {
            const LayerInfo& layer = *cake.layerInfos[i];
            need(ItemKind::Base, layer.baseId, "base");
            if (layer.toppingId != 0) need(ItemKind::Topping, layer.toppingId, "topping");
            if (layer.ribbonId != 0) need(ItemKind::Ribbon, layer.ribbonId, "ribbon");
            colors(layer.baseColors), colors(layer.toppingColors), colors(layer.ribbonColors);
            for (const auto& g : layer.garnitureInfos) {
                need(ItemKind::Garniture, g->id, "garnish");
                if (g->relatedLayer != static_cast<int>(i))
                    throw Failure(
                        fmt::format("level {}: a garnish of tier {} says it belongs to tier {}",
                                    label, i, g->relatedLayer));
                colors(g->colors);
            }
        }
        for (const auto& d : cake.decorInfos) {
            need(ItemKind::Decor, d->id, "decoration");
            colors(d->colors);
        }
        if (cake.plateId != 0) need(ItemKind::Plate, cake.plateId, "plate");
        CheckPlateFoot(cake, label);
        if (cake.tableId != 0) need(ItemKind::Table, cake.tableId, "table");
        if (!FindByName(ItemKind::Background, cake.backgroundId))
            throw Failure(fmt::format("level {}: background '{}' is not in the catalogue", label,
                                      cake.backgroundId));
        colors(cake.plateColors), colors(cake.tableColors), colors(cake.backgroundColors);
    }

    void BuildLevels() {
        std::size_t done = 0;
        for (const Level& level : levelCakes_) {
            Progress(fmt::format("[{}/{}] level {}", ++done, levelCakes_.size(), level.label));
            if (!level.cake)
                throw Failure(fmt::format("level {}: {}", level.label, level.parseError));
            const CakeInfo& cake = *level.cake;
            if (cake.layerInfos.empty())
                throw Failure(fmt::format("level {}: the cake has no tier", level.label));
            std::string lower = level.path;
            for (auto& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::string ratio = level.entry->value("ratio", "");
            int width = 408, height = 512;
            if (std::sscanf(ratio.c_str(), "%d %d", &width, &height) != 2 || width <= 0 ||
                height <= 0)
                throw Failure(fmt::format("level {}: \"ratio\" must be two sizes, as \"408 512\"",
                                          level.label));
            CheckLevel(cake, level.label);
            if (!o_.pictures || !tooHeavy_.empty()) continue;
            const std::string stem = lower + "_" + level.id;
            const fs::path dir = o_.out / "Bundles/LevelPreviews" / lower / stem;
            for (Look look : {Look::Color, Look::Outline}) {
                glm::vec3 focus;
                float radius = 0.f;
                Assemble(cake, level.label, look, focus, radius);
                if (look == Look::Color) {
                    CheckReach(level.label, focus, radius);
                    CheckFooting(level.label);
                }
                const engine::Color paper = look == Look::Color
                                                ? engine::Color{0.99f, 0.96f, 0.92f, 1}
                                                : engine::Color{1, 1, 1, 1};
                const engine::Image image =
                    studio_->Shoot(width, height, 20.f, paper, 1.02f, &focus, radius);
                const bool bw = look == Look::Outline;
                const std::string asset = bw ? "preview_bw" : "preview";
                std::vector<engine::BundleEntry> files{{asset + ".png", Png(image)}};
                if (!bw) {
                    // The finished cake as the dark scheme's scene shows it, for its lobby.
                    studio_->LightAs(UIPalette::kDark);
                    const engine::Image dusk = studio_->Shoot(
                        width, height, 20.f, UIPalette::GetColor("Background", UIPalette::kDark),
                        1.02f, &focus, radius);
                    studio_->LightAs(UIPalette::kLight);
                    files.emplace_back(std::string(ColoredPreview::kDarkAsset) + ".png", Png(dusk));
                    previewsDark_.push_back(dusk);
                }
                const Packed packed =
                    Pack(dir, bw ? stem + "_bw" : stem, files, kLevelWarnAbove);
                (*level.entry)[bw ? "andBwSum" : "andSum"] = packed.checksum;
                (*level.entry)[bw ? "iosBwSum" : "iosSum"] = packed.checksum;
                (bw ? previewsBw_ : previews_).push_back(image);
                if (!bw && previews_.size() == 1) {
                    // The game's picture for sharing and links: the first cake a player meets.
                    const engine::Image icon =
                        studio_->Shoot(512, 512, 20.f, paper, 1.02f, &focus, radius);
                    const Bytes png = Png(icon);
                    WriteFile(o_.out / "Bundles/Misc/icon_picture.png", png.data(), png.size());
                }
            }
        }
    }

    void RefuseHeavyLevels() const {
        // The counts of every level, for whoever balances them.
        std::string stats;
        for (const auto& line : levelStats_) stats += line + "\n";
        WriteFile(o_.out / "levels.txt", stats);
        std::string all;
        for (const auto& line : tooHeavy_) all += (all.empty() ? "" : "\n") + line;
        for (const auto& line : unreachable_) all += (all.empty() ? "" : "\n") + line;
        for (const auto& line : misplaced_) all += (all.empty() ? "" : "\n") + line;
        if (!all.empty()) throw Failure(all);
    }

    void WriteCatalogue() {
        json built = catalogue_;
        for (const auto& k : kKinds) {
            const auto found = bundleRecords_.find(static_cast<int>(k.kind));
            built[k.bundles] = found == bundleRecords_.end() ? json::array() : found->second;
        }
        built["thumbnailBundles"] = thumbnailRecords_;
        WriteFile(o_.out / "Resources/Cake/Jsons/DatasAssetPack.json", built.dump(1) + "\n");
        WriteFile(o_.out / "Resources/HCLevels/levels.json", levels_.dump(1) + "\n");
    }

    void WriteSheets() {
        if (!o_.pictures) return;
        auto save = [&](const char* name, const std::vector<engine::Image>& pictures, int columns) {
            if (pictures.empty()) return;
            const Bytes png = Png(ContactSheet(pictures, columns));
            WriteFile(o_.out / "Sheets" / name, png.data(), png.size());
        };
        save("thumbnails.png", thumbnails_, 10);
        save("levels.png", previews_, 10);
        save("levels_outline.png", previewsBw_, 10);
        save("levels_dark.png", previewsDark_, 10);
        // Colored and outlined side by side at a quarter of the size, for the project's documents.
        std::vector<engine::Image> small;
        for (std::size_t i = 0; i < previews_.size(); ++i) {
            small.push_back(Half(Half(previews_[i])));
            small.push_back(Half(Half(previewsBw_[i])));
        }
        save("levels_small.png", small, 20);
    }

    const PipelineOptions& o_;
    json catalogue_, levels_;
    std::vector<Level> levelCakes_;  // levels_'s levels, in order
    std::map<std::string, float> shapeHeights_;
    std::map<std::string, float> garnishHeights_;  // where each shape's garnishes stand
    std::unique_ptr<Studio> studio_;
    std::vector<BuiltItem> items_;
    std::map<std::string, std::size_t> triangles_;
    std::map<std::string, int> pieces_;
    std::map<int, json> bundleRecords_;
    json thumbnailRecords_ = json::array();
    std::vector<engine::Image> thumbnails_, previews_, previewsBw_, previewsDark_;
    std::vector<std::string> levelStats_;
    std::vector<std::string> tooHeavy_;  // every level over the budget, named together
    std::vector<std::string> unreachable_;
    std::vector<std::string> misplaced_;  // decorations that float or are sunk
    engine::Node* cakeRoot_ = nullptr;    // the cake last assembled, and its background
    engine::Node* background_ = nullptr;
};

}  // namespace

bool RunPipeline(const PipelineOptions& options, std::string* error) {
    try {
        Build(options).Run();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace content
