// The stored form of the catalogue pack: one JSON object whose members are the
// pack's lists, each entry an object with its record's field names. Enumerations
// are integers, booleans true/false, ranges {"min","max"}, vectors {"x","y","z"}.
#include "cake/datas_asset_pack.h"

#include <engine/storage/json_node.h>

#include <set>
#include <type_traits>

#include "base/json_utils.h"

namespace {

using engine::JsonNode;

// Reads the pack's lists while remembering the first error. After a failure List returns empty
// lists and Unique stops, so Parse can read everything in a row and test the outcome once at the
// end.
class PackReader {
  public:
    // Only a reference is kept, so the parsed root must outlive the reader.
    explicit PackReader(const JsonNode& root) : root_(root) {}

    const std::string& error() const { return error_; }
    // An empty text means no error, so Fail must be given a reason that is not empty.
    bool ok() const { return error_.empty(); }

    // Every object of the list `key` through `read`; a missing list is empty.
    template <class T, class Read>
    std::vector<T> List(std::string_view key, Read read) {
        std::vector<T> out;
        // An absent key is no error and leaves the reader ok, while a key holding something other
        // than a list fails below.
        if (!ok() || !root_.Has(key)) return out;
        const JsonNode& list = root_[key];
        if (!list.isArray()) {
            Fail(std::string("\"") + std::string(key) + "\" is not a list");
            return out;
        }
        out.reserve(list.items().size());
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            const JsonNode& item = list.items()[i];
            // Lists of names hold texts; every other list holds records.
            constexpr bool names = std::is_same_v<T, std::string>;
            // The type is checked before `read` runs, so the readers passed in may take an object,
            // or a text for name lists, for granted. Entries count from 0: a bad third powder is
            // reported as entry 2 of "powders".
            if (names ? !item.isString() : !item.isObject()) {
                Fail(std::string("entry ") + std::to_string(i) + " of \"" + std::string(key) +
                     (names ? "\" is not a text" : "\" is not an object"));
                // The entries read so far go back to the caller, but the failure is recorded and
                // Parse will throw away the whole pack.
                return out;
            }
            out.push_back(read(item));
        }
        return out;
    }

    // The catalogue keys these lists by name, so a repeated name is a broken pack.
    template <class T, class Name>
    void Unique(std::string_view key, const std::vector<T>& list, Name name) {
        std::set<std::string> seen;
        for (const auto& entry : list) {
            // Covers two cases: the list failed to read and may be cut short, or a repeat was just
            // found. Either way the first reason stands.
            if (!ok()) return;
            // insert reports false in `second` when the name is already in the set, which marks
            // the repeat.
            if (!seen.insert(name(entry)).second)
                Fail(std::string("\"") + std::string(key) + "\" holds \"" + name(entry) +
                     "\" twice");
        }
    }

    // Later reasons are dropped, so the message names the first problem met in reading order.
    void Fail(std::string reason) {
        if (ok()) error_ = std::move(reason);
    }

  private:
    const JsonNode& root_;
    std::string error_;
};

std::string Text(const JsonNode& node, std::string_view key) {
    return node[key].AsString();
}

// Keeps the stored order, which matters for the "m" lists: there it becomes the order of the
// sub-variations.
std::vector<std::string> Texts(const JsonNode& node, std::string_view key) {
    std::vector<std::string> out;
    for (const auto& item : node[key].items()) out.push_back(item.AsString());
    return out;
}

// A number outside the enumeration reads as Max instead of becoming an invalid enumerator: -1
// gives Max, and so does Tiny's value plus one. Tiny is taken as the highest value, so an
// enumerator added after it needs this bound moved.
ThumbnailSize Thumbnail(const JsonNode& node) {
    const int value = node["thumbnailSize"].AsInt();
    return value >= 0 && value <= static_cast<int>(ThumbnailSize::Tiny)
               ? static_cast<ThumbnailSize>(value)
               : ThumbnailSize::Max;
}

// Nodes are kept in stored order, because rebuilding the tree looks for children only after their
// parent. Whether the ids named in "m" exist is not checked here; one that is not found becomes a
// null slot when the tree is rebuilt.
ColorVariationDataUnrecursive FlatVariations(const JsonNode& node) {
    ColorVariationDataUnrecursive flat;
    for (const auto& item : node["cols"].items())
        flat.cols.emplace_back(Text(item, "id"), Text(item, "c"), Texts(item, "m"));
    return flat;
}

// Two levels share the key "cols": the outer list holds one object per variation tree, and each of
// those has its own "cols" with the tree's nodes, which FlatVariations reads.
std::vector<ColorVariationDataUnrecursive> FlatVariationList(const JsonNode& node) {
    std::vector<ColorVariationDataUnrecursive> cols;
    for (const auto& item : node["cols"].items()) cols.push_back(FlatVariations(item));
    return cols;
}

