/*
 * Runs the preview studio: shows one catalogue item at a time on its own pivot, over a default
 * base where needed, and saves pictures of it. The ShowX calls look up a definition and pass it to
 * Show, which starts a bundle download; OnLoaded then swaps the new model in, and OnFailed clears
 * the request. Powders skip that path and load directly from resources. Progress is kept per kind
 * in states_, which Awake must fill before anything else runs. SetEditMode clears the stand
 * between tabs, UpdatePreviewMode matches cameras and base to the view, and Update handles taps
 * and the screenshot key.
 */
#include "designer/tools/cake_preview.h"

#include <engine/assets/bundle.h>
#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/render_target.h>
#include <engine/render/screen.h>
#include <engine/render/texture.h>
#include <engine/storage/paths.h>
#include <engine/text/date_time.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <iterator>
#include <map>

#include "bundles/asset_bundle_entity.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/color_variation_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/environment_parts.h"
#include "cake/live/item_template.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "cake/powder_data.h"
#include "cake/template_data.h"
#include "camera/preview_cameras.h"
#include "camera/touch/touch_manager.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/editor_ui_manager.h"
#include "designer/tools/preview_studio_modes.h"
#include "designer/tools/shapes_list_item.h"
#include "designer/ui/mode_selection_panel.h"

using Tortavia::Bundles::AssetBundleEntityPtr;
namespace fs = std::filesystem;

// Maps a layer shape to the name of the base that stands under a topping or ribbon of that shape,
// so "Square" gives "velvetsquare_white". ShowDefaultBase leaves the stand as it is for a shape
// without an entry.
const std::map<std::string, std::string> CakePreview::defaultBases{
    {"High", "goldhigh_white"}, {"Round", "gloss_brown"}, {"Square", "velvetsquare_white"}, {"Short", "glossshort_brown"}};

// What the studio holds of one kind: the shown item, its definition, and the download in flight.
struct CakePreview::KindState {
    // Null until a model has been made, and again after Hide; Hide leaves currentId alone, so
    // callers that want the same item loadable again must also zero the id.
    engine::Ref<engine::Node> shown;
    // Id of the item that last arrived, 0 for none. Show returns early when asked for this id.
    int currentId = 0;
    std::string currentName;
    // Nonzero exactly while a download is counted as in flight; IsLoading and the duplicate check
    // in Show rest on it, so each way out of a download has to zero it.
    int loadingId = 0;
    std::string loadingName;
    // Held only during a download, so that its subscriptions can be removed if the request is
    // dropped or the studio is destroyed.
    AssetBundleEntityPtr entity;
    engine::Subscription loaded{}, failed{};
    // The decoration or garnish info waits here from the ShowDecor or ShowGarniture call until
    // setUp reads it after the download. It is stored before Show runs, which is why
    // DropPendingLoad leaves it alone.
    std::shared_ptr<DecorInfo> loadingDecorInfo;
    std::shared_ptr<GarnitureInfo> loadingGarnitureInfo;
    std::function<void(engine::Node&)> setUp;  // adds the part component to a made item
};

namespace {
constexpr float kRibbonDiameter = 0.995f;


// Reuses a part component the model already carries and adds one only if it is missing, so a made
// item doesn't end up with two of the same part.
template <class Part>
Part& PartOn(engine::Node& node) {
    Part* p = node.GetComponent<Part>();
    return p ? *p : node.AddComponent<Part>();
}

// The version is the bundle's Android checksum from the catalogue, or 0 when the catalogue doesn't
// list the bundle.
std::uint32_t VersionOf(const Datas::BundleDictionary& bundles, const std::string& bundle) {
    const auto it = bundles.find(bundle);
    return it == bundles.end() ? 0 : it->second.androidChecksum;
}
}  // namespace

fs::path CakePreview::DefaultFolder() { return engine::DataDir() / "Screenshots"; }

// Separators go first and leading dots second, because removing a slash can expose a dot: "/.a:b"
// becomes ".ab" and then "ab". A name with nothing left, such as "..", turns into "Screenshot", so
// the result is never empty.
std::string CakePreview::SafeFileName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != '/' && c != '\\' && c != ':' && c != '\0') out += c;
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    return out.empty() ? std::string("Screenshot") : out;
}

// Indexes by the enum's value, so the kinds must keep values that fit the nine entries Awake
// creates, and calling this before Awake reads past the end.
CakePreview::KindState& CakePreview::state(Kind kind) const { return *states_[static_cast<int>(kind)]; }

engine::Node* CakePreview::Pivot(Kind kind) const {
    switch (kind) {
        case Kind::Base: return basePivot.get();
        case Kind::Topping: return toppingPivot.get();
        case Kind::Ribbon: return ribbonPivot.get();
        case Kind::Decor: return decorPivot.get();
        case Kind::Plate: return platePivot.get();
        case Kind::Powder: return powderPivot.get();
        case Kind::Background: return backgroundPivot.get();
        case Kind::Garniture: return garniturePivot.get();
        case Kind::Table: return tablePivot.get();
    }
    return nullptr;
}

