/*
 * Keeps the editable copy of the catalogue and carries out the moves on disk. Load builds one
 * shared record per level, held both by its episode's slot and by a flat list, so a change made
 * through either is seen by both. A level's target says where it should go and its initial
 * position where its files are; the difference between them drives isDirty, CanApply and Apply.
 * Apply checks, stages, copies, renumbers and writes the catalogue, in that order, and then makes
 * the targets the new initial positions.
 */
#include "levels/editor/level_list_editor_data.h"

#include <stdlib.h>

#include <map>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_node.h"

namespace LevelListEditor {

namespace fs = std::filesystem;
using engine::Log;

const std::vector<std::string> LevelListEditorData::kPreviewFiles = {"preview.png", "preview_bw.png"};

void LevelListEditorData::Load(const engine::JsonNode& levelsFile) {
    // Clearing drops the episode records, so pointers from FindEpisode or episodeDatas do not
    // outlive a reload.
    episodeDatas_.clear();
    levelDatas_.clear();
    for (const auto& node : levelsFile["episodes"].items()) {
        LevelListEditorEpisodeData episode;
        episode.episodeInfo = std::make_shared<EpisodeInfo>(node);
        for (const auto& info : episode.episodeInfo->levels) {
            auto level = std::make_shared<LevelListEditorLevelData>();
            level->episodePath = episode.episodeInfo->path;
            level->levelInfo = info;
            level->initialPosition = {episode.episodeInfo->path, info->id};
            // Target equals initial position at first, so a freshly loaded catalogue is not dirty.
            level->targetPosition = level->initialPosition;
            episode.levels.push_back(level);
            levelDatas_.push_back(level);
        }
        episodeDatas_.push_back(std::move(episode));
    }
}

LevelListEditorEpisodeData* LevelListEditorData::FindEpisode(const std::string& path) {
    for (auto& episode : episodeDatas_)
        if (episode.episodeInfo->path == path) return &episode;
    return nullptr;
}

// The level leaves its old slot before anything else, so it never sits in two slots, and placing
// it again in its own slot works. An unknown episode or a slot out of range is logged and leaves
// the level parked.
void LevelListEditorData::Place(const std::shared_ptr<LevelListEditorLevelData>& level, const std::string& path,
                                int slot) {
    // Out of the slot it was in.
    for (auto& episode : episodeDatas_)
        for (auto& entry : episode.levels)
            if (entry == level) entry.reset();
    if (path.empty()) {
        level->targetPosition = {};
        return;
    }
    auto* episode = FindEpisode(path);
    if (!episode || slot < 1 || slot > episode->Length()) {
        Log::Error("LevelListEditor: there is no slot {} in episode {}", slot, path);
        level->targetPosition = {};
        return;
    }
    // Slots count from 1 and the vector from 0: slot 3 is entry 2. An occupant is logged and
    // replaced, but its own target is not changed here.
    auto& entry = episode->levels[static_cast<std::size_t>(slot - 1)];
    if (entry) Log::Error("Adding wrong level to episode. Position={0}:{1}", path, slot);
    entry = level;
    level->targetPosition = {path, std::to_string(slot)};
}

void LevelListEditorData::Swap(const std::shared_ptr<LevelListEditorLevelData>& a,
                               const std::shared_ptr<LevelListEditorLevelData>& b) {
    // Copies, not references, because the Place calls below clear both targets.
    const auto at = a->targetPosition, bt = b->targetPosition;
    // A parked level has no slot number. The 0 it gets is not used as a slot, because Place
    // returns early on the empty path that goes with it.
    auto slotOf = [](const LevelListEditorLevelPosition& p) { return p.levelId.empty() ? 0 : std::stoi(p.levelId); };
    // Both are taken out first, so neither arrives at an occupied slot. If a is in slot 2 and b is
    // parked, a ends up parked and b in slot 2.
    Place(a, {}, 0);
    Place(b, {}, 0);
    Place(a, bt.episodePath, slotOf(bt));
    Place(b, at.episodePath, slotOf(at));
}

bool LevelListEditorData::isDirty() const {
    for (const auto& level : levelDatas_)
        if (level->moved()) return true;
    return false;
}

// Checks go from cheap to thorough: something moved, no level parked, no slot claimed twice, no
// slot unclaimed. It judges by the levels' targets, not by the episodes' slot entries, and stops
// at the first problem, which becomes the reason.
bool LevelListEditorData::CanApply(std::string* why) const {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!isDirty()) return refuse("nothing has moved");
    std::map<std::string, int> taken;
    for (const auto& level : levelDatas_) {
        if (level->targetPosition.empty())
            return refuse("level " + level->initialPosition.ToString() + " is parked outside every episode");
        // The count is raised before the test, so the second level aimed at the same slot brings
        // it to 2 and is refused.
        if (++taken[level->targetPosition.ToString()] > 1)
            return refuse("slot " + level->targetPosition.ToString() + " holds two levels");
    }
    // Slots are looked up by the text of their number, so a level id must be plain decimal text
    // such as "4" to match.
    for (const auto& episode : episodeDatas_)
        for (int slot = 1; slot <= episode.Length(); ++slot)
            if (!taken.count(episode.episodeInfo->path + "_" + std::to_string(slot)))
                return refuse("slot " + episode.episodeInfo->path + "_" + std::to_string(slot) + " is empty");
    return true;
}

namespace {
// Makes the target's folder when needed and replaces a file already there, which is the normal
// case when levels trade slots. Errors come back through the error code, and error is written only
// on failure.
bool Copy(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return !ec;
}
}  // namespace

