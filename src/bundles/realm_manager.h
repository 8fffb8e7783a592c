#pragma once
// RealmManager: the process's one handle on the bundle usage database, a
// small SQLite file in the game's data folder with the tables
// BundleUsageData(Name, LastUseTime, LastUseOffset, DownloadSize) and
// ItemPrefabData(Name, Path). Opening is tried once per game; a file that
// cannot be opened leaves the handle null after one warning, and every user
// then quietly does without usage records. Main thread only.

#include <filesystem>

namespace engine {
class SqliteDatabase;
}

namespace Tortavia::RealmDB {

class RealmManager {
  public:
    // The open database, or null; opens it on first use.
    static engine::SqliteDatabase* RealmIntsance();
    // Closes the database; later calls get null rather than a closed handle.
    static void Release();
    // Forgets the handle and the opening attempt: the next use opens the database of the data
    // folder then in use. A new game in the same process (a tool, a test) starts so.
    static void Reset();
    // Where the database lives: the engine's data folder.
    static std::filesystem::path DatabasePath();
    static bool initialized();

  private:
    static void Initialize();
};

}  // namespace Tortavia::RealmDB