// A powder's node lives in cakePowder rather than in a KindState, since it is not downloaded; code
// that needs the shown item of an arbitrary kind should come through here.
engine::Node* CakePreview::Shown(Kind kind) const {
    return kind == Kind::Powder ? cakePowder.get() : state(kind).shown.get();
}
int CakePreview::CurrentId(Kind kind) const { return state(kind).currentId; }
bool CakePreview::IsLoading(Kind kind) const { return state(kind).loadingId != 0; }

void CakePreview::Awake() {
    CakeEditorBase::Awake();
    // One state for each of the nine kinds listed in Pivot. They must exist before the setUp
    // assignments below, which already index into them.
    for (int i = 0; i < 9; ++i) states_.push_back(std::make_shared<KindState>());
    // The setUp functions read currentId when they run, not when they are stored. OnLoaded
    // therefore moves loadingId into currentId before calling them.
    state(Kind::Base).setUp = [this](engine::Node& n) { PartOn<CakeBase>(n).baseId = state(Kind::Base).currentId; };
    state(Kind::Topping).setUp = [this](engine::Node& n) {
        auto& t = PartOn<CakeTopping>(n);
        t.toppingId = state(Kind::Topping).currentId;
        if (auto def = Datas::GetToppingById(t.toppingId)) t.clickThrough = def->clickThrough;
    };
    state(Kind::Ribbon).setUp = [this](engine::Node& n) {
        auto& r = PartOn<CakeRibbon>(n);
        r.ribbonId = state(Kind::Ribbon).currentId;
        r.diameterCake = kRibbonDiameter;
        r.RefreshScaleAndRotation();
    };
    state(Kind::Decor).setUp = [this](engine::Node& n) {
        auto info = state(Kind::Decor).loadingDecorInfo;
        // The pose comes from the info that ShowDecor stored; without one, the item keeps the pose
        // it was instantiated with.
        if (info) {
            n.transform().SetLocalPosition(info->pos);
            n.transform().SetLocalEulerAngles(info->rot);
        }
        PartOn<CakeDecor>(n).decorInfo = info;
    };
    state(Kind::Plate).setUp = [this](engine::Node& n) { PartOn<CakePlate>(n).plateId = state(Kind::Plate).currentId; };
    state(Kind::Background).setUp = [this](engine::Node& n) {
        PartOn<CakeBackground>(n).backgroundId = state(Kind::Background).currentId;
    };
    state(Kind::Garniture).setUp = [this](engine::Node& n) {
        PartOn<CakeGarniture>(n).garnitureInfo = state(Kind::Garniture).loadingGarnitureInfo;
    };
    state(Kind::Table).setUp = [this](engine::Node& n) { PartOn<CakeTable>(n).tableId = state(Kind::Table).currentId; };
    if (folder.empty()) folder = DefaultFolder();
    MakePictureTarget();
}

// Both cameras draw only into the picture target, and only for a screenshot.
void CakePreview::MakePictureTarget() {
    // Awake and Start both call this, and the first call that finds a preview camera makes the
    // target; later calls change nothing. The target keeps the screen size of that moment, with at
    // least one pixel each way.
    if (previewTexTemp || !previewCamera) return;
    const glm::ivec2 size = engine::Screen::size();
    previewTexTemp = std::make_shared<engine::RenderTarget>(std::max(size.x, 1), std::max(size.y, 1));
    for (auto* cam : {previewCamera.get(), previewSideCamera.get()})
        if (cam) {
            cam->SetTargetTexture(previewTexTemp);
            cam->SetEnabled(false);
        }
}

// The download callbacks capture this object, so they are removed from entities still loading
// before it goes away; otherwise a late arrival would call into a destroyed studio.
void CakePreview::OnDestroy() {
    for (auto& s : states_)
        if (s && s->entity) {
            s->entity->OnLoadingComplete.Remove(s->loaded);
            s->entity->OnLoadingFailed.Remove(s->failed);
        }
    CakeEditorBase::OnDestroy();
    previewTexTemp.reset();
}

