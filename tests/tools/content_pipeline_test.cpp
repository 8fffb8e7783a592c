// The content build end to end on a small catalogue and one level: two runs
// give the same bytes, the built catalogues carry each bundle's exact size
// and checksum, and a broken item or level stops the run naming it.

#include <engine/assets/resources.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

#include "base/crc32.h"
#include "cake/datas_asset_pack.h"
#include "content/pipeline.h"
#include "engine/assets/bundle.h"
#include "engine/assets/model_data.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Bundle(const std::string& name) {
    return {{"name", name},
            {"androidChecksum", 0},
            {"iosChecksum", 0},
            {"androidSize", 0},
            {"iosSize", 0}};
}

json SmallCatalogue() {
    json c = json::parse(R"({
      "shapes": [{"name": "Round", "height": 0.11, "garnitureHeight": 0.11}],
      "powders": [], "decorFolders": [{"name": "Fruits"}], "toppingFolders": [], "garnitureFolders": [],
      "backgroundFolders": [{"name": "Indoor"}], "colorTags": [], "searchTags": [], "particleFolders": [],
      "particles": [], "targetCakes": [], "templates": [], "toppingDefs": [], "ribbonDefs": [],
      "garnitureDefs": [], "tableDefs": [], "cakeAuthors": []
    })");
    c["baseDefs"] = {
        {{"id", 1}, {"name", "gloss_brown"}, {"bundle", "gloss_brown"}, {"shape", "Round"}}};
    c["decorDefs"] = {
        {{"id", 1}, {"name", "strawberry"}, {"bundle", "fruits"}, {"folder", "Fruits"}},
        {{"id", 2}, {"name", "cherry"}, {"bundle", "fruits"}, {"folder", "Fruits"}}};
    c["plateDefs"] = {{{"id", 1}, {"name", "platedouble_1"}, {"bundle", "platedouble_1"}}};
    c["backgroundDefs"] = {{{"id", 1}, {"name", "roll"}, {"bundle", "roll"}, {"folder", "Indoor"}}};
    c["basePrefabBundles"] = {Bundle("gloss_brown")};
    c["decorPrefabBundles"] = {Bundle("fruits")};
    c["platePrefabBundles"] = {Bundle("platedouble_1")};
    c["backgroundPrefabBundles"] = {Bundle("roll")};
    for (const char* k : {"toppingPrefabBundles", "ribbonPrefabBundles", "garniturePrefabBundles",
                          "tablePrefabBundles", "thumbnailBundles"})
        c[k] = json::array();
    return c;
}

json SmallLevels() {
    return json::parse(R"({"episodes": [{"id": "first", "path": "First", "title": {"en": "First"},
                                          "levels": [{"id": "1", "ratio": "120 150"}]}]})");
}

json SmallCake() {
    return json::parse(
        R"({"layers": [{"sh": "Round", "sc": 1, "hg": 0.11, "baseId": 1, "LFInid": 0}],
      "decors": [{"id": 1, "pos": {"x": 0, "y": 0.11, "z": 0}, "scl": {"x": 1, "y": 1, "z": 1}, "inid": 1},
                 {"id": 2, "pos": {"x": 0.04, "y": 0.11, "z": 0}, "scl": {"x": 1, "y": 1, "z": 1}, "inid": 2}],
      "LDInid": 2, "plateId": 1, "backgroundId": "roll", "tableId": 0})");
}

class ContentPipeline : public ::testing::Test {
  protected:
    void Write(const fs::path& path, const json& j) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << j.dump(1);
    }
    void WriteSources(const json& catalogue, const json& levels, const json& cake) {
        Write(dir_ / "res/Cake/Jsons/DatasAssetPack.json", catalogue);
        Write(dir_ / "res/HCLevels/levels.json", levels);
        Write(dir_ / "res/HCLevels/First/1/cake.json", cake);
    }
    bool Run(const std::string& out, std::string* error, bool pictures = true) {
        PipelineOptions o;
        o.resources = dir_ / "res";
        o.out = dir_ / out;
        o.pictures = pictures;
        return RunPipeline(o, error);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file below `root`, by its path relative to it.
    static std::map<std::string, std::string> Tree(const fs::path& root) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Read(e.path());
        return files;
    }
    static std::uint32_t Crc(const std::string& bytes) {
        return Util::Crc32::Calc(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    engine::testing::TempDir dir_;
};

TEST_F(ContentPipeline, TwoRunsGiveTheSameBytes) {
    WriteSources(SmallCatalogue(), SmallLevels(), SmallCake());
    std::string error;
    ASSERT_TRUE(Run("a", &error)) << error;
    ASSERT_TRUE(Run("b", &error)) << error;
    const auto a = Tree(dir_ / "a"), b = Tree(dir_ / "b");
    ASSERT_GT(a.size(), 10u);
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path;
        EXPECT_TRUE(other->second == bytes) << path << " differs between runs";
    }
}

