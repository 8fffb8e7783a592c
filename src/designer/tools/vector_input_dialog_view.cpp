// The three-number dialog, under "Windows/VectorInputDialog".
#include <engine/core/node.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <memory>

#include "app/templates.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/tool_view_kit.h"
#include "designer/tools/vector_input_dialog.h"

namespace {

using engine::Node;
namespace kit = ToolViewKit;

constexpr glm::vec2 kCard{920.f, 700.f};

Node& BuildVectorInput(Node* parent) {
    const kit::Frame f = kit::MakeFrame(parent, VectorInputDialog::kName, kCard, {}, kit::Backdrop::Dimmed);
    auto made = std::make_unique<VectorInputDialog>();
    // These two come from the base window and are filled in before the component joins the node.
    made->background.Reset(f.background);
    made->container.Reset(f.cardGroup);
    VectorInputDialog& w = *made;
    // Ownership passes to the node, but the object itself stays where it is, so w remains valid
    // for the listeners below.
    f.root->AddComponent(std::move(made));
    // The outside button is there because the frame was asked for a dimmed backdrop; with
    // Backdrop::None it would be null.
    f.outside->OnClick.Add([&w] { w.OnOutsideClick(); }, &w);

    Node& card = *f.card;
    // Left empty; the caller supplies the question through SetMessage.
    w.messageField = &kit::Caption(card, "message", {820.f, 180.f}, {0.f, 200.f}, "", ShellView::kBodySize);
    const char* axes[] = {"X", "Y", "Z"};
    engine::Ref<engine::InputField>* fields[] = {&w.inputFieldX, &w.inputFieldY, &w.inputFieldZ};
    for (int i = 0; i < 3; ++i) {
        // Columns at -280, 0 and 280. Fields 240 wide leave 40 between them and end at 400 from
        // the centre, inside the card's half width of 460.
        const float x = -280.f + 280.f * static_cast<float>(i);
        kit::Caption(card, std::string("Label") + axes[i], {200.f, 60.f}, {x, 50.f}, axes[i], ShellView::kBodySize, true);
        *fields[i] = &kit::NumberField(card, std::string("inputField") + axes[i], {240.f, 110.f}, {x, -40.f});
    }
    kit::SmallButton(card, "OkButton", {400.f, 130.f}, {0.f, -240.f}, "OK", true)
        .OnClick.Add([&w] { w.OnOkButtonClick(); }, &w);
    return *f.root;
}

}  // namespace

// The last part of the path matches VectorInputDialog::kName, the name by which the dialog is
// opened, so the two have to change together.
void RegisterVectorInputDialogTemplate() { Templates::Register("Windows/VectorInputDialog", BuildVectorInput); }
