/*
 * Loads the catalogue pack into static lists and answers lookups from them. Init runs the load as
 * a routine and InitSync runs it in place; both read the text with ReadPackText and end in Finish,
 * which parses it, calls Fill and serves the queued callbacks. The state, the loader handle and
 * the callback queue are shared by these paths, so the order in which they change matters. Lookups
 * scan the lists in pack order, except authors, which are found by key. Until a load has succeeded
 * the lists are empty.
 */
#include "cake/datas.h"

#include <engine/assets/resources.h>
#include <engine/core/component.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "cake/datas_asset_pack.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Reads the pack's text through the engine's resources (the built pack, with exact bundle sizes and
// checksums, stands in for the shipped one), or from the shipped folder when no engine runs.
std::optional<std::string> ReadPackText(std::string* error) {
    std::optional<std::string> text;
    if (engine::Engine::Exists()) {
        text = engine::Engine::Get().resources().LoadText(DatasAssetPack::kResourcePath);
    } else {
        const engine::Resources resources(engine::Resources::DefaultRoot(), engine::Resources::DefaultBuiltRoot());
        text = resources.LoadText(DatasAssetPack::kResourcePath);
    }
    // The reason is written only on failure, and `error` is not tested here, so callers must pass
    // a real string.
    if (!text) *error = fmt::format("resource \"{}\" not found", DatasAssetPack::kResourcePath);
    return text;
}

// The steady clock does not jump when the system time is changed, so the result cannot be
// negative.
double MillisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Scans from the front, so among duplicates the earliest entry in the pack wins, and null entries
// are passed over. `get` picks the field to compare. The returned pointer shares ownership, so the
// record outlives a later Fill.
template <class Def, class Key, class Get>
std::shared_ptr<const Def> FindFirst(const std::vector<std::shared_ptr<const Def>>& list,
                                     const Key& key, Get get) {
    for (const auto& entry : list)
        if (entry && get(*entry) == key) return entry;
    return nullptr;
}

template <class Def>
std::shared_ptr<const Def> ById(const std::vector<std::shared_ptr<const Def>>& list, int id) {
    return FindFirst(list, id, [](const Def& d) { return d.id; });
}

template <class Def>
std::shared_ptr<const Def> ByName(const std::vector<std::shared_ptr<const Def>>& list,
                                  const std::string& name) {
    return FindFirst(list, name, [](const Def& d) -> const std::string& { return d.name; });
}

// The result follows the order of `names`, not of `tags`, and holds copies. A name given twice is
// picked twice: with tags a and b, the names b, x, b give b, b.
std::vector<TagDef> PickTags(const std::vector<TagDef>& tags,
                             const std::vector<std::string>& names) {
    std::vector<TagDef> picked;
    for (const auto& name : names) {
        auto it =
            std::find_if(tags.begin(), tags.end(), [&](const TagDef& t) { return t.name == name; });
        if (it != tags.end()) picked.push_back(*it);
    }
    return picked;
}

// Stopwatches of the load running now (one load at a time).
SteadyClock::time_point loadStarted;

}  // namespace

void Datas::Init(engine::Component* newRunner, std::function<void()> onLoaded) {
    // The callback runs inside this call, so the caller must be ready for it before Init returns.
    // An empty function is accepted here and in the queue below.
    if (state == State::Loaded) {
        if (onLoaded) onLoaded();
        return;
    }
    if (onLoaded) onLoadedCallbacks.push_back(std::move(onLoaded));
    // A load whose runner died (or that ended without loading) restarts on this caller's runner.
    if (state == State::NonInitialized || !loader.running()) Start(newRunner);
}

// Callers queue their callback first, then come here. An earlier load that died leaves the state
// at Loading, which is simply set again.
void Datas::Start(engine::Component* newRunner) {
    ForgetWithTheEngine();
    state = State::Loading;
    runner = newRunner;
    // Set before the routine starts: it runs at once, up to its first wait.
    auto routine = LoadResources();
    // LoadResources waits a frame before it can reach Finish, so the handle stored here is in
    // place by the time Finish clears it. Without that wait, this assignment would come after the
    // clearing.
    loader = newRunner ? newRunner->StartRoutine(std::move(routine))
                       : engine::Routines().Start(std::move(routine), nullptr);
}

// Callbacks queued by earlier Init calls are served by the Finish at the end, before this returns.
// If the load fails, Fill is not reached and the lists keep what they held.
void Datas::InitSync() {
    // A routine left running would reach Finish later and fill the catalogue a second time.
    if (loader.running()) loader.Stop();
    engine::Log::Warning("Datas.InitSync was called");
    ForgetWithTheEngine();
    state = State::Loading;
    loadStarted = SteadyClock::now();
    std::string error;
    const auto text = ReadPackText(&error);
    Finish(text, error);
}

