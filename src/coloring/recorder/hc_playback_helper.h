#pragma once
// HCPlaybackHelper: plays the time-lapse clip of a recording. It sits beside
// the orbit camera's clip player; the clip moves the camera along the
// recording's curves and carries one event per record, which fills that
// record's part and, a moment later, selects the palette entry of the next
// record's part. The level controller prepares it (PrepareAnimation,
// CheckAndSetupAnimation) and fills `objects`: entry i is record i's part,
// or null when that part is no longer on the cake.
//
// It owns nothing of the cake or the palette; it holds references only.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <functional>
#include <vector>

class HCDecorsList;
class HCSilhouetteEditor;
class OutlineObject;
namespace engine {
class ClipPlayer;
class Node;
}  // namespace engine

class HCPlaybackHelper : public engine::Cloneable<HCPlaybackHelper> {
  public:
    // The name the clip's events carry.
    static constexpr const char* kFillEvent = "FillItemSelectNext";

    engine::Ref<HCSilhouetteEditor> silhouetteEditor;
    engine::Ref<HCDecorsList> decorsList;
    engine::Ref<engine::ClipPlayer> animation;
    std::vector<engine::Ref<OutlineObject>> objects;
    // Seconds of game time between a fill and the selection of the next entry.
    float selectNextDelay = 0.5f;

    void Play();
    void Stop();
    void SelectItem(int index);
    void SelectItem(OutlineObject* outlineObject);
    void FillItem(int index);
    void FillItem(OutlineObject* outlineObject);
    // The clip's event: fills part `index` and selects the next one's entry a moment later.
    void FillItemSelectNext(int index);

    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine SelectItemLater(int index);
    OutlineObject* ObjectAt(int index) const;
    void Fill(OutlineObject& outlineObject, engine::Node* part);
};
