#pragma once
// CakePreview: the item preview studio's scene controller. One catalogue
// item at a time - a tier base, topping, decoration, ribbon, powder, plate,
// background, garnish or table - is shown on the preview stand under its
// kind's pivot, in a regular or a sectional side view, and a key press saves
// what the preview camera sees as a PNG with a transparent background: this
// is how item thumbnails are made. It never builds a cake: the shown items
// are loose objects carrying their kind's part component. Its preview modes
// fill the studio's strips and call the Show operations.

#include <engine/core/math.h>
#include <engine/core/object.h>
#include <engine/input/input.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designer/cake_editor_base.h"
#include "designer/edit_mode_type.h"

namespace engine {
class Camera;
class DateTime;
class Node;
class RenderTarget;
class Texture;
struct Image;
}  // namespace engine
namespace Tortavia::Bundles {
class AssetBundleEntity;
}
class CakeDecor;
class DecorInfo;
class GarnitureInfo;
class OutlineObject;
class CakeEditMode;
class DecorContextMenu;
class ShapesListItem;

class CakePreview : public engine::Cloneable<CakePreview, CakeEditorBase> {
  public:
    enum class PreviewMode { Regular = 0, Side = 1 };
    // The kinds shown, in the order the screenshot name looks for a material.
    enum class Kind { Base, Topping, Ribbon, Decor, Plate, Powder, Background, Garniture, Table };

    static inline std::string layerShape = "Round";
    static const std::map<std::string, std::string> defaultBases;

    // The picture cameras of the regular and side views (scene). The live views are drawn by the
    // scene's PreviewCamera and PreviewSideCamera, one at a time.
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Camera> previewSideCamera;
    engine::Ref<engine::Node> basePivot, toppingPivot, decorPivot, ribbonPivot, powderPivot, platePivot,
        backgroundPivot, garniturePivot, tablePivot;
    PreviewMode previewMode = PreviewMode::Regular;
    engine::Key hotkey = engine::Key::F11;
    // Pictures go to a folder of the app's data folder unless the author names another.
    std::filesystem::path folder;
    std::string fileBaseName = "Screenshot";
    bool addScreenSize = false;
    bool addDateTime = false;
    bool peekNameFromMaterial = false;
    engine::Ref<engine::Node> nameSource;
    bool appendTh = false;
    std::shared_ptr<engine::Texture> maskTexture;
    bool useMask = false;
    bool backCutout = false;
    std::vector<EditModeType> modeTypes{EditModeType::Base,   EditModeType::Topping,    EditModeType::Decor,
                                        EditModeType::Ribbon, EditModeType::Powder,     EditModeType::Plate,
                                        EditModeType::Background, EditModeType::Garniture, EditModeType::Table};
    EditModeType currentModeType = EditModeType::Decor;
    // The nine preview modes, made on the first frame; the active one, or null.
    std::shared_ptr<CakeEditMode> baseEditMode, toppingEditMode, decorEditMode, ribbonEditMode, powderEditMode,
        plateEditMode, backgroundEditMode, garnitureEditMode, tableEditMode;
    CakeEditMode* currentEditMode = nullptr;
    // The hidden template of one entry of the shape strip (scene); its entries are copies beside it.
    engine::Ref<engine::Node> sourceShapeItem;
    std::vector<engine::Ref<ShapesListItem>> shapeItems;
    engine::Ref<engine::Node> cakePowder;
    engine::Ref<CakeDecor> selectedDecor;
    // The decoration menu a tap on the shown decoration opens (scene), and the one-entry
    // selection its controls work on.
    engine::Ref<DecorContextMenu> decorContextMenu;
    std::vector<engine::Ref<CakeDecor>> selectedDecors;
    std::shared_ptr<engine::RenderTarget> previewTexTemp;

    // The default folder of the pictures: "Screenshots" in the app's data folder.
    static std::filesystem::path DefaultFolder();
    // A file name made only of the name's last path part, without separators.
    static std::string SafeFileName(const std::string& name);

    void SetEditMode(EditModeType modeType);
    CakeEditMode* ModeFor(EditModeType modeType) const;
    void ShowBase(int baseId);
    void ShowTopping(int toppingId);
    void ShowRibbon(int ribbonId);
    void ShowPlate(int plateId);
    void ShowBackground(int backgroundId);
    void ShowTable(int tableId);
    void ShowDecor(std::shared_ptr<DecorInfo> decorInfo);
    void ShowGarniture(std::shared_ptr<GarnitureInfo> garnitureInfo);
    void ShowPowder(const std::string& powderId, const std::string& colorId);
    void HideBase();
    void OnShapeSelected(const std::string& shape);

    void TogglePreviewMode();
    void UpdatePreviewMode();
    // The live camera of the current view: the one the author sees and taps into, or null.
    engine::Camera* SeenCamera() const;
    void PeekNameFromSource();
    void HideDecorMenu();
    // The studio's "From item" button: the file is named after the tapped decoration, or else the
    // shown item of the current tab.
    void PeekNameFromShownItem();
    // The screenshot key steps through F9 to F12; the name a key is shown by.
    void StepHotkey();
    static std::string KeyName(engine::Key key);
    // A rounded square over the whole picture, for `useMask` when the scene gives no mask.
    static std::shared_ptr<engine::Texture> RoundedMask(int width, int height);

    // The shown item of a kind (its part component's node), or null.
    engine::Node* Shown(Kind kind) const;
    // The definition id a kind shows, 0 for none.
    int CurrentId(Kind kind) const;
    bool IsLoading(Kind kind) const;

    std::string ScreenshotName(glm::ivec2 screen, const engine::DateTime& localTime) const;
    std::filesystem::path ProcessScreenshotKey();
    bool TakeTransparentScreenshot(const std::filesystem::path& savePath);
    // The picture of a transparent background from renders over black and over white.
    static engine::Image CutOut(const engine::Image& black, const engine::Image& white);
    static void ApplyMask(engine::Image& image, const engine::Image& mask);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct KindState;
    KindState& state(Kind kind) const;
    template <class Def>
    void Show(Kind kind, std::shared_ptr<const Def> def, const char* operation);
    void OnLoaded(Kind kind, const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void OnFailed(Kind kind, const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void Hide(Kind kind);
    void DropPendingLoad(Kind kind);
    void ShowDefaultBase();
    void PickDecoration();
    void MakePictureTarget();
    engine::Node* Pivot(Kind kind) const;
    void CreateModes();
    void SetupShapes();
    void SetupModeTabs();
    void OnModeTabSelect(EditModeType modeType);
    void OnShapeItemSelect(ShapesListItem& item);

    std::vector<std::shared_ptr<KindState>> states_;
};