void Datas::ForgetWithTheEngine() {
    // The catalogue's own token: the engine forgets it once, however many loads it saw.
    static const char kCatalogue = 0;
    // The address of the static serves as the key, not its value, so it has to be the same object
    // on each call.
    if (engine::Engine::Exists()) engine::Engine::Get().ForgetAtShutDown(&kCatalogue, &Forget);
}

void Datas::Forget() {
    // The queued callbacks belong to that engine's objects, and its routines are gone.
    onLoadedCallbacks.clear();
    loader = {};
    runner = nullptr;
    // Filling from an empty pack clears the lists and dictionaries through the same code that sets
    // them, so a list added to Fill is covered here too.
    Fill(DatasAssetPack{});
    state = State::NonInitialized;
}

// After the wait this takes the same steps as InitSync. The clock starts before the wait, so the
// logged time includes it.
engine::Routine Datas::LoadResources() {
    loadStarted = SteadyClock::now();
    // The resource arrives in a later frame, as any asynchronous resource request does.
    co_await engine::NextFrame();
    std::string error;
    const auto text = ReadPackText(&error);
    Finish(text, error);
}

void Datas::Finish(const std::optional<std::string>& packText, const std::string& readError) {
    std::string error = readError;
    std::optional<DatasAssetPack> pack;
    // Without a text, `error` keeps the read error; with one, Parse puts its own reason there on
    // failure.
    if (packText) pack = DatasAssetPack::Parse(*packText, &error);
    // The load counts as over whichever way it ends, so runner and handle are released before the
    // outcome is looked at.
    runner = nullptr;
    loader = {};
    if (!pack) {
        state = State::NonInitialized;
        engine::Log::Error("Datas: the item catalogue could not be loaded: {}", error);
        return;
    }
    Fill(*pack);
    const double parsed = MillisecondsSince(loadStarted);
    engine::Log::Info("Loading bundles jsons took {} ms. Load time is {} ms",
                      static_cast<long long>(parsed),
                      static_cast<long long>(MillisecondsSince(loadStarted)));
    // Set after Fill and before the callbacks, so that they find a full catalogue and IsInited
    // true.
    state = State::Loaded;
    // Served in order; a callback that asks again is answered at once, since the state is Loaded.
    auto callbacks = std::move(onLoadedCallbacks);
    onLoadedCallbacks.clear();
    // The loop runs over a local list, so a callback that calls Forget or Init cannot change the
    // list being walked. A standard exception from one callback is logged and the rest still run.
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "Datas.onLoadedCallbacks");
        }
    }
}

// Replaces the whole catalogue, leaving nothing from an earlier load. Definitions are copied as
// shared pointers, so pack and catalogue point to the same records.
void Datas::Fill(const DatasAssetPack& pack) {
    shapes = pack.shapes;
    decorFolders = pack.decorFolders;
    toppingFolders = pack.toppingFolders;
    garnitureFolders = pack.garnitureFolders;
    backgroundFolders = pack.backgroundFolders;
    targetCakes = pack.targetCakes;
    templates = pack.templates;
    colorTags = pack.colorTags;
    searchTags = pack.searchTags;
    powders.clear();
    // Powders, and particles below, are stored flat in the pack; their trees are rebuilt here,
    // once per load, and lookups then hand out the finished ones.
    for (const auto& flat : pack.powders) powders.push_back(flat.ToRecursive());
    particles.clear();
    for (const auto& flat : pack.particles) particles.push_back(flat.ToRecursive());
    particleFolders = pack.particleFolders;
    baseDefs = pack.baseDefs;
    toppingDefs = pack.toppingDefs;
    ribbonDefs = pack.ribbonDefs;
    decorDefs = pack.decorDefs;
    plateDefs = pack.plateDefs;
    backgroundDefs = pack.backgroundDefs;
    garnitureDefs = pack.garnitureDefs;
    tableDefs = pack.tableDefs;
    basePrefabBundles = ListToDict(pack.basePrefabBundles);
    toppingPrefabBundles = ListToDict(pack.toppingPrefabBundles);
    ribbonPrefabBundles = ListToDict(pack.ribbonPrefabBundles);
    decorPrefabBundles = ListToDict(pack.decorPrefabBundles);
    platePrefabBundles = ListToDict(pack.platePrefabBundles);
    garniturePrefabBundles = ListToDict(pack.garniturePrefabBundles);
    backgroundPrefabBundles = ListToDict(pack.backgroundPrefabBundles);
    tablePrefabBundles = ListToDict(pack.tablePrefabBundles);
    thumbnailBundles = ListToDict(pack.thumbnailBundles);
    cakeAuthors.clear();
    // Parse has already refused packs with a repeated author name, so emplace does not drop an
    // entry here.
    for (const auto& author : pack.cakeAuthors) cakeAuthors.emplace(author->name, author);
}

