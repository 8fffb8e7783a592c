#pragma once
// RandomItemsList: the random challenge's item picker, a pop-up grid with one
// cell per challenge item. Picking a cell reports it through the event of its
// kind and closes the grid; a cell's colours button opens RandomColorsList,
// whose chosen variant re-skins that cell and is picked at once.
//
// RandomColorsList: the colour-variant pop-up: one cell per catalogue
// definition of the item's colour set, flying out of the cell it was opened
// from. Rebuilt each time it opens.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <glm/vec3.hpp>
#include <vector>

#include "designer/tools/random_item.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class RandomColorsList : public engine::Cloneable<RandomColorsList> {
  public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kHiddenScale = 0.1f;

    engine::Event<const DefSet&> OnColorSelect;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Node> itemsContainer;
    engine::Ref<RandomColorItem> sourceItem;
    std::vector<engine::Ref<RandomColorItem>> items;
    glm::vec3 hidePos{0.f};

    void Setup(const DecorDef& def);
    void Setup(const ToppingDef& def);
    void Setup(const RibbonDef& def);
    void Setup(const PlateDef& def);
    void Show();
    void Hide();

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    template <class Def>
    void Fill(const std::vector<std::shared_ptr<const Def>>& defs, const std::string& setName,
              std::shared_ptr<const Def> RandomColorItem::*slot);
    void OnItemSelect(RandomColorItem& item);
    void StopTweens();
    engine::Tween MoveTo(glm::vec3 end);
    std::vector<engine::Tween> tweens_;
    float moveProgress_ = 0.f;
};

class RandomItemsList : public engine::Cloneable<RandomItemsList> {
  public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kHiddenScale = 0.5f;

    engine::Event<RandomItem&> OnDecorSelect;
    engine::Event<RandomItem&> OnToppingSelect;
    engine::Event<RandomItem&> OnRibbonSelect;
    engine::Event<RandomItem&> OnPlateSelect;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Node> itemsContainer;
    engine::Ref<RandomItem> sourceItem;
    engine::Ref<RandomColorsList> colorsList;
    engine::Ref<RandomItem> selectedItem;
    std::vector<engine::Ref<RandomItem>> items;

    void Setup(const std::vector<ChallengeItemInfo>& challengeItems);
    void Show();
    void Hide();
    // Shown, or on its way in (a grid fading out counts as hidden).
    bool shown() const;

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnItemSelect(RandomItem& item);
    void OnItemColorsSelect(RandomItem& item);
    void OnColorSelect(const DefSet& variant);
    void StopTweens();
    std::vector<engine::Tween> tweens_;
    bool shown_ = false;
};
