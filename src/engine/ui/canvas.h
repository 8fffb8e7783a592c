#pragma once
// Canvas: the root of a tree of UI rectangles drawn over the screen. A root
// canvas covers the screen: its rectangle is the screen divided by its scale
// factor and its world space is screen pixels from the bottom left, so every
// UI world position is a screen position. Canvases draw, and take pointers,
// in their sort order (scene, window layer, dialog layer, fade overlay...);
// equal orders keep the order the canvases were enabled in. A canvas below
// another canvas is part of that one's tree. The UI system keeps the list.
//
// CanvasScaler: scales a canvas to the screen against a reference size,
// matching the width, the height or a blend (in log space) of the two.
//
// CanvasGroup: opacity and interaction of a subtree. Alpha multiplies down the
// tree; interactable and blocksRaycasts are separate and both inherited (a
// false anywhere above wins) unless a group ignores its parents. A group at
// alpha 0 still blocks the pointer.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // True for a canvas with no canvas above it.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    float scaleFactor() const { return scaleFactor_; }
    // Fits a root canvas to a screen of the given pixel size (the UI system calls this).
    void FitToScreen(glm::vec2 screenPixels);
    std::uint64_t enableSerial() const { return enableSerial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.f;
    std::uint64_t enableSerial_ = 0;
};

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    static constexpr glm::vec2 kReferenceResolution{1125.f, 2000.f};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution = kReferenceResolution;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.f;
    // On: screens narrower than the reference shape (9:16 for the phone
    // reference) match the width, wider ones the height, whatever
    // matchWidthOrHeight says; so the reference area always fits the screen.
    bool matchByAspect = false;
    // For ConstantPixelSize.
    float scaleFactor = 1.f;

    float ScaleFor(glm::vec2 screenPixels) const;
};

class CanvasGroup final : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The combined state of every group from `node` up (a node without groups is open).
    static float EffectiveAlpha(const Node& node);
    static bool IsInteractable(const Node& node);
    static bool BlocksRaycasts(const Node& node);

private:
    static bool GroupsAllow(const Node& node, bool CanvasGroup::*flag);
};

}  // namespace engine