template <class Def>
void CakePreview::Show(Kind kind, std::shared_ptr<const Def> def, const char* operation) {
    // A new request replaces the one in flight. If item 5 is shown and 8 is loading, asking for 5
    // drops 8 and then stops, as 5 is already current; asking for 8 again only logs a warning. A
    // null definition cancels the pending download but leaves the shown item standing.
    KindState& s = state(kind);
    const int id = def ? def->id : 0;
    if (s.loadingId != 0) {
        if (s.loadingId == id) {
            engine::Log::Warning("Redundant call for {}. Already loading {}", operation, s.loadingName);
            return;
        }
        DropPendingLoad(kind);
    }
    if (!def || s.currentId == id) return;
    s.loadingId = id;
    s.loadingName = def->name;
    // The version is looked up in the dictionary of the same kind as the definition. The last
    // branch serves tables, so a new downloadable kind needs its own branch here or it would be
    // looked up among the table bundles.
    auto entity = Tortavia::Bundles::AssetBundleManager::GetBundle(
        DefExtensions::MakePrefabBundleUrl(*def),
        VersionOf(kind == Kind::Base         ? Datas::basePrefabBundles
                  : kind == Kind::Topping    ? Datas::toppingPrefabBundles
                  : kind == Kind::Ribbon     ? Datas::ribbonPrefabBundles
                  : kind == Kind::Decor      ? Datas::decorPrefabBundles
                  : kind == Kind::Plate      ? Datas::platePrefabBundles
                  : kind == Kind::Background ? Datas::backgroundPrefabBundles
                  : kind == Kind::Garniture  ? Datas::garniturePrefabBundles
                                             : Datas::tablePrefabBundles,
                  def->bundle));
    // With no entity there will be no callback to clear the request, so loadingId is reset here;
    // otherwise IsLoading would stay true and a repeat call would be refused as redundant.
    if (!entity) {
        s.loadingId = 0;
        return;
    }
    s.entity = entity;
    const auto subs = Tortavia::Bundles::BundleEntityExtensions::Download(
        entity, [this, kind](const AssetBundleEntityPtr& e) { OnLoaded(kind, e); },
        [this, kind](const AssetBundleEntityPtr& e) { OnFailed(kind, e); },
        Tortavia::Bundles::AssetBundleManager::UnloadOptions::AutoUnload,
        Tortavia::Bundles::AssetBundleManager::LoadPriority::Normal, this);
    // Both subscriptions are kept because whichever outcome comes first has to remove the pair, as
    // does DropPendingLoad.
    s.loaded = subs.complete;
    s.failed = subs.fail;
}

void CakePreview::OnLoaded(Kind kind, const AssetBundleEntityPtr& entity) {
    KindState& s = state(kind);
    if (entity) {
        entity->OnLoadingComplete.Remove(s.loaded);
        entity->OnLoadingFailed.Remove(s.failed);
    }
    // The old item goes only now that the download has finished, so a plain Show leaves no empty
    // stand while waiting. ShowDecor and ShowGarniture are different: they hide the old item at
    // once.
    Hide(kind);
    // The ids and names move from loading to current before the model is looked up and set up,
    // since the asset is found by currentName and setUp reads currentId.
    s.currentId = s.loadingId;
    s.currentName = s.loadingName;
    s.loadingId = 0;
    s.loadingName.clear();
    s.entity.reset();
    const auto& bundle = entity ? entity->assetBundle() : nullptr;
    std::shared_ptr<const engine::ModelData> model = bundle ? bundle->LoadModel(s.currentName) : nullptr;
    if (!model) {
        std::string names;
        if (bundle)
            for (const auto& n : bundle->assetNames()) names += "\n" + n;
        engine::Log::Error("AssetBundle {} doesn't contain asset with name {}\nPresents assets:{}",
                           bundle ? bundle->name() : std::string(), s.currentName, names);
        return;
    }
    engine::Node* pivot = Pivot(kind);
    if (!pivot) return;
    engine::Node& made = ItemTemplate::Instantiate(model, *pivot);
    made.SetName(s.currentName);
    // Runs before the outline pass below, so that an outline part added by setUp is switched to
    // its coloured look as well.
    if (s.setUp) s.setUp(made);
    // The studio shows items as they look coloured, never as the uncoloured outline.
    for (auto* part : made.GetComponentsInChildren<OutlineObject>(true)) part->SetOutlineEnabled(false);
    s.shown = made;
    // Must follow the assignment of s.shown, because UpdatePreviewMode tests Shown to decide
    // whether the topping or ribbon needs a base under it or should stand alone.
    if (kind == Kind::Topping || kind == Kind::Ribbon) UpdatePreviewMode();
}

void CakePreview::OnFailed(Kind kind, const AssetBundleEntityPtr& entity) {
    KindState& s = state(kind);
    if (entity) {
        entity->OnLoadingComplete.Remove(s.loaded);
        entity->OnLoadingFailed.Remove(s.failed);
    }
    // A failure from a download that has already been replaced must not wipe the newer request: if
    // 7 fails after 9 took its place, s.entity belongs to 9 and the state stays untouched. When
    // the failure is current, the item shown before remains on the stand.
    if (s.entity != entity) return;
    s.entity.reset();
    s.loadingId = 0;
    s.loadingName.clear();
    s.loadingDecorInfo.reset();
    s.loadingGarnitureInfo.reset();
}

// Forgets the download in flight for `kind`, so that it shows nothing when it arrives.
void CakePreview::DropPendingLoad(Kind kind) {
    // Leaves currentId and the shown item alone, so the stand still shows what it did before the
    // request. Removing the subscriptions is what keeps the arrival silent; the download itself
    // isn't cancelled here.
    KindState& s = state(kind);
    if (s.entity) {
        s.entity->OnLoadingComplete.Remove(s.loaded);
        s.entity->OnLoadingFailed.Remove(s.failed);
    }
    s.entity.reset();
    s.loadingId = 0;
    s.loadingName.clear();
}

