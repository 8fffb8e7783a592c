#pragma once
// ColorsPanel: a row of colour swatches, each a picture from the shipped
// resources, reporting the colour name of the swatch the author picks. A
// scene places it and drives it through Setup, SetActive and OnColorSelect;
// the swatches are copies of `itemSource` under its parent and belong to the
// panel.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <string>
#include <vector>

namespace engine {
class Node;
class UiImage;
}  // namespace engine

class ColorsPanelItem : public engine::Cloneable<ColorsPanelItem> {
  public:
    engine::Event<ColorsPanelItem*> OnSelect;
    engine::Ref<engine::UiImage> colorImage;
    std::string folderPath;
    std::string color;
    float selectedScale = 1.2f;

    bool selected() const { return selected_; }
    void SetSelected(bool value);
    void Select() { OnSelect.Invoke(this); }

    void RemapRefs(const engine::RefRemap& remap) override;
    void Start() override;

  private:
    bool selected_ = false;
};

class ColorsPanel : public engine::Cloneable<ColorsPanel> {
  public:
    std::vector<engine::Ref<ColorsPanelItem>> items;
    engine::Event<const std::string&> OnColorSelect;
    engine::Ref<ColorsPanelItem> itemSource;
    engine::Ref<engine::Node> container;

    void Setup(const std::string& path, const std::vector<std::string>& colors);
    void AddItem(const std::string& path, const std::string& color);
    void Clear();
    void UpdateSelection(const std::string& current);
    void OnItemSelect(ColorsPanelItem* item);
    void SetActive(bool active);

    void Awake() override;
    void Start() override;
};
