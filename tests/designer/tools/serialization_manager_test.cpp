// The saved-cakes store: the manifest's exact text, folders named only by
// GUIDs, failed writes that keep the earlier copy and say so, and the
// autosave slot beside the named cakes.

#include "designer/tools/serialization_manager.h"

#include <engine/core/engine.h>
#include <engine/render/image.h>
#include <engine/storage/atomic_file.h>
#include <engine/storage/preferences.h>
#include <engine/text/guid.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cake/cake_info.h"
#include "cake/layer_info.h"

namespace fs = std::filesystem;

namespace {

// Every test begins with no save folder and no store object left from the test before. The helpers
// build small cakes and pictures whose plateId or first byte marks them, so a test can tell which
// one came back from disk.
class SerializationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        // The instance is dropped before its folder is deleted, so the next instance() call builds
        // a store that finds nothing on disk.
        SerializationManager::Reset();
        fs::remove_all(SerializationManager::saveFolder());
    }
    void TearDown() override {
        // The store goes first, while the engine still exists, the reverse of the order in SetUp.
        SerializationManager::Reset();
        engine_.reset();
    }

    // The layers a new CakeInfo may bring are cleared first, so layerInfos.size() equals tiers
    // exactly.
    static std::shared_ptr<CakeInfo> Cake(int plateId, int tiers = 1) {
        auto cake = std::make_shared<CakeInfo>();
        cake->layerInfos.clear();
        for (int i = 0; i < tiers; ++i) cake->layerInfos.push_back(std::make_shared<LayerInfo>());
        cake->plateId = plateId;
        return cake;
    }
    // Four bytes per pixel, all 255 except the very first byte. Side 8 gives 8 * 8 * 4 = 256
    // bytes; the cast widens the product before it is multiplied out. The side must be at least 1,
    // because pixels[0] is written.
    static engine::Image Picture(int side, std::uint8_t red) {
        engine::Image image;
        image.width = image.height = side;
        image.pixels.assign(static_cast<std::size_t>(side) * side * 4, 255);
        image.pixels[0] = red;
        return image;
    }
    static fs::path Manifest() { return SerializationManager::saveFolder() / SerializationManager::kManifestFile; }
    // The placeholder text stands for a file that can't be read, so a comparison fails with a
    // readable message instead of dereferencing an empty optional.
    static std::string ManifestOnDisk() { return engine::ReadFileText(Manifest()).value_or("<none>"); }
    // Drops everything held in memory, so the next instance() has only the disk to go by. Take a
    // new reference from instance() afterwards; the old one must not be used.
    static void Restart() { SerializationManager::Reset(); }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SerializationManagerTest, TwoSavesAndAnAutosaveSurviveARestartNewestFirstInTheirFolders) {
    auto& store = SerializationManager::instance();
    EXPECT_TRUE(store.GetSavedEntries().empty());
    EXPECT_FALSE(fs::exists(SerializationManager::saveFolder())) << "nothing is written before a save";
    // With no autosave the "autoSave" key is left out altogether, not written as null.
    EXPECT_EQ(store.ManifestText(), "{\n\"entries\":[\n]\n}");

    ASSERT_TRUE(store.SaveCake(*Cake(3), Picture(512, 10), "first"));
    // The quote and the backslash in the name force the manifest to escape both.
    ASSERT_TRUE(store.SaveCake(*Cake(4, 2), Picture(512, 20), "a\"b\\c"));
    ASSERT_TRUE(store.SaveCakeAsAuto(*Cake(5), Picture(512, 30)));

    const std::string text = ManifestOnDisk();
    // Six line feeds make seven lines: the opening brace, the entries line, one line for each of
    // the two cakes, the closing bracket, the autosave and the closing brace.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 7);
    EXPECT_EQ(text.back(), '}') << "no line feed after the closing brace";
    // The raw string shows the bytes as they stand in the file: the name is escaped, and the "g"
    // key follows it directly.
    EXPECT_NE(text.find(R"({"n":"a\"b\\c","g":")"), std::string::npos) << text;
    EXPECT_NE(text.find("\"autoSave\":{\"n\":\"AUTOSAVE\""), std::string::npos) << text;

    int folders = 0;
    for (const auto& item : fs::directory_iterator(SerializationManager::saveFolder())) {
        // The manifest lies in the same folder as a plain file and is passed over.
        if (!item.is_directory()) continue;
        ++folders;
        EXPECT_TRUE(engine::IsGuid(item.path().filename().string()));
        EXPECT_TRUE(fs::exists(item.path() / "cake.json"));
        engine::Image picture;
        ASSERT_TRUE(engine::DecodePng(*engine::ReadFileBytes(item.path() / "preview.png"), picture));
        EXPECT_EQ(picture.width, 512);
        EXPECT_EQ(picture.height, 512);
    }
    // Two named cakes and the autosave, each in a folder of its own.
    EXPECT_EQ(folders, 3);

    Restart();
    auto& again = SerializationManager::instance();
    const auto entries = again.GetSavedEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The entries come back in the order they were saved, so index 1 is the cake with two tiers
    // and plate 4.
    EXPECT_EQ(entries[0]->name, "first");
    EXPECT_EQ(entries[1]->name, "a\"b\\c");
    ASSERT_TRUE(again.GetAutoSave());
    EXPECT_EQ(again.GetAutoSave()->name, "AUTOSAVE");
    auto cake = again.LoadCake(*entries[1]);
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->plateId, 4);
    EXPECT_EQ(cake->layerInfos.size(), 2u);
    engine::Image preview;
    ASSERT_TRUE(again.LoadPreview(*entries[1], preview));
    // The second picture was made with 20 as its first byte; 10 or 30 here would mean the preview
    // came from another entry's folder.
    EXPECT_EQ(preview.pixels[0], 20);
    EXPECT_EQ(again.ManifestText(), text) << "the dates read back as written";
}

