// The developer's disk window: free and used megabytes, the low-space switch, and the date of
// the last warning with its reset button.
#include "app/templates.h"
#include "app/ui/custom_toggle.h"
#include "app/widgets/kit.h"
#include "bundles/disk_space_window.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;

// Heights are measured from the card's centre, so kCard.y / 2, here 450, is its top edge and lower
// rows have smaller y.
constexpr glm::vec2 kCard{940.f, 900.f};
constexpr glm::vec2 kCaption{520.f, 100.f};
constexpr glm::vec2 kValue{300.f, 100.f};
constexpr float kRowStep = 130.f;

// A caption on the left and a value on the right of one line of the card.
engine::Text& ValueRow(Node& card, const std::string& name, const char* caption, float y) {
    // The caption's node is named after the value's with "Caption" added, which keeps the two
    // names in a row distinct.
    widgets::Label(card, name + "Caption", kCaption, {-170.f, y}, TextKey{""}).SetText(caption);
    return widgets::Label(card, name, kValue, {280.f, y}, TextKey{""}, widgets::kBodySize,
                          {"Text"}, true, engine::TextAnchor::MiddleRight);
}

Node& BuildDiskSpaceWindow(Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, DiskSpaceWindow::kName, kCard);
    Node& card = frame.container->node();
    widgets::Title(card, {820.f, 110.f}, {0.f, kCard.y / 2 - 90.f}, TextKey{""})
        .SetText("Disk space");

    auto made = std::make_unique<DiskSpaceWindow>();
    // y is a running cursor: 200 for free space, 70 for used space, -60 for the switch, -210 for
    // the date and -340 for the button. A new row must move it too, or it covers the next one.
    float y = kCard.y / 2 - 250.f;
    made->availableSpaceLabel.Reset(&ValueRow(card, "availableSpaceLabel", "Free, MB", y));
    y -= kRowStep;
    made->busySpaceLabel.Reset(&ValueRow(card, "busySpaceLabel", "Used, MB", y));
    y -= kRowStep;

    auto& list = widgets::Box(card, "Switches", {kCard.x - 2 * widgets::kMargin, widgets::kRowHeight},
                              {0.f, y});
    Node& rows = widgets::RowList(list, 0.f);
    // SwitchRow hands the toggle back through this pointer. It starts as null and is tested again
    // before the handler is attached.
    CustomToggle* toggle = nullptr;
    Node& row = widgets::SwitchRow(rows, "ForceLowSpace", widgets::icon::Delete, TextKey{""}, &toggle);
    // The text is found by the child's name, so renaming "Label" in the widget kit would leave the
    // row without this caption.
    if (auto* label = row.FindInChildren("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText("Force low space");
    made->forceLowSpaceToggle.Reset(toggle);
    y -= kRowStep + 20.f;

    made->diskCheckTimeLabel.Reset(&widgets::Label(card, "diskCheckTimeLabel", {820.f, 100.f},
                                                   {0.f, y}, TextKey{""}, widgets::kBodySize,
                                                   {"Text"}, false,
                                                   engine::TextAnchor::MiddleCenter));
    y -= kRowStep;
    auto& reset = widgets::PillButton(card, "ResetDiskCheckTimeButton", {620.f, 120.f}, {0.f, y},
                                      TextKey{""}, false);
    if (auto* label = reset.node().Find("Label")) label->GetComponent<engine::Text>()->SetText("Reset warning time");

    // These two fields are inherited from CenterWindow and must be filled in as well as the
    // window's own labels.
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    // Taken before the move, because made is null afterwards. The object itself stays at the same
    // address once the node owns it, so the handlers below can refer to it.
    DiskSpaceWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    if (toggle)
        toggle->OnValueChanged.Add([&window](bool v) { window.OnForceLowSpaceToggleValueChanged(v); },
                                   &window);
    reset.OnClick.Add([&window] { window.OnResetDiskCheckTimeButtonClick(); }, &window);
    // A click beside the card goes to the inherited OnOutsideClick, not to code of this window.
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterDiskSpaceWindowTemplate() {
    // The path is the key under which the window is looked up. Only the builder function is handed
    // over; nothing is built here.
    Templates::Register("Windows/DiskSpaceWindow", BuildDiskSpaceWindow);
}
