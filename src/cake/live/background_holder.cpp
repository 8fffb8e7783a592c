/*
 * Turns the process-wide background name into a shown item. A changed name raises
 * OnBackgroundChanged, each started holder then looks up the definition and requests its bundle
 * through part_loader, and the loaded callback replaces the old background with a fresh copy. The
 * load_ record carries the current and loading definitions between these steps, and the color
 * handlers pass edits of the shown item on to the static events.
 */
#include "cake/live/background_holder.h"

#include <bundles/cake_bundle_size_check.h>
#include <engine/core/log.h>
#include <engine/core/node.h>

#include "cake/cake_info.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_model.h"

using namespace engine;

void BackgroundHolder::SetBackgroundName(const std::string& name) {
    const bool changed = name != backgroundName_;
    backgroundName_ = name;
    // Raised after the name is stored, since RefreshBackground reads the stored name. Setting the
    // same name again raises nothing, so it does not start a refresh.
    if (changed) OnBackgroundChanged.Invoke();
}

void BackgroundHolder::Start() {
    OnBackgroundChanged.Add(this, &BackgroundHolder::RefreshBackground);
    subscribed_ = true;
    // A name set before this holder subscribed raised no event for it, so the first refresh is
    // made directly.
    RefreshBackground();
}

void BackgroundHolder::OnDestroy() {
    // The event is static and outlives the holder, so the handler must come off here. The flag
    // covers a holder destroyed before its Start ran.
    if (subscribed_) OnBackgroundChanged.Remove(this, &BackgroundHolder::RefreshBackground);
    // Another holder may have taken the slot in its own Awake; only the holder still registered
    // clears it.
    if (instance == this) instance = nullptr;
    part_loader::Abandon(*this, load_, &BackgroundHolder::OnBackgroundBundleLoaded,
                         &BackgroundHolder::OnBackgroundBundleFailed);
    load_.current = load_.loading = nullptr;
}

void BackgroundHolder::RefreshBackground() {
    part_loader::Refresh(
        *this, load_, currentBackground, Datas::GetBackgroundByName(backgroundName_),
        +[](const BackgroundDef& d, const BackgroundHolder&) { return d.name == backgroundName_; },
        "Redundant call for RefreshBackground. Already loading ", Datas::backgroundPrefabBundles,
        [](const BackgroundDef& d) { return DefExtensions::MakePrefabBundleUrl(d); },
        &BackgroundHolder::OnBackgroundBundleLoaded, &BackgroundHolder::OnBackgroundBundleFailed);
}

void BackgroundHolder::OnBackgroundBundleLoaded(const EntityPtr& bundle) {
    part_loader::Arrived(*this, load_, bundle, &BackgroundHolder::OnBackgroundBundleLoaded,
                         &BackgroundHolder::OnBackgroundBundleFailed);
    // The relays come off before the old background is destroyed, so it can no longer send color
    // edits to the static events.
    if (currentBackground) {
        currentBackground->onColorChange.Remove(
            this, &BackgroundHolder::OnCurrentBackgroundColorChanged);
        currentBackground->onEmissionColorChange.Remove(
            this, &BackgroundHolder::OnCurrentBackgroundEmissonColorChanged);
        Destroy(currentBackground->node());
    }
    currentBackground = nullptr;
    // With no current definition there is nothing to unpack, and the holder stays empty because
    // the old background is already gone.
    if (!load_.current) return;
    Node* copy = part_loader::Unpack(bundle, load_.current->name, node());
    if (!copy) {
        // Clearing the definition keeps currentBackgroundDef() from naming an item that is not
        // shown.
        load_.current = nullptr;
        OnLoadingError.Invoke();
        return;
    }
    auto* background = copy->GetComponent<CakeBackground>();
    if (!background) {
        // Only a background item knows how to be one; anything else would show as a stray model.
        Log::Error("Background {} carries no CakeBackground: not shown", load_.current->name);
        DestroyImmediate(*copy);
        load_.current = nullptr;
        return;
    }
    currentBackground = background;
    background->backgroundId = load_.current->id;
    background->SetOutlineEnabled(outlineMode);
    background->onColorChange.Add(this, &BackgroundHolder::OnCurrentBackgroundColorChanged);
    background->onEmissionColorChange.Add(this,
                                          &BackgroundHolder::OnCurrentBackgroundEmissonColorChanged);
    background->sizeData = BundleSizeData(*bundle);
    // Overrides apply only in the coloring game and only once its cake has a description. The
    // relays are already attached, so any color event this raises is passed on.
    if (OutlineLook::inColoringGame && coloringCake && coloringCake->cakeInfo) {
        part_loader::ApplyColors(background, coloringCake->cakeInfo->backgroundColors,
                                 coloringCake->cakeInfo->backgroundEmissionColors);
    }
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckBackgroundBundle(bundle);
    // The callback holds its own copy of the name, so it does not depend on load_.current, which a
    // later load can change.
    const std::string name = load_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return part_loader::BundleDefOf(Datas::backgroundPrefabBundles, name); });
}

void BackgroundHolder::OnCurrentBackgroundColorChanged(int r, int m, Color c) {
    OnBackgroundColorChange.Invoke(r, m, c);
}

void BackgroundHolder::OnCurrentBackgroundEmissonColorChanged(int r, int m, Color c) {
    OnBackgroundEmissionColorChange.Invoke(r, m, c);
}

void BackgroundHolder::OnBackgroundBundleFailed(const EntityPtr& bundle) {
    part_loader::Failed(*this, load_, bundle, &BackgroundHolder::OnBackgroundBundleLoaded,
                        &BackgroundHolder::OnBackgroundBundleFailed);
}
