// The catalogue's records: the pack's stored form, lookups, bundle paths,
// list orderings and the color-variation trees of powders and particles.
#include <engine/assets/resources.h>
#include <engine/storage/json_node.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "cake/datas.h"
#include "cake/datas_asset_pack.h"
#include "cake/def_extensions.h"
#include "cake/particle_data.h"
#include "cake/powder_data.h"

namespace {

// These tests run small packs, hand-built records and the shipped JSON through the catalogue's
// parsing, lookup, path, ordering and tree code, and compare exact results. The lookup test writes
// straight into the static lists of Datas, with no engine and no load, so it assigns each list it
// expects a find in before asking, and the records stay there afterwards. Color trees make a round
// trip: linked nodes are flattened into one list in which a node names its children by id, then
// linked again. Parsers are checked both on what they return and on the reason they give when they
// refuse.
TEST(Catalogue, PackReadsEveryListAndRefusesBrokenOnes) {
    std::string error;
    // The sample leaves out whole lists, such as "baseDefs" and "plateDefs", and adds one the
    // reader does not know. Neither may make the parse fail.
    auto pack = DatasAssetPack::Parse(R"({
        "shapes":[{"name":"Round","height":0.11,"garnitureHeight":0.1}],
        "powders":[{"id":"sugar","cols":[{"cols":[{"id":"R","c":"#FFFFFF","m":["A"]},{"id":"A","c":"#EEEEEE","m":[]}]}]}],
        "particleFolders":["Sparkles"],
        "decorFolders":[{"name":"Fruits"}],
        "garnitureDefs":[{"id":3,"name":"swirl","bundle":"swirls","shape":"Round","heightOffset":{"min":0.01,"max":0.1},
                          "compatibleShapes":["High"],"fitToShape":true,"thumbnailSize":3}],
        "ribbonDefs":[{"id":2,"name":"satin","bundle":"ribbons","heightOffset":{"min":-0.02,"max":0.02}}],
        "decorDefs":[{"id":5,"name":"berry","bundle":"fruits","group":"Fruits","searchTags":["fruit"]}],
        "decorPrefabBundles":[{"name":"fruits","androidChecksum":4000000000,"androidSize":1234}],
        "cakeAuthors":[{"name":"anna","displayName":"Anna"}],
        "unknownList":[1,2,3]
    })",
                                      &error);
    // This has to be an ASSERT: the lines below dereference the pack, which is null when the text
    // is refused.
    ASSERT_TRUE(pack) << error;
    EXPECT_FLOAT_EQ(pack->shapes[0]->garnitureHeight, 0.1f);
    // Powders stay flat inside the pack. R and A are neighbours in the same list, and R points to
    // its child only through the id in m.
    EXPECT_EQ(pack->powders[0].cols[0].cols[0].m, (std::vector<std::string>{"A"}));
    EXPECT_EQ(pack->particleFolders, (std::vector<std::string>{"Sparkles"}));
    // A decor folder's "name" in the text ends up in the record's id.
    EXPECT_EQ(pack->decorFolders[0].id, "Fruits");
    const GarnitureDef& swirl = *pack->garnitureDefs[0];
    EXPECT_TRUE(swirl.fitToShape);
    EXPECT_EQ(swirl.thumbnailSize, ThumbnailSize::Small);
    EXPECT_FLOAT_EQ(swirl.heightOffset.max, 0.1f);
    EXPECT_FLOAT_EQ(pack->ribbonDefs[0]->heightOffset.min, -0.02f);
    EXPECT_EQ(pack->decorDefs[0]->group, "Fruits");
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so the checksum has to stay
    // unsigned all the way from the text to the record.
    EXPECT_EQ(pack->decorPrefabBundles[0].androidChecksum, 4000000000u);
    EXPECT_EQ(pack->cakeAuthors[0]->displayName, "Anna");

    // Each text is paired with the part of the reason that tells a pack's editor where to look.
    // Entries are counted from 0, so in [{"id":1},7] the 7 is entry 1. The two lists refused for a
    // repeated name are keyed by name in Datas, where a second entry of that name would have no
    // place of its own.
    const struct {
        const char* text;
        const char* reason;
    } broken[] = {
        {"{\"baseDefs\":[", "not well-formed"},
        {"[]", "not an object"},
        {R"({"baseDefs":{"id":1}})", "\"baseDefs\" is not a list"},
        {R"({"plateDefs":[{"id":1},7]})", "entry 1 of \"plateDefs\" is not an object"},
        {R"({"particleFolders":["a",{"name":"b"}]})",
         "entry 1 of \"particleFolders\" is not a text"},
        {R"({"thumbnailBundles":[{"name":"a_th"},{"name":"a_th"}]})",
         "\"thumbnailBundles\" holds \"a_th\" twice"},
        {R"({"cakeAuthors":[{"name":"anna"},{"name":"anna"}]})",
         "\"cakeAuthors\" holds \"anna\" twice"},
    };
    for (const auto& b : broken) {
        // A fresh string for each text keeps a reason left by the previous one from satisfying the
        // search.
        std::string reason;
        EXPECT_FALSE(DatasAssetPack::Parse(b.text, &reason)) << b.text;
        EXPECT_NE(reason.find(b.reason), std::string::npos) << reason;
    }
}

