// CakeModel: the free decorations - building them from their bundles or from
// a decoration of the same item already on the cake, removing them, and
// re-seating them on the surface below after a tier changed.

#include <bundles/cake_bundle_size_check.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/physics/physics_world.h>

#include <algorithm>
#include <map>

#include "cake/cake_info.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/touch/cake_touch_controller.h"

using namespace engine;
using namespace Tortavia::Bundles;

namespace {
// A surface up to 0.02 above the decoration's position still lies below the start of the ray, so a
// decoration sunk slightly into its surface can be lifted back onto it.
constexpr float kSeatLift = 0.02f;           // metres above the decoration the seating ray starts
// Measured between the surface normal and the decoration's own up direction, not the world's. The
// test compares cosines: the limit is about 0.966, so a 10 degree slope (0.985) carries a
// decoration and a 20 degree slope (0.940) is passed over.
constexpr float kSeatMaxTiltDegrees = 15.f;  // surfaces steeper than this do not carry a decoration
// Bounds the passes when a decoration waits for a base that never gets an offset, for instance one
// on another tier or two that name each other.
constexpr int kMaxSeatPasses = 100;
constexpr int kSeatDelayFrames = 3;
}  // namespace

CakeDecor* CakeModel::GetDecor(int instanceId) const {
    for (const auto& d : cakeDecors)
        if (d && d->decorInfo && d->decorInfo->instanceId == instanceId) return d.get();
    return nullptr;
}

// Nothing is cleared first: a decoration already live would gain a second copy, because
// AddDecorPrivate does not look at instance ids. No callback is passed, so OnDecorAdd stays silent
// here.
void CakeModel::LoadDecors() {
    if (!cakeInfo) return;
    for (const auto& info : cakeInfo->decorInfos) AddDecorPrivate(info, nullptr);
}

void CakeModel::AddDecor(std::shared_ptr<DecorInfo> newDecorInfo, DecorCallback callback) {
    if (!cakeInfo || !newDecorInfo) return;
    // The instance id is the key by which GetDecor, RemoveDecor and the seating pass find a
    // decoration, so it must be unique within the description.
    for (const auto& d : cakeInfo->decorInfos)
        if (d && d->instanceId == newDecorInfo->instanceId) {
            Log::Error("Attempt to add Decor with duplicated instance Id");
            return;
        }
    // The entry joins the description before its live part exists, which lets RemoveDecor find and
    // cancel it while its bundle is still loading.
    cakeInfo->decorInfos.push_back(newDecorInfo);
    // Runs once the part is live: before AddDecor returns when the item is copied or its bundle is
    // complete, otherwise when the download ends. The caller's callback comes before the event.
    // Neither runs if the part cannot be built.
    AddDecorPrivate(std::move(newDecorInfo), [this, callback](CakeDecor* decor) {
        if (callback) callback(decor);
        OnDecorAdd.Invoke(decor);
    });
}

// Tries the cheapest source first: a live decoration of the same item, then a bundle already
// complete, then a download. An id of 0 means no item and is ignored. The description is not
// touched here; callers keep it in step.
void CakeModel::AddDecorPrivate(std::shared_ptr<DecorInfo> decorInfo, DecorCallback callback) {
    if (!decorInfo || decorInfo->id == 0) return;
    for (const auto& live : cakeDecors)
        if (live && live->decorInfo && live->decorInfo->id == decorInfo->id) {
            // CloneDecor appends to the list this loop is walking, which can invalidate the
            // iteration, so the loop has to return straight after it.
            CakeDecor& copy = CloneDecor(*live, decorInfo);
            copy.SetOutlineEnabled(bwMode);
            if (callback) callback(&copy);
            return;
        }
    auto def = Datas::GetDecorById(decorInfo->id);
    if (!def) {
        Log::Warning("Decoration {}: no item with id {} in the catalogue; it is left out",
                     decorInfo->instanceId, decorInfo->id);
        return;
    }
    auto entity = AssetBundleManager::GetBundle(
        DefExtensions::MakePrefabBundleUrl(*def),
        part_loader::VersionOf(Datas::decorPrefabBundles, def->bundle));
    if (entity->state() == BundleState::Complete) {
        UnpackDecor(entity, *def, std::move(decorInfo), callback);
        return;
    }
    auto handler = std::make_shared<DecorLoadingHandler>(std::move(decorInfo), std::move(def),
                                                         entity, std::move(callback));
    // The handler is subscribed and listed before the download is requested, so the outcome finds
    // it in place whenever it comes.
    handler->OnLoaded.Add(this, &CakeModel::OnDecorLoaded);
    handler->OnFailed.Add(this, &CakeModel::OnDecorFailed);
    decorsLoadingHandlers.push_back(handler);
    AssetBundleManager::DownloadBundle(entity, AssetBundleManager::UnloadOptions::AutoUnload,
                                       AssetBundleManager::LoadPriority::Normal);
}