void CakePreview::Hide(Kind kind) {
    if (kind == Kind::Powder) {
        if (cakePowder) engine::Destroy(*cakePowder);
        cakePowder = {};
        return;
    }
    // Affects only the shown node, not a download in flight or currentId. The reference is cleared
    // after Destroy, so calling this twice is harmless.
    KindState& s = state(kind);
    if (s.shown) engine::Destroy(*s.shown);
    s.shown = {};
}

void CakePreview::HideBase() {
    Hide(Kind::Base);
    // Zeroing the id lets ShowDefaultBase bring the same base back later; with the old id in place
    // Show would take it as already current and return.
    state(Kind::Base).currentId = 0;
}

void CakePreview::ShowBase(int baseId) { Show(Kind::Base, Datas::GetBaseById(baseId), "ShowBase"); }

// Cheap to call repeatedly, as Show returns early when this base is already current. It changes
// nothing when the shape has no entry or the catalogue doesn't know the name.
void CakePreview::ShowDefaultBase() {
    const auto it = defaultBases.find(layerShape);
    const auto base = it == defaultBases.end() ? nullptr : Datas::GetBaseByName(it->second);
    if (base) ShowBase(base->id);
}

void CakePreview::ShowTopping(int toppingId) {
    // Id 0 means no topping, so the base goes too. Otherwise the base is requested only in the
    // regular view, since the side view shows the topping by itself. ShowRibbon follows the same
    // rule.
    if (toppingId == 0)
        HideBase();
    else if (previewMode == PreviewMode::Regular)
        ShowDefaultBase();
    auto def = Datas::GetToppingById(toppingId);
    if (!def) {
        Hide(Kind::Topping);
        state(Kind::Topping).currentId = 0;
        return;
    }
    Show(Kind::Topping, def, "ShowTopping");
}

void CakePreview::ShowRibbon(int ribbonId) {
    if (ribbonId == 0)
        HideBase();
    else if (previewMode == PreviewMode::Regular)
        ShowDefaultBase();
    auto def = Datas::GetRibbonById(ribbonId);
    if (!def) {
        Hide(Kind::Ribbon);
        state(Kind::Ribbon).currentId = 0;
        return;
    }
    Show(Kind::Ribbon, def, "ShowRibbon");
}

void CakePreview::ShowPlate(int plateId) { Show(Kind::Plate, Datas::GetPlateById(plateId), "ShowPlate"); }
void CakePreview::ShowBackground(int backgroundId) {
    Show(Kind::Background, Datas::GetBackgroundById(backgroundId), "ShowBackground");
}
void CakePreview::ShowTable(int tableId) { Show(Kind::Table, Datas::GetTableById(tableId), "ShowTable"); }

void CakePreview::ShowDecor(std::shared_ptr<DecorInfo> decorInfo) {
    HideDecorMenu();
    Hide(Kind::Decor);
    // Clearing the id makes Show load again even for the same decoration, which matters because a
    // new info may carry another position and rotation for the same id.
    state(Kind::Decor).currentId = 0;
    selectedDecor = {};
    selectedDecors.clear();
    if (!decorInfo) return;
    auto def = Datas::GetDecorById(decorInfo->id);
    // Show refuses a repeat of the id already loading, so in that case the info stored with the
    // first request is kept. For another id the new info must be in place before Show starts the
    // download.
    if (def && state(Kind::Decor).loadingId != def->id) state(Kind::Decor).loadingDecorInfo = decorInfo;
    Show(Kind::Decor, def, "ShowDecor");
}

void CakePreview::ShowGarniture(std::shared_ptr<GarnitureInfo> garnitureInfo) {
    Hide(Kind::Garniture);
    state(Kind::Garniture).currentId = 0;
    if (!garnitureInfo) return;
    auto def = Datas::GetGarnitureById(garnitureInfo->id);
    // Same rule as in ShowDecor: the stored info changes only when Show is going to start a new
    // download for it.
    if (def && state(Kind::Garniture).loadingId != def->id) state(Kind::Garniture).loadingGarnitureInfo = garnitureInfo;
    Show(Kind::Garniture, def, "ShowGarniture");
}

// Works at once, without a download: the old powder is removed first, so "None", an unknown powder
// or an unknown colour leaves the stand without one.
void CakePreview::ShowPowder(const std::string& powderId, const std::string& colorId) {
    Hide(Kind::Powder);
    if (powderId == "None") return;
    const auto powder = Datas::GetPowderById(powderId);
    const auto color = powder ? powder->GetColorData(colorId) : nullptr;
    if (!color || color->colors.empty() || !color->colors.front()) return;
    // Only the first colour of the variation picks the model. Powder "Sugar" with a first colour
    // id "white" gives "Cake/Powder/Sugar/Sugar_white_Static"; the extension is passed separately
    // to Find and left out for LoadModel.
    const std::string path = "Cake/Powder/" + powderId + "/" + powderId + "_" + color->colors.front()->id + "_Static";
    const auto& resources = engine::Engine::Get().resources();
    // The powders' still models are not part of every content build: a missing one shows no powder.
    if (!resources.Find(path, ".glb")) {
        engine::Log::Warning("Powder {}: this build ships no model at {}", powderId, path);
        return;
    }
    const auto model = resources.LoadModel(path);
    if (!model || !powderPivot) {
        engine::Log::Error("Powder {}: no model at {}", powderId, path);
        return;
    }
    cakePowder = ItemTemplate::Instantiate(model, *powderPivot);
}

