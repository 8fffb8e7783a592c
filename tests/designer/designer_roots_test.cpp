// The roots of the designer and coloring scenes: what each starts once per
// process, and a later designer root that steps aside.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../cake/live/live_fixture.h"
#include "app/profile.h"
#include "cake/datas.h"
#include "coloring/hc_app.h"
#include "designer/editor_app.h"
#include "designer/inventory.h"
#include "designer/tools/serialization_manager.h"

namespace fs = std::filesystem;

namespace {

// The inventory, the saved-cakes store and its folder are shared by the process, so they are
// cleared on both sides of every test. Otherwise a root could find them ready and seem to have
// started them.
class RootsTest : public caketest::LiveCakeTest {
  protected:
    void SetUp() override {
        LiveCakeTest::SetUp();
        Inventory::Reset();
        SerializationManager::Reset();
        fs::remove_all(SerializationManager::saveFolder());
    }
    void TearDown() override {
        Inventory::Reset();
        // The store is dropped before its folder is deleted, and the base fixture is taken down
        // after both.
        SerializationManager::Reset();
        fs::remove_all(SerializationManager::saveFolder());
        LiveCakeTest::TearDown();
        Profile::Reset();
    }
    // A manifest that does not read: the store moves it aside the moment it is created.
    static fs::path WriteUnreadableManifest() {
        fs::create_directories(SerializationManager::saveFolder());
        const fs::path manifest =
            SerializationManager::saveFolder() / SerializationManager::kManifestFile;
        // The JSON breaks off inside the array, so it can't be parsed. The stream is a temporary,
        // closed at the end of this statement, so the file is complete before anyone reads it.
        std::ofstream(manifest) << "{\"entries\":[";
        return manifest;
    }
};

TEST_F(RootsTest, TheColoringRootBuildsTheDesignersInventoryAndSavedCakesStore) {
    const fs::path manifest = WriteUnreadableManifest();
    // The checks follow without a frame, so adding the component must already do the work.
    engine::Scenes().persistentScene().root().AddChild("HCApp").AddComponent<HCApp>();
    EXPECT_TRUE(Inventory::inited);
    EXPECT_FALSE(fs::exists(manifest)) << "the store was created and read its manifest";
}

TEST_F(RootsTest, ALaterDesignerRootRemovesOnlyItselfAndStartsNothingAgain) {
    engine::Node& root = engine::Scenes().persistentScene().root();
    auto& first = root.AddChild("EditorApp").AddComponent<EditorApp>();
    EXPECT_EQ(EditorApp::instance(), &first);
    EXPECT_TRUE(Datas::IsInited());
    EXPECT_TRUE(Inventory::inited);

    // Anything started again would read the manifest and the catalogue afresh.
    const fs::path manifest = WriteUnreadableManifest();
    const std::size_t shapes = Datas::shapes.size();
    // A marker to detect a reload: the count stays one higher as long as nobody refills the list.
    Datas::shapes.push_back(std::make_shared<ShapeData>(ShapeData{"Marker", 0.1f, 0.1f}));
    engine::Node& later = root.AddChild("EditorApp");
    later.AddComponent<EditorApp>();
    // The second root takes itself off its node; a frame passes before the node is examined.
    Frames(1);
    EXPECT_EQ(EditorApp::instance(), &first);
    EXPECT_EQ(later.GetComponent<EditorApp>(), nullptr);
    EXPECT_TRUE(later.activeSelf()) << "only the component goes, not its object";
    EXPECT_EQ(Datas::shapes.size(), shapes + 1) << "the catalogue was not loaded again";
    EXPECT_TRUE(fs::exists(manifest)) << "the saved-cakes store was not made again";
    // Takes the marker out of the static list again.
    Datas::shapes.pop_back();
}

}  // namespace