// Only cuts the connections. The handler stays in decorsLoadingHandlers, and each caller takes it
// out of the list itself.
void CakeModel::DropHandler(DecorLoadingHandler* handler) {
    handler->Unsubscribe();
    handler->OnLoaded.Remove(this, &CakeModel::OnDecorLoaded);
    handler->OnFailed.Remove(this, &CakeModel::OnDecorFailed);
}

void CakeModel::OnDecorLoaded(DecorLoadingHandler* handler) {
    if (auto h = part_loader::Take(*this, decorsLoadingHandlers, handler, &CakeModel::OnDecorLoaded,
                                   &CakeModel::OnDecorFailed))
        UnpackDecor(h->entity, *h->def, h->info, h->addCallback);
}

void CakeModel::OnDecorFailed(DecorLoadingHandler* handler) {
    if (auto h = part_loader::Take(*this, decorsLoadingHandlers, handler, &CakeModel::OnDecorLoaded,
                                   &CakeModel::OnDecorFailed))
        ReportLoadingError(part_loader::FailureKind(h->entity));
}

void CakeModel::UnpackDecor(const AssetBundleEntityPtr& entity, const DecorDef& decorDef,
                            std::shared_ptr<DecorInfo> decorInfo, const DecorCallback& callback) {
    // A bundle can arrive while the cake is being torn down; nothing may be attached to its node
    // then.
    if (isDestroying()) return;
    Node* copy = part_loader::Unpack(entity, decorDef.name, node());
    if (!copy) {
        ReportLoadingError(BundleErrorKind::ContentError);
        return;
    }
    if (decorInfo->relatedLayer == DecorInfo::kRelativeToController && controllerNode)
        copy->SetParent(controllerNode.get(), true);
    // The stored position and rotation are local to the final parent, so they are set after any
    // move to controllerNode.
    copy->transform().SetLocalPosition(decorInfo->pos);
    copy->transform().SetLocalEulerAngles(decorInfo->rot);
    // The prefab may bring its own CakeDecor; one is added only when it has none.
    CakeDecor* found = copy->GetComponent<CakeDecor>();
    CakeDecor& decor = found ? *found : copy->AddComponent<CakeDecor>();
    decor.decorInfo = std::move(decorInfo);
    decor.SetOutlineEnabled(bwMode);
    decor.sizeData = BundleSizeData(*entity);
    decor.clickThrough = decorDef.clickThrough;
    decor.ColorChangeEvent.Add(this, &CakeModel::OnDecorColorsChanged);
    cakeDecors.emplace_back(&decor);
    decor.ApplyColors();
    decor.CheckPartsCount();
    decor.SetNumberScale(cakeInfo->numberScale);
    // Called last, when the decoration is listed, colored and scaled, so the callback can already
    // find it through GetDecor.
    if (callback) callback(&decor);
    // The check receives a function that may run later, so it captures its own copy of the name
    // instead of relying on decorDef staying alive.
    const std::string bundle = decorDef.bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        entity, [bundle] { return part_loader::BundleDefOf(Datas::decorPrefabBundles, bundle); });
}

CakeDecor& CakeModel::CloneDecor(CakeDecor& source, std::shared_ptr<DecorInfo> newDecorInfo) {
    Node& copy = Instantiate(source.node(), &node());
    if (newDecorInfo->relatedLayer == DecorInfo::kRelativeToController && controllerNode)
        copy.SetParent(controllerNode.get(), true);
    copy.transform().SetLocalPosition(newDecorInfo->pos);
    copy.transform().SetLocalEulerAngles(newDecorInfo->rot);
    copy.SetName(source.node().name());
    CakeDecor& decor = *copy.GetComponent<CakeDecor>();
    decor.decorInfo = std::move(newDecorInfo);
    // The pivot starts from the source's stored origin, not from wherever the source's pivot
    // stands at this moment.
    if (decor.pivot) decor.pivot->transform().SetLocalPosition(source.pivotOrigin);
    decor.SetOutlineEnabled(bwMode);
    decor.TakeOwnMaterialsOf(source);
    // The copy starts from the item's own colors, whatever the source was painted.
    decor.CopyInitColors(source);
    decor.ResetColors();
    decor.CopyInitEmissionColors(source);
    decor.ResetEmissionColors();
    decor.clickThrough = source.clickThrough;
    decor.sizeData = source.sizeData;
    // Removing first leaves exactly one subscription, whether or not the instantiated copy came
    // with the source's handler.
    decor.ColorChangeEvent.Remove(this, &CakeModel::OnDecorColorsChanged);
    decor.ColorChangeEvent.Add(this, &CakeModel::OnDecorColorsChanged);
    cakeDecors.emplace_back(&decor);
    decor.CheckPartsCount();
    // Has to follow the two resets above, which would otherwise undo the colors of the new entry.
    decor.ApplyColors();
    decor.SetNumberScale(cakeInfo->numberScale);
    return decor;
}