void CakePreview::Start() {
    // Without a GL context the studio still lists and shows its items; only pictures cannot be taken.
    try {
        MakePictureTarget();
    } catch (const std::exception& e) {
        engine::Log::Error("The preview studio cannot take pictures: {}", e.what());
    }
    // The modes come before SetEditMode, which fetches the starting one through ModeFor and would
    // otherwise get null and activate nothing. UpdatePreviewMode goes last to set the cameras for
    // the starting view.
    CreateModes();
    SetupShapes();
    SetupModeTabs();
    SetEditMode(currentModeType);
    UpdatePreviewMode();
}

void CakePreview::CreateModes() {
    EditorUIManager* ui = uiManager.get();
    // The modes are created even without a UI manager and then receive null widgets.
    EditModeWidgets* widgets = ui ? &ui->modeWidgets : nullptr;
    baseEditMode = std::make_shared<BasePreviewMode>(*this, widgets);
    toppingEditMode = std::make_shared<ToppingPreviewMode>(*this, widgets);
    decorEditMode = std::make_shared<DecorPreviewMode>(*this, widgets);
    ribbonEditMode = std::make_shared<RibbonPreviewMode>(*this, widgets);
    powderEditMode = std::make_shared<PowderPreviewMode>(*this, widgets);
    plateEditMode = std::make_shared<PlatePreviewMode>(*this, widgets);
    backgroundEditMode = std::make_shared<BackgroundPreviewMode>(*this, widgets);
    garnitureEditMode = std::make_shared<GarniturePreviewMode>(*this, widgets);
    tableEditMode = std::make_shared<TablePreviewMode>(*this, widgets);
}

// One entry per catalogue shape, copied from the hidden template beside it.
void CakePreview::SetupShapes() {
    engine::Node* source = sourceShapeItem.get();
    if (!source) return;
    source->SetActive(false);
    for (const auto& shape : Datas::shapes) {
        if (!shape) continue;
        engine::Node& copy = engine::Instantiate(*source, source->parent());
        copy.SetName("Shape_" + shape->name);
        copy.SetActive(true);
        auto* item = copy.GetComponent<ShapesListItem>();
        // A copy whose template lacks the list component stays in the scene but is not tracked, so
        // selection skips it.
        if (!item) continue;
        item->shapeData = shape;
        item->SetSelected(shape->name == layerShape);
        item->OnSelect.Add(this, &CakePreview::OnShapeItemSelect);
        shapeItems.emplace_back(item);
    }
}

void CakePreview::SetupModeTabs() {
    EditorUIManager* ui = uiManager.get();
    if (!ui) return;
    if (ModeSelectionPanel* tabs = ui->modeSelectionPanel.get()) {
        tabs->Setup(modeTypes);
        tabs->UpdateSelection(currentModeType);
        tabs->OnModeSelect.Add(this, &CakePreview::OnModeTabSelect);
    }
    if (ui->layersButtons) ui->layersButtons->SetActive(false);
}

// The pointer returned is not an owner; the mode members filled by CreateModes keep the objects
// alive. An unlisted type gives null, and SetEditMode then leaves the studio with no active mode.
CakeEditMode* CakePreview::ModeFor(EditModeType modeType) const {
    switch (modeType) {
        case EditModeType::Base: return baseEditMode.get();
        case EditModeType::Topping: return toppingEditMode.get();
        case EditModeType::Decor: return decorEditMode.get();
        case EditModeType::Ribbon: return ribbonEditMode.get();
        case EditModeType::Powder: return powderEditMode.get();
        case EditModeType::Plate: return plateEditMode.get();
        case EditModeType::Background: return backgroundEditMode.get();
        case EditModeType::Garniture: return garnitureEditMode.get();
        case EditModeType::Table: return tableEditMode.get();
        default: return nullptr;
    }
}

void CakePreview::SetEditMode(EditModeType modeType) {
    for (Kind k : {Kind::Base, Kind::Topping, Kind::Decor, Kind::Ribbon, Kind::Powder, Kind::Plate, Kind::Background,
                   Kind::Garniture, Kind::Table}) {
        // Clears the whole stand and not just the old tab's kind, because a topping or ribbon tab
        // also has a base on show.
        Hide(k);
        if (k == Kind::Powder) continue;
        // A download that a tab started belongs to that tab: it must not appear in the next one.
        DropPendingLoad(k);
        state(k).loadingDecorInfo.reset();
        state(k).loadingGarnitureInfo.reset();
        // Without this, going back to a tab and choosing the item it last showed would do nothing,
        // since Show would treat it as current.
        state(k).currentId = 0;
    }
    HideDecorMenu();
    selectedDecor = {};
    selectedDecors.clear();
    // The old mode is deactivated before the new one is activated, with currentModeType and
    // currentEditMode already updated in between, so code that runs during Activate sees the new
    // tab as current.
    if (currentEditMode) currentEditMode->Deactivate();
    currentModeType = modeType;
    currentEditMode = ModeFor(modeType);
    if (currentEditMode) currentEditMode->Activate();
}

