#pragma once
// What every bundle-backed part of the live cake shares: per part, the
// definition shown, the one being fetched and the bundle awaited; the one
// refresh procedure that fetches a new item, ignores a repeated request and
// drops an outdated one; unpacking the item's model; and the write-back of
// color edits into the description's override lists. The tiers and the
// cake's plate, table and background use it. Main thread only.

#include <bundles/asset_bundle_entity.h>
#include <bundles/asset_bundle_manager.h>
#include <engine/core/log.h>
#include <engine/core/node.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cake/bundle_def.h"
#include "cake/color_override_data.h"
#include "cake/datas.h"

class ExtendedColoredObject;

template <class Def>
struct PartLoad {
    std::shared_ptr<const Def> current;
    std::shared_ptr<const Def> loading;
    Tortavia::Bundles::AssetBundleEntityPtr entity;
    // The part was asked for at least once; a scene that never asks for it does not wait for it.
    bool requested = false;
};

// One decoration or garnish whose bundle is still being fetched: raises OnLoaded or OnFailed
// once, with itself, when the bundle arrives or fails. Owned by its loader's pending list.
template <class Info, class Def, class Part>
class PendingLoad {
  public:
    using Callback = std::function<void(Part*)>;
    PendingLoad(std::shared_ptr<Info> info, std::shared_ptr<const Def> def,
                Tortavia::Bundles::AssetBundleEntityPtr entity, Callback callback)
        : info(std::move(info)),
          def(std::move(def)),
          entity(std::move(entity)),
          addCallback(std::move(callback)) {
        complete_ = this->entity->OnLoadingComplete.Add(
            [this](const Tortavia::Bundles::AssetBundleEntityPtr&) {
                Unsubscribe();
                // A handler drops the loader's hold on this load, which ends it: the handlers
                // run from a list this load no longer owns.
                const auto loaded = std::move(OnLoaded);
                loaded.Invoke(this);
            });
        fail_ = this->entity->OnLoadingFailed.Add(
            [this](const Tortavia::Bundles::AssetBundleEntityPtr&) {
                Unsubscribe();
                const auto failed = std::move(OnFailed);
                failed.Invoke(this);
            });
    }
    ~PendingLoad() { Unsubscribe(); }
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;
    void Unsubscribe() {
        if (!entity) return;
        entity->OnLoadingComplete.Remove(complete_);
        entity->OnLoadingFailed.Remove(fail_);
        complete_ = {};
        fail_ = {};
    }

    engine::Event<PendingLoad*> OnLoaded;
    engine::Event<PendingLoad*> OnFailed;
    std::shared_ptr<Info> info;
    std::shared_ptr<const Def> def;
    Tortavia::Bundles::AssetBundleEntityPtr entity;
    Callback addCallback;

  private:
    engine::Subscription complete_, fail_;
};

namespace part_loader {

// Takes `pending` out of `list`, unhooks `owner` from it and hands it back (null: not there).
template <class Owner, class Pending>
std::shared_ptr<Pending> Take(Owner& owner, std::vector<std::shared_ptr<Pending>>& list,
                              Pending* pending, void (Owner::*onLoaded)(Pending*),
                              void (Owner::*onFailed)(Pending*)) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == pending; });
    if (it == list.end()) return nullptr;
    auto taken = *it;
    list.erase(it);
    taken->Unsubscribe();
    taken->OnLoaded.Remove(&owner, onLoaded);
    taken->OnFailed.Remove(&owner, onFailed);
    return taken;
}

using EntityPtr = Tortavia::Bundles::AssetBundleEntityPtr;

std::uint32_t VersionOf(const Datas::BundleDictionary& bundles, const std::string& bundle);
BundleDef BundleDefOf(const Datas::BundleDictionary& bundles, const std::string& bundle);

// The model named `itemName` copied under `parent` and named for it; null when the bundle lacks it,
// which is logged and drops the bundle's cached copy (the caller reports the content error).
engine::Node* Unpack(const EntityPtr& bundle, const std::string& itemName, engine::Node& parent);

// Colors of the description applied to a live part, overrides then emission.
void ApplyColors(ExtendedColoredObject* part, const std::vector<ColorOverrideData>& colors,
                 const std::vector<ColorOverrideData>& emission);
// The owner's four handlers that write a live part's color edits back into the description. They
// are members, not captured lists, so an edit lands in the description the owner holds when it
// happens, even after the owner was handed a new one with the same part still shown.
template <class Owner>
struct ColorWriteBack {
    void (Owner::*colorChanged)(int, int, engine::Color);
    void (Owner::*colorsRemoved)();
    void (Owner::*emissionChanged)(int, int, engine::Color);
    void (Owner::*emissionRemoved)();
};

