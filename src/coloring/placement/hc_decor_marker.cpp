#include "coloring/placement/hc_decor_marker.h"

#include <bundles/asset_bundle_manager.h>
#include <engine/core/node.h>
#include <engine/core/routine.h>
#include <engine/core/transform.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/mesh_renderer.h>

#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/item_defs.h"
#include "cake/live/cake_decor.h"
#include "cake/live/part_loader.h"

using namespace Tortavia::Bundles;

void HCDecorMarker::Start() {
    if (content) content->SetActive(false);
}

void HCDecorMarker::SetVisible(bool visible) {
    if (isFilled) return;
    isVisible = visible;
    if (content) content->SetActive(visible);
}

void HCDecorMarker::SetFilled() {
    isFilled = true;
    if (content) content->SetActive(false);
}

void HCDecorMarker::RemapRefs(const engine::RefRemap& remap) { content.Remap(remap); }

// The silhouette stays shown while the marker waits; only filling hides it.
void HCSilhouetteDecorMarker::SetVisible(bool visible) {
    if (!isFilled) isVisible = visible;
}

void HCSilhouetteDecorMarker::Start() {
    if (!decorInfo || !content) return;
    // The marker stands at the target and the silhouette takes the decoration's own place
    // inside the content: the content undoes the marker's place, so the two meet.
    const engine::Transform& self = transform();
    const glm::quat back = glm::inverse(self.localRotation());
    content->transform().SetLocalRotation(back);
    content->transform().SetLocalPosition(-(back * self.localPosition()));
    silhouetteInfo_ = decorInfo->Clone();
    if (silhouetteInfo_->id == 0) return;
    for (auto& made : cakeDecors) {
        if (!made || !made->decorInfo || made->decorInfo->id != silhouetteInfo_->id) continue;
        engine::Node& copy = engine::Instantiate(made->node(), content.get());
        copy.SetName(made->node().name());
        CakeDecor* decor = copy.GetComponent<CakeDecor>();
        if (!decor) return;
        decor->decorInfo = silhouetteInfo_;
        cakeDecors.emplace_back(*decor);
        Finish(*decor);
        return;
    }
    def_ = Datas::GetDecorById(silhouetteInfo_->id);
    if (!def_) return;
    const std::string url = DefExtensions::MakePrefabBundleUrl(*def_);
    const auto version = part_loader::BundleDefOf(Datas::decorPrefabBundles, def_->bundle).androidChecksum;
    entity_ = AssetBundleManager::GetBundle(url, version);
    if (!entity_) return;
    BundleEntityExtensions::Download(entity_, this, &HCSilhouetteDecorMarker::OnDecorLoaded, &HCSilhouetteDecorMarker::OnDecorFailed);
}

void HCSilhouetteDecorMarker::OnDecorLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity) {
    if (entity_) {
        entity_->OnLoadingComplete.Remove(this, &HCSilhouetteDecorMarker::OnDecorLoaded);
        entity_->OnLoadingFailed.Remove(this, &HCSilhouetteDecorMarker::OnDecorFailed);
    }
    Unpack(entity);
}

// Not retried: the marker still accepts and snaps decorations without its silhouette.
void HCSilhouetteDecorMarker::OnDecorFailed(const Tortavia::Bundles::AssetBundleEntityPtr&) {
    if (!entity_) return;
    entity_->OnLoadingComplete.Remove(this, &HCSilhouetteDecorMarker::OnDecorLoaded);
    entity_->OnLoadingFailed.Remove(this, &HCSilhouetteDecorMarker::OnDecorFailed);
}

void HCSilhouetteDecorMarker::Unpack(const Tortavia::Bundles::AssetBundleEntityPtr& entity) {
    if (!def_ || !content) return;
    engine::Node* copy = part_loader::Unpack(entity, def_->name, *content);
    if (!copy) return;
    CakeDecor* found = copy->GetComponent<CakeDecor>();
    CakeDecor& decor = found ? *found : copy->AddComponent<CakeDecor>();
    decor.decorInfo = silhouetteInfo_;
    cakeDecors.emplace_back(decor);
    Finish(decor);
}

void HCSilhouetteDecorMarker::Finish(CakeDecor& silhouette) {
    engine::Node& n = silhouette.node();
    // A ghost, not a part of the cake: it takes no look, colour or number of its own.
    silhouette.SetEnabled(false);
    // Touches must not take the silhouette for a decoration of the cake.
    // The ghost must not stand before the cake: touches pass through it to the surface below.
    for (engine::Collider* c : n.GetComponentsInChildren<engine::Collider>(true)) {
        c->node().SetTag("DecorMarker");
        c->node().SetLayer(engine::kIgnoreRaycastLayer);
    }
    ApplySilhouetteMaterial(n);
    // The decoration's own first frame gives its parts their look: the silhouette's comes after.
    StartRoutine(ApplySilhouetteMaterialLater(engine::Ref<engine::Node>(n)));
    const DecorInfo& info = *silhouetteInfo_;
    n.transform().SetLocalPosition(info.pos);
    n.transform().SetLocalEulerAngles(info.rot);
    if (engine::Node* pivot = silhouette.pivot.get() ? silhouette.pivot.get() : (n.childCount() ? &n.child(0) : nullptr)) {
        pivot->transform().SetLocalEulerAngles(info.pivot);
        pivot->transform().SetLocalScale(info.scale);
        if (info.distance != 0.f) {
            glm::vec3 p = pivot->transform().localPosition();
            p.y = info.distance;
            pivot->transform().SetLocalPosition(p);
        }
    }
}

void HCSilhouetteDecorMarker::ApplySilhouetteMaterial(engine::Node& silhouette) const {
    if (!silhouetteMaterial) return;
    for (engine::MeshRenderer* r : silhouette.GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(std::max<size_t>(1, r->sharedMaterials().size()), silhouetteMaterial));
}

engine::Routine HCSilhouetteDecorMarker::ApplySilhouetteMaterialLater(engine::Ref<engine::Node> silhouette) {
    co_await engine::NextFrame();
    if (silhouette) ApplySilhouetteMaterial(*silhouette);
}

void HCSilhouetteDecorMarker::OnDestroy() {
    if (entity_) {
        entity_->OnLoadingComplete.Remove(this, &HCSilhouetteDecorMarker::OnDecorLoaded);
        entity_->OnLoadingFailed.Remove(this, &HCSilhouetteDecorMarker::OnDecorFailed);
    }
    cakeDecors.clear();
}
