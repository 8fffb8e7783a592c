#pragma once
// CakeTouchController: the designer's hand on the cake. It reads the primary
// pointer, picks the cake's parts by ray and collider tag, and - as its mode
// says - places and drags decorations, places garnishes, puts bases, toppings
// and ribbons on tiers, changes a tier's shape, and keeps the selection of
// decorations, garnishes, tiers, a topping and a ribbon on which the context
// menus act. Selected parts are drawn on the "Outline" render layer.
//
// One per live cake: the cake's scene sets it up in the designer scenes and
// owns it; it only refers to the parts, which the cake owns. The edit modes
// set `mode` and the ids to place. Main thread only.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class CakeDecor;
class CakeGarniture;
class CakeLayer;
class CakeModel;
class CakeRibbon;
class CakeTopping;
class DecorInfo;
struct DecorLink;
class GarnitureInfo;
namespace engine {
struct RaycastHit;
struct Ray;
}  // namespace engine

class CakeTouchController : public engine::Cloneable<CakeTouchController> {
  public:
    enum class Mode {
        None = 0,
        DecorPlacement = 1,
        LayerSelection = 2,
        RibbonEdit = 3,
        PowderEdit = 4,
        ParticleEdit = 5,
        ToppingEdit = 6,
        BaseEdit = 7,
        GarniturePlacement = 8,
        LayerShapeEdit = 9,
    };
    // A hold this long without dragging starts multiselection.
    static constexpr float kMultiselectionHoldSeconds = 1.f;
    // The drag threshold is the screen's dots per inch over this (2 mm).
    static constexpr float kDragThresholdDivisor = 12.7f;

    engine::Event<> OnDecorIdChanged;
    engine::Event<> OnGarnitureIdChanged;
    // The last mode given to any controller; survives scene changes.
    static inline Mode storedMode = Mode::None;

    engine::Ref<CakeModel> cake;
    int baseId = 0;
    int toppingId = 0;
    int ribbonId = 0;
    std::string activeShape;

    bool isDown = false;
    bool isDrag = false;
    glm::vec3 touchPosition{0.f};
    glm::vec3 touchDelta{0.f};
    bool isDecorAdded = false;
    std::shared_ptr<DecorInfo> addedDecorInfo;
    float downTime = 0.f;
    engine::Ref<CakeDecor> touchedDecor;
    engine::Ref<CakeDecor> selectedDecor;
    std::vector<engine::Ref<CakeDecor>> selectedDecors;
    std::vector<glm::vec3> selectedDecorPositions;
    std::vector<glm::vec3> selectedDecorsStartPositions;
    std::vector<glm::vec3> selectedDecorsStartRotations;
    engine::Ref<CakeLayer> touchedLayer;
    std::vector<engine::Ref<CakeLayer>> selectedLayers;
    bool isLayerShapeChanged = false;
    engine::Ref<CakeRibbon> touchedRibbon;
    engine::Ref<CakeRibbon> selectedRibbon;
    engine::Ref<CakeTopping> touchedTopping;
    engine::Ref<CakeTopping> selectedTopping;
    engine::Ref<CakeGarniture> touchedGarniture;
    engine::Ref<CakeGarniture> selectedGarniture;
    std::vector<engine::Ref<CakeGarniture>> selectedGarnitures;
    bool isGarnitureAdded = false;
    std::shared_ptr<GarnitureInfo> addedGarnitureInfo;
    bool isMultiselectionEnabled = false;

    int decorId() const { return decorId_; }
    void SetDecorId(int value);
    int garnitureId() const { return garnitureId_; }
    void SetGarnitureId(int value);
    Mode mode() const { return mode_; }
    void SetMode(Mode value);
    bool isActive() const { return isActive_; }
    void SetActive(bool value) { isActive_ = value; }
    bool isMultiselectionAvailable() const { return isMultiselectionAvailable_; }
    void SetMultiselectionAvailable(bool value) { isMultiselectionAvailable_ = value; }
    // False only while reshaping tiers on a cake of fewer than two.
    bool isMultiselectionExtraConditionsMet() const;

    int selectedDecorsCount() const { return static_cast<int>(selectedDecors.size()); }
    int selectedGarnituresCount() const { return static_cast<int>(selectedGarnitures.size()); }
    std::vector<CakeDecor*> SelectedDecors() const;
    std::vector<CakeGarniture*> SelectedGarnitures() const;
    CakeRibbon* SelectedRibbon() const { return selectedRibbon.get(); }
    CakeTopping* SelectedTopping() const { return selectedTopping.get(); }
    CakeGarniture* SelectedGarniture() const { return selectedGarniture.get(); }

