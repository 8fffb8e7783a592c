// The touch controller's core: mode, selection, menus, the per-frame
// dispatch and the life cycle. The per-mode steps live beside it.

#include "designer/touch/cake_touch_controller.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/input/input.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>

#include <algorithm>
#include <stdexcept>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/touch_menus.h"
#include "designer/touch/touch_tags.h"

namespace {

// A selected part is moved to this layer and goes back to the default one when it is deselected.
// The Add, Remove and Clear methods below keep layer and list in step, so the lists are best
// changed through them.
constexpr const char* kOutline = "Outline";
constexpr const char* kDefault = "Default";

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T& part) {
    // Compares addresses, so parts with equal contents stay distinct and a Ref whose part is gone
    // matches nothing.
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &part; });
}

// A part whose destruction is pending (undo removed it this frame) can no longer be selected.
bool Leaving(const engine::Component& part) { return part.isDestroying() || part.node().isDestroying(); }

// Tells whether the part was in the list, so callers reset the layer only of parts that really
// were selected. The others keep their order, which matters because the menus pick the first or
// last entry as their main part.
template <class T>
bool Erase(std::vector<engine::Ref<T>>& list, const T& part) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &part; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A snapshot of the parts still alive, for immediate use: the raw pointers do not notice a later
// destruction. Dead entries are skipped here but stay in the list itself.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> out;
    for (const auto& r : list)
        if (r) out.push_back(r.get());
    return out;
}

}  // namespace

// Listeners are told even when the value is the same as before.
void CakeTouchController::SetDecorId(int value) {
    decorId_ = value;
    OnDecorIdChanged.Invoke();
}

void CakeTouchController::SetGarnitureId(int value) {
    garnitureId_ = value;
    OnGarnitureIdChanged.Invoke();
}

bool CakeTouchController::isMultiselectionExtraConditionsMet() const {
    // Fails only for layer shape editing on a cake with fewer than two layers: one layer gives
    // false, two give true. Without a cake the condition counts as met.
    return !(cake && mode_ == Mode::LayerShapeEdit && cake->LayersCount() < 2);
}

// A real change of mode drops every selection and closes all the menus, so nothing chosen in one
// mode carries over to the next. Setting the current mode again returns early and keeps the
// selection.
void CakeTouchController::SetMode(Mode value) {
    if (value == mode_) return;
    mode_ = value;
    // Kept apart from mode_ so that Start can bring the mode back.
    storedMode = value;
    // The single selected part need not be in the multiselection list, so its layer is reset on
    // its own, before the pointer to it is dropped.
    SetPartLayer(selectedDecor.get(), kDefault);
    selectedDecor = nullptr;
    if (selectedTopping) selectedTopping->SetLayer(kDefault);
    selectedTopping = nullptr;
    if (selectedRibbon) selectedRibbon->SetLayer(kDefault);
    selectedRibbon = nullptr;
    SetPartLayer(selectedGarniture.get(), kDefault);
    selectedGarniture = nullptr;
    ClearDecorsSelection();
    ClearGarnituresSelection();
    ClearLayersSelection();
    HideAllMenus();
    // Tested after mode_ has changed, because the condition depends on the new mode: entering
    // layer shape editing with a single layer ends multiselection here.
    if (isMultiselectionEnabled && !isMultiselectionExtraConditionsMet()) DisableMultiselection();
}

std::vector<CakeDecor*> CakeTouchController::SelectedDecors() const { return Live(selectedDecors); }
std::vector<CakeGarniture*> CakeTouchController::SelectedGarnitures() const { return Live(selectedGarnitures); }

bool CakeTouchController::IsSelcted(const CakeDecor& decor) const { return Holds(selectedDecors, decor); }
bool CakeTouchController::IsSelcted(const CakeGarniture& garniture) const { return Holds(selectedGarnitures, garniture); }
bool CakeTouchController::IsSelcted(const CakeLayer& layer) const { return Holds(selectedLayers, layer); }