TEST(Catalogue, EveryTruncationOfTheShippedPackIsAPackOrAnError) {
    std::ifstream in(engine::Resources::SourceTree() / "resources/Cake/Jsons/DatasAssetPack.json");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text has to parse first. Otherwise every cut below would be refused for a reason
    // that has nothing to do with the cut.
    ASSERT_TRUE(DatasAssetPack::Parse(text));
    // Cuts fall at 0, 7, 14 and so on, since each parse may read the text almost to its end and
    // trying every byte would cost seven times as much. The full length is never tried here.
    for (std::size_t length = 0; length < text.size(); length += 7) {
        std::string error;
        // Both outcomes are accepted. What fails is a refusal whose message lacks the prefix, or
        // an exception that escapes the parser.
        if (!DatasAssetPack::Parse(text.substr(0, length), &error)) {
            EXPECT_NE(error.find("DatasAssetPack: "), std::string::npos);
        }
    }
}

TEST(Catalogue, LookupsFindTheFirstExactMatch) {
    // Both records carry id 1, so the id lookup can only be right by list order: "roll" stands
    // first and has to win over "second".
    Datas::backgroundDefs = {std::make_shared<const BackgroundDef>(1, "roll", "roll", "", "", false,
                                                                   ThumbnailSize::Max, false),
                             std::make_shared<const BackgroundDef>(1, "second", "b", "", "", true,
                                                                   ThumbnailSize::Max, false)};
    EXPECT_EQ(Datas::GetBackgroundById(1)->name, "roll");
    EXPECT_TRUE(Datas::GetBackgroundByName("roll"));
    // Names are compared with their case, and a miss gives null rather than an exception.
    EXPECT_FALSE(Datas::GetBackgroundByName("Roll"));
    EXPECT_FALSE(Datas::GetBackgroundById(3));

    Datas::searchTags = {TagDef("a", "Apple"), TagDef("b", "Berry"), TagDef("b", "Second b")};
    // The result follows the order of the ids asked for, not the order of the list: "b" gives
    // Berry, "x" is skipped without leaving a gap, and "a" gives Apple. Of the two tags with id
    // "b" only the first is taken.
    auto tags = Datas::GetSearchTags({"b", "x", "a"});
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].title, "Berry");
    EXPECT_EQ(tags[1].title, "Apple");
    // "a" was put among the search tags only, so a color tag lookup that finds it is looking in
    // the wrong list.
    EXPECT_TRUE(Datas::GetColorTags({"a"}).empty());

    auto powder = std::make_shared<PowderData>();
    powder->id = "sugar";
    Datas::powders = {powder};
    EXPECT_EQ(Datas::GetPowderById("sugar"), powder);
    // Unlike the background lookups, an unknown powder id raises instead of giving null, so
    // callers must be sure of the id or catch. The try block is written out because the message is
    // compared too, which EXPECT_THROW would not do.
    try {
        Datas::GetPowderById("salt");
        ADD_FAILURE() << "an unknown powder must raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Powder with id=salt not found");
    }

    // This particle has no colors and stands first in the list, so the search for "gold" has to
    // step over an entry that has no first color to look at.
    auto plain = std::make_shared<ParticleData>();
    plain->id = "plain";
    plain->folder = "Smoke";
    auto sparkle = std::make_shared<ParticleData>();
    sparkle->id = "sparkle";
    sparkle->folder = "Sparkles";
    sparkle->colors = {std::make_shared<ColorVariationData>("gold", "#FFD700")};
    Datas::particles = {plain, sparkle};
    EXPECT_EQ(Datas::GetParticleByFirstColorId("gold"), sparkle);
    EXPECT_FALSE(Datas::GetParticleByFirstColorId(""));
    EXPECT_EQ(Datas::GetParticlesByFolder("Smoke").size(), 1u);
    EXPECT_EQ(Datas::GetParticleById("sparkle"), sparkle);

    // Authors are kept in a map whose key repeats the record's name. The key is matched with its
    // case, so "Anna", the display name, finds nothing.
    Datas::cakeAuthors = {{"anna", std::make_shared<const AuthorInfo>(AuthorInfo{"anna", "Anna"})}};
    EXPECT_EQ(Datas::GetCakeAuthorByName("anna")->displayName, "Anna");
    EXPECT_FALSE(Datas::GetCakeAuthorByName("Anna"));
}

