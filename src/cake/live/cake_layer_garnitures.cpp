// CakeLayer: the garnishes round the tier's rim, fetched from their bundles
// or copied from a started garnish of the same item.

#include <bundles/asset_bundle_manager.h>
#include <bundles/cake_bundle_size_check.h>
#include <engine/core/log.h>
#include <engine/core/node.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"

using namespace engine;
using namespace Tortavia::Bundles;

namespace {
// Local to this source file, as is its namesake in the tier's other one; a change to the rule has
// to be made in both.
float NumberScaleOf(const CakeLayer& layer) {
    return layer.parentCake && layer.parentCake->cakeInfo ? layer.parentCake->cakeInfo->numberScale
                                                          : 1.f;
}
}  // namespace

// Searches live garnishes only, so an entry whose bundle is still awaited gives null, just like an
// unknown id.
CakeGarniture* CakeLayer::GetGarniture(int instanceId) const {
    for (const auto& g : cakeGarnitures)
        if (g && g->garnitureInfo && g->garnitureInfo->instanceId == instanceId) return g.get();
    return nullptr;
}

// Passes no callback, so garnishes built from the description do not raise OnGarnitureAdd.
// Existing garnishes are neither checked nor cleared here.
void CakeLayer::LoadGarnitures() {
    for (const auto& info : layerInfo->garnitureInfos) AddGarniturePrivate(info, nullptr);
}

// The entry joins the description at once, but the callback and the event wait for the live
// garnish. They run before this returns for a clone or a bundle already complete, later for a
// download, and not at all if the item is unknown or its load fails.
void CakeLayer::AddGarniture(std::shared_ptr<GarnitureInfo> garnitureInfo,
                             GarnitureCallback callback) {
    if (!garnitureInfo) return;
    layerInfo->garnitureInfos.push_back(garnitureInfo);
    AddGarniturePrivate(std::move(garnitureInfo), [this, callback](CakeGarniture* g) {
        if (callback) callback(g);
        OnGarnitureAdd.Invoke(g);
    });
}

// Tries the cheapest way first: copy a started garnish of the same item, else unpack a bundle that
// is already complete, else queue a download and finish in OnGarnitureLoaded.
void CakeLayer::AddGarniturePrivate(std::shared_ptr<GarnitureInfo> info,
                                    GarnitureCallback callback) {
    if (!info) return;
    for (const auto& live : cakeGarnitures) {
        if (!live || !live->garnitureInfo || live->garnitureInfo->id != info->id) continue;
        // Only the first of the item counts, and only once it has placed itself.
        if (!live->isStarted) break;
        // Cloning appends to the very list this loop walks, which may move its storage, so the
        // loop must not go on afterwards; the return below sees to that.
        CakeGarniture& copy = CloneGarniture(*live, info);
        copy.SetOutlineEnabled(bwMode);
        if (callback) callback(&copy);
        return;
    }
    // An unknown item leaves its entry in the description. IsElementsLoaded does not count such
    // entries, so the tier can still be complete.
    auto def = Datas::GetGarnitureById(info->id);
    if (!def) {
        Log::Warning("Garnish {} of tier {}: no item with id {} in the catalogue; it is left out",
                     info->instanceId, layerIndex, info->id);
        return;
    }
    auto entity = AssetBundleManager::GetBundle(
        DefExtensions::MakePrefabBundleUrl(*def),
        part_loader::VersionOf(Datas::garniturePrefabBundles, def->bundle));
    if (entity->state() == BundleState::Complete) {
        UnpackGarniture(entity, *def, std::move(info), callback);
        return;
    }
    auto handler = std::make_shared<GarnitureLoadingHandler>(std::move(info), std::move(def),
                                                             entity, std::move(callback));
    // The handler is subscribed and listed before the download is asked for, so that even an
    // answer given within that call would find it in place.
    handler->OnLoaded.Add(this, &CakeLayer::OnGarnitureLoaded);
    handler->OnFailed.Add(this, &CakeLayer::OnGarnitureFailed);
    garnituresLoadingHandlers.push_back(handler);
    AssetBundleManager::DownloadBundle(entity, AssetBundleManager::UnloadOptions::AutoUnload,
                                       AssetBundleManager::LoadPriority::Normal);
}