void CakeTouchController::SetPartLayer(CakeDecor* decor, const char* layer) const {
    if (decor) decor->SetLayer(layer);
}
void CakeTouchController::SetPartLayer(CakeGarniture* garniture, const char* layer) const {
    if (garniture) garniture->SetLayer(layer);
}

void CakeTouchController::AddDecorToSelection(CakeDecor& decor) {
    // Refusing a part that is already listed keeps entries unique, which is why removing the first
    // match is enough to deselect it.
    if (IsSelcted(decor) || Leaving(decor)) return;
    decor.SetLayer(kOutline);
    selectedDecors.emplace_back(decor);
}

void CakeTouchController::RemoveDecorFromSelection(CakeDecor& decor) {
    if (Erase(selectedDecors, decor)) decor.SetLayer(kDefault);
}

void CakeTouchController::ClearDecorsSelection() {
    // Only living parts can have their layer reset; the clear that follows also drops the entries
    // of destroyed ones.
    for (CakeDecor* d : Live(selectedDecors)) d->SetLayer(kDefault);
    selectedDecors.clear();
}

void CakeTouchController::AddGarnitureToSelection(CakeGarniture& garniture) {
    if (IsSelcted(garniture) || Leaving(garniture)) return;
    garniture.SetLayer(kOutline);
    selectedGarnitures.emplace_back(garniture);
}

void CakeTouchController::RemoveGarnitureFromSelection(CakeGarniture& garniture) {
    if (Erase(selectedGarnitures, garniture)) garniture.SetLayer(kDefault);
}

void CakeTouchController::ClearGarnituresSelection() {
    for (CakeGarniture* g : Live(selectedGarnitures)) g->SetLayer(kDefault);
    selectedGarnitures.clear();
}

void CakeTouchController::AddLayerToSelection(CakeLayer& layer) {
    if (IsSelcted(layer) || Leaving(layer)) return;
    layer.SetLayer(kOutline);
    selectedLayers.emplace_back(layer);
}

void CakeTouchController::RemoveLayerFromSelection(CakeLayer& layer) {
    if (Erase(selectedLayers, layer)) layer.SetLayer(kDefault);
}

void CakeTouchController::ClearLayersSelection() {
    for (CakeLayer* l : Live(selectedLayers)) l->SetLayer(kDefault);
    selectedLayers.clear();
}

void CakeTouchController::EnableMultiselection() {
    // A refused request leaves the flag, the indicator and the menus as they were.
    if (!isMultiselectionAvailable_ || !isMultiselectionExtraConditionsMet()) return;
    isMultiselectionEnabled = true;
    if (TouchMenus* menus = TouchMenus::instance()) menus->EnableMultiselectionIndicator();
    // One menu is opened at most: decorations come before garnitures, and garnitures before
    // layers. With nothing selected only the indicator changes.
    if (!selectedDecors.empty())
        ShowContextMenuForSelectedDecors();
    else if (!selectedGarnitures.empty())
        ShowContextMenuForSelectedGarnitures();
    else if (!selectedLayers.empty())
        ShowContextMenuForSelectedLayers();
}

// Also ends the group selection itself: all three lists are emptied and their menus closed, not
// just the flag cleared.
void CakeTouchController::DisableMultiselection() {
    isMultiselectionEnabled = false;
    ClearDecorsSelection();
    ClearGarnituresSelection();
    ClearLayersSelection();
    HideDecorContextMenu();
    HideGarnitureContextMenu();
    HideLayerContextMenu();
    if (TouchMenus* menus = TouchMenus::instance()) menus->DisableMultiselectionIndicator();
}

void CakeTouchController::ShowContextMenuForSelectedDecors() {
    // Decorations destroyed since they were selected read null and leave the selection.
    Prune(selectedDecors);
    // New parts are appended, so after pruning the last entry is the latest one still alive, and
    // it becomes the menu's main decoration.
    selectedDecor = selectedDecors.empty() ? nullptr : selectedDecors.back();
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->HideDecorMenu();
    // The menu is handed the address of the member list, not a snapshot. HideDecorContextMenu sets
    // it back to null.
    menus->SetDecors(&selectedDecors);
    menus->SetDecor(selectedDecor.get());
    menus->ShowDecorMenu();
}