void CakeModel::OnDecorColorsChanged(CakeDecor* decor) {
    if (cakeInfo && decor && decor->decorInfo) cakeInfo->UngroupDecor(*decor->decorInfo);
}

// Unlists the decoration without destroying it; the caller still has to destroy the node.
void CakeModel::Forget(CakeDecor& decor) {
    decor.ColorChangeEvent.Remove(this, &CakeModel::OnDecorColorsChanged);
    std::erase_if(cakeDecors, [&](const auto& d) { return d.get() == &decor; });
}

void CakeModel::RemoveDecor(int decorInstanceId) {
    if (!cakeInfo) return;
    const auto entry = cakeInfo->FindDecor(decorInstanceId);
    if (!entry) return;
    std::erase(cakeInfo->decorInfos, entry);
    // Matched by the entry itself rather than by id, so only the part built from this very entry
    // is taken.
    CakeDecor* live = nullptr;
    for (auto& d : cakeDecors)
        if (d && d->decorInfo == entry) live = d.get();
    if (live) {
        // Unlisted before the event, so listeners no longer find it on the cake, and destroyed
        // after it, so the pointer they receive is still usable.
        Forget(*live);
        OnDecorDelete.Invoke(live);
        Destroy(live->node());
    } else {
        // No live part means that it may still be loading: its handler is dropped so that it does
        // not appear later. OnDecorDelete is not raised in this case.
        std::erase_if(decorsLoadingHandlers, [&](const auto& h) {
            if (h->info != entry) return false;
            DropHandler(h.get());
            return true;
        });
    }
    cakeInfo->UngroupDecor(*entry);
}

// Rebuilds the live part from the same description entry, which stays in place. It does nothing
// for a decoration that is not live yet, and raises neither the add nor the delete event.
void CakeModel::ReloadDecor(int instanceId, DecorCallback callback) {
    CakeDecor* live = GetDecor(instanceId);
    if (!live) return;
    // This shared pointer keeps the entry alive after the old part is gone.
    const auto entry = live->decorInfo;
    Forget(*live);
    Destroy(live->node());
    // Gone from the list now, so the same item is fetched or copied from another decoration.
    AddDecorPrivate(entry, std::move(callback));
    if (cakeInfo) cakeInfo->UngroupDecor(*entry);
}

void CakeModel::RemoveDecorsRelatedToLayer(int layerIndex) {
    if (!cakeInfo) return;
    for (auto it = cakeDecors.rbegin(); it != cakeDecors.rend();) {
        CakeDecor* decor = it->get();
        ++it;
        if (!decor || !decor->decorInfo || decor->decorInfo->relatedLayer != layerIndex) continue;
        const auto entry = decor->decorInfo;
        Forget(*decor);
        Destroy(decor->node());
        std::erase(cakeInfo->decorInfos, entry);
        cakeInfo->UngroupDecor(*entry);
        it = std::make_reverse_iterator(cakeDecors.end());  // the list changed under the walk
    }
    // Decorations of the tier still on their way are cancelled too, so none appears afterwards.
    std::erase_if(decorsLoadingHandlers, [&](const auto& h) {
        if (!h->info || h->info->relatedLayer != layerIndex) return false;
        DropHandler(h.get());
        std::erase(cakeInfo->decorInfos, h->info);
        cakeInfo->UngroupDecor(*h->info);
        return true;
    });
}

void CakeModel::ClearLoadingDecors() {
    for (auto& h : decorsLoadingHandlers) DropHandler(h.get());
    decorsLoadingHandlers.clear();
}