void CakeLayer::UnpackGarniture(const EntityPtr& bundle, const GarnitureDef& def,
                                std::shared_ptr<GarnitureInfo> info,
                                const GarnitureCallback& callback) {
    // A tier that is being destroyed takes no new child, even if its bundle still arrives.
    if (isDestroying()) return;
    Node* copy = Unpack(bundle, def.name);
    // Unpack has reported the error already; the callback is not run.
    if (!copy) return;
    CakeGarniture* found = copy->GetComponent<CakeGarniture>();
    CakeGarniture& garniture = found ? *found : copy->AddComponent<CakeGarniture>();
    garniture.garnitureInfo = std::move(info);
    garniture.SetOutlineEnabled(bwMode);
    garniture.clickThrough = def.clickThrough;
    garniture.sizeData = BundleSizeData(*bundle);
    // Raises or lowers a garnish made for another tier shape by the difference in rim height,
    // scaled like the tier: heights 0.5 and 0.3 at scale 2 move it up by 0.4. Garnishes of the
    // same shape, or without fitToShape, stay where the template puts them.
    if (def.fitToShape && def.shape != layerInfo->shape) {
        const auto tierShape = Datas::GetShapeById(layerInfo->shape);
        const auto ownShape = Datas::GetShapeById(def.shape);
        if (tierShape && ownShape)
            copy->transform().Translate(
                {0, layerInfo->scale * (tierShape->garnitureHeight - ownShape->garnitureHeight),
                 0});
        else
            Log::Warning(
                "Garnish {}: shape {} or {} is not in the catalogue; it keeps its own height",
                def.name, layerInfo->shape, def.shape);
    }
    cakeGarnitures.emplace_back(&garniture);
    // The saved colors go on before the color event is connected. Otherwise restoring them could
    // pass for an edit, and CakeModel answers an edit by taking the garnish out of its group.
    garniture.ApplyColors();
    garniture.ChekPartsCount();
    garniture.SetNumberScale(NumberScaleOf(*this));
    garniture.ColorChangeEvent.Add(this, &CakeLayer::OnGarnitureColorsChanged);
    if (callback) callback(&garniture);
    // def is only a reference for the length of this call, so the lambda keeps the name by value.
    const std::string name = def.bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return part_loader::BundleDefOf(Datas::garniturePrefabBundles, name); });
}

// Makes a garnish without touching the bundle. Instantiate copies the source as it stands now, so
// the pivot and colors are first set back to their initial state and then dressed from the new
// entry.
CakeGarniture& CakeLayer::CloneGarniture(CakeGarniture& source,
                                         std::shared_ptr<GarnitureInfo> newGarnitureInfo) {
    Node& copy = Instantiate(source.node(), &node());
    copy.SetName(source.node().name());
    CakeGarniture& garniture = *copy.GetComponent<CakeGarniture>();
    garniture.garnitureInfo = std::move(newGarnitureInfo);
    if (garniture.pivot) {
        garniture.pivot->transform().SetLocalPosition({0, 0, 0});
        garniture.pivot->transform().SetLocalScale(source.originalScale);
    }
    garniture.SetOutlineEnabled(bwMode);
    // The copy needs its own materials before any coloring, or its colors could show on the source
    // too. The initial colors are copied before the resets that rely on them, and ApplyColors
    // comes after both resets, which would otherwise wipe out the entry's colors.
    garniture.TakeOwnMaterialsOf(source);
    garniture.CopyInitColors(source);
    garniture.ResetColors();
    garniture.CopyInitEmissionColors(source);
    garniture.ResetEmissionColors();
    garniture.clickThrough = source.clickThrough;
    garniture.sizeData = source.sizeData;
    garniture.ApplyColors();
    garniture.ChekPartsCount();
    // Removing first keeps the handler single should the copy have brought a subscription along
    // from its source.
    garniture.ColorChangeEvent.Remove(this, &CakeLayer::OnGarnitureColorsChanged);
    garniture.ColorChangeEvent.Add(this, &CakeLayer::OnGarnitureColorsChanged);
    garniture.SetNumberScale(NumberScaleOf(*this));
    cakeGarnitures.emplace_back(&garniture);
    return garniture;
}