void CakeTouchController::ShowContextMenuForSelectedGarnitures() {
    Prune(selectedGarnitures);
    selectedGarniture = selectedGarnitures.empty() ? nullptr : selectedGarnitures.back();
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->HideGarnitureMenu();
    menus->SetGarnitures(&selectedGarnitures);
    menus->SetGarniture(selectedGarniture.get());
    menus->ShowGarnitureMenu();
}

void CakeTouchController::ShowContextMenuForSelectedLayers() {
    Prune(selectedLayers);
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->HideLayerMenu();
    menus->SetLayers(&selectedLayers);
    // Unlike decorations and garnitures, layers have no single selected member updated here; the
    // last list entry goes straight to the menu.
    menus->SetLayer(selectedLayers.empty() ? nullptr : selectedLayers.back().get());
    menus->ShowLayerMenu();
}

// Refreshes an open menu without closing or reopening it. The main decoration is the first entry
// here, not the last as in ShowContextMenuForSelectedDecors, and it is updated even when the menu
// is not shown.
void CakeTouchController::RepopulateDecorsContextMenu() {
    Prune(selectedDecors);
    selectedDecor = selectedDecors.empty() ? nullptr : selectedDecors.front();
    TouchMenus* menus = TouchMenus::instance();
    if (!menus || !menus->isDecorMenuShown()) return;
    menus->SetDecors(&selectedDecors);
    menus->SetDecor(selectedDecor.get());
}

void CakeTouchController::HideDecorContextMenu() {
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    // The menu's references are cleared before it is hidden, so it does not keep pointing at a
    // part or list of this controller.
    menus->SetDecor(nullptr);
    menus->SetDecors(nullptr);
    menus->HideDecorMenu();
}

void CakeTouchController::HideGarnitureContextMenu() {
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->SetGarniture(nullptr);
    menus->SetGarnitures(nullptr);
    menus->HideGarnitureMenu();
}

void CakeTouchController::HideLayerContextMenu() {
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->SetLayer(nullptr);
    menus->SetLayers(nullptr);
    menus->HideLayerMenu();
}

void CakeTouchController::HideToppingContextMenu() {
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->SetTopping(nullptr);
    menus->HideToppingMenu();
}

void CakeTouchController::HideRibbonContextMenu() {
    TouchMenus* menus = TouchMenus::instance();
    if (!menus) return;
    menus->SetRibbon(nullptr);
    menus->HideRibbonMenu();
}

void CakeTouchController::HideAllMenus() {
    HideDecorContextMenu();
    HideToppingContextMenu();
    HideRibbonContextMenu();
    HideGarnitureContextMenu();
    HideLayerContextMenu();
}

void CakeTouchController::ShowSelectionForDecorsLater(std::vector<CakeDecor*> decors) {
    // Turned into Refs before the wait, so a decoration destroyed in the meantime reads as null
    // and is skipped.
    std::vector<engine::Ref<CakeDecor>> refs(decors.begin(), decors.end());
    StartRoutine(SelectAtEndOfFrame(std::move(refs)));
}

// The list is taken by value because the routine goes on after its caller has returned; a
// reference would dangle by then.
engine::Routine CakeTouchController::SelectAtEndOfFrame(std::vector<engine::Ref<CakeDecor>> decors) {
    co_await engine::EndOfFrame();
    for (auto& d : decors)
        if (d) AddDecorToSelection(*d);
    // Counts the whole selection, earlier picks included. EnableMultiselection opens the menu
    // itself, so the other branch is needed only for a selection that is not a group.
    if (selectedDecors.size() > 1)
        EnableMultiselection();
    else
        ShowContextMenuForSelectedDecors();
}

