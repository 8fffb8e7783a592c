#pragma once
// ToppingContextMenu: the floating menu of a tier's selected topping, with
// its rotate and delete controls. It stands at the topping's snap point and
// hides when the tier's topping changes. One per designer scene.

#include "designer/controls/context_menu.h"
#include "designer/controls/control_bases.h"

class ToppingDeleteButton;
class ToppingRotateControls;

class ToppingContextMenu : public engine::Cloneable<ToppingContextMenu, ContextMenu> {
  public:
    static ToppingContextMenu* instance() { return instance_; }

    engine::Ref<ToppingDeleteButton> deleteButton;
    engine::Ref<ToppingRotateControls> rotateControls;
    engine::Ref<CakeTopping> cakeTopping;
    int toppingLayer = -1;

    void SetTopping(CakeTopping* value);
    // Takes its place in its next frame: a topping's snap point may not be made yet.
    void Show() override;
    static void HideMenu();

    void Awake() override;
    void Start() override;
    void LateUpdate() override {
        if (Follow() && isShown_) FitContent();
    }
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool Follow() override;

  private:
    void OnToppingChange(int layerIndex);

    engine::Ref<CakeModel> subscribedCake_;
    static inline ToppingContextMenu* instance_ = nullptr;
};
