// The designer inventory over a small hand-made catalogue: sets folded under
// their first visible member across shapes, hidden items, default bases,
// tag and name filters, garnishes listed under compatible shapes, and a
// definition the catalogue does not file.

#include <gtest/gtest.h>

#include <stdexcept>

#include "../cake/live/live_fixture.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/template_data.h"
#include "designer/inventory.h"

namespace {

// The name fills both text parameters of the definition. An empty set leaves the item on its own,
// while equal set names fold items together even when their shapes differ. The colors are tag ids,
// matched against Datas::colorTags.
std::shared_ptr<const BaseDef> Base(int id, std::string name, std::string shape, std::string set, bool hidden = false,
                                    std::vector<std::string> colors = {}) {
    return std::make_shared<BaseDef>(id, name, name, std::move(shape), std::move(set), ThumbnailSize::Medium, hidden, std::move(colors));
}

std::shared_ptr<const DecorDef> Decor(int id, std::string name, std::string set, std::vector<std::string> tags = {}) {
    return std::make_shared<DecorDef>(id, name, name, "Fruit", std::move(set), false, false, ThumbnailSize::Medium, std::move(tags), false);
}

FolderData Folder(std::string id) {
    FolderData f;
    f.id = std::move(id);
    return f;
}

class InventoryTest : public caketest::LiveCakeTest {
  protected:
    // Fills the catalogue but does not call Inventory::Init, so that a test can still add a
    // definition before the inventory is built.
    void SetUp() override {
        LiveCakeTest::SetUp();
        Inventory::Reset();
        // Shapes are appended while the other catalogues are assigned whole, so this list depends
        // on the clear in TearDown to start each test without leftovers.
        for (auto name : {"Round", "High", "Square"}) Datas::shapes.push_back(std::make_shared<ShapeData>(ShapeData{name, 0.2f, 0.1f}));
        Datas::colorTags = {TagDef("red", "Red"), TagDef("blue", "Blue")};
        // The inventory's filled tag lists point into this vector, so it must not grow or be
        // replaced after Init. "unused" is carried by no definition and must drop out of those
        // lists.
        Datas::searchTags = {TagDef("fruit", "Fruit"), TagDef("nut", "Nut"), TagDef("unused", "Unused")};
        Datas::decorFolders = {Folder("Fruit")};
        Datas::garnitureFolders = {Folder("Rims")};
        // Six definitions give three listed items: ids 1 to 3 fold into set A, id 5 stands for set
        // D because id 4 is hidden, and id 6 has no set.
        Datas::baseDefs = {Base(1, "cream_a", "Round", "A"),        Base(2, "cream_b", "Round", "A", false, {"red"}),
                           Base(3, "cream_c", "High", "A", false, {"red"}), Base(4, "hidden_d", "Square", "D", true),
                           Base(5, "powdersquare_cocoa", "Square", "D"), Base(6, "plain", "Square", "")};
        Datas::decorDefs = {Decor(10, "Strawberry", "berry", {"fruit"}), Decor(11, "blueberry", "berry"), Decor(12, "walnut", "", {"nut"})};
        // Belongs to Round and is compatible with Square, which leaves High as the shape with no
        // garniture.
        Datas::garnitureDefs = {std::make_shared<GarnitureDef>(20, "pearls", "pearls", "", "Round", "Rims", Tortavia::Range2{}, false,
                                                               ThumbnailSize::Medium, false, std::vector<std::string>{"Square"},
                                                               std::vector<std::string>{"nut"})};
    }
    void TearDown() override {
        // The inventory is dropped before the definitions and shapes it was built from.
        Inventory::Reset();
        Datas::shapes.clear();
        Datas::baseDefs.clear();
        Datas::decorDefs.clear();
        Datas::garnitureDefs.clear();
        Datas::decorFolders.clear();
        Datas::garnitureFolders.clear();
        LiveCakeTest::TearDown();
    }
};

TEST_F(InventoryTest, SetsFoldUnderTheirFirstVisibleMemberAcrossShapes) {
    Inventory::Init();
    ASSERT_EQ(Inventory::baseItems.size(), 3u);
    const auto& head = Inventory::baseItems[0];
    EXPECT_EQ(head->name, "cream_a");
    // The head counts itself: cream_a, cream_b and cream_c make 3.
    EXPECT_EQ(head->sizeOfSet(), 3);
    EXPECT_EQ(head->setItems, (*head->setItems)[2]->setItems) << "one shared list for the set";
    EXPECT_EQ(Inventory::baseItemsByShape["Round"].size(), 1u);
    EXPECT_TRUE(Inventory::baseItemsByShape["High"].empty()) << "a member is listed nowhere";
    // The hidden first of set D is skipped: the next visible member heads it.
    ASSERT_EQ(Inventory::baseItemsByShape["Square"].size(), 2u);
    EXPECT_EQ(Inventory::baseItemsByShape["Square"][0]->name, "powdersquare_cocoa");
    // The hidden member is left out of the size as well, so set D counts 1 and not 2.
    EXPECT_EQ(Inventory::baseItemsByShape["Square"][0]->sizeOfSet(), 1);
    // Found by any member's id, as the head.
    EXPECT_EQ(Inventory::GetBaseByShapeAndId("Round", 3), head.get());
    EXPECT_EQ(Inventory::GetBaseByShapeAndId("Nowhere", 1), nullptr);
}

TEST_F(InventoryTest, DefaultBasesFiltersAndThumbnailPaths) {
    Inventory::Init();
    EXPECT_EQ(Inventory::GetBaseForShape("Square")->name, "powdersquare_cocoa");
    EXPECT_EQ(Inventory::GetBaseForShape("Round")->name, "cream_a") << "no default listed: the first base";
    EXPECT_EQ(Inventory::GetBaseForShape("Cube"), nullptr);

    InventoryList found;
    // The set is filed under its head's shape, so asking for Round also returns cream_c, whose own
    // shape is High.
    Inventory::GetFilteredByColorBaseList(&Datas::colorTags[0], "Round", found);
    ASSERT_EQ(found.size(), 2u) << "the head lacks red: its two red members stand in";
    EXPECT_EQ(found[0]->name, "cream_b");
    EXPECT_EQ(found[1]->name, "cream_c");

    struct NameCase {
        std::string text;
        size_t count;
    };
    // "be" occurs in two names yet finds nothing, so two letters are too few to search by. "BER"
    // ignores case and matches both Strawberry and blueberry, but they share a set and count once.
    for (const auto& c : std::vector<NameCase>{{"be", 0}, {"BER", 1}, {"nut", 1}, {"xyz", 0}}) {
        Inventory::GetFilteredByNameDecorsList(c.text, found);
        EXPECT_EQ(found.size(), c.count) << c.text;
    }
    Inventory::GetFilteredDecorsList(&Datas::searchTags[0], found);
    EXPECT_EQ(found.size(), 1u);
    // Three search tags exist and "unused" is dropped, leaving fruit and nut in catalogue order.
    // The comparison is by address: the list refers to the catalogue's tags and holds no copies.
    ASSERT_EQ(Inventory::filledDecorSearchTags.size(), 2u);
    EXPECT_EQ(Inventory::filledDecorSearchTags[1], &Datas::searchTags[1]);

    EXPECT_EQ(Inventory::garnitureItemsByShapeByFolder["Square"]["Rims"].size(), 1u) << "listed under its compatible shape too";
    EXPECT_EQ(Inventory::filledGarnitureSearchTagsByShape["High"].size(), 0u);

    EXPECT_EQ(InventoryItemExtensions::MakeThumabnailUrl(InventoryItemInfo(1, "rose", false), "Decors"),
              "Thumbnails/Decors/rose_th/android/rose_th.bundle");
}

TEST_F(InventoryTest, ADefinitionOfAShapeTheCatalogueDoesNotListStopsInit) {
    // Hexagon is not among the three shapes of SetUp. The definition has to go in before Init,
    // which is where the shape is looked up.
    Datas::baseDefs.push_back(Base(7, "odd", "Hexagon", ""));
    EXPECT_THROW(Inventory::Init(), std::runtime_error);
}

}  // namespace