template <class Owner, class Part>
void SubscribeColors(Part& part, Owner& owner, const ColorWriteBack<Owner>& h) {
    part.onColorChange.Add(&owner, h.colorChanged);
    part.onAllColorsRemove.Add(&owner, h.colorsRemoved);
    part.onEmissionColorChange.Add(&owner, h.emissionChanged);
    part.onAllEmissionColorsRemove.Add(&owner, h.emissionRemoved);
}

template <class Owner, class Part>
void UnsubscribeColors(Part& part, Owner& owner, const ColorWriteBack<Owner>& h) {
    part.onColorChange.Remove(&owner, h.colorChanged);
    part.onAllColorsRemove.Remove(&owner, h.colorsRemoved);
    part.onEmissionColorChange.Remove(&owner, h.emissionChanged);
    part.onAllEmissionColorsRemove.Remove(&owner, h.emissionRemoved);
}

// Replaces the list's override of slot (r, m) with `c`, or appends one.
void RecordColor(std::vector<ColorOverrideData>& list, int r, int m, engine::Color c);
// Sizes a pair of per-piece flag arrays, keeping the flags that fit.
void SizeFlags(std::vector<bool>& colorized, std::vector<bool>& hinted, std::size_t pieces);

// Steps 1 and 2 of a part refresh. `wanted` is the catalogue's definition of the item the
// description names (null: none); `sameItem` tells a definition for that item; `url` builds the
// definition's bundle path; `redundantCall` begins the warning for a repeated request. Returns true
// when it removed the part shown, since nothing is named.
template <class Owner, class Def, class Part, class Url>
bool Refresh(Owner& owner, PartLoad<Def>& load, engine::Ref<Part>& part,
             std::shared_ptr<const Def> wanted, bool (*sameItem)(const Def&, const Owner&),
             const char* redundantCall, const Datas::BundleDictionary& bundles, Url url,
             void (Owner::*onLoaded)(const EntityPtr&), void (Owner::*onFailed)(const EntityPtr&)) {
    using namespace Tortavia::Bundles;
    load.requested = true;
    if (load.loading) {
        if (sameItem(*load.loading, owner)) {
            engine::Log::Warning("{}{}", redundantCall, load.loading->name);
            return false;
        }
        if (load.entity) {
            load.entity->OnLoadingComplete.Remove(&owner, onLoaded);
            load.entity->OnLoadingFailed.Remove(&owner, onFailed);
        }
        load.loading = nullptr;
        load.entity = nullptr;
    }
    if (load.current && sameItem(*load.current, owner)) return false;
    load.loading = std::move(wanted);
    if (load.loading) {
        load.entity = AssetBundleManager::GetBundle(url(*load.loading),
                                                    VersionOf(bundles, load.loading->bundle));
        // A bundle already loaded arrives within this call, and its arrival clears
        // load.entity: the callback gets its own handle, not a reference to that field.
        const EntityPtr entity = load.entity;
        BundleEntityExtensions::Download(entity, &owner, onLoaded, onFailed);
        return false;
    }
    const bool removed = bool(part);
    if (part) engine::Destroy(part->node());
    part = nullptr;
    load.current = nullptr;
    return removed;
}

// The start of every arrival: the handlers leave the bundle and the fetched definition is the shown
// one.
template <class Owner, class Def>
void Arrived(Owner& owner, PartLoad<Def>& load, const EntityPtr& bundle,
             void (Owner::*onLoaded)(const EntityPtr&), void (Owner::*onFailed)(const EntityPtr&)) {
    bundle->OnLoadingComplete.Remove(&owner, onLoaded);
    bundle->OnLoadingFailed.Remove(&owner, onFailed);
    load.current = load.loading;
    load.loading = nullptr;
    load.entity = nullptr;
}

// A failure: the handlers leave the bundle; true when it was the awaited one (to be reported).
template <class Owner, class Def>
bool Failed(Owner& owner, PartLoad<Def>& load, const EntityPtr& bundle,
            void (Owner::*onLoaded)(const EntityPtr&), void (Owner::*onFailed)(const EntityPtr&)) {
    bundle->OnLoadingComplete.Remove(&owner, onLoaded);
    bundle->OnLoadingFailed.Remove(&owner, onFailed);
    if (load.entity != bundle) return false;
    load.loading = nullptr;
    load.entity = nullptr;
    return true;
}

template <class Owner, class Def>
void Abandon(Owner& owner, PartLoad<Def>& load, void (Owner::*onLoaded)(const EntityPtr&),
             void (Owner::*onFailed)(const EntityPtr&)) {
    if (!load.entity) return;
    load.entity->OnLoadingComplete.Remove(&owner, onLoaded);
    load.entity->OnLoadingFailed.Remove(&owner, onFailed);
    load.entity = nullptr;
}

BundleErrorKind FailureKind(const EntityPtr& bundle);

}  // namespace part_loader