TEST_F(ContentPipeline, TheBuiltCataloguesCarryExactSizesAndChecksums) {
    WriteSources(SmallCatalogue(), SmallLevels(), SmallCake());
    std::string error;
    ASSERT_TRUE(Run("out", &error)) << error;
    const fs::path out = dir_ / "out";
    const std::string packText = Read(out / "Resources/Cake/Jsons/DatasAssetPack.json");
    ASSERT_TRUE(DatasAssetPack::Parse(packText, &error)) << error;
    const json pack = json::parse(packText);

    auto expectBundle = [&](const json& record, const fs::path& dir) {
        const std::string name = record["name"];
        const std::string android = Read(dir / name / "android" / (name + ".bundle"));
        ASSERT_FALSE(android.empty()) << name;
        EXPECT_EQ(Read(dir / name / "ios" / (name + ".bundle")), android) << name;
        EXPECT_EQ(record["androidSize"].get<std::uint32_t>(), android.size()) << name;
        EXPECT_EQ(record["androidChecksum"].get<std::uint32_t>(), Crc(android)) << name;
        EXPECT_EQ(record["iosChecksum"], record["androidChecksum"]) << name;
    };
    ASSERT_EQ(pack["decorPrefabBundles"].size(), 1u);  // two decorations, one bundle
    for (const auto& r : pack["decorPrefabBundles"])
        expectBundle(r, out / "Bundles/Prefabs/Decors");
    for (const auto& r : pack["basePrefabBundles"]) expectBundle(r, out / "Bundles/Prefabs/Bases");
    for (const auto& r : pack["backgroundPrefabBundles"])
        expectBundle(r, out / "Bundles/Prefabs/Backgrounds");
    ASSERT_EQ(pack["thumbnailBundles"].size(), 5u);
    for (const auto& r : pack["thumbnailBundles"]) {
        const std::string name = r["name"];
        const char* kind = name == "gloss_brown_th"     ? "Bases"
                           : name == "roll_th"          ? "Backgrounds"
                           : name == "platedouble_1_th" ? "Plates"
                                                        : "Decors";
        expectBundle(r, out / "Bundles/Thumbnails" / kind);
    }

    // The game opens what was packed: both models of the shared bundle, and the thumbnail picture.
    auto fruits = engine::Bundle::FromFile(
        out / "Bundles/Prefabs/Decors/fruits/android/fruits.bundle", &error);
    ASSERT_TRUE(fruits) << error;
    EXPECT_TRUE(fruits->LoadModel("strawberry", &error)) << error;
    EXPECT_TRUE(fruits->LoadModel("cherry", &error)) << error;
    auto thumb = engine::Bundle::FromFile(
        out / "Bundles/Thumbnails/Decors/cherry_th/android/cherry_th.bundle", &error);
    ASSERT_TRUE(thumb) << error;
    EXPECT_TRUE(thumb->Contains("cherry_th", engine::BundleAssetKind::Picture));

    // Both previews of the level, under the episode's path in lower case, and their versions in the
    // level list.
    const json levels = json::parse(Read(out / "Resources/HCLevels/levels.json"));
    const json& level = levels["episodes"][0]["levels"][0];
    const fs::path previews = out / "Bundles/LevelPreviews/first/first_1";
    const std::string color = Read(previews / "android/first_1.bundle"),
                      bw = Read(previews / "android/first_1_bw.bundle");
    EXPECT_EQ(level["andSum"].get<std::uint32_t>(), Crc(color));
    EXPECT_EQ(level["andBwSum"].get<std::uint32_t>(), Crc(bw));
    EXPECT_EQ(level["iosSum"], level["andSum"]);
    EXPECT_EQ(level["iosBwSum"], level["andBwSum"]);
    EXPECT_NE(level["andSum"], level["andBwSum"]);
    auto preview = engine::Bundle::FromFile(previews / "android/first_1_bw.bundle", &error);
    ASSERT_TRUE(preview) << error;
    auto picture = preview->LoadTexture("preview_bw", &error);
    ASSERT_TRUE(picture) << error;
    // The outline picture is the cake alone on its paper: no ink round it where the backdrop
    // stands, along the sides and over the top.
    const int w = picture->width(), h = picture->height();
    const auto& px = picture->pixels();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
    int inkAround = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < w / 8 || x >= w - w / 8 || y >= h - h / 8) && px[(y * w + x) * 4] < 200)
                ++inkAround;
    EXPECT_EQ(inkAround, 0);

    // The colored bundle holds the finished cake twice: in the light scheme's scene and in the
    // dark one's, whose backdrop has sunk into the dusk while the cake keeps its colors.
    auto colored = engine::Bundle::FromFile(previews / "android/first_1.bundle", &error);
    ASSERT_TRUE(colored) << error;
    auto light = colored->LoadTexture("preview", &error);
    ASSERT_TRUE(light) << error;
    auto dark = colored->LoadTexture("preview_dark", &error);
    ASSERT_TRUE(dark) << error;
    ASSERT_EQ(dark->width(), light->width());
    ASSERT_EQ(dark->height(), light->height());
    // The mean brightness of a box of a picture, its corners given as shares of its sides.
    const auto brightness = [](const engine::Texture& t, float x0, float y0, float x1, float y1) {
        const int tw = t.width(), th = t.height();
        double sum = 0.;
        int n = 0;
        for (int y = static_cast<int>(y0 * th); y < static_cast<int>(y1 * th); ++y)
            for (int x = static_cast<int>(x0 * tw); x < static_cast<int>(x1 * tw); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum += t.pixels()[(y * tw + x) * 4 + c];
        return sum / (3. * std::max(n, 1));
    };
    const double wallLight = brightness(*light, 0.f, 0.f, 1.f, 0.1f),
                 wallDark = brightness(*dark, 0.f, 0.f, 1.f, 0.1f);
    const double cakeLight = brightness(*light, 0.45f, 0.45f, 0.55f, 0.55f),
                 cakeDark = brightness(*dark, 0.45f, 0.45f, 0.55f, 0.55f);
    EXPECT_LT(wallDark, wallLight * 0.55) << wallDark << " against " << wallLight;
    EXPECT_GT(cakeDark, cakeLight * 0.75) << cakeDark << " against " << cakeLight;
}

