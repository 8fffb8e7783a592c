#include "bundles/realm_manager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/sqlite_database.h"

namespace Tortavia::RealmDB {
namespace {

constexpr const char* kDatabaseFile = "bundle_usage.db";
// A bundle's use is written each time it loads, on the loading frame: in WAL mode with NORMAL
// sync a commit survives the process dying at once without waiting for the disk, and the worst
// a lost power can cost is the last few uses, which only order the cache's clearing.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS BundleUsageData(Name TEXT PRIMARY KEY NOT NULL, LastUseTime "
    "INTEGER NOT NULL "
    "DEFAULT 0, LastUseOffset INTEGER NOT NULL DEFAULT 0, DownloadSize INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS ItemPrefabData(Name TEXT PRIMARY KEY NOT NULL, Path TEXT);";

struct State {
    std::unique_ptr<engine::SqliteDatabase> realm;
    bool initialized = false;
    std::filesystem::path path;  // the database that was opened, or tried
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::filesystem::path RealmManager::DatabasePath() {
    std::filesystem::path dir = engine::DataDir();
    if (engine::Engine::Exists() && !engine::Engine::Get().options().dataDir.empty())
        dir = engine::Engine::Get().options().dataDir;
    return dir / kDatabaseFile;
}

bool RealmManager::initialized() {
    return S().initialized;
}

engine::SqliteDatabase* RealmManager::RealmIntsance() {
    Initialize();
    return S().realm.get();
}

void RealmManager::Initialize() {
    auto& s = S();
    const auto path = DatabasePath();
    // Once per data folder: a later engine with a folder of its own opens its own database.
    if (s.initialized && s.path == path) return;
    s.realm.reset();
    s.initialized = true;
    s.path = path;
    std::string error;
    if (!engine::EnsureDirectory(path.parent_path(), &error)) {
        engine::Log::Warning("Bundle usage database: {}", error);
        return;
    }
    auto db = engine::SqliteDatabase::Open(path, &error);
    if (!db) {
        engine::Log::Warning("Bundle usage database: {}", error);
        return;
    }
    if (!db->Execute(kSchema)) {
        engine::Log::Warning("Bundle usage database: {}", db->lastError());
        return;
    }
    s.realm = std::move(db);
}

void RealmManager::Release() {
    S().realm.reset();
}

void RealmManager::Reset() {
    auto& s = S();
    s.realm.reset();
    s.initialized = false;
}

}  // namespace Tortavia::RealmDB