TEST(Catalogue, BundlePathsFollowTheServerLayout) {
    // Name and bundle differ on purpose. The prefab path is built from the bundle, "B", and the
    // thumbnail path from the name with "_th" added, "N_th", so mixing up the two fields shows at
    // once.
    DecorDef berry(1, "N", "B", "", "", false, false, ThumbnailSize::Max, {}, false);
    DecorDef cherry(2, "cherry", "B", "", "", false, false, ThumbnailSize::Max, {}, false);
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(berry), "Prefabs/Decors/B/android/B.bundle");
    EXPECT_EQ(DefExtensions::MakeThumbnailBundleUrl(berry),
              "Thumbnails/Decors/N_th/android/N_th.bundle");
    // Items packed in one bundle share its prefab path, whatever their names are.
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(cherry),
              DefExtensions::MakePrefabBundleUrl(berry));

    // Each record below gets only the fields its paths are built from, and each kind has its own
    // folder name in the path.
    BaseDef base;
    base.bundle = "gloss";
    base.name = "gloss_brown";
    ToppingDef topping;
    topping.bundle = "t";
    RibbonDef ribbon;
    ribbon.bundle = "r";
    GarnitureDef garniture;
    garniture.name = "g";
    PlateDef plate;
    plate.bundle = "p";
    TableDef table;
    table.name = "outsidetable_white";
    BackgroundDef background;
    background.bundle = "roll";
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(base), "Prefabs/Bases/gloss/android/gloss.bundle");
    EXPECT_EQ(DefExtensions::MakeThumbnailBundleUrl(base),
              "Thumbnails/Bases/gloss_brown_th/android/gloss_brown_th.bundle");
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(topping), "Prefabs/Toppings/t/android/t.bundle");
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(ribbon), "Prefabs/Ribbons/r/android/r.bundle");
    EXPECT_EQ(DefExtensions::MakeThumbnailBundleUrl(garniture),
              "Thumbnails/Garnitures/g_th/android/g_th.bundle");
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(plate), "Prefabs/Plates/p/android/p.bundle");
    EXPECT_EQ(DefExtensions::MakeThumbnailBundleUrl(table),
              "Thumbnails/Tables/outsidetable_white_th/android/outsidetable_white_th.bundle");
    EXPECT_EQ(DefExtensions::MakePrefabBundleUrl(background),
              "Prefabs/Backgrounds/roll/android/roll.bundle");

    // Four different numbers reveal which field is read: the checksum is the first of them and the
    // file size the third.
    BundleDef bundle{"B", 11, 22, 33, 44};
    EXPECT_EQ(DefExtensions::GetChecksum(bundle), 11u);
    EXPECT_EQ(DefExtensions::GetFileSize(bundle), 33u);

    // A garniture fits its own shape without listing it. Any other shape is refused until
    // compatibleShapes names it, as "High" shows before and after the assignment.
    GarnitureDef swirl;
    swirl.shape = "Round";
    EXPECT_TRUE(DefExtensions::CanBeUsedWithShape(swirl, "Round"));
    EXPECT_FALSE(DefExtensions::CanBeUsedWithShape(swirl, "High"));
    swirl.compatibleShapes = {"High"};
    EXPECT_TRUE(DefExtensions::CanBeUsedWithShape(swirl, "High"));
}