// The pictures of a whole view: the backdrop's and the garnish's (shot close on its tier's face)
// lie framed on the paper, which shows all round them, and the pale face of a dark garnish's tier
// is in part a share of the paper's light, while the garnish itself is as shot.
TEST_F(ContentPipeline, AViewsPictureLiesFramedOnItsPaperAndAGarnishsPaleTierIsPartlyPaper) {
    json catalogue = SmallCatalogue();
    catalogue["shapes"].push_back({{"name", "Short"}, {"height", 0.07}, {"garnitureHeight", 0}});
    catalogue["baseDefs"].push_back({{"id", 13},
                                     {"name", "fondantshort_white"},
                                     {"bundle", "fondantshort_white"},
                                     {"shape", "Short"}});
    catalogue["basePrefabBundles"].push_back(Bundle("fondantshort_white"));
    catalogue["garnitureFolders"] = {{{"name", "Cream"}}};
    catalogue["garnitureDefs"] = {{{"id", 6},
                                   {"name", "chocswirl_round"},
                                   {"bundle", "chocswirl_round"},
                                   {"shape", "Round"},
                                   {"folder", "Cream"}}};
    catalogue["garniturePrefabBundles"] = {Bundle("chocswirl_round")};
    WriteSources(catalogue, SmallLevels(), SmallCake());
    std::string error;
    ASSERT_TRUE(Run("out", &error)) << error;
    for (const auto& [kind, name] :
         {std::pair{"Backgrounds", "roll"}, {"Garnitures", "chocswirl_round"}}) {
        SCOPED_TRACE(name);
        const std::string th = std::string(name) + "_th";
        auto bundle = engine::Bundle::FromFile(
            dir_ / "out/Bundles/Thumbnails" / kind / th / "android" / (th + ".bundle"), &error);
        ASSERT_TRUE(bundle) << error;
        auto picture = bundle->LoadTexture(th, &error);
        ASSERT_TRUE(picture) << error;
        const int side = picture->width();
        const auto alpha = [&](int x, int y) {
            return picture->pixels()[(static_cast<std::size_t>(y) * side + x) * 4 + 3];
        };
        // The outer ring: paper, some of its light in every texel.
        int opaqueRing = 0, ring = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (std::min({x, y, side - 1 - x, side - 1 - y}) < side / 16) {
                    ++ring;
                    opaqueRing += alpha(x, y) == 255;
                }
        EXPECT_EQ(opaqueRing, 0) << "of " << ring << " texels round the picture";
        // Within the tile: how many texels are the view as shot, and how many hold about half
        // the paper's light.
        int shot = 0, half = 0, inner = 0;
        for (int y = side / 4; y < side - side / 4; ++y)
            for (int x = side / 4; x < side - side / 4; ++x, ++inner) {
                const float share = float(255 - alpha(x, y)) / 64.f;
                shot += share == 0.f;
                half += share > 0.3f && share <= 0.5f;
            }
        EXPECT_GT(shot, 0);
        if (std::string(kind) == "Garnitures")
            EXPECT_GT(half * 3, inner) << "texels of the tier's face";
        else
            EXPECT_EQ(shot, inner) << "the backdrop's view is as shot";
    }
}