// The local pointer keeps the handler, and with it the definition and the entry, alive while the
// garnish is unpacked. When Take returns null nothing is built.
void CakeLayer::OnGarnitureLoaded(GarnitureLoadingHandler* handler) {
    if (auto h = part_loader::Take(*this, garnituresLoadingHandlers, handler,
                                   &CakeLayer::OnGarnitureLoaded, &CakeLayer::OnGarnitureFailed))
        UnpackGarniture(h->entity, *h->def, h->info, h->addCallback);
}

void CakeLayer::OnGarnitureFailed(GarnitureLoadingHandler* handler) {
    // A tier being destroyed reports no error; OnDestroy empties the list of handlers.
    if (isDestroying()) return;
    if (auto h = part_loader::Take(*this, garnituresLoadingHandlers, handler,
                                   &CakeLayer::OnGarnitureLoaded, &CakeLayer::OnGarnitureFailed))
        ReportFailure(h->entity);
}

void CakeLayer::OnGarnitureColorsChanged(CakeGarniture* garniture) {
    OnGarnitureChange.Invoke(garniture);
}

// Only drops the garnish from the list and disconnects it. The object still exists, so callers can
// name it in an event before they destroy it.
void CakeLayer::Forget(CakeGarniture& garniture) {
    garniture.ColorChangeEvent.Remove(this, &CakeLayer::OnGarnitureColorsChanged);
    std::erase_if(cakeGarnitures, [&](const auto& g) { return g.get() == &garniture; });
}

void CakeLayer::RemoveGarniture(int instanceId) {
    auto& infos = layerInfo->garnitureInfos;
    const auto it = std::find_if(infos.begin(), infos.end(),
                                 [&](const auto& g) { return g && g->instanceId == instanceId; });
    if (it == infos.end()) return;
    // This copy keeps the entry alive after it leaves the description, and its identity finds the
    // matching garnish or pending load below.
    const auto entry = *it;
    infos.erase(it);
    for (auto& g : cakeGarnitures)
        if (g && g->garnitureInfo == entry) {
            // Forget erases the list element that g refers to, so the garnish is held by its own
            // reference, and the loop has to end right after.
            CakeGarniture& live = *g;
            Forget(live);
            OnGarnitureDelete.Invoke(&live);
            Destroy(live.node());
            return;
        }
    // The garnish was not live yet: its pending load is dropped, or it would turn up later without
    // an entry. No delete event is raised, since none was added.
    std::erase_if(garnituresLoadingHandlers, [&](const auto& h) {
        if (h->info != entry) return false;
        h->Unsubscribe();
        h->OnLoaded.Remove(this, &CakeLayer::OnGarnitureLoaded);
        h->OnFailed.Remove(this, &CakeLayer::OnGarnitureFailed);
        return true;
    });
}

// Works on live garnishes only. The old one is forgotten before the new one is made, so it cannot
// serve as the source of a clone. AddGarniturePrivate is used because the entry never left the
// description; AddGarniture would list it a second time.
void CakeLayer::ReloadGarniture(int instanceId, GarnitureCallback callback) {
    CakeGarniture* live = GetGarniture(instanceId);
    if (!live) return;
    const auto entry = live->garnitureInfo;
    Forget(*live);
    OnGarnitureChange.Invoke(live);
    Destroy(live->node());
    AddGarniturePrivate(entry, std::move(callback));
}

void CakeLayer::ClearLoadingGarnitures() {
    // Handlers are disconnected both from this tier and from their bundles before the list lets go
    // of them.
    for (auto& h : garnituresLoadingHandlers) {
        h->OnLoaded.Remove(this, &CakeLayer::OnGarnitureLoaded);
        h->OnFailed.Remove(this, &CakeLayer::OnGarnitureFailed);
        h->Unsubscribe();
    }
    garnituresLoadingHandlers.clear();
}

// Leaves the entries in layerInfo, so LoadGarnitures can build the same garnishes again. No delete
// events are raised.
void CakeLayer::ClearGarnitures() {
    for (auto& g : cakeGarnitures)
        if (g) Destroy(g->node());
    cakeGarnitures.clear();
    ClearLoadingGarnitures();
}