TEST_F(SerializationManagerTest, OverwriteKeepsThePlaceRenameAndDeleteRewriteTheManifestAndTheAutosaveIsSeparate) {
    auto& store = SerializationManager::instance();
    auto first = store.SaveCake(*Cake(1), Picture(8, 1), "first");
    auto second = store.SaveCake(*Cake(2), Picture(8, 2), "second");
    ASSERT_TRUE(first && second);
    // Two hours ahead, the overwrite's date is later than both saves even if those fell on the
    // same clock tick.
    engine_->clock().FreezeWallClock(engine_->clock().Now() + std::chrono::hours(2));

    ASSERT_TRUE(store.OverwriteEntry(*first, *Cake(7), Picture(8, 7)));
    // The handle from SaveCake shows the new date without being fetched again, so OverwriteEntry
    // updates the entry it is given.
    EXPECT_GT(first->creationTime, second->creationTime) << "its date is now the newest";
    EXPECT_EQ(store.GetSavedEntries().front()->guid, first->guid) << "but it keeps its place";
    EXPECT_EQ(store.LoadCake(*first)->plateId, 7);

    ASSERT_TRUE(store.SaveCakeAsAuto(*Cake(9), Picture(8, 9)));
    auto autoSave = store.GetAutoSave();
    EXPECT_FALSE(store.OverwriteEntry(*autoSave, *Cake(10), Picture(8, 10))) << "only autosave writes the slot";
    EXPECT_EQ(store.LoadCake(*autoSave)->plateId, 9);

    ASSERT_TRUE(store.RenameEntry(*second, ""));
    ASSERT_TRUE(store.DeleteEntry(*first));
    // The test's own handle outlives the deletion, which is why the guid can still be read here
    // and for the autosave below.
    EXPECT_FALSE(fs::exists(SerializationManager::saveFolder() / first->guid));
    // The autosave can be deleted like a named cake, although OverwriteEntry refuses it.
    ASSERT_TRUE(store.DeleteEntry(*autoSave));
    EXPECT_FALSE(store.GetAutoSave());
    ASSERT_TRUE(store.SaveCakeAsAuto(*Cake(11), Picture(8, 11)));
    EXPECT_NE(store.GetAutoSave()->guid, autoSave->guid) << "a new slot after a delete";

    Restart();
    const auto entries = SerializationManager::instance().GetSavedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->name, "") << "an empty name is stored too";
}