// Runs the decoration placement step at once with true, where Update runs it each frame with
// false.
void CakeTouchController::StartDecorMove() { ProcessMultipleDecorPlacement(true); }

// Lets go of the cake and gives the camera back to the user. subscribedCake_ is kept on purpose,
// since OnDestroy still needs it to unsubscribe.
void CakeTouchController::RemoveLinks() {
    cake = nullptr;
    selectedDecor = nullptr;
    selectedRibbon = nullptr;
    selectedDecors.clear();
    SetCameraInteractive(true);
}

// ---- shared helpers of the touch steps ----

CakeTouchController::Pointer CakeTouchController::ReadPointer() const {
    // Gathers the button and position into one value, so the code of a step works from a single
    // reading. Down and up are true for the frame of the change, held for as long as the button is
    // pressed.
    const engine::Input& in = engine::Engine::Get().input();
    Pointer p;
    p.pressed = in.GetMouseButtonDown(engine::MouseButton::Left);
    p.held = in.GetMouseButton(engine::MouseButton::Left);
    p.released = in.GetMouseButtonUp(engine::MouseButton::Left);
    p.position = glm::vec3(in.pointerPosition(), 0.f);
    p.overUi = TouchManager::IsPointerOverUIObject(p.position);
    return p;
}

namespace {
engine::Camera* GameCameraCamera() {
    // The game camera rig comes first; without a rig, or with one that has no camera, the main
    // camera is used. The result can still be null, which the callers check.
    if (GameCamera* rig = GameCamera::instance())
        if (rig->camera) return rig->camera.get();
    return engine::Camera::main();
}
}  // namespace

// False means either that nothing was hit or that there is no camera, so the hit may be read only
// after true.
bool CakeTouchController::CastNearest(glm::vec3 screen, engine::RaycastHit& hit) const {
    engine::Camera* camera = GameCameraCamera();
    if (!camera) return false;
    return engine::Engine::Get().physics().Raycast(camera->ScreenPointToRay(glm::vec2(screen)), hit);
}

std::vector<engine::RaycastHit> CakeTouchController::CastAll(glm::vec3 screen) const {
    engine::Camera* camera = GameCameraCamera();
    if (!camera) return {};
    return CastAll(camera->ScreenPointToRay(glm::vec2(screen)));
}

std::vector<engine::RaycastHit> CakeTouchController::CastAll(const engine::Ray& ray) const {
    // One hit per collider, nearest first.
    return engine::Engine::Get().physics().RaycastAll(ray);
}

glm::vec3 CakeTouchController::ScreenPositionOf(const CakeDecor& decor) const {
    engine::Camera* camera = GameCameraCamera();
    if (!camera) return glm::vec3(0.f);
    glm::vec3 s = camera->WorldToScreenPoint(decor.transform().position());
    // The depth is dropped, so the result can be compared directly with the pointer's position,
    // whose z is also 0.
    s.z = 0.f;
    return s;
}

void CakeTouchController::UpdateDrag(const Pointer& p) {
    // Once set, the drag flag stays set here even if the pointer returns to its starting point, so
    // a drag cannot turn back into a tap halfway.
    if (isDrag) return;
    const float dpi = engine::Engine::Get().input().dpi();
    // Scaled by the screen's density: at twice the dpi the pointer must travel twice as many
    // pixels, which is the same distance on the glass.
    const float threshold = dpi / kDragThresholdDivisor;
    const glm::vec3 d = glm::vec3(glm::vec2(p.position - touchPosition), 0.f);
    if (glm::length(d) > threshold) isDrag = true;
}

bool CakeTouchController::HoldElapsed() const {
    // downTime has to be taken from this same clock. Exactly the hold time is not yet enough; it
    // must be exceeded.
    return engine::Engine::Get().clock().time() - downTime > kMultiselectionHoldSeconds;
}

