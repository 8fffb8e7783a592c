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
#include "levels/lobby_texts.h"

namespace LevelListEditor {

using engine::Log;

namespace {
LevelListEditor*& Instance() {
    static LevelListEditor* screen = nullptr;
    return screen;
}
}  // namespace

LevelListEditor* LevelListEditor::instance() { return Instance(); }

void LevelListEditor::RemapRefs(const engine::RefRemap& remap) {
    dragParent.Remap(remap);
    leftDumpArea.Remap(remap);
    rightDumpArea.Remap(remap);
    applyButton.Remap(remap);
    statusLabel.Remap(remap);
    listLayout.Remap(remap);
}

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
    if (Instance() == this) Instance() = nullptr;
}

engine::Routine LevelListEditor::ShowList() {
    co_await engine::EndOfFrame();
    if (!listLayout) co_return;
    // The newest episode on top.
    std::vector<LevelListEditorEpisodeData*> shown;
    for (auto& episode : data_.episodeDatas()) shown.push_back(&episode);
    std::reverse(shown.begin(), shown.end());
    listLayout->SetData(std::move(shown));
}

void LevelListEditor::CheckLevels() {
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
        SetStatus(error);
        return;
    }
    isDirty_ = false;
    if (applyButton) applyButton->SetInteractable(false);
    // The tiles are named by where they were loaded: that is now where they are.
    if (listLayout) listLayout->Rebuild();
    SetStatus(LobbyTexts::Get("LevelListEditor_Applied"));
}

bool LevelListEditor::SaveData() {
    std::string error;
    if (engine::WriteFileAtomically(folders.catalogue, data_.SaveDataText(), &error)) return true;
    Log::Error("LevelListEditor: cannot write {}: {}", folders.catalogue.string(), error);
    return false;
}

}  // namespace LevelListEditor