LayerDescription ReadLayerDescription(const JsonNode& n) {
    LayerDescription d;
    // Assigned only when present, so a layer without "shape" keeps the value LayerDescription
    // starts with.
    if (n.Has("shape")) d.shape = Text(n, "shape");
    // Scale and height pass their own defaults as the fallback, so a template that leaves them out
    // still gets LayerDescription's standard size.
    d.scale = n["scale"].AsFloat(LayerDescription::defaultScale);
    d.height = n["height"].AsFloat(LayerDescription::defaultHeight);
    d.rotation = n["rotation"].AsFloat();
    d.defaultBaseId = Text(n, "defaultBaseId");
    d.defaultColorId = Text(n, "defaultColorId");
    d.offset = JSONUtils::GetVector3(n["offset"]);
    return d;
}

// The values fill BundleDef by position: name, both checksums, then both sizes, Android before iOS
// each time. The four numbers are read alike, so a swapped pair would still compile.
BundleDef ReadBundle(const JsonNode& n) {
    return {Text(n, "name"), n["androidChecksum"].AsUInt(), n["iosChecksum"].AsUInt(),
            n["androidSize"].AsUInt(), n["iosSize"].AsUInt()};
}

}  // namespace

// Gives either a complete pack or nothing; a partly read one is not handed out. `error` may be
// null when the caller does not want the reason, and it is left untouched on success.
std::optional<DatasAssetPack> DatasAssetPack::Parse(std::string_view text, std::string* error) {
    // Each failure leaves through here, so messages share one prefix, as in: DatasAssetPack: entry
    // 2 of "powders" is not an object.
    auto fail = [&](const std::string& reason) -> std::optional<DatasAssetPack> {
        if (error) *error = "DatasAssetPack: " + reason;
        return std::nullopt;
    };
    std::string reason;
    const auto root = JsonNode::Parse(text, &reason);
    if (!root) return fail("the text is not well-formed JSON: " + reason);
    // PackReader looks its lists up by key, so a root that is an array or a plain value is refused
    // first.
    if (!root->isObject()) return fail("the pack is not an object");

    PackReader r(*root);
    DatasAssetPack pack;
    pack.shapes = r.List<std::shared_ptr<const ShapeData>>("shapes", [](const JsonNode& n) {
        return std::make_shared<const ShapeData>(
            ShapeData{Text(n, "name"), n["height"].AsFloat(), n["garnitureHeight"].AsFloat()});
    });
    // Powders stay in flat form here, as do the particles below; Datas::Fill turns them into
    // trees.
    pack.powders = r.List<PowderDataUnrecursive>("powders", [](const JsonNode& n) {
        PowderDataUnrecursive p;
        p.id = Text(n, "id");
        p.cols = FlatVariationList(n);
        return p;
    });
    // One reader serves the four folder lists, and `tag` below serves both tag lists, so a change
    // to either affects all of its lists.
    auto folder = [](const JsonNode& n) { return FolderData(n); };
    pack.decorFolders = r.List<FolderData>("decorFolders", folder);
    pack.toppingFolders = r.List<FolderData>("toppingFolders", folder);
    pack.garnitureFolders = r.List<FolderData>("garnitureFolders", folder);
    pack.backgroundFolders = r.List<FolderData>("backgroundFolders", folder);
    auto tag = [](const JsonNode& n) { return TagDef(Text(n, "name"), Text(n, "title")); };
    pack.colorTags = r.List<TagDef>("colorTags", tag);
    pack.searchTags = r.List<TagDef>("searchTags", tag);
    // With std::string as the entry type, List demands texts instead of objects.
    pack.particleFolders =
        r.List<std::string>("particleFolders", [](const JsonNode& n) { return n.AsString(); });
    pack.particles = r.List<ParticleDataUnrecursive>("particles", [](const JsonNode& n) {
        ParticleDataUnrecursive p;
        p.id = Text(n, "id");
        p.folder = Text(n, "folder");
        p.cols = FlatVariationList(n);
        return p;
    });
    pack.targetCakes = r.List<TargetCakeData>(
        "targetCakes", [](const JsonNode& n) { return TargetCakeData{Text(n, "id")}; });
    // The template is built through a mutable pointer because its layers are added one by one,
    // then returned as a pointer to const, as the catalogue shares it read-only. Layers keep their
    // stored order.
    pack.templates =
        r.List<std::shared_ptr<const TemplateData>>("templates", [](const JsonNode& n) {
            auto t = std::make_shared<TemplateData>();
            t->id = Text(n, "id");
            for (const auto& layer : n["layers"].items())
                t->layers.push_back(ReadLayerDescription(layer));
            return std::shared_ptr<const TemplateData>(std::move(t));
        });
    // Here and in the definitions below, arguments go to the constructor by position, and
    // neighbouring texts have the same type, so a swap would compile and mix up fields. The order
    // differs by kind: bases take bundle, shape, set.
    pack.baseDefs = r.List<std::shared_ptr<const BaseDef>>("baseDefs", [](const JsonNode& n) {
        return std::make_shared<const BaseDef>(n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"),
                                               Text(n, "shape"), Text(n, "set"), Thumbnail(n),
                                               n["hidden"].AsBool(), Texts(n, "colorTags"));
    });
    // Toppings take a folder between shape and set, unlike bases.
    pack.toppingDefs =
        r.List<std::shared_ptr<const ToppingDef>>("toppingDefs", [](const JsonNode& n) {
            return std::make_shared<const ToppingDef>(
                n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"), Text(n, "shape"),
                Text(n, "folder"), Text(n, "set"), n["thickness"].AsFloat(),
                n["clickThrough"].AsBool(), Thumbnail(n), n["hidden"].AsBool());
        });
    pack.ribbonDefs = r.List<std::shared_ptr<const RibbonDef>>("ribbonDefs", [](const JsonNode& n) {
        return std::make_shared<const RibbonDef>(
            n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"), Text(n, "shape"), Text(n, "set"),
            JSONUtils::GetRange(n["heightOffset"]), Thumbnail(n), n["hidden"].AsBool());
    });
    pack.decorDefs = r.List<std::shared_ptr<const DecorDef>>("decorDefs", [](const JsonNode& n) {
        auto d = std::make_shared<DecorDef>(
            n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"), Text(n, "folder"), Text(n, "set"),
            n["noStacking"].AsBool(), n["clickThrough"].AsBool(), Thumbnail(n),
            Texts(n, "searchTags"), n["hidden"].AsBool());
        // The group is not among the constructor's arguments, so it is set before the record
        // becomes const; garnitures do the same with fitToShape.
        d->group = Text(n, "group");
        return std::shared_ptr<const DecorDef>(std::move(d));
    });
    pack.plateDefs = r.List<std::shared_ptr<const PlateDef>>("plateDefs", [](const JsonNode& n) {
        return std::make_shared<const PlateDef>(n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"),
                                                Text(n, "set"), Thumbnail(n), n["hidden"].AsBool());
    });
    pack.backgroundDefs =
        r.List<std::shared_ptr<const BackgroundDef>>("backgroundDefs", [](const JsonNode& n) {
            return std::make_shared<const BackgroundDef>(
                n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"), Text(n, "folder"),
                Text(n, "set"), n["useTable"].AsBool(), Thumbnail(n), n["hidden"].AsBool());
        });
    // Set comes before shape and folder here, whereas toppings have it after both.
    pack.garnitureDefs =
        r.List<std::shared_ptr<const GarnitureDef>>("garnitureDefs", [](const JsonNode& n) {
            auto g = std::make_shared<GarnitureDef>(
                n["id"].AsInt(), Text(n, "name"), Text(n, "bundle"), Text(n, "set"),
                Text(n, "shape"), Text(n, "folder"), JSONUtils::GetRange(n["heightOffset"]),
                n["clickThrough"].AsBool(), Thumbnail(n), n["hidden"].AsBool(),
                Texts(n, "compatibleShapes"), Texts(n, "searchTags"));
            g->fitToShape = n["fitToShape"].AsBool();
            return std::shared_ptr<const GarnitureDef>(std::move(g));
        });
    // Tables take the set before the bundle, the reverse of plates.
    pack.tableDefs = r.List<std::shared_ptr<const TableDef>>("tableDefs", [](const JsonNode& n) {
        return std::make_shared<const TableDef>(n["id"].AsInt(), Text(n, "name"), Text(n, "set"),
                                                Text(n, "bundle"), Thumbnail(n),
                                                n["hidden"].AsBool());
    });

    // Pairs each key with the member it fills, so the bundle lists share one loop that also checks
    // for repeats. The pointers lead into the local `pack` and are used only before it is
    // returned.
    const std::pair<const char*, std::vector<BundleDef>*> bundleLists[] = {
        {"basePrefabBundles", &pack.basePrefabBundles},
        {"toppingPrefabBundles", &pack.toppingPrefabBundles},
        {"ribbonPrefabBundles", &pack.ribbonPrefabBundles},
        {"decorPrefabBundles", &pack.decorPrefabBundles},
        {"platePrefabBundles", &pack.platePrefabBundles},
        {"garniturePrefabBundles", &pack.garniturePrefabBundles},
        {"backgroundPrefabBundles", &pack.backgroundPrefabBundles},
        {"tablePrefabBundles", &pack.tablePrefabBundles},
        {"thumbnailBundles", &pack.thumbnailBundles},
    };
    for (const auto& [key, list] : bundleLists) {
        *list = r.List<BundleDef>(key, ReadBundle);
        // ListToDict keeps the first of two equal names without a word, so repeats have to be
        // caught here. The check is made within one list: the same name may appear in two
        // different lists.
        r.Unique(key, *list, [](const BundleDef& b) { return b.name; });
    }
    pack.cakeAuthors =
        r.List<std::shared_ptr<const AuthorInfo>>("cakeAuthors", [](const JsonNode& n) {
            return std::make_shared<const AuthorInfo>(
                AuthorInfo{Text(n, "name"), Text(n, "displayName")});
        });
    // Authors are also keyed by name in the catalogue, so they get the same check.
    r.Unique("cakeAuthors", pack.cakeAuthors, [](const auto& a) { return a->name; });

    // The one place where errors gathered by the reader are looked at, so a new list has to be
    // read above it.
    if (!r.ok()) return fail(r.error());
    return pack;
}
