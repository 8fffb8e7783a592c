/*
 * Builds a small content tree in a temporary folder, rearranges its levels in memory and checks
 * what reaches the disk. Swap and Place only change which slot a level is headed for; Apply then
 * moves the cakes, the preview pictures and the catalogue records together, by way of a staging
 * folder. Each file's text names the level it began with, so a test can tell where any file came
 * from after a move. The remaining checks cover refused plans, a source missing halfway, the exact
 * text of the saved catalogue, and a tree that has no preview folder.
 */
#include "levels/editor/level_list_editor_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/storage/json_node.h"
#include "engine/support/temp_dir.h"

namespace {

using namespace LevelListEditor;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of its statement, so the text is on disk before the next
// step looks for it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A content source tree of two episodes of two levels, each file naming its level.
class LevelListEditorApply : public ::testing::Test {
  protected:
    LevelListEditorApply() {
        // The four records differ in ratio, checksum or author, which lets a test follow a record
        // to its new slot: 11 belongs to a1, the 400 400 ratio to a2, 21 to b1 and Ann to b2.
        const std::string levels =
            R"({"episodes":[{"id":"a","path":"a","title":{"en":"A"},"levels":[{"id":"1","ratio":"408 512","andSum":11},{"id":"2","ratio":"400 400","andSum":12}]},)"
            R"({"id":"b","path":"b","title":{"en":"B"},"levels":[{"id":"1","ratio":"408 512","andSum":21},{"id":"2","ratio":"408 512","author":"Ann"}]}]})";
        Write(cakes() / "levels.json", levels);
        for (const char* episode : {"a", "b"})
            for (const char* level : {"1", "2"}) {
                // The text is the starting place, such as "b2" for the second level of episode b,
                // and it stays the same wherever the file goes.
                const std::string name = std::string(episode) + level;
                Write(cakes() / episode / level / "cake.json", "cake " + name);
                Write(previews() / episode / level / "preview.png", "color " + name);
                Write(previews() / episode / level / "preview_bw.png", "outline " + name);
            }
        data.Load(*engine::JsonNode::Parse(levels));
    }
    fs::path cakes() const { return dir.path() / "Resources" / "HCLevels"; }
    fs::path previews() const { return dir.path() / "Predeploy" / "HCLevels"; }
    // Slots count from 1 as the folder names do, while the vector counts from 0. The episode and
    // slot must exist, since neither is checked.
    std::shared_ptr<LevelListEditorLevelData> At(const char* episode, int slot) {
        return data.FindEpisode(episode)->levels[static_cast<std::size_t>(slot - 1)];
    }

