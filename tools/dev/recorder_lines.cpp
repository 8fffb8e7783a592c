/*
 * Steers the open silhouette editor's recording from script lines. Each handler looks the editor
 * up afresh, fails when no level is loaded, and otherwise acts on the editor directly and answers.
 * Recording, replay and the state field all share the editor's one record list, so the count they
 * report is that list's size at that moment.
 */
#include "dev/recorder_lines.h"

#include <memory>
#include <optional>

#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/recorder/hc_record.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"

namespace {
// Null both when there is no editor and when the current one is of another kind, so callers test a
// single pointer.
HCSilhouetteEditor* Editor() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }

int Records(const HCSilhouetteEditor& editor) {
    return editor.recordsList ? static_cast<int>(editor.recordsList->records.size()) : 0;
}

DevAnswer Record(DevDriver&, const DevLine& line) {
    HCSilhouetteEditor* editor = Editor();
    if (!editor || !editor->isLoaded) return DevAnswer::Fail("record: no level is open");
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
        return DevAnswer::Fail("record: expected on or off");
    editor->recording = line.args[0] == "on";
    return DevAnswer::Ok({{"records", Records(*editor)}});
}

// A new take: the cake uncolored again, the camera at its opening view, then the recording.
DevAnswer Replay(DevDriver& dev, const DevLine& line) {
    HCSilhouetteEditor* editor = Editor();
    if (!editor || !editor->isLoaded) return DevAnswer::Fail("replay: no level is open");
    // Without an argument the replay is stepped; any other first word fails before the cake is
    // touched.
    const bool continuous = !line.args.empty() && line.args[0] == "continuous";
    if (!line.args.empty() && !continuous && line.args[0] != "stepped")
        return DevAnswer::Fail("replay: expected stepped or continuous");
    editor->StopRecordList();
    editor->ResetCakeColoring();
    editor->ResetCamera();
    dev.Step(1);
    // Set on every replay, so a stepped one also clears the flag that an earlier continuous one
    // left on.
    if (GameCamera* camera = GameCamera::instance()) camera->continiousCameraMovement = continuous;
    editor->FillAnimCurveBasedOnRecordList();
    editor->PlayRecordList();
    return DevAnswer::Ok({{"records", Records(*editor)}});
}

DevAnswer Autofill(DevDriver&, const DevLine&) {
    HCSilhouetteEditor* editor = Editor();
    if (!editor || !editor->isLoaded) return DevAnswer::Fail("autofill: no level is open");
    editor->StartAutofill();
    return DevAnswer::Ok();
}
}  // namespace

void RegisterRecorderDevLines() {
    DevCommands::Register("record", Record);
    DevCommands::Register("replay", Replay);
    DevCommands::Register("autofill", Autofill);
    DevCommands::RegisterStateField("records", [](DevDriver&) -> std::optional<DevAnswer::Json> {
        HCSilhouetteEditor* e = Editor();
        // No editor gives no value, which differs from the 0 of an editor whose list is missing or
        // empty.
        if (!e) return std::nullopt;
        return Records(*e);
    });
}