// Joined to the save folder, an empty guid would name the whole folder and "../outside" a sibling
// of it, so deleting such an entry would take far more than one cake.
TEST_F(SerializationManagerTest, OnlyEntriesNamedByAGuidAreReadSoADeleteStaysInsideItsFolder) {
    const fs::path folder = SerializationManager::saveFolder();
    fs::create_directories(folder / "keep");
    // This folder is neither named by a GUID nor listed in the manifest; it must outlast every
    // delete below.
    engine::WriteFileAtomically(folder / "keep" / "cake.json", std::string_view("{}"));
    fs::create_directories(folder.parent_path() / "outside");
    const std::string good = engine::NewGuid();
    engine::WriteFileAtomically(Manifest(), "{\n\"entries\":[\n"
                                            "{\"n\":\"all\",\"g\":\"\",\"d\":1},\n"
                                            "{\"n\":\"up\",\"g\":\"../outside\",\"d\":1},\n"
                                            "{\"n\":\"good\",\"g\":\"" + good + "\"}\n"
                                            "],\n\"autoSave\":null\n}");
    auto& store = SerializationManager::instance();
    const auto entries = store.GetSavedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->name, "good");
    // Without a "d" value the date is read as OLE day 0, midnight on 30 December 1899, and the
    // entry is still kept.
    EXPECT_EQ(entries[0]->creationTime, *engine::DateTime::FromOleDate(0.0)) << "a missing date";
    EXPECT_FALSE(store.GetAutoSave()) << "a null slot is no slot";
    EXPECT_FALSE(store.LoadCake(*entries[0])) << "its folder is gone: nothing to load";

    // These entries are built by hand and never pass through the reading of the manifest, so
    // DeleteEntry has to check the guid itself.
    CakeEntry hostile;
    hostile.guid = "";
    EXPECT_FALSE(store.DeleteEntry(hostile));
    hostile.guid = "../outside";
    EXPECT_FALSE(store.DeleteEntry(hostile));
    // Deleting succeeds even though the entry's folder was never there.
    EXPECT_TRUE(store.DeleteEntry(*entries[0]));
    EXPECT_TRUE(fs::exists(folder / "keep" / "cake.json"));
    EXPECT_TRUE(fs::exists(folder.parent_path() / "outside"));
}

// A manifest whose entries share a folder (an edited or merged file): each entry gets its own
// copy, so deleting one leaves the other's cake, and what the list shows is what the file says.
TEST_F(SerializationManagerTest, EntriesSharingAFolderEachGetTheirOwnSoADeleteKeepsTheOther) {
    const std::string shared = engine::NewGuid();
    const fs::path folder = SerializationManager::saveFolder() / shared;
    fs::create_directories(folder);
    // The shared folder holds a cake but no preview.png, and the copies made from it must load all
    // the same.
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "cake.json", Cake(7)->GetJSON()));
    engine::WriteFileAtomically(Manifest(),
                                "{\n\"entries\":[\n"
                                "{\"n\":\"Good\",\"g\":\"" +
                                    shared +
                                    "\",\"d\":1},\n"
                                    "{\"n\":\"Dup\",\"g\":\"" +
                                    shared +
                                    "\",\"d\":2}\n"
                                    "],\n\"autoSave\":{\"n\":\"AUTOSAVE\",\"g\":\"" +
                                    shared + "\",\"d\":3}\n}");
    auto& store = SerializationManager::instance();
    auto entries = store.GetSavedEntries();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(store.GetAutoSave());
    EXPECT_EQ(entries[0]->guid, shared) << "the first keeps its folder";
    EXPECT_NE(entries[1]->guid, shared);
    EXPECT_NE(store.GetAutoSave()->guid, shared);
    EXPECT_NE(store.GetAutoSave()->guid, entries[1]->guid);
    // Nothing has been saved yet: reading the list is enough to write the new guids back to the
    // manifest.
    EXPECT_EQ(ManifestOnDisk(), store.ManifestText()) << "the file says what the list shows";
    for (const auto& entry : {entries[0], entries[1], store.GetAutoSave()}) {
        auto cake = store.LoadCake(*entry);
        ASSERT_TRUE(cake) << entry->name;
        EXPECT_EQ(cake->plateId, 7);
    }

    // The restart after this delete makes the checks rest on the files and not on what the store
    // remembers.
    ASSERT_TRUE(store.DeleteEntry(*entries[1]));
    Restart();
    auto& again = SerializationManager::instance();
    entries = again.GetSavedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->name, "Good");
    EXPECT_TRUE(again.LoadCake(*entries[0])) << "deleting the copy left the first cake";
    EXPECT_TRUE(again.LoadCake(*again.GetAutoSave()));
}