void CakePreview::OnModeTabSelect(EditModeType modeType) {
    // Tapping the open tab again must not reach SetEditMode, which would clear the item on show.
    if (modeType == currentModeType) return;
    if (EditorUIManager* ui = uiManager.get())
        if (ui->modeSelectionPanel) ui->modeSelectionPanel->UpdateSelection(modeType);
    SetEditMode(modeType);
}

void CakePreview::OnShapeItemSelect(ShapesListItem& item) {
    if (!item.shapeData) return;
    for (auto& entry : shapeItems)
        if (entry) entry->SetSelected(entry.get() == &item);
    OnShapeSelected(item.shapeData->name);
}

void CakePreview::OnShapeSelected(const std::string& shape) {
    // Stored before the mode restarts, because ShowDefaultBase picks its base from layerShape. The
    // restart is the mode's only notice that the shape has changed.
    layerShape = shape;
    if (!currentEditMode) return;
    currentEditMode->Deactivate();
    currentEditMode->Activate();
}

void CakePreview::TogglePreviewMode() {
    // Both views turn the one stand: the view coming on carries on from the turn the other one
    // shows and is heading for, so the item does not jump when the view changes.
    OrbitCameraBase* regular = PreviewCamera::instance();
    OrbitCameraBase* side = PreviewSideCamera::instance();
    const bool toSide = previewMode == PreviewMode::Regular;
    if (regular && side) {
        const OrbitCameraBase& from = toSide ? *regular : *side;
        OrbitCameraBase& to = toSide ? *side : *regular;
        // Only the turn about y is copied, both the present angle and the one being approached;
        // the other angles stay as each view has them. If the regular view is at 30 heading for
        // 90, the side view starts at 30 and also heads for 90.
        to.angles.y = from.angles.y;
        to.destAngles.y = from.destAngles.y;
    }
    previewMode = toSide ? PreviewMode::Side : PreviewMode::Regular;
    UpdatePreviewMode();
}

engine::Camera* CakePreview::SeenCamera() const {
    OrbitCameraBase* orbit = nullptr;
    if (previewMode == PreviewMode::Side)
        orbit = PreviewSideCamera::instance();
    else
        orbit = PreviewCamera::instance();
    return orbit ? orbit->camera.get() : nullptr;
}

void CakePreview::UpdatePreviewMode() {
    const bool regular = previewMode == PreviewMode::Regular;
    if (PreviewCamera* camera = PreviewCamera::instance()) {
        camera->SetRendering(regular);
        camera->SetInteractive(regular);
    }
    if (PreviewSideCamera* side = PreviewSideCamera::instance()) {
        side->SetRendering(!regular);
        side->SetInteractive(!regular);
    }
    // The menu follows the camera of the active view; it becomes null when that view has no orbit
    // camera.
    if (DecorContextMenu* menu = decorContextMenu.get()) menu->gameCamera = SeenCamera();
    const bool toppingOrRibbon = (currentModeType == EditModeType::Topping && Shown(Kind::Topping)) ||
                                 (currentModeType == EditModeType::Ribbon && Shown(Kind::Ribbon));
    // The other tabs stop here, so that switching views in the Base tab doesn't remove the very
    // base being previewed.
    if (!toppingOrRibbon) return;
    // From the side the topping or ribbon stands alone; in the regular view it gets a base again.
    // The loading check avoids a second request while ShowTopping or ShowRibbon already has one
    // under way.
    if (previewMode == PreviewMode::Side)
        HideBase();
    else if (!Shown(Kind::Base) && !IsLoading(Kind::Base))
        ShowDefaultBase();
}

void CakePreview::PeekNameFromSource() {
    if (!nameSource) return;
    std::string name = nameSource->name();
    // Removes each "(Clone)" mark, 7 characters long, then trims the ends: "Rose(Clone) (Clone)"
    // becomes "Rose", or "Rose_th" with appendTh on. The source is cleared at the end, so one
    // assignment gives one name.
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    const auto first = name.find_first_not_of(" \t\r\n");
    const auto last = name.find_last_not_of(" \t\r\n");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    fileBaseName = name + (appendTh ? "_th" : "");
    nameSource = {};
}