// Empties the description as well as the scene, and raises no event. ClearDecors, in contrast,
// leaves the description alone, so LoadDecors can build the decorations again from it.
void CakeModel::RemoveAllDecors() {
    for (auto& d : cakeDecors)
        if (d) Destroy(d->node());
    cakeDecors.clear();
    if (cakeInfo) cakeInfo->decorInfos.clear();
    ClearLoadingDecors();
}

void CakeModel::ClearDecors() {
    // The designer's selection holds these parts: it lets them go before they do.
    if (auto* touch = GetComponent<CakeTouchController>()) touch->ClearDecorsSelection();
    for (auto& d : cakeDecors)
        if (d) Destroy(d->node());
    cakeDecors.clear();
    ClearLoadingDecors();
    OnDecorsClear.Invoke();
}

// Casts a ray down the decoration's own axis and seats it on the nearest surface that can carry
// it. With no physics world or no suitable hit it stays where it is.
void CakeModel::UpdateDecorPlace(CakeDecor& decor) {
    if (!PhysicsWorld::current()) return;
    const glm::vec3 p = decor.transform().position();
    const glm::vec3 u = decor.transform().up();
    auto hits = PhysicsWorld::current()->RaycastAll({p + kSeatLift * u, -u});
    // The first acceptable hit wins, so the hits must be in order of distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const float minCos = std::cos(glm::radians(kSeatMaxTiltDegrees));
    for (const RaycastHit& hit : hits) {
        // Decorations are not surfaces here, neither this one nor its neighbours; stacked ones are
        // moved by AdjustDecorsPositions instead.
        if (hit.tag() == "CakeDecor" || hit.tag() == "DecorPart") continue;
        if (glm::dot(glm::normalize(hit.normal), u) < minCos) continue;
        if (glm::length(hit.point - p) > 1e-6f) decor.UpdatePositionAndRotation(hit.point, u);
        return;
    }
}

// Seats the decorations that stand directly on the tier, then carries the stacked ones along. With
// 2 on 1 and 3 on 2, listed in the order 1, 2, 3, the first pass seats 1, the second moves 2 and
// the third moves 3, all by the same offset.
void CakeModel::AdjustDecorsPositions(int relatedLayer) {
    std::vector<CakeDecor*> work;
    for (auto& d : cakeDecors)
        if (d && d->decorInfo && d->decorInfo->relatedLayer == relatedLayer)
            work.push_back(d.get());
    // How far each decoration moved, in its parent's space, by instance id.
    std::map<int, glm::vec3> offsets;
    for (int pass = 0; pass < kMaxSeatPasses && !work.empty(); ++pass) {
        // Walked from the back so that erasing an item does not shift those still to be visited.
        for (int i = static_cast<int>(work.size()) - 1; i >= 0; --i) {
            CakeDecor& decor = *work[i];
            DecorInfo& info = *decor.decorInfo;
            if (info.connectedDecorInstanceId == 0) {
                if (offsets.count(info.instanceId)) {
                    Log::Error(
                        "Attempt to process decor placement twice. Possible decor instance ID "
                        "duplication");
                } else {
                    const glm::vec3 before = decor.transform().localPosition();
                    UpdateDecorPlace(decor);
                    offsets[info.instanceId] = decor.transform().localPosition() - before;
                }
                work.erase(work.begin() + i);
                continue;
            }
            const auto base = offsets.find(info.connectedDecorInstanceId);
            // The base has not been placed yet; the decoration stays in the list for a later pass,
            // and keeps its position if the passes run out.
            if (base == offsets.end()) continue;
            // A stacked decoration follows its base by the same displacement in the parent's space,
            // whatever way it is turned itself.
            decor.transform().SetLocalPosition(decor.transform().localPosition() + base->second);
            info.pos = decor.transform().localPosition();
            // Passed on unchanged, so whatever stands on this decoration moves by the same amount.
            offsets[info.instanceId] = base->second;
            work.erase(work.begin() + i);
        }
    }
}

// The list of decorations is gathered only after the wait, so those added or removed in the
// meantime are taken as they are then.
Routine CakeModel::AdjustDecorsPositionsRoutine(int relatedLayer) {
    for (int i = 0; i < kSeatDelayFrames; ++i) co_await EndOfFrame();
    AdjustDecorsPositions(relatedLayer);
}

// Returns at once. Each call starts a routine of its own; repeated calls are not merged.
void CakeModel::AdjustDecorsPositionsLater(int relatedLayer) {
    StartRoutine(AdjustDecorsPositionsRoutine(relatedLayer));
}