void CakeTouchController::SetCameraInteractive(bool interactive) const {
    // The flag belongs to the shared rig, not to this controller, so a step that turns it off must
    // see it turned on again. RemoveLinks and OnDestroy do so as a last resort.
    if (GameCamera* rig = GameCamera::instance()) rig->isInteractive = interactive;
}

void CakeTouchController::NotifyEditing() const {
    if (CakeEditorBase* editor = CakeEditorBase::instanse()) editor->OnCakeEditing();
}

// ---- frame and life cycle ----

void CakeTouchController::Update() {
    // At most one step runs per frame. There is no default case, so a new mode needs its own case
    // here or it does nothing.
    switch (mode_) {
        case Mode::None:
        case Mode::PowderEdit:
            return;
        case Mode::DecorPlacement:
            ProcessMultipleDecorPlacement(false);
            return;
        case Mode::LayerSelection:
            ProcessLayerSelection();
            return;
        case Mode::RibbonEdit:
            ProcessRibbonEditing();
            return;
        case Mode::ParticleEdit:
            // Reported every frame, like any other error of a frame; nothing changes.
            throw std::logic_error("Particles edit mode requires new implementation");
        case Mode::ToppingEdit:
            ProcessToppingEdit();
            return;
        case Mode::BaseEdit:
            ProcessBaseEditing();
            return;
        case Mode::GarniturePlacement:
            ProcessMultipleGarnituresPlacement();
            return;
        case Mode::LayerShapeEdit:
            ProcessLayerShapeEdit();
            return;
    }
}

void CakeTouchController::Start() {
    if (cake) {
        // Remembers which cake the handlers were added to, because cake may be cleared or replaced
        // before this controller is destroyed.
        subscribedCake_ = cake;
        cake->OnDecorDelete.Add(this, &CakeTouchController::OnCakeDecorDelete);
        cake->OnGarnitureDelete.Add(this, &CakeTouchController::OnCakeGarnitureDelete);
        cake->OnLayerDelete.Add(this, &CakeTouchController::OnCakeLayerDelete);
        cake->OnLayersCountChange.Add(this, &CakeTouchController::OnCakeLayersCountChange);
    }
    // The mode is restored only in the level design scene; elsewhere the controller keeps the mode
    // it has. If the stored mode equals the current one, SetMode does nothing.
    if (node().scene() && node().scene()->name() == "LevelDesign") SetMode(storedMode);
}

void CakeTouchController::OnDestroy() {
    // Each handler added in Start has its removal here, and a new one needs both. If the cake is
    // already gone the Ref reads null and there is nothing to detach from.
    if (CakeModel* c = subscribedCake_.get()) {
        c->OnDecorDelete.Remove(this, &CakeTouchController::OnCakeDecorDelete);
        c->OnGarnitureDelete.Remove(this, &CakeTouchController::OnCakeGarnitureDelete);
        c->OnLayerDelete.Remove(this, &CakeTouchController::OnCakeLayerDelete);
        c->OnLayersCountChange.Remove(this, &CakeTouchController::OnCakeLayersCountChange);
    }
    selectedDecors.clear();
    SetCameraInteractive(true);
}

void CakeTouchController::OnCakeDecorDelete(CakeDecor* decor) {
    // The part is on its way out, so only its list entry goes; its layer is not reset as it is in
    // RemoveDecorFromSelection.
    if (decor) Erase(selectedDecors, *decor);
}
void CakeTouchController::OnCakeGarnitureDelete(CakeGarniture* garniture) {
    if (garniture) Erase(selectedGarnitures, *garniture);
}
void CakeTouchController::OnCakeLayerDelete(CakeLayer* layer) {
    if (layer) Erase(selectedLayers, *layer);
}
void CakeTouchController::OnCakeLayersCountChange() {
    // Going from two layers to one during layer shape editing leaves nothing to multiselect, so
    // the mode of selection ends at once. In other modes the layer count has no effect.
    if (isMultiselectionEnabled && !isMultiselectionExtraConditionsMet()) DisableMultiselection();
}
