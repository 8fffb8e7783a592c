#pragma once
// Free disk space, and the means to reclaim some of it.
// - DiskUtilsWrapper reads free and used space of the game's storage in
//   whole megabytes.
// - LevelPreviewCleaner warns the player at most once every 15 days when
//   less than 100 MB are free, holds a developer switch that makes the game
//   believe the disk is full, and deletes the partial-progress previews of a
//   level that no longer needs them; as a component it can sweep them from
//   every level that is finished or has no progress left.
// Its state lives in the preferences under "LevelPreviewCleaner.Data" as
// {"dct":<OLE date of the last warning>,"fls":<0 or 1>}. Static, main thread.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/text/date_time.h"

class LevelProfile;

class DiskUtilsWrapper {
  public:
    static int GetAvailableSpace();
    static int GetBusySpace();
};

class LevelPreviewCleaner : public engine::Cloneable<LevelPreviewCleaner> {
  public:
    static constexpr const char* DATA_KEY = "LevelPreviewCleaner.Data";
    static constexpr int kLowSpaceMegabytes = 100;
    static constexpr double kWarningIntervalDays = 15.0;
    static constexpr const char* kPreviewFileName = "preview_pt";

    static engine::DateTime diskCheckTime();
    static void SetDiskCheckTime(engine::DateTime value);
    static bool forceLowSpace();
    static void SetForceLowSpace(bool value);

    // Free megabytes as the warning and the loading window see them: 0 while forced.
    static int GetAvailableSpace();

    // The localized text of the warning.
    static constexpr const char* kLowDiskSpaceMessage = "MessageWindow_LowDiskSpaceMessage";
    // Raised when the player is to be told that the disk is nearly full; the
    // window manager shows kLowDiskSpaceMessage, untitled, on the dialog layer.
    static engine::Event<>& OnLowDiskSpace();
    // Warns when fewer than 100 MB are free and the last warning is 15 days
    // old; true when it warned.
    static bool CheckDiskSpace();

    // Deletes the level's partial previews, one per color scheme of the
    // palette, then clears its partial-preview flag (the progress record is
    // written later, by whoever saves it next).
    static void TryClearPreviews(LevelProfile& level);
    // Deletes `previewFolder`/preview_pt_<scheme>.png for every scheme named;
    // a file that cannot go is logged and the others still are tried.
    static void TryClearPreviews(const std::filesystem::path& previewFolder,
                                 const std::vector<std::string>& schemeNames);

    // The sweep: three frame ends after it starts, every level of the
    // player's progress that has a partial preview and is completed or has no
    // cake progress loses its previews, one level a frame.
    engine::Routine ClearRoutine();

  private:
    static void InitData();
    static void SaveData();
};