// The items' labels are fitted on as many threads as the build is given; what each thread
// fitted first must not change what another fits.
TEST_F(ContentPipeline, ItemsFittedOnSeveralThreadsComeOutAsOnOne) {
    WriteSources(SmallCatalogue(), SmallLevels(), SmallCake());
    std::string error;
    ::setenv("LP_NUM_THREADS", "1", 1);
    ASSERT_TRUE(Run("one", &error, false)) << error;
    ::setenv("LP_NUM_THREADS", "4", 1);
    ASSERT_TRUE(Run("four", &error, false)) << error;
    const auto one = Tree(dir_ / "one"), four = Tree(dir_ / "four");
    ASSERT_EQ(one.size(), four.size());
    for (const auto& [path, bytes] : one)
        EXPECT_TRUE(four.at(path) == bytes) << path << " differs with four threads";
}

TEST_F(ContentPipeline, ABrokenItemOrLevelStopsTheRunNamingIt) {
    struct Case {
        const char* what;
        std::function<void(json& catalogue, json& levels, json& cake)> breakIt;
        const char* named;
    };
    const Case cases[] = {
        {"an item no recipe makes",
         [](json& c, json&, json&) { c["decorDefs"][1]["name"] = "unicorn"; }, "unicorn"},
        {"a level with an unknown decoration",
         [](json&, json&, json& k) { k["decors"][0]["id"] = 99; }, "level First/1"},
        {"a level with an unknown base",
         [](json&, json&, json& k) { k["layers"][0]["baseId"] = 7; }, "base 7"},
        {"a level with an unknown background",
         [](json&, json&, json& k) { k["backgroundId"] = "moon"; }, "'moon'"},
        {"a decoration sunk inside its tier",
         [](json&, json&, json& k) { k["decors"][0]["pos"]["y"] = 0.03; },
         "no tap reaches decoration 1 (strawberry)"},
        {"a powder color with no shade for the studio to show",
         [](json& c, json&, json&) {
             c["powders"] = json::parse(
                 R"([{"id": "sugar", "cols": [{"cols": [{"id": "white", "c": "#FFFFFF", "m": []}]}]}])");
         },
         "powder sugar: color white"},
        {"a level without its picture ratio",
         [](json&, json& l, json&) { l["episodes"][0]["levels"][0].erase("ratio"); }, "First/1"},
        {"a border at the foot of a cake on a plate's twin for bare feet",
         [](json& c, json&, json& k) {
             c["plateDefs"].push_back(
                 {{"id", 2}, {"name", "platedouble_1_bare"}, {"bundle", "platedouble_1_bare"}});
             c["platePrefabBundles"].push_back(Bundle("platedouble_1_bare"));
             c["garnitureDefs"] = json::parse(R"([{"id": 1, "name": "pearls_round",
                 "bundle": "pearls_round", "shape": "Round", "folder": ""}])");
             c["garniturePrefabBundles"].push_back(Bundle("pearls_round"));
             // The tier a garnish's picture shows it on.
             c["shapes"].push_back({{"name", "Short"}, {"height", 0.07}});
             c["baseDefs"].push_back({{"id", 2},
                                      {"name", "glossshort_brown"},
                                      {"bundle", "glossshort_brown"},
                                      {"shape", "Short"}});
             c["basePrefabBundles"].push_back(Bundle("glossshort_brown"));
             k["plateId"] = 2;
             k["layers"][0]["garnitures"] =
                 json::parse(R"([{"id": 1, "a": 0, "h": 0.0075, "l": 0, "inid": 1}])");
             k["layers"][0]["LFInid"] = 1;
         },
         "pearls_round at its foot, over the rim where plate platedouble_1_bare puts its number: "
         "stand it on platedouble_1"},
    };
    for (const Case& c : cases) {
        json catalogue = SmallCatalogue(), levels = SmallLevels(), cake = SmallCake();
        c.breakIt(catalogue, levels, cake);
        WriteSources(catalogue, levels, cake);
        std::string error;
        EXPECT_FALSE(Run("out", &error)) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    }
    // A cake file that is not JSON at all stops the run too, though the passes before the
    // level's own build pass over it.
    WriteSources(SmallCatalogue(), SmallLevels(), SmallCake());
    std::ofstream(dir_ / "res/HCLevels/First/1/cake.json") << R"({"layers": [)";
    std::string error;
    EXPECT_FALSE(Run("out", &error));
    EXPECT_NE(error.find("level First/1: "), std::string::npos) << error;
}

