// The developer's vibration window: one pill per named pattern, a field for a typed pattern and its button.
#include "app/sound/vibration_manager.h"
#include "app/sound/vibrations_window.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr glm::vec2 kCard{900.f, 1100.f};
constexpr glm::vec2 kPill{600.f, 120.f};

Node& BuildVibrationsWindow(Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, VibrationsWindow::kName, kCard);
    Node& card = frame.container->node();
    widgets::Title(card, {800.f, 110.f}, {0.f, kCard.y / 2 - 90.f}, TextKey{"SettingsWindow_Vibration"});
    struct Pattern {
        const char* name;
        const char* label;
        void (*play)();
    };
    const Pattern patterns[] = {{"PeekButton", "Peek", VibrationManager::VibratePeek},
                                {"PopButton", "Pop", VibrationManager::VibratePop},
                                {"NopeButton", "Nope", VibrationManager::VibrateNope},
                                {"StrongButton", "Strong", VibrationManager::VibrateStrong}};
    float y = kCard.y / 2 - 250.f;
    for (const auto& p : patterns) {
        auto& b = widgets::PillButton(card, p.name, kPill, {0.f, y}, TextKey{""}, false);
        b.node().Find("Label")->GetComponent<engine::Text>()->SetText(p.label);
        b.OnClick.Add(p.play);
        y -= kPill.y + 30.f;
    }
    auto& field = widgets::Box(card, "PatternInput", kPill, {0.f, y});
    widgets::Card(field, {"Card"});
    auto& input = field.node().AddComponent<engine::InputField>();
    auto& text = widgets::Label(field.node(), "Text", kPill - glm::vec2(40.f, 0.f), {}, TextKey{""});
    input.SetTextComponent(&text);
    input.SetTextWithoutNotify("100,50,100");
    auto& play = widgets::PillButton(card, "PatternButton", kPill, {0.f, y - kPill.y - 30.f}, TextKey{""}, true);
    play.node().Find("Label")->GetComponent<engine::Text>()->SetText("Play");

    auto made = std::make_unique<VibrationsWindow>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    made->patternButton.Reset(&play);
    made->patternInput.Reset(&input);
    VibrationsWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    play.OnClick.Add([&window] { window.OnPatternButtonClick(); }, &window);
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterVibrationsWindowTemplate() {
    Templates::Register(std::string("Windows/") + VibrationsWindow::kName, BuildVibrationsWindow);
}
