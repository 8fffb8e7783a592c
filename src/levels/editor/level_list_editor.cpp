/*
 * Ties the level-list screen together: reads the catalogue into the editing data, shows the
 * episodes, and writes changes back when Apply is pressed. Start registers the screen as the
 * shared instance that tiles look up while being dragged, then ShowList hands the episode records
 * to the list a little later. After a drop the tile calls ArrangeParking and CheckLevels, which
 * redo the parking areas and the button state. OnApplyButtonClick passes the work to the data and
 * refreshes the rows when it succeeds.
 */
#include "levels/editor/level_list_editor.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/editor/editor_list_layout.h"
#include "levels/editor/level_list_editor_level_item.h"
#include "levels/lobby_texts.h"

namespace LevelListEditor {

using engine::Log;

namespace {
// A parking area's label across its top, and the room left round its tiles, in canvas units.
constexpr float kParkingLabel = 70.f;
constexpr float kParkingGap = 16.f;
constexpr float kParkingCascade = 48.f;
// Tiles side by side in a row of an area.
constexpr float kParkedAcross = 2.f;

LevelListEditor*& Instance() {
    static LevelListEditor* screen = nullptr;
    return screen;
}
}  // namespace

LevelListEditor* LevelListEditor::instance() {
    return Instance();
}

void LevelListEditor::RemapRefs(const engine::RefRemap& remap) {
    dragParent.Remap(remap);
    leftDumpArea.Remap(remap);
    rightDumpArea.Remap(remap);
    applyButton.Remap(remap);
    statusLabel.Remap(remap);
    listLayout.Remap(remap);
}

// On a missing or unparsable catalogue the same error string carries the reason to the log and the
// status label, and ShowList is not started, so the list gets no data.
void LevelListEditor::Start() {
    Instance() = this;
    scrollRect_.Reset(node().GetComponentInChildren<engine::ScrollRect>());
    if (applyButton) {
        applyButton->SetInteractable(false);
        applyButton->OnClick.Add(this, &LevelListEditor::OnApplyButtonClick);
    }
    std::string error;
    const auto text = engine::ReadFileText(folders.catalogue, &error);
    const auto catalogue = text ? engine::JsonNode::Parse(*text, &error) : std::nullopt;
    if (!catalogue) {
        Log::Error("LevelListEditor: cannot read {}: {}", folders.catalogue.string(), error);
        SetStatus(error);
        return;
    }
    data_.Load(*catalogue);
    StartRoutine(ShowList());
}

void LevelListEditor::OnDestroy() {
    // Cleared only while it still points here, so destroying an old screen does not unregister one
    // that started after it.
    if (Instance() == this) Instance() = nullptr;
}

engine::Routine LevelListEditor::ShowList() {
    co_await engine::EndOfFrame();
    if (!listLayout) co_return;
    // The newest episode on top.
    std::vector<LevelListEditorEpisodeData*> shown;
    // The loop variable must stay a reference: the addresses handed over point into the data's own
    // vector. Loading the catalogue again clears that vector, so the list would then need new
    // pointers.
    for (auto& episode : data_.episodeDatas()) shown.push_back(&episode);
    std::reverse(shown.begin(), shown.end());
    listLayout->SetData(std::move(shown));
}

void LevelListEditor::CheckLevels() {
    // Dirtiness is recomputed from every level, so dragging a tile back to where it was loaded
    // disables the button again. A parked level counts as moved: the button is enabled, and Apply
    // then refuses with a reason.
    isDirty_ = data_.isDirty();
    if (applyButton) applyButton->SetInteractable(isDirty_);
    SetStatus({});
}

void LevelListEditor::SetStatus(const std::string& text) {
    if (statusLabel) statusLabel->SetText(text);
}

void LevelListEditor::OnApplyButtonClick() {
    if (!isDirty_) return;
    std::string error;
    if (!data_.Apply(folders, &error)) {
        // The dirty flag and the button stay as they are after a failure, so Apply can be pressed
        // again.
        SetStatus(error);
        return;
    }
    isDirty_ = false;
    if (applyButton) applyButton->SetInteractable(false);
    // The tiles are named by where they were loaded: that is now where they are.
    if (listLayout) listLayout->Rebuild();
    SetStatus(LobbyTexts::Get("LevelListEditor_Applied"));
}

bool LevelListEditor::IsParkingArea(const engine::Node* node) const {
    return node && ((leftDumpArea && node == &leftDumpArea->node()) ||
                    (rightDumpArea && node == &rightDumpArea->node()));
}

void LevelListEditor::ArrangeParking() {
    for (engine::RectTransform* area : {leftDumpArea.get(), rightDumpArea.get()}) {
        if (!area) continue;
        int index = 0;
        for (std::size_t c = 0; c < area->node().childCount(); ++c) {
            engine::Node& child = area->node().child(c);
            auto* rect = child.GetComponent<engine::RectTransform>();
            if (!rect || !child.GetComponent<LevelListEditorLevelItem>()) continue;
            const glm::vec2 size = rect->sizeDelta();
            // Both sizes are divisors below, so a tile without a positive size is left out and
            // takes no place in the count.
            if (size.x <= 0.f || size.y <= 0.f) continue;
            const float room = area->height() - kParkingLabel - 2.f * kParkingGap;
            const float across =
                (area->width() - (kParkedAcross + 1.f) * kParkingGap) / (kParkedAcross * size.x);
            // The tighter of the height and width limits wins, and a tile is never enlarged. A 400
            // by 400 tile in an area 448 wide and 602 high has room 500, giving limits 1.25 and
            // 0.5, so the scale is 0.5.
            const float scale = std::clamp(std::min(room / size.y, across), 0.1f, 1.f);
            const float step = size.x * scale + kParkingGap;
            // With that scale the step is 216 and (448 - 16) / 216 gives two tiles a row. The
            // minimum of one keeps the division and remainder by perRow valid in a narrow area.
            const int perRow = std::max(1, static_cast<int>((area->width() - kParkingGap) / step));
            const int row = index / perRow;
            // Anchors and pivot go to the top left corner, so positions count right and down from
            // there. In the example above the third tile has index 2, row 1, and lands at x 64, y
            // -134. SitInSlot undoes these settings when a tile goes back to a slot.
            rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            rect->SetPivot({0.f, 1.f});
            // A row past the first is set a little aside, so that each tile's number still shows.
            rect->SetAnchoredPosition(
                {kParkingGap + static_cast<float>(index % perRow) * step +
                     static_cast<float>(row) * kParkingCascade,
                 -kParkingLabel - kParkingGap - static_cast<float>(row) * kParkingCascade});
            child.transform().SetLocalScale(glm::vec3(scale));
            ++index;
        }
    }
}

// Writes the catalogue text alone; no cake or preview is copied, unlike Apply.
bool LevelListEditor::SaveData() {
    std::string error;
    if (engine::WriteFileAtomically(folders.catalogue, data_.SaveDataText(), &error)) return true;
    Log::Error("LevelListEditor: cannot write {}: {}", folders.catalogue.string(), error);
    return false;
}

}  // namespace LevelListEditor