// Sorts a copy of the records with one of the three-way comparisons and returns the names in their
// new order. Def is deduced from both arguments, so a comparison for another kind of record does
// not compile.
template <class Def>
std::vector<std::string> SortedNames(std::vector<Def> defs,
                                     int (*compare)(const Def&, const Def&)) {
    // std::sort needs a strict "comes before", so only a negative result counts. Treating 0 as
    // true would make equal records precede each other, which std::sort does not allow.
    std::sort(defs.begin(), defs.end(),
              [&](const Def& a, const Def& b) { return compare(a, b) < 0; });
    std::vector<std::string> names;
    for (const auto& d : defs) names.push_back(d.name);
    return names;
}

TEST(Catalogue, OrderingsPutHiddenItemsLastAndSortSomeKindsDescending) {
    auto make = [](auto def, const char* name, bool hidden) {
        def.name = name;
        def.hidden = hidden;
        return def;
    };
    // "A-hidden" would lead an alphabetical list, so its last place shows that being hidden
    // outweighs the name. "Banana" between the others shows that case is ignored: compared by
    // bytes, 'B' (66) would come before 'a' (97).
    const std::vector<std::string> ascending = {"apple", "Banana", "cherry", "A-hidden"};
    // Descending order turns the names around but not the hidden rule, so this is not simply the
    // ascending list reversed.
    const std::vector<std::string> descending = {"cherry", "Banana", "apple", "A-hidden"};
    // The starting order matches neither expected list, so a comparison that calls everything
    // equal cannot pass by luck.
    auto four = [&](auto def) {
        return std::vector{make(def, "cherry", false), make(def, "A-hidden", true),
                           make(def, "apple", false), make(def, "Banana", false)};
    };
    EXPECT_EQ(SortedNames(four(BaseDef()), &DefExtensions::CompareBases), ascending);
    EXPECT_EQ(SortedNames(four(GarnitureDef()), &DefExtensions::CompareGarnitures), ascending);
    EXPECT_EQ(SortedNames(four(PlateDef()), &DefExtensions::ComparePlates), ascending);
    EXPECT_EQ(SortedNames(four(TableDef()), &DefExtensions::CompareTables), ascending);
    EXPECT_EQ(SortedNames(four(BackgroundDef()), &DefExtensions::CompareBackgrounds), ascending);
    // Toppings, ribbons and decors are the kinds sorted from the end of the alphabet.
    EXPECT_EQ(SortedNames(four(ToppingDef()), &DefExtensions::CompareToppings), descending);
    EXPECT_EQ(SortedNames(four(RibbonDef()), &DefExtensions::CompareRibbons), descending);
    EXPECT_EQ(SortedNames(four(DecorDef()), &DefExtensions::CompareDecors), descending);
}