    engine::testing::TempDir dir;
    LevelListEditorData data;
};

TEST_F(LevelListEditorApply, TwoLevelsExchangeTheirFilesAndRecords) {
    auto a1 = At("a", 1), b2 = At("b", 2);
    data.Swap(a1, b2);
    ASSERT_TRUE(data.isDirty());
    std::string error;
    ASSERT_TRUE(data.Apply(dir.path(), &error)) << error;
    EXPECT_EQ(Read(cakes() / "a" / "1" / "cake.json"), "cake b2");
    EXPECT_EQ(Read(cakes() / "b" / "2" / "cake.json"), "cake a1");
    EXPECT_EQ(Read(previews() / "a" / "1" / "preview.png"), "color b2");
    EXPECT_EQ(Read(previews() / "b" / "2" / "preview_bw.png"), "outline a1");
    EXPECT_EQ(Read(cakes() / "a" / "2" / "cake.json"), "cake a2");
    // The staging folder goes away after a successful run; the test of a missing source below
    // shows that a failed one keeps it.
    EXPECT_FALSE(fs::exists(data.stagingFolder()));

    const auto reread = engine::JsonNode::Parse(Read(cakes() / "levels.json"));
    ASSERT_TRUE(reread);
    const EpisodeInfo a((*reread)["episodes"][0]), b((*reread)["episodes"][1]);
    // The record travels but the id stays with the slot: Ann's record came from b2 and now reads
    // as id 1 of episode a, just as checksum 11 of a1 now sits under id 2 of episode b.
    EXPECT_EQ(a.levels[0]->author, "Ann");
    EXPECT_EQ(a.levels[0]->id, "1");
    EXPECT_EQ(b.levels[1]->androidPreviewChecksum, 11u);
    EXPECT_EQ(b.levels[1]->id, "2");
    EXPECT_EQ(a.levels[1]->previewWidth, 400);

    // The new places are the starting places: nothing is left to move.
    EXPECT_FALSE(data.isDirty());
    // With nothing dirty Apply returns false and touches no file; running the same swap twice
    // would have brought "cake a1" back to its first place.
    EXPECT_FALSE(data.Apply(dir.path()));
    EXPECT_EQ(Read(cakes() / "a" / "1" / "cake.json"), "cake b2");
}

TEST_F(LevelListEditorApply, IsRefusedUnlessEverySlotHoldsOneLevel) {
    auto a1 = At("a", 1);
    // An empty episode with slot 0 takes the level out of every slot, which leaves a/1 without
    // one.
    data.Place(a1, {}, 0);  // parked
    std::string why;
    EXPECT_FALSE(data.CanApply(&why));
    EXPECT_NE(why.find("parked"), std::string::npos);
    data.Place(a1, "b", 2);  // onto an occupied slot: two levels, one target
    EXPECT_FALSE(data.CanApply(&why));
    EXPECT_FALSE(data.Apply(dir.path()));
    EXPECT_EQ(Read(cakes() / "b" / "2" / "cake.json"), "cake b2");

    // Back to its own slot: nothing has moved.
    auto b2 = data.levelDatas()[3];
    data.Place(b2, "b", 2);
    data.Place(a1, "a", 1);
    EXPECT_FALSE(data.isDirty());
}

TEST_F(LevelListEditorApply, AMissingSourceChangesNothingAndKeepsTheStagedCopies) {
    // Only one of the six files in the swap is gone, yet no cake and no catalogue text may change,
    // so the gap has to be found before any target is overwritten.
    fs::remove(previews() / "b" / "2" / "preview_bw.png");
    const std::string catalogue = Read(cakes() / "levels.json");
    data.Swap(At("a", 1), At("b", 2));
    std::string error;
    EXPECT_FALSE(data.Apply(dir.path(), &error));
    EXPECT_NE(error.find("preview_bw.png"), std::string::npos);
    EXPECT_EQ(Read(cakes() / "a" / "1" / "cake.json"), "cake a1");
    EXPECT_EQ(Read(cakes() / "b" / "2" / "cake.json"), "cake b2");
    EXPECT_EQ(Read(cakes() / "levels.json"), catalogue);
    EXPECT_TRUE(fs::exists(data.stagingFolder() / "a" / "1" / "cake.json"));
    EXPECT_NE(data.stagingFolder().filename().string(), "RelocateTempFolder");  // a fresh folder of its own
    fs::remove_all(data.stagingFolder());
}

TEST(LevelListEditorSave, WritesTheCatalogueLayout) {
    LevelListEditorData data;
    data.Load(*engine::JsonNode::Parse(R"({"episodes":[{"id":"a","path":"a","levels":[{"id":"1","ratio":"1 1"}]},{"id":"b","path":"b","levels":[]}]})"));
    // The comparison is exact down to blank lines and the space after "ratio":. A missing title is
    // written as an empty object, and an episode without levels still gets its brackets on
    // separate lines.
    EXPECT_EQ(data.SaveDataText(),
              "{\n\"episodes\":[\n\n{\"id\":\"a\",\n\"path\":\"a\",\n\"title\":{},\n\"levels\":[\n{\"id\":\"1\",\"ratio\": \"1 1\"}\n]},\n\n"
              "{\"id\":\"b\",\n\"path\":\"b\",\n\"title\":{},\n\"levels\":[\n]}\n\n]\n}");
}

}  // namespace

namespace {

// The game's own source tree keeps no preview pictures: only the cakes and the catalogue move.
TEST_F(LevelListEditorApply, InTheSourceTreeOnlyTheCakesAndTheCatalogueMove) {
    fs::remove_all(dir.path() / "Predeploy");
    data.Swap(At("a", 1), At("a", 2));
    std::string error;
    ASSERT_TRUE(data.Apply(LevelListEditorFolders::InSourceTree(dir.path() / "Resources"), &error)) << error;
    EXPECT_EQ(Read(cakes() / "a" / "1" / "cake.json"), "cake a2");
    EXPECT_EQ(Read(cakes() / "a" / "2" / "cake.json"), "cake a1");
    // Apply must neither fail for want of previews nor create their folder.
    EXPECT_FALSE(fs::exists(dir.path() / "Predeploy"));
    const auto written = engine::JsonNode::Parse(Read(cakes() / "levels.json"));
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["episodes"][0]["levels"][0]["ratio"].AsString(), "400 400");
}

}  // namespace
