#pragma once
// StorageHealth: whether the game's writes to its data folder work. Every
// writer (the preferences, whole-file writes) reports a failed write with its
// cause and every write that worked again; a writer's fault lasts until one of
// its writes works. The first failure of a writer is logged as an error - a
// full disk with the text "IOException: Disk full", which the game's error
// reporter turns into the low-space message - and OnFault tells whoever shows
// the player a message; OnRecovered comes when no writer is failing any more.
//
// Process-wide, main thread only (writers off the main thread do not report).
// The faults are the running engine's folders': they are forgotten when it ends.

#include <map>
#include <string>

#include "engine/core/event.h"

namespace engine {

enum class StorageFault { None = 0, DiskFull = 1, ReadOnly = 2, Other = 3 };

// The fault an errno of a failed write stands for.
StorageFault StorageFaultFromErrno(int error);
const char* ToString(StorageFault fault);

class StorageHealth {
public:
    static constexpr const char* kDiskFullText = "IOException: Disk full";

    // `writer` names who failed (the preferences file, a data folder); `detail` says how.
    static void ReportFailure(const std::string& writer, StorageFault fault, const std::string& detail);
    static void ReportSuccess(const std::string& writer);

    // The fault of the writer that failed first among those still failing; None when all work.
    static StorageFault current();
    static bool failing(const std::string& writer);

    static Event<StorageFault>& OnFault();
    static Event<>& OnRecovered();

    // Forgets every fault (tests).
    static void Reset();

private:
    struct State {
        std::map<std::string, StorageFault> failing;
        std::string first;
    };
    static State& state();
};

}  // namespace engine