TEST_F(ContentPipeline, AGarnishMadeForAnotherShapeIsCheckedWhereTheLiveCakeFitsIt) {
    // A round tier's pearls on a short tier above a wider one: the live cake moves a garnish
    // by the difference of the two shapes' garnish heights, so where those differ the pearls
    // go down into the tier below, and the run must say so; where they agree they stay put.
    json catalogue = SmallCatalogue();
    catalogue["baseDefs"].push_back({{"id", 2},
                                     {"name", "glossshort_brown"},
                                     {"bundle", "glossshort_brown"},
                                     {"shape", "Short"}});
    catalogue["basePrefabBundles"].push_back(Bundle("glossshort_brown"));
    catalogue["garnitureDefs"] = json::parse(R"([{"id": 1, "name": "pearls_round",
        "bundle": "pearls_round", "shape": "Round", "folder": "", "fitToShape": true,
        "compatibleShapes": ["Short"], "heightOffset": {"min": 0, "max": 0.11}}])");
    catalogue["garniturePrefabBundles"].push_back(Bundle("pearls_round"));
    json cake = SmallCake();
    cake["layers"] = json::parse(R"([
        {"sh": "Short", "sc": 1, "hg": 0.07, "baseId": 2, "LFInid": 4, "garnitures": [
            {"id": 1, "a": 0, "h": 0.0075, "l": 0, "inid": 1}, {"id": 1, "a": 90, "h": 0.0075, "l": 0, "inid": 2},
            {"id": 1, "a": 180, "h": 0.0075, "l": 0, "inid": 3}, {"id": 1, "a": 270, "h": 0.0075, "l": 0, "inid": 4}]},
        {"sh": "Round", "sc": 1.5, "hg": 0.165, "baseId": 1, "LFInid": 0}])");
    for (auto& decor : cake["decors"]) decor["pos"]["y"] = 0.07;  // on the short tier's top
    for (const auto& [tierHeight, sinks] : {std::pair{0.07, true}, std::pair{0.11, false}}) {
        catalogue["shapes"] = {
            {{"name", "Round"}, {"height", 0.11}, {"garnitureHeight", 0.11}},
            {{"name", "Short"}, {"height", 0.07}, {"garnitureHeight", tierHeight}}};
        WriteSources(catalogue, SmallLevels(), cake);
        std::string error;
        const bool built = Run(sinks ? "sunk" : "kept", &error);
        EXPECT_EQ(built, !sinks) << error;
        if (sinks) {
            EXPECT_NE(error.find("no tap reaches tier 0 garnish 1"), std::string::npos) << error;
        }
    }
}