TEST_F(SerializationManagerTest, AFailedWriteSaysSoAndKeepsTheEarlierCopy) {
    auto& store = SerializationManager::instance();
    auto entry = store.SaveCake(*Cake(1), Picture(8, 1), "kept");
    ASSERT_TRUE(entry);
    const std::string manifest = ManifestOnDisk();

    // A folder where the cake file belongs makes the cake write fail.
    const fs::path cakeFile = SerializationManager::saveFolder() / entry->guid / "cake.json";
    const fs::path previewFile = cakeFile.parent_path() / "preview.png";
    const std::string good = *engine::ReadFileText(cakeFile);
    // Kept as an optional, so the comparison further down also fails if the preview has vanished.
    const auto goodPreview = engine::ReadFileBytes(previewFile);
    ASSERT_TRUE(goodPreview);
    fs::rename(cakeFile, cakeFile.string() + ".good");
    // The inner folder makes cake.json a non-empty directory, which neither a file write nor a
    // plain remove can replace.
    fs::create_directories(cakeFile / "blocker");
    // The picture is valid here and only the cake can't be written, yet the preview must not
    // change either: the two files belong together.
    EXPECT_FALSE(store.OverwriteEntry(*entry, *Cake(2), Picture(8, 2)));
    EXPECT_FALSE(store.OverwriteEntry(*entry, *Cake(2), engine::Image{}));
    fs::remove_all(cakeFile);
    fs::rename(cakeFile.string() + ".good", cakeFile);
    EXPECT_EQ(*engine::ReadFileText(cakeFile), good);
    EXPECT_EQ(engine::ReadFileBytes(previewFile), goodPreview) << "the picture stays the earlier cake's";
    // Exactly cake.json and preview.png; the set-aside copy has already been renamed back.
    EXPECT_EQ(std::distance(fs::directory_iterator(cakeFile.parent_path()), fs::directory_iterator()), 2)
        << "no half-written file is left beside them";
    EXPECT_EQ(ManifestOnDisk(), manifest) << "the date in the manifest is the old one";

    // A folder where the manifest belongs makes every listing change fail.
    fs::remove(Manifest());
    // The store isn't restarted, so it goes on with the list in memory while every write of the
    // manifest fails.
    fs::create_directories(Manifest() / "blocker");
    EXPECT_FALSE(store.SaveCake(*Cake(3), Picture(8, 3), "lost"));
    EXPECT_FALSE(store.SaveCakeAsAuto(*Cake(3), Picture(8, 3)));
    // Everything except the blocked manifest is collected. Only the first cake's folder may
    // remain, so both failed saves must have removed the folders they made.
    std::vector<std::string> folders;
    for (const auto& item : fs::directory_iterator(SerializationManager::saveFolder()))
        if (item.path() != Manifest()) folders.push_back(item.path().filename().string());
    EXPECT_EQ(folders, std::vector<std::string>{entry->guid})
        << "a failed save leaves no folder behind";
    // The new name must not stay in memory either; the list still says "kept" below.
    EXPECT_FALSE(store.RenameEntry(*entry, "renamed"));
    EXPECT_FALSE(store.DeleteEntry(*entry));
    ASSERT_EQ(store.GetSavedEntries().size(), 1u) << "nothing is listed that the manifest lacks";
    EXPECT_EQ(store.GetSavedEntries()[0]->name, "kept");
    EXPECT_FALSE(store.GetAutoSave());
    EXPECT_TRUE(fs::exists(cakeFile)) << "a failed delete keeps the cake";
}

TEST_F(SerializationManagerTest, AnUnreadableManifestIsMovedAsideAndTheStoreStartsEmpty) {
    fs::create_directories(SerializationManager::saveFolder());
    // The text breaks off inside a name, so it can't be parsed as JSON.
    const std::string broken = "{\n\"entries\":[\n{\"n\":\"half";
    engine::WriteFileAtomically(Manifest(), broken);
    auto& store = SerializationManager::instance();
    EXPECT_TRUE(store.GetSavedEntries().empty());
    ASSERT_TRUE(store.SaveCake(*Cake(1), Picture(8, 1), "new"));

    // The end of the moved file's name isn't fixed, so it is found by its prefix. One match with
    // the old text shows that the later save neither overwrote it nor moved a second file.
    int asideCount = 0;
    for (const auto& item : fs::directory_iterator(SerializationManager::saveFolder())) {
        if (item.path().filename().string().starts_with("manifest.json.unreadable-")) {
            ++asideCount;
            EXPECT_EQ(*engine::ReadFileText(item.path()), broken);
        }
    }
    EXPECT_EQ(asideCount, 1);
}

TEST(CakeAutoSaveSettingsTest, TheIntervalDefaultsToTenMinutesAndIgnoresValuesBelowOne) {
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    engine::Engine engine(options);
    EXPECT_EQ(CakeAutoSaveSettings::SaveInterval(), 10);
    // Both calls are ignored rather than raised to 1: the interval stays at 10.
    CakeAutoSaveSettings::SetSaveInterval(0);
    CakeAutoSaveSettings::SetSaveInterval(-5);
    EXPECT_EQ(CakeAutoSaveSettings::SaveInterval(), 10);
    CakeAutoSaveSettings::SetSaveInterval(3);
    EXPECT_EQ(CakeAutoSaveSettings::SaveInterval(), 3);
    // The accepted value is also in the engine's preferences, as an integer under the same key.
    EXPECT_EQ(engine.prefs().GetInt(CakeAutoSaveSettings::SAVE_INTERVAL_KEY), 3);
}

}  // namespace
