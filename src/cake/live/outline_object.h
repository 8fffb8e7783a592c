#pragma once
// OutlineObject: the root of every colorable part of a live cake (tier body,
// topping, ribbon, decoration, garnish, plate, table, background) and of the
// separately colorable pieces inside them. In the coloring level it gives
// the part the coloring-book look - flat paper and ink lines from the color
// scheme - lights it up while its palette entry is selected, hints it, and
// fills it on a correct touch: the part gets its own materials back while
// the outline look, drawn over them through a mask centred on the touch
// point, opens outward and its lines fade. In the designer the look is off
// (`isOutlineEnabled` false) and the part shows its real materials.
//
// An object whose subtree holds other outline objects is a group: it draws
// nothing itself and forwards every change to its pieces. One without is a
// leaf and owns the drawing. The component lives on the part's node and is
// owned by it; the shared outline, selection and mask resources live for the
// process.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/math.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "cake/live/outline_look.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class Texture;
enum class ShadowCastingMode;
}  // namespace engine

class ExtraOutline;
class OutlineNumber;

class OutlineObject : public engine::Cloneable<OutlineObject> {
  public:
    static constexpr int kFillQueue = 3000;
    static constexpr int kResetQueue = 2450;
    static constexpr float kFillMaskStartScale = 50.f;
    static constexpr float kFillMaskEndScale = 0.25f;

    OutlineObject() = default;
    OutlineObject(const OutlineObject& other);

    engine::Event<OutlineObject*> OnFadeOutline;

    // Shared resources "BW/Outline", "BW/OutlineSelection" and "BW/mask", made on first use.
    static const std::shared_ptr<engine::Material>& outlineMaterial();
    static const std::shared_ptr<engine::Material>& selectionMaterial();
    static const std::shared_ptr<engine::Texture>& mask();

    engine::Ref<engine::Node> numberPivot;
    std::vector<engine::Ref<ExtraOutline>> extraOutlines;
    float fadeDuration = 0.5f;
    float selectionFadeDuration = 0.5f;

    bool isOutline() const { return isOutline_; }
    bool isFadeEffect() const { return isFadeEffect_; }
    bool isSelected() const { return isSelected_; }
    bool isHinted() const { return isHinted_; }
    bool isHighlighThrough() const { return isHighlighThrough_; }
    void SetHighlighThrough(bool value) { isHighlighThrough_ = value; }
    bool isOutlineEnabled() const { return isOutlineEnabled_; }
    void SetOutlineEnabled(bool value);
    float numberScale() const { return numberScale_; }
    void SetNumberScale(float value);
    bool HasChildren() const { return !childOutlineObjects.empty(); }
    float selectedColorFactor() const { return selectedColorFactor_; }

    const std::vector<engine::Ref<OutlineObject>>& children() const { return childOutlineObjects; }
    const std::vector<engine::MeshRenderer*>& meshRenders() const { return meshRenders_; }
    const std::vector<std::shared_ptr<engine::Material>>& savedMaterials() const {
        return materials_;
    }
    const std::vector<std::shared_ptr<engine::Material>>& outlineMaterials() const {
        return outlineMaterials_;
    }
    const std::vector<std::shared_ptr<engine::Material>>& selectionMaterials() const {
        return selectionMaterials_;
    }
    const std::vector<bool>& canOutlines() const { return canOutlines_; }
    OutlineNumber* outlineNumber() const { return outlineNumber_.get(); }

    bool IsNeedDisableShadowCast() const;
    bool IsNeedEnableShadowCast() const;

    void ShowOutline();
    void HideOutline();
    void HideOutline(const std::vector<engine::MeshRenderer*>& hideMeshRenderers,
                     bool turnOffOutline, bool fadeNumbers);
    void ResetOutline();
    // Fills the part from the touch point (viewport 0..1); `part` names one piece's node, or null.
    void FadeOutline(glm::vec2 viewportCenter, engine::Node* part);
    void ShowSelection(bool immediate);
    void HideSelection(bool immediate);
    void ShowHint(bool withHigligh);
    void HideHint();
    void UpdateColors();
    void OverrideOutlineColors(int themeIndex);
    void AddNumber();
    void CheckNumber();
    void DestroyColorNumber();
    void UpdateNumberColor();
    void SetActiveColorNumbers(bool active);

    virtual void ProcessUpdate();
    virtual int GetPartsCount() const;
    virtual void OnHideSelection() {}
    virtual void OnShowSelection() {}
    virtual void StartColoring() {}
    virtual void SetLayer(std::string_view layer);

    int GetPartIndex(const engine::Node* part) const;
    bool IsPartOutlined(const engine::Node* part) const;
    void DisablePart(int index);
    void ResetParts(bool isOutline);
    void ShowParticles();
    void OnAllBasesColored();
    void OnSelectionHighlightValueChanged(SelectionHighlight kind);

    // The nearest component of kind T on this node or above it.
    template <class T>
    bool CheckParentObj(T*& parentObj) const {
        parentObj = GetComponentInParent<T>(true);
        return parentObj != nullptr;
    }

    // Sets a mask material's "_BaseMap" scale and offset so that the mask stays centred on the
    // touch point while its width runs from 1/scale of the screen's.
    static void UpdateMaskParams(engine::Material& mat, float scale, glm::vec2 viewportCenter,
                                 glm::vec2 screenSize);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    std::vector<engine::Ref<OutlineObject>> childOutlineObjects;
    bool isOutlineEnabled_ = true;

    // Where renderer `rendererIndex`'s own materials start in savedMaterials(): the slot counts
    // of the renderers before it when they were saved, so a fill slot elsewhere shifts nothing.
    int MaterialOffset(int rendererIndex) const;
    // Renderer `rendererIndex`'s own materials, as set aside while the outline look is on.
    std::vector<std::shared_ptr<engine::Material>> OwnMaterials(int rendererIndex) const;

  private:
    engine::Component* OwnerPart();
    void CollectRenderers();
    // Every submesh slot gets `material`, plus the silhouette ink over the whole mesh.
    void SetOutlineSlots(std::size_t rendererIndex,
                         const std::shared_ptr<engine::Material>& material);
    void UpdateUnselectedColors();
    void UpdateSelectedColors();
    void AnimateSelectedColors();
    void AnimateUnselectedColors();
    void DefineCurrentSelectionColors(
        const std::vector<std::shared_ptr<engine::Material>>& materialList);
    glm::vec2 ScreenSize() const;
    engine::Routine AddNumberLater();

    bool isOutline_ = false;
    bool isFadeEffect_ = false;
    bool isSelected_ = false;
    bool isHinted_ = false;
    bool isHighlighThrough_ = false;
    float numberScale_ = 1.f;
    std::vector<engine::MeshRenderer*> meshRenders_;
    std::vector<int> savedSlotCounts_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    std::vector<engine::ParticleSystem*> particleSystems_;
    bool particlesCollected_ = false;
    std::vector<engine::ShadowCastingMode> shadowCastModes_;
    std::vector<std::shared_ptr<engine::Material>> outlineMaterials_;
    std::vector<std::shared_ptr<engine::Material>> selectionMaterials_;
    std::vector<bool> canOutlines_;
    engine::Ref<OutlineNumber> outlineNumber_;
    engine::Color unselectedColor_{1, 1, 1, 1}, selectedColor_{1, 1, 1, 1},
        highlightedColor_{1, 1, 1, 1}, outlineColor_{0, 0, 0, 1};
    float selectedColorFactor_ = 0.f;
    engine::Tween selectionColorTween_;
    std::vector<engine::Tween> fillTweens_;
    bool subscribedAllBases_ = false;
};
