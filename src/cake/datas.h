#pragma once
// Datas: the process-wide item catalogue — every base, topping, ribbon,
// decoration, garnish, plate, table and background a cake can use, the
// bundle descriptors that version their asset bundles, tier shapes, the
// designer's folders and tags, powders, particle effects, cake templates,
// target cakes and authors. Loaded once from the shipped pack
// "Cake/Jsons/DatasAssetPack" through the engine's resources and kept while
// that engine lives; it is forgotten with the engine (with the load and the
// callers still waiting), so a later engine in the process loads its own.
// Every record is shared read-only with all callers, so a reload (InitSync)
// or the engine's end leaves the records a caller already holds intact.
//
// Loading is lazy. Init queues the caller's callback and starts the load as a
// routine on the given runner component; when the runner dies before the load
// ends, the next Init starts it again on its own runner, keeping the queued
// callbacks. InitSync loads at once. Main thread only.

#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/folder_data.h"
#include "cake/bundle_def.h"
#include "cake/item_defs.h"
#include "cake/particle_data.h"
#include "cake/powder_data.h"
#include "cake/template_data.h"

struct DatasAssetPack;

namespace engine {
class Component;
}

class Datas {
  public:
    enum class State { NonInitialized = 0, Loading = 1, Loaded = 2 };
    using BundleDictionary = std::unordered_map<std::string, BundleDef>;

    // Callers waiting for the load, in the order they asked.
    static inline std::vector<std::function<void()>> onLoadedCallbacks;
    static inline State state = State::NonInitialized;
    static inline engine::RoutineHandle loader;
    static inline engine::Ref<engine::Component> runner;

    static inline std::vector<std::shared_ptr<const ShapeData>> shapes;
    static inline std::vector<std::shared_ptr<const PowderData>> powders;
    static inline std::vector<FolderData> decorFolders;
    static inline std::vector<FolderData> toppingFolders;
    static inline std::vector<FolderData> garnitureFolders;
    static inline std::vector<FolderData> backgroundFolders;
    static inline std::vector<TagDef> colorTags;
    static inline std::vector<TagDef> searchTags;
    static inline std::vector<std::string> particleFolders;
    static inline std::vector<std::shared_ptr<const ParticleData>> particles;
    static inline std::vector<TargetCakeData> targetCakes;
    static inline std::vector<std::shared_ptr<const TemplateData>> templates;
    static inline std::vector<std::shared_ptr<const BaseDef>> baseDefs;
    static inline std::vector<std::shared_ptr<const ToppingDef>> toppingDefs;
    static inline std::vector<std::shared_ptr<const RibbonDef>> ribbonDefs;
    static inline std::vector<std::shared_ptr<const DecorDef>> decorDefs;
    static inline std::vector<std::shared_ptr<const PlateDef>> plateDefs;
    static inline std::vector<std::shared_ptr<const BackgroundDef>> backgroundDefs;
    static inline std::vector<std::shared_ptr<const GarnitureDef>> garnitureDefs;
    static inline std::vector<std::shared_ptr<const TableDef>> tableDefs;
    // Model bundles of each kind, keyed by the definitions' `bundle`.
    static inline BundleDictionary basePrefabBundles;
    static inline BundleDictionary toppingPrefabBundles;
    static inline BundleDictionary ribbonPrefabBundles;
    static inline BundleDictionary decorPrefabBundles;
    static inline BundleDictionary platePrefabBundles;
    static inline BundleDictionary garniturePrefabBundles;
    static inline BundleDictionary backgroundPrefabBundles;
    static inline BundleDictionary tablePrefabBundles;
    // Thumbnail bundles of every kind, keyed by the item's `name` + "_th".
    static inline BundleDictionary thumbnailBundles;
    static inline std::unordered_map<std::string, std::shared_ptr<const AuthorInfo>> cakeAuthors;

    static bool IsInited() { return state == State::Loaded; }

    // Loaded: calls `onLoaded` at once. Otherwise queues it and, unless a load is already running,
    // starts one on `runner` (null: a load owned by the process).
    static void Init(engine::Component* runner, std::function<void()> onLoaded);
    // Stops a running load and loads at once, before returning, even when already loaded.
    static void InitSync();
    // The load itself, as a routine that waits for the pack's resource.
    static engine::Routine LoadResources();
    static BundleDictionary ListToDict(const std::vector<BundleDef>& list);

    // Lookups: the first entry that matches, or null. Names compare exactly (case matters).
    static std::shared_ptr<const BaseDef> GetBaseById(int id);
    static std::shared_ptr<const ToppingDef> GetToppingById(int id);
    static std::shared_ptr<const RibbonDef> GetRibbonById(int id);
    static std::shared_ptr<const DecorDef> GetDecorById(int id);
    static std::shared_ptr<const PlateDef> GetPlateById(int id);
    static std::shared_ptr<const BackgroundDef> GetBackgroundById(int id);
    static std::shared_ptr<const GarnitureDef> GetGarnitureById(int id);
    static std::shared_ptr<const TableDef> GetTableById(int id);
    static std::shared_ptr<const BaseDef> GetBaseByName(const std::string& name);
    static std::shared_ptr<const DecorDef> GetDecorByName(const std::string& name);
    static std::shared_ptr<const PlateDef> GetPlateByName(const std::string& name);
    static std::shared_ptr<const BackgroundDef> GetBackgroundByName(const std::string& name);
    static std::shared_ptr<const TableDef> GetTableByName(const std::string& name);
    static std::shared_ptr<const PlateDef> GetDefaultPlate();
    static std::shared_ptr<const ShapeData> GetShapeById(const std::string& id);
    // Throws std::out_of_range "Powder with id=<id> not found" for an id no powder has.
    static std::shared_ptr<const PowderData> GetPowderById(const std::string& id);
    static std::shared_ptr<const ParticleData> GetParticleById(const std::string& id);
    static std::vector<std::shared_ptr<const ParticleData>> GetParticlesByFolder(
        const std::string& folder);
    // The first effect whose first color variant has that id; effects without variants never match.
    static std::shared_ptr<const ParticleData> GetParticleByFirstColorId(
        const std::string& colorId);
    // For each name in order the first tag with it; names without a tag are skipped.
    static std::vector<TagDef> GetSearchTags(const std::vector<std::string>& tagNames);
    static std::vector<TagDef> GetColorTags(const std::vector<std::string>& tagNames);
    static std::shared_ptr<const AuthorInfo> GetCakeAuthorByName(const std::string& name);
    static void Forget();  // at once, as the engine's end does: the next Init loads again

  private:
    static void Start(engine::Component* runner);
    // Makes the running engine forget the catalogue when it shuts down, once for each engine.
    static void ForgetWithTheEngine();
    static void Fill(const DatasAssetPack& pack);
    // Ends a load with the pack's text (null: it could not be read, for `readError`). On success
    // the catalogue is Loaded and the queued callbacks run; otherwise the error is logged and the
    // state goes back to NonInitialized, callbacks kept, so that the next Init tries again.
    static void Finish(const std::optional<std::string>& packText, const std::string& readError);
};