void CakePreview::PeekNameFromShownItem() {
    // A selected decoration takes precedence over the item of the open tab. With neither present,
    // fileBaseName keeps its earlier value.
    engine::Node* source = selectedDecor ? &selectedDecor->node() : nullptr;
    static const std::map<EditModeType, Kind> kindOfTab{
        {EditModeType::Base, Kind::Base},
        {EditModeType::Topping, Kind::Topping},
        {EditModeType::Decor, Kind::Decor},
        {EditModeType::Ribbon, Kind::Ribbon},
        {EditModeType::Powder, Kind::Powder},
        {EditModeType::Plate, Kind::Plate},
        {EditModeType::Background, Kind::Background},
        {EditModeType::Garniture, Kind::Garniture},
        {EditModeType::Table, Kind::Table}};
    if (!source)
        if (const auto it = kindOfTab.find(currentModeType); it != kindOfTab.end())
            source = Shown(it->second);
    if (!source) return;
    nameSource = *source;
    PeekNameFromSource();
}

void CakePreview::StepHotkey() {
    static constexpr engine::Key kKeys[] = {engine::Key::F9, engine::Key::F10, engine::Key::F11,
                                            engine::Key::F12};
    // Cycles F9, F10, F11, F12 and back to F9. A key outside the list also goes to F9, because
    // find then returns the end.
    const auto* at = std::find(std::begin(kKeys), std::end(kKeys), hotkey);
    hotkey = at == std::end(kKeys) || at + 1 == std::end(kKeys) ? kKeys[0] : *(at + 1);
}

std::string CakePreview::KeyName(engine::Key key) {
    switch (key) {
        case engine::Key::F9:
            return "F9";
        case engine::Key::F10:
            return "F10";
        case engine::Key::F11:
            return "F11";
        case engine::Key::F12:
            return "F12";
        default:
            return "?";
    }
}

std::shared_ptr<engine::Texture> CakePreview::RoundedMask(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The square of the picture's shorter side, in its middle, with the thumbnails' rounded
    // corners.
    const float side = static_cast<float>(std::min(width, height));
    const float radius = side * 0.12f;
    const glm::vec2 centre{width * 0.5f, height * 0.5f};
    // Half the square's side less the corner radius, the same on both axes. For a 200 by 100
    // picture the side is 100, the radius 12 and this is 38, so the opaque square spans x from 50
    // to 150.
    const glm::vec2 inner = glm::vec2(side * 0.5f - radius);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance past the inner square, measured from the pixel's centre and zero inside it.
            // The alpha falls from 1 to 0 over one pixel around the edge, which smooths the
            // corners: 0.5 pixels inside gives 255, on the edge 128, 0.5 outside 0.
            const glm::vec2 d =
                glm::max(glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - centre) - inner, glm::vec2(0.f));
            const float outside = glm::length(d) - radius;  // pixels beyond the rounded edge
            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = static_cast<std::uint8_t>(
                std::lround(std::clamp(0.5f - outside, 0.f, 1.f) * 255.f));
        }
    return std::make_shared<engine::Texture>(width, height, std::move(pixels));
}

std::string CakePreview::ScreenshotName(glm::ivec2 screen, const engine::DateTime& t) const {
    std::string name = fileBaseName;
    if (peekNameFromMaterial) {
        // The first kind in this order with a shown item settles the name, and the search ends
        // there even if that item has no usable material; fileBaseName is then kept.
        for (Kind k : {Kind::Base, Kind::Topping, Kind::Ribbon, Kind::Decor, Kind::Plate, Kind::Powder, Kind::Background,
                       Kind::Garniture, Kind::Table}) {
            engine::Node* item = Shown(k);
            if (!item) continue;
            auto* renderer = item->GetComponentInChildren<engine::MeshRenderer>(true);
            if (renderer && !renderer->sharedMaterials().empty() && renderer->sharedMaterials().front())
                name = renderer->sharedMaterials().front()->name();
            break;
        }
    }
    // "Rose_th" on a 1080 by 1920 screen becomes "Rose_th_1080x1920". The time part uses dashes
    // instead of colons, which SafeFileName would strip.
    if (addScreenSize) name += fmt::format("_{}x{}", screen.x, screen.y);
    if (addDateTime)
        name += fmt::format("_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                            t.second());
    // Cleaned last, as material and item names come from assets and may hold characters that would
    // change the path.
    return SafeFileName(name);
}

fs::path CakePreview::ProcessScreenshotKey() {
    // The game's own clock, so a frozen or shifted clock names the file as it dates everything else.
    const engine::DateTime now = engine::DateTime::Now(engine::Time());
    const fs::path path = folder / (ScreenshotName(engine::Screen::size(), now) + ".png");
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists is not an error here. An empty path returned from this method
    // means that no picture was saved.
    if (error) {
        engine::Log::Error("Screenshot folder {}: {}", folder.string(), error.message());
        return {};
    }
    if (!TakeTransparentScreenshot(path)) return {};
    engine::Log::Info("Screenshot created: {}", path.string());
    return path;
}

engine::Image CakePreview::CutOut(const engine::Image& black, const engine::Image& white) {
    engine::Image out;
    out.width = black.width;
    out.height = black.height;
    out.pixels.assign(black.pixels.size(), 0);
    auto luminance = [](const std::uint8_t* c) {
        return (0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]) / 255.f;
    };
    for (int y = 0; y < black.height && y < white.height; ++y)
        for (int x = 0; x < black.width && x < white.width; ++x) {
            const std::uint8_t* b = black.At(x, y);
            // Over black a pixel shows only its own light, while over white it also lets through 1
            // minus alpha, so the difference gives alpha. Grey 64 on black and 191 on white gives
            // (64 - 191) / 255 + 1, about 0.502, stored as 128; an opaque pixel looks the same in
            // both and gives 1.
            const float alpha = luminance(b) - luminance(white.At(x, y)) + 1.f;
            std::uint8_t* o = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
            if (alpha == 0.f) continue;
            // The black render's colour as it is, not divided by alpha.
            o[0] = b[0];
            o[1] = b[1];
            o[2] = b[2];
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
        }
    return out;
}