TEST(Catalogue, VariationTreesSurviveTheFlatForm) {
    // R has A and B; A has A1.
    auto root = std::make_shared<ColorVariationData>("R", "#111111");
    auto a = std::make_shared<ColorVariationData>("A", "#222222");
    auto b = std::make_shared<ColorVariationData>("B", "#333333");
    a->colors = {std::make_shared<ColorVariationData>("A1", "#444444")};
    root->colors = {a, b};

    // Flattening goes level by level, giving R, A, B, A1. Going down each branch first would give
    // R, A, A1, B instead.
    ColorVariationDataUnrecursive flat(*root);
    ASSERT_EQ(flat.cols.size(), 4u);
    const std::vector<std::string> order = {flat.cols[0].id, flat.cols[1].id, flat.cols[2].id,
                                            flat.cols[3].id};
    EXPECT_EQ(order, (std::vector<std::string>{"R", "A", "B", "A1"}));
    // m holds the ids of direct children only, so R names A and B but not its grandchild A1.
    EXPECT_EQ(flat.cols[0].m, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(flat.cols[1].m, (std::vector<std::string>{"A1"}));
    EXPECT_TRUE(flat.cols[2].m.empty() && flat.cols[3].m.empty());

    // Linking has to bring back the codes as well as the shape of the tree, down to A1 on the
    // third level.
    auto back = flat.ToRecursive();
    EXPECT_EQ(back->code, "#111111");
    ASSERT_EQ(back->colors.size(), 2u);
    EXPECT_EQ(back->colors[0]->colors[0]->id, "A1");
    EXPECT_EQ(back->colors[0]->colors[0]->code, "#444444");
    EXPECT_TRUE(back->colors[1]->colors.empty());

    // A child no later node holds leaves a null slot.
    flat.cols[0].m.push_back("missing");
    // Slots follow the ids in m, so [A, B, missing] gives three children with null at index 2.
    // Code that walks a rebuilt tree has to expect that.
    EXPECT_EQ(flat.ToRecursive()->colors[2], nullptr);

    PowderData powder;
    powder.id = "sugar";
    // B is used twice, as a child of R and as a top color of its own. Each top color is flattened
    // as a separate tree, so the two uses do not get in each other's way.
    powder.colors = {root, b};
    PowderDataUnrecursive stored(powder);
    auto rebuilt = stored.ToRecursive();
    EXPECT_EQ(rebuilt->GetColorsIds(), (std::vector<std::string>{"R", "B"}));
    EXPECT_EQ(rebuilt->GetColorData("B")->code, "#333333");
    EXPECT_FALSE(rebuilt->GetColorData("A"));  // sub-variations are not searched

    ParticleData particle;
    particle.id = "sparkle";
    particle.folder = "Sparkles";
    particle.colors = {b};
    auto particleBack = ParticleDataUnrecursive(particle).ToRecursive();
    EXPECT_EQ(particleBack->folder, "Sparkles");
    EXPECT_EQ(particleBack->GetColorsIds(), (std::vector<std::string>{"B"}));
}

TEST(Catalogue, VariationsAndSelectionsReadFromJson) {
    // Here children are nested under "cols" instead of being named by id in "m". The same text is
    // read below as a powder and as a particle, in both linked and flat form.
    auto json = engine::JsonNode::Parse(R"({"id":"sugar","folder":"ignored","cols":[
        {"id":"R","c":"#FFFFFF","cols":[{"id":"A","c":"#EEEEEE"}]}]})");
    ASSERT_TRUE(json);
    PowderDataUnrecursive flat(*json);
    // The single top color R and its nested child A become two nodes of one flat list.
    EXPECT_EQ(flat.cols[0].cols.size(), 2u);
    EXPECT_EQ(flat.ToRecursive()->colors[0]->colors[0]->code, "#EEEEEE");
    // The folder in the text is not taken over, so reading a particle from JSON does not by itself
    // place it in a folder.
    EXPECT_TRUE(ParticleData(*json).folder.empty());
    EXPECT_EQ(ParticleDataUnrecursive(*json).ToRecursive()->colors[0]->id, "R");

    // The written form ends with a comma before the brace, which strict JSON forbids.
    // JsonNode::Parse has to accept it, because the next line dereferences its result unchecked.
    EXPECT_EQ(PowderInfo().GetJSON(), "{\"id\":\"None\",\"c\":\"None\",}");
    PowderInfo read(*engine::JsonNode::Parse(PowderInfo().GetJSON()));
    // The clone is a temporary that lives until the end of this statement, so the raw pointer
    // stays valid for the duration of Match.
    EXPECT_TRUE(read.Match(PowderInfo().Clone().get()));
    PowderInfo partial(*engine::JsonNode::Parse(R"({"id":"sugar"})"));
    EXPECT_EQ(partial.colorId, "");
    EXPECT_FALSE(partial.Match(&read));
    // Comparing with no selection at all is allowed and counts as a difference.
    EXPECT_FALSE(partial.Match(nullptr));

    ParticleInfo particle(*engine::JsonNode::Parse(R"({"id":"sparkle","c":"gold"})"));
    EXPECT_EQ(particle.GetJSON(), "{\"id\":\"sparkle\",\"c\":\"gold\",}");
    EXPECT_TRUE(particle.Match(particle.Clone().get()));
    EXPECT_FALSE(ParticleInfo().Match(&particle));
}

}  // namespace
