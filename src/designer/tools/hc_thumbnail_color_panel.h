#pragma once
// HCThumbnailColorPanel: sets the tint that the coloring palette gives the
// icon of one palette-preview entry. The tint is stored in the cake
// description as the entry's thumbnail colour text ("#RRGGBB"); an empty
// text leaves the icon to the parts' colour overrides. Shown beside the
// palette preview while an entry is selected; nothing goes into the undo
// history.

#include <engine/core/component.h>
#include <engine/core/math.h>
#include <engine/core/object.h>

#include "designer/tools/slider_backs.h"

namespace engine {
class Slider;
class UiImage;
}  // namespace engine
class HCThumbnailItem;

class HCThumbnailColorPanel : public engine::Cloneable<HCThumbnailColorPanel> {
  public:
    engine::Ref<engine::Slider> redValueSlider;
    engine::Ref<engine::Slider> greenValueSlider;
    engine::Ref<engine::Slider> blueValueSlider;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiImage> redSliderBack;
    engine::Ref<engine::UiImage> greenSliderBack;
    engine::Ref<engine::UiImage> blueSliderBack;
    engine::Ref<HCThumbnailItem> thumbnailItem;
    engine::Color thumbnailColor{1.f};

    const SliderBacks& sliderBacks() const { return backs_; }

    void SetItem(HCThumbnailItem* item);
    void OnRedValueChange(float redValue) { OnChannelChange(0, redValue); }
    void OnGreenValueChange(float greenValue) { OnChannelChange(1, greenValue); }
    void OnBlueValueChange(float blueValue) { OnChannelChange(2, blueValue); }
    void UpdateThumbnailColors(engine::Color c);
    void OnCopyColorClick();
    void OnPasteColorClick();
    void OnResetColorClick();
    void OnIconClick();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void OnChannelChange(int channel, float value);
    // The panel takes the entry icon's colour as its own, without raising slider events.
    void Adopt();
    void SetSliders(engine::Color c);
    SliderBacks backs_;
};