TEST_F(ContentPipeline, ACakeWithLargerNumbersHasItsItemsLabelsFittedToTheirRoomThere) {
    // A cake's `numberScale` makes every label on it that much larger in the world: the labels of
    // the items it carries, the tier's body and the decorations, are fitted that much smaller, so
    // that on it they stay within their parts; on a cake with smaller numbers they may grow.
    auto Scalers = [&](const char* out, double numberScale) {
        json cake = SmallCake();
        if (numberScale != 1.0) cake["numberScale"] = numberScale;
        WriteSources(SmallCatalogue(), SmallLevels(), cake);
        std::string error;
        EXPECT_TRUE(Run(out, &error, false)) << error;
        std::vector<float> scales;
        for (const auto& [dir, bundle, model] : {std::tuple{"Bases", "gloss_brown", "gloss_brown"},
                                                 std::tuple{"Decors", "fruits", "strawberry"}}) {
            const auto opened =
                engine::Bundle::FromFile(dir_ / out / "Bundles/Prefabs" / dir / bundle / "android" /
                                             (std::string(bundle) + ".bundle"),
                                         &error);
            EXPECT_TRUE(opened) << error;
            const auto m = opened ? opened->LoadModel(model, &error) : nullptr;
            EXPECT_TRUE(m) << error;
            if (!m) return scales;
            for (const auto& n : m->nodes)
                if (n.extras["scale"].isNumber()) scales.push_back(n.extras["scale"].AsFloat(0.f));
        }
        return scales;
    };
    const std::vector<float> plain = Scalers("plain", 1.0), twice = Scalers("twice", 2.0),
                             fourfold = Scalers("fourfold", 4.0), smaller = Scalers("smaller", 0.8);
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(twice.size(), plain.size());
    ASSERT_EQ(fourfold.size(), plain.size());
    ASSERT_EQ(smaller.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // On the cake each label is as large as its part's room there, whatever the numbers' size.
        EXPECT_NEAR(twice[i] * 2.f, fourfold[i] * 4.f, 0.004f) << i;
        EXPECT_GE(smaller[i], plain[i]) << i;
    }
}

TEST_F(ContentPipeline, TheShippedContentKeepsItsContracts) {
    // Every shipped item and level, without pictures: the models, bundles and level cakes.
    PipelineOptions o;
    o.resources = engine::Resources::SourceTree() / "resources";
    o.out = dir_ / "shipped";
    o.pictures = false;
    std::string error;
    ASSERT_TRUE(RunPipeline(o, &error)) << error;
    std::string text = Read(o.out / "Resources/Cake/Jsons/DatasAssetPack.json");
    ASSERT_TRUE(DatasAssetPack::Parse(text, &error)) << error;
    // The studio shows a powder color by the still of its first shade.
    const json catalogue = json::parse(text);
    int stills = 0;
    for (const auto& powder : catalogue["powders"]) {
        const std::string id = powder["id"];
        if (id == "None") continue;
        for (const auto& color : powder["cols"]) {
            ASSERT_FALSE(color["cols"][0]["m"].empty()) << id;
            const std::string shade = color["cols"][0]["m"][0];
            EXPECT_TRUE(fs::is_regular_file(o.out / "Resources/Cake/Powder" / id /
                                            (id + "_" + shade + "_Static.glb")))
                << id << " " << shade;
            ++stills;
        }
    }
    EXPECT_GT(stills, 1);
}

}  // namespace
}  // namespace content