// On a repeated name emplace keeps the first bundle and ignores later ones. Space is reserved up
// front to spare rehashing while it fills.
Datas::BundleDictionary Datas::ListToDict(const std::vector<BundleDef>& list) {
    BundleDictionary dictionary;
    dictionary.reserve(list.size());
    for (const auto& bundle : list) dictionary.emplace(bundle.name, bundle);
    return dictionary;
}

// Each kind is searched in its own list, so an id needs to be unique only within its kind: a base
// and a topping may share a number.
std::shared_ptr<const BaseDef> Datas::GetBaseById(int id) {
    return ById(baseDefs, id);
}
std::shared_ptr<const ToppingDef> Datas::GetToppingById(int id) {
    return ById(toppingDefs, id);
}
std::shared_ptr<const RibbonDef> Datas::GetRibbonById(int id) {
    return ById(ribbonDefs, id);
}
std::shared_ptr<const DecorDef> Datas::GetDecorById(int id) {
    return ById(decorDefs, id);
}
std::shared_ptr<const PlateDef> Datas::GetPlateById(int id) {
    return ById(plateDefs, id);
}
std::shared_ptr<const BackgroundDef> Datas::GetBackgroundById(int id) {
    return ById(backgroundDefs, id);
}
std::shared_ptr<const GarnitureDef> Datas::GetGarnitureById(int id) {
    return ById(garnitureDefs, id);
}
std::shared_ptr<const TableDef> Datas::GetTableById(int id) {
    return ById(tableDefs, id);
}

std::shared_ptr<const BaseDef> Datas::GetBaseByName(const std::string& name) {
    return ByName(baseDefs, name);
}
std::shared_ptr<const DecorDef> Datas::GetDecorByName(const std::string& name) {
    return ByName(decorDefs, name);
}
std::shared_ptr<const PlateDef> Datas::GetPlateByName(const std::string& name) {
    return ByName(plateDefs, name);
}
std::shared_ptr<const BackgroundDef> Datas::GetBackgroundByName(const std::string& name) {
    return ByName(backgroundDefs, name);
}
std::shared_ptr<const TableDef> Datas::GetTableByName(const std::string& name) {
    return ByName(tableDefs, name);
}

// The default is whichever plate comes first in the pack, so reordering plateDefs there changes
// it. Null when there are no plates.
std::shared_ptr<const PlateDef> Datas::GetDefaultPlate() {
    return plateDefs.empty() ? nullptr : plateDefs.front();
}

// A shape has no separate id: the text is compared with its `name`.
std::shared_ptr<const ShapeData> Datas::GetShapeById(const std::string& id) {
    return FindFirst(shapes, id, [](auto& s) -> const std::string& { return s.name; });
}

// Unlike the lookups that return null, this one throws, which also happens for any id while the
// catalogue is empty. Callers may use the result without a null test.
std::shared_ptr<const PowderData> Datas::GetPowderById(const std::string& id) {
    if (auto powder = FindFirst(powders, id, [](auto& p) -> const std::string& { return p.id; }))
        return powder;
    throw std::out_of_range("Powder with id=" + id + " not found");
}

std::shared_ptr<const ParticleData> Datas::GetParticleById(const std::string& id) {
    return FindFirst(particles, id, [](auto& p) -> const std::string& { return p.id; });
}

// Keeps pack order; an unknown folder gives an empty list.
std::vector<std::shared_ptr<const ParticleData>> Datas::GetParticlesByFolder(
    const std::string& folder) {
    std::vector<std::shared_ptr<const ParticleData>> found;
    for (const auto& particle : particles)
        if (particle->folder == folder) found.push_back(particle);
    return found;
}

std::shared_ptr<const ParticleData> Datas::GetParticleByFirstColorId(const std::string& colorId) {
    for (const auto& particle : particles)
        if (!particle->colors.empty() && particle->colors.front() &&
            particle->colors.front()->id == colorId)
            return particle;
    return nullptr;
}

std::vector<TagDef> Datas::GetSearchTags(const std::vector<std::string>& tagNames) {
    return PickTags(searchTags, tagNames);
}

std::vector<TagDef> Datas::GetColorTags(const std::vector<std::string>& tagNames) {
    return PickTags(colorTags, tagNames);
}

std::shared_ptr<const AuthorInfo> Datas::GetCakeAuthorByName(const std::string& name) {
    auto it = cakeAuthors.find(name);
    return it == cakeAuthors.end() ? nullptr : it->second;
}