    bool IsSelcted(const CakeDecor& decor) const;
    bool IsSelcted(const CakeGarniture& garniture) const;
    bool IsSelcted(const CakeLayer& layer) const;
    // Adding ignores a part already selected; removing one not selected does nothing.
    void AddDecorToSelection(CakeDecor& decor);
    void RemoveDecorFromSelection(CakeDecor& decor);
    void ClearDecorsSelection();
    void AddGarnitureToSelection(CakeGarniture& garniture);
    void RemoveGarnitureFromSelection(CakeGarniture& garniture);
    void ClearGarnituresSelection();
    void AddLayerToSelection(CakeLayer& layer);
    void RemoveLayerFromSelection(CakeLayer& layer);
    void ClearLayersSelection();
    void EnableMultiselection();
    void DisableMultiselection();

    // The menus show the last selected part; repopulating shows the first,
    // and only when the decoration menu is already open.
    void ShowContextMenuForSelectedDecors();
    void ShowContextMenuForSelectedGarnitures();
    void ShowContextMenuForSelectedLayers();
    void RepopulateDecorsContextMenu();
    void HideDecorContextMenu();
    void HideGarnitureContextMenu();
    void HideLayerContextMenu();

    // At the end of this frame: selects these decorations and shows their menu.
    void ShowSelectionForDecorsLater(std::vector<CakeDecor*> decors);
    // Drags the selected decorations as if the pointer had just gone down on them.
    void StartDecorMove();
    // Forgets the cake and the decoration selection without touching their looks.
    void RemoveLinks();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Pointer state of this frame, read once per step.
    struct Pointer {
        bool pressed = false;
        bool held = false;
        bool released = false;
        bool overUi = false;
        glm::vec3 position{0.f};
    };
    Pointer ReadPointer() const;
    bool CastNearest(glm::vec3 screen, engine::RaycastHit& hit) const;
    std::vector<engine::RaycastHit> CastAll(glm::vec3 screen) const;
    std::vector<engine::RaycastHit> CastAll(const engine::Ray& ray) const;
    glm::vec3 ScreenPositionOf(const CakeDecor& decor) const;
    void UpdateDrag(const Pointer& p);
    bool HoldElapsed() const;
    void SetCameraInteractive(bool interactive) const;
    void NotifyEditing() const;
    void HideAllMenus();
    void HideToppingContextMenu();
    void HideRibbonContextMenu();
    void SetPartLayer(CakeDecor* decor, const char* layer) const;
    void SetPartLayer(CakeGarniture* garniture, const char* layer) const;

    // Decorations.
    void ProcessMultipleDecorPlacement(bool forcedStart);
    void DecorPress(const Pointer& p, bool forcedStart);
    void DecorHeld(const Pointer& p);
    void DecorRelease();
    void StopDecorTouch();
    void CaptureDecorsStartData();
    void AddDecorAt(const engine::RaycastHit& hit);
    void OnDecorAdd(CakeDecor* decor);
    void MoveSelectedDecors(glm::vec3 delta);
    void Disconnect(DecorInfo& info) const;
    int RelatedLayerFor(const engine::RaycastHit& hit, bool tierSurface) const;

    // Garnishes.
    void ProcessMultipleGarnituresPlacement();
    void AddGarnitureAt(CakeLayer& layer, const engine::RaycastHit& hit);
    void OnGarnitureAdd(CakeGarniture* garniture);
    void StopGarnitureTouch();

    // Toppings, ribbons and bases.
    void ProcessToppingEdit();
    void ProcessRibbonEditing();
    void ProcessBaseEditing();
    void UnselectTopping();
    void UnselectRibbon();

    // Tiers.
    void ProcessLayerShapeEdit();
    void ProcessLayerSelection();
    void ChangeLayerShape(CakeLayer& layer);
    void StopLayerTouch();
    engine::Routine UpdateCameraLater();

    // Cake events.
    void OnCakeDecorDelete(CakeDecor* decor);
    void OnCakeGarnitureDelete(CakeGarniture* garniture);
    void OnCakeLayerDelete(CakeLayer* layer);
    void OnCakeLayersCountChange();

    engine::Routine SelectAtEndOfFrame(std::vector<engine::Ref<CakeDecor>> decors);

    int decorId_ = 0;
    int garnitureId_ = 0;
    Mode mode_ = Mode::None;
    bool isActive_ = false;
    bool isMultiselectionAvailable_ = true;
    engine::Ref<CakeModel> subscribedCake_;
    // Whether this press took the start data of a drag: only then can its release be a move.
    bool startDataCaptured_ = false;
    // Every decoration's tier and stacking links when that drag began, for its undo.
    std::shared_ptr<const std::vector<DecorLink>> decorLinksAtStart_;
};