// The mask's alpha replaces the picture's own instead of being multiplied with it. Where the sizes
// differ only the shared top-left part changes, and the remaining pixels keep their alpha.
void CakePreview::ApplyMask(engine::Image& image, const engine::Image& mask) {
    for (int y = 0; y < std::min(mask.height, image.height); ++y)
        for (int x = 0; x < std::min(mask.width, image.width); ++x)
            image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] = mask.At(x, y)[3];
}

bool CakePreview::TakeTransparentScreenshot(const fs::path& savePath) {
    engine::Camera* camera = previewMode == PreviewMode::Side ? previewSideCamera.get() : previewCamera.get();
    if (!camera || !previewTexTemp) return false;
    const engine::Color background = camera->backgroundColor;
    camera->SetEnabled(true);
    engine::Image result;
    // Read follows each Render directly, because both clears draw into the same target and the
    // second would overwrite the first.
    auto renderInto = [&](engine::Color clear) {
        camera->backgroundColor = clear;
        camera->Render();
        return previewTexTemp->Read();
    };
    if (backCutout) {
        const engine::Image black = renderInto({0.f, 0.f, 0.f, 1.f});
        const engine::Image white = renderInto({1.f, 1.f, 1.f, 1.f});
        result = CutOut(black, white);
    } else {
        result = renderInto(background);
    }
    // The clear colour was changed for the cutout and has to be put back, and the camera is
    // switched off again so that it doesn't keep drawing into the target each frame.
    camera->backgroundColor = background;
    camera->SetEnabled(false);
    // Made to the size of the first masked picture and then reused; a mask texture assigned
    // beforehand is used as it is.
    if (useMask && !maskTexture) maskTexture = RoundedMask(result.width, result.height);
    if (useMask && maskTexture && !maskTexture->pixels().empty()) {
        engine::Image mask;
        mask.width = maskTexture->width();
        mask.height = maskTexture->height();
        mask.pixels = maskTexture->pixels();
        ApplyMask(result, mask);
    }
    std::string error;
    if (!engine::SavePng(result, savePath.string(), &error)) {
        engine::Log::Error("Screenshot {}: {}", savePath.string(), error);
        return false;
    }
    return true;
}

void CakePreview::Update() {
    PickDecoration();
    if (engine::Engine::Get().input().GetKeyDown(hotkey)) ProcessScreenshotKey();
}

void CakePreview::PickDecoration() {
    const auto& input = engine::Engine::Get().input();
    // The tap points into the view the author sees; a scene without live views casts from the
    // picture's camera.
    engine::Camera* seen = SeenCamera();
    if (!seen) seen = previewCamera.get();
    // A tap on the interface leaves the selection alone, so pressing a button of the decoration's
    // menu doesn't deselect the decoration it acts on.
    if (!seen || !input.GetMouseButtonDown(engine::MouseButton::Left) ||
        TouchManager::IsPointerOverUIObject())
        return;
    auto hits =
        engine::Engine::Get().physics().RaycastAll(seen->ScreenPointToRay(input.pointerPosition()));
    // Sorted nearest first because only the front hit counts: a decoration hidden behind another
    // collider can't be picked through it.
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.distance < b.distance; });
    CakeDecor* found = nullptr;
    // A decoration's collider is tagged "CakeDecor", or "DecorPart" on its pieces (a candle's flame
    // and wax): a tap on either picks the decoration.
    if (!hits.empty() && hits.front().collider &&
        (hits.front().collider->node().CompareTag("CakeDecor") ||
         hits.front().collider->node().CompareTag("DecorPart")))
        found = hits.front().collider->node().GetComponentInParent<CakeDecor>();
    // The old highlight is taken off before the new one is set, so a second tap on the same
    // decoration ends with it outlined.
    if (selectedDecor) selectedDecor->SetLayer("Default");
    if (!found) {
        HideDecorMenu();
        return;
    }
    selectedDecor = found;
    found->SetLayer("Outline");
    // One decoration and no selection list: the controls act on it alone and record
    // single-decoration steps.
    if (DecorContextMenu* menu = decorContextMenu.get()) {
        menu->SetDecor(found);
        menu->SetDecors(nullptr);
        menu->Show();
    }
}

void CakePreview::HideDecorMenu() {
    if (DecorContextMenu* menu = decorContextMenu.get()) menu->Hide();
}