LevelListEditorFolders LevelListEditorFolders::InDataFolder(const fs::path& dataDir) {
    return {dataDir / "Resources" / "HCLevels", dataDir / "Predeploy" / "HCLevels",
            dataDir / "Resources" / "HCLevels" / "levels.json"};
}

LevelListEditorFolders LevelListEditorFolders::InSourceTree(const fs::path& resources) {
    return {resources / "HCLevels", {}, resources / "HCLevels" / "levels.json"};
}

bool LevelListEditorData::Apply(const fs::path& dataDir, std::string* error) {
    return Apply(LevelListEditorFolders::InDataFolder(dataDir), error);
}

bool LevelListEditorData::Apply(const LevelListEditorFolders& folders, std::string* error) {
    std::string failure;
    auto fail = [&](std::string reason) {
        Log::Error("LevelListEditor: Apply failed: {}", reason);
        if (error) *error = std::move(reason);
        return false;
    };
    // A refusal is the developer's to fix on screen, not a fault.
    if (!CanApply(&failure)) {
        Log::Warning("LevelListEditor: Apply refused: {}", failure);
        if (error) *error = failure;
        return false;
    }
    const fs::path& cakes = folders.cakes;
    const fs::path& previews = folders.previews;

    // A fresh folder of our own: the temporary folder is shared by every user.
    const fs::path temp = fs::temp_directory_path();
    fs::path templ = temp;
    templ /= kStagingName;
    std::string pattern = templ.string();
    // mkdtemp needs the six X characters at the very end and replaces them in place, so the
    // pattern must be a writable string. The resulting path is then read back from it.
    pattern.append("-XXXXXX");
    if (!::mkdtemp(pattern.data())) return fail("cannot make a staging folder in " + temp.string());
    staging_ = pattern;
    Log::Info("LevelListEditor: staging in {}", staging_.string());

    std::vector<std::shared_ptr<LevelListEditorLevelData>> moved;
    for (const auto& level : levelDatas_)
        if (level->moved()) moved.push_back(level);
    // Pairs each full path with its bare file name. The same list serves for sources and targets,
    // and the bare name links the two in the staging folder. Without a preview folder just the
    // cake is listed.
    auto files = [&](const fs::path& episodeFolder, const fs::path& previewFolder) {
        std::vector<std::pair<fs::path, std::string>> out{{episodeFolder / "cake.json", "cake.json"}};
        if (!previews.empty())
            for (const auto& name : kPreviewFiles) out.emplace_back(previewFolder / name, name);
        return out;
    };
    // Everything is staged before anything is overwritten.
    for (const auto& level : moved) {
        // Staged under the old position, which keeps the levels apart. When slots 1 and 2 trade
        // places, copying 1 straight over 2 would destroy the second cake before it was read; here
        // both are already staged as 1 and 2.
        const auto& from = level->initialPosition;
        for (const auto& [source, name] : files(cakes / from.episodePath / from.levelId, previews / from.episodePath / from.levelId))
            if (!Copy(source, staging_ / from.episodePath / from.levelId / name, failure)) return fail(failure);
    }
    // Old folders need no emptying: CanApply found every slot claimed, so a folder one level
    // leaves is overwritten by the level that moves in.
    for (const auto& level : moved) {
        const auto& from = level->initialPosition;
        const auto& to = level->targetPosition;
        Log::Info("Moving {0} to {1}", from.ToString(), to.ToString());
        for (const auto& [target, name] : files(cakes / to.episodePath / to.levelId, previews / to.episodePath / to.levelId))
            if (!Copy(staging_ / from.episodePath / from.levelId / name, target, failure)) return fail(failure);
    }
    // The catalogue follows the files.
    for (auto& episode : episodeDatas_) {
        // From here the slot entries are used instead of the targets. The two must agree and no
        // entry may be null, since each is dereferenced.
        auto& infos = episode.episodeInfo->levels;
        for (std::size_t i = 0; i < episode.levels.size(); ++i) {
            auto& level = episode.levels[i];
            // Ids are renumbered from the slot order: a level brought from slot 5 to slot 2 is at
            // index 1 and gets id "2".
            level->levelInfo->id = std::to_string(i + 1);
            infos[i] = level->levelInfo;
        }
    }
    std::string writeError;
    // Written last, so a failed copy returns before the catalogue file is touched.
    if (!engine::WriteFileAtomically(folders.catalogue, SaveDataText(), &writeError))
        return fail("cannot write the catalogue: " + writeError);
    std::error_code ec;
    // A leftover staging folder does not undo a finished Apply, so an error here is ignored.
    fs::remove_all(staging_, ec);
    // The new places are where the files now are.
    for (auto& level : levelDatas_) {
        // Makes moved() false for every level, so the next Apply reads its sources from the new
        // folders.
        level->initialPosition = level->targetPosition;
        level->episodePath = level->targetPosition.episodePath;
    }
    return true;
}

std::string LevelListEditorData::SaveDataText() const {
    std::string out = "{\n\"episodes\":[\n\n";
    for (std::size_t i = 0; i < episodeDatas_.size(); ++i) {
        std::string episode = episodeDatas_[i].episodeInfo->GetJSON();
        // One trailing newline is dropped so that the comma follows the episode's last character.
        // The last episode gets no comma, as JSON requires.
        if (!episode.empty() && episode.back() == '\n') episode.pop_back();
        out += episode;
        if (i + 1 < episodeDatas_.size()) out += ",";
        out += "\n\n";
    }
    return out + "]\n}";
}

}  // namespace LevelListEditor
