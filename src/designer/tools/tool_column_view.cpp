// The level designer's tool column: round buttons down the left edge, each
// coloured every frame by what its tool could act on, and the palette
// preview its palette button opens.
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/text/font.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <functional>
#include <string>

#include "app/shell_view.h"
#include "app/windows/windows_manager.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "levels/episode_info.h"
#include "levels/level_info.h"
#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/render/camera.h>
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/check_duplicates_button.h"
#include "designer/tools/circular_pattern.h"
#include "designer/tools/colorize_window.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/tools/hc_level_list.h"
#include "designer/tools/hc_thumbnails_list.h"
#include "designer/ui/thumbnails_list_switch_button.h"
#include "designer/tools/line_placement.h"
#include "designer/tools/powder_emitter.h"
#include "designer/tools/tool_look.h"

namespace {

// The column stands between the camera tools under the top bar and the option
// strips, also while the search raises the second strip.
constexpr float kButtonSize = 110.f;
constexpr float kButtonGap = 122.f;
// Height of button 0 above the column's centre. Each further index lies 122 lower, so index 3
// lands at 366 - 366 = 0, the centre itself.
constexpr float kColumnTop = 3.f * kButtonGap;
constexpr float kColumnCentre = 297.f;

struct ToolButton {
    engine::Button* button = nullptr;
    engine::UiImage* background = nullptr;
    engine::Text* icon = nullptr;
};

// The index alone decides the height; the caller keeps indices unique. The pointers returned
// belong to components on the new nodes, so they hold only as long as those nodes do.
ToolButton MakeToolButton(engine::Node& column, const std::string& name, int index, const char* glyph) {
    auto& rt = ShellView::Sized(&column, name, {kButtonSize, kButtonSize},
                                {0.f, kColumnTop - kButtonGap * static_cast<float>(index)});
    ToolButton b;
    b.background = &ShellView::Fill(rt, ToolLook::kIdleBack, kButtonSize * 0.5f);
    auto& iconRect = ShellView::Stretch(&rt.node(), "Icon");
    b.icon = &iconRect.node().AddComponent<engine::Text>();
    b.icon->SetFont(engine::Font::Icons());
    b.icon->SetFontSize(kButtonSize * 0.5f);
    b.icon->SetAlignment(engine::TextAnchor::MiddleCenter);
    b.icon->SetText(glyph);
    // The glyph's rect covers the whole button, so it is taken out of hit testing and the round
    // background stays the target.
    b.icon->raycastTarget = false;
    b.icon->SetColor(ToolLook::kIdleLabel);
    b.button = &rt.node().AddComponent<engine::Button>();
    // The colours are painted from code through ToolLook, so the button's own state transition is
    // switched off to keep it from colouring the same background.
    b.button->transition = engine::Selectable::Transition::None;
    return b;
}

// A tool that acts on the selection: idle while something is selected, inactive otherwise.
class SelectionToolLook : public engine::Cloneable<SelectionToolLook> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> icon;
    // Left empty for a tool that needs no selection, which is then never painted inactive. When
    // set, a cake without a touch controller counts as unable to act.
    std::function<bool(const CakeTouchController&)> canAct;
    // Painted "on" while this is true.
    std::function<bool()> isOn;

    void Update() override {
        // Looked up again each frame rather than stored, so a cake or controller that goes away
        // simply reads as null here.
        CakeTouchController* touch = cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
        // The on state is tested first and wins over canAct, so a running tool stays painted as on
        // whatever is selected.
        if (isOn && isOn()) {
            ToolLook::Paint(background.get(), icon.get(), ToolLook::kOnBack, ToolLook::kOnLabel);
            return;
        }
        const bool can = !canAct || (touch && canAct(*touch));
        ToolLook::Paint(background.get(), icon.get(), can ? ToolLook::kIdleBack : ToolLook::kInactiveBack,
                        can ? ToolLook::kIdleLabel : ToolLook::kInactiveLabel);
    }
};

// Colours one kind of part at a time: the selected decorations if there are any, otherwise the
// selected garnitures. With neither selected the window is not opened at all.
void OpenColorize(CakeModel& cake) {
    auto* touch = cake.node().GetComponent<CakeTouchController>();
    if (!touch || (touch->selectedDecors.empty() && touch->selectedGarnitures.empty())) return;
    // The cast gives null both when no window was shown and when the one shown has another type,
    // so the one check below covers both.
    auto* window = dynamic_cast<ColorizeWindow*>(
        WindowsManager::ShowWindow(ColorizeWindow::kName, WindowsManager::WindowLayer::Window, false));
    if (!window) return;
    if (!touch->selectedDecors.empty()) {
        for (auto& d : touch->selectedDecors)
            if (d) window->coloredObjects.emplace_back(d.get());
    } else {
        for (auto& g : touch->selectedGarnitures)
            if (g) window->coloredObjects.emplace_back(g.get());
    }
}

// The picked level's shipped cake replaces the one being edited, as one undoable step.
void OpenLevelCake(CakeModel& cake, const EpisodeInfo& episode, const LevelInfo& level) {
    // For an episode path "A" and a level id "7" this gives "HCLevels/A/7/cake".
    const std::string path = "HCLevels/" + episode.path + "/" + level.id + "/cake";
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::shared_ptr<CakeInfo> loaded = text ? CakeInfo::FromJSON(*text) : nullptr;
    // Tested before anything is cleared, so a cake that is missing, does not parse or has no
    // layers leaves the edited one untouched.
    if (!loaded || loaded->layerInfos.empty()) {
        WindowsManager::ShowMessage("The cake of " + episode.path + " " + level.id + " could not be read",
                                    WindowsManager::WindowLayer::Dialog, false);
        return;
    }
    // Cloned while the old cake is still in place, as the state that undo returns to. A model
    // without any info is recorded as an empty CakeInfo instead of null.
    auto before = cake.cakeInfo ? cake.cakeInfo->Clone() : std::make_shared<CakeInfo>();
    // The order matters: the old layers and decorations are cleared while their own info is still
    // set, and the loading calls run only after the new info has taken its place.
    cake.ClearLayers();
    cake.ClearDecors();
    cake.cakeInfo = loaded;
    cake.LoadLayers(true);
    cake.LoadDecors();
    cake.RefreshPlate();
    cake.RefreshTable();
    cake.RefreshBackground();
    cake.SetLayerIndex(0);
    // The cake now shares the loaded object, so history gets a clone; otherwise later edits to the
    // cake's info would also change the recorded state. Without an editor or a history the cake is
    // still replaced, but no undo step is recorded.
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history)
        HistoryExtensions::RegisterFullCakeChange(*editor->history, before, loaded->Clone());
}

void OpenLevelBrowser(CakeModel& cake) {
    auto* window = dynamic_cast<HCLevelList*>(
        WindowsManager::ShowWindow(HCLevelList::kName, WindowsManager::WindowLayer::Window, false));
    if (!window) return;
    if (window->title) {
        window->title->SetText("Open Cake");
        window->title->SetColor({1.f, 0.f, 0.f, 1.f});
    }
    // A Ref instead of the plain reference, because the window may outlive the cake; a pick made
    // after the cake is gone is then ignored.
    engine::Ref<CakeModel> target(&cake);
    window->OnLevelSelect.Add(
        [target](std::shared_ptr<EpisodeInfo> episode, std::shared_ptr<LevelInfo> level) {
            if (target && episode && level) OpenLevelCake(*target, *episode, *level);
        },
        window);
}

}  // namespace

// Adds the whole tool UI under the scene's root and returns its top node, which the scene owns.
// Buttons are placed in the order they are made, through the shared index, so a new one in the
// middle moves those after it down by one place.
engine::Node& BuildDesignerToolColumn(engine::Scene& scene, CakeModel& cake) {
    auto& root = ShellView::Stretch(&scene.root(), "DesignerToolsUI");
    root.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    root.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;

    BuildMatchingPanel(root.node());
    HCThumbnailsList& preview = BuildPalettePreview(root.node());
    // Starts hidden; the palette button reads this same active flag, so it begins in its idle
    // colours.
    preview.node().SetActive(false);

    auto& column = ShellView::Rect(&root.node(), "ToolColumn");
    // Anchored to the middle of the left edge. The x of 30 + 55 = 85 keeps a margin of 30 units
    // beside buttons 110 wide.
    column.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    column.SetAnchoredPosition({30.f + kButtonSize * 0.5f, kColumnCentre});
    // 2 * 366 + 110 = 842 units, from the upper edge of index 0 to the lower edge of index 6.
    column.SetSizeDelta({kButtonSize, 2.f * kColumnTop + kButtonSize});
    engine::Node& c = column.node();
    engine::Ref<HCThumbnailsList> previewRef(&preview);
    engine::Ref<CakeModel> cakeRef(&cake);

    int index = 0;
    // The helper itself is used only while the column is built, but the callbacks it stores run
    // every frame afterwards. They must therefore capture Refs or values, not references to locals
    // of this function.
    auto look = [&](const ToolButton& b, std::function<bool(const CakeTouchController&)> canAct,
                    std::function<bool()> isOn = {}) {
        auto& l = b.button->node().AddComponent<SelectionToolLook>();
        l.cake = cake;
        l.background = b.background;
        l.icon = b.icon;
        l.canAct = std::move(canAct);
        l.isOn = std::move(isOn);
    };
    // The same condition that OpenColorize tests, so the button looks inactive exactly when a
    // click would open nothing for want of a selection.
    const auto anySelected = [](const CakeTouchController& t) {
        return !t.selectedDecors.empty() || !t.selectedGarnitures.empty();
    };

    // The palette preview takes the place of the editing interface while it shows: the switch hides the
    // designer's own canvas (the tool column stays, to switch back) and clears the selections.
    ToolButton palette = MakeToolButton(c, "PalettePreviewButton", index++, "\uE40A");
    auto& switcher = palette.button->node().AddComponent<ThumbnailsListSwitchButton>();
    switcher.thumbnialsListComponents.emplace_back(&preview.node());
    // The designer's canvas is found by name, so it has to be in the scene before this function
    // runs; if it is not, the switch is left with the preview alone.
    if (engine::Node* designer = scene.root().FindInChildren("DesignerUI"))
        switcher.designModeComponents.emplace_back(designer);
    engine::Ref<ThumbnailsListSwitchButton> switchRef(&switcher);
    palette.button->OnClick.Add([previewRef, switchRef] {
        if (!previewRef || !switchRef) return;
        switchRef->OnButtonClick();
        // The mode is read after the switch has handled the click, so the preview is refreshed
        // when the click ends in showing it and not when it is being left.
        if (switchRef->mode() == ThumbnailsListSwitchButton::Mode::Thumbnials) previewRef->OnCakeChaged();
    });
    look(palette, {}, [previewRef] { return previewRef && previewRef->node().activeSelf(); });

    ToolButton colorize = MakeToolButton(c, "ColorizeButton", index++, "\uE23A");
    colorize.button->OnClick.Add([cakeRef] {
        if (cakeRef) OpenColorize(*cakeRef);
    });
    look(colorize, anySelected);

    ToolButton circular = MakeToolButton(c, "CircularPatternButton", index++, "\uE863");
    // Gets the cake, background and icon directly, in place of the SelectionToolLook that most of
    // the other buttons receive through look.
    auto& pattern = circular.button->node().AddComponent<CircularPatternButton>();
    pattern.cake = cake;
    pattern.background = circular.background;
    pattern.icon = circular.icon;
    pattern.regularSprite = "\uE863";
    pattern.alternativeSprite = "\uE419";
    circular.button->OnClick.Add([&pattern] { pattern.OnClick(); }, &pattern);

    ToolButton line = MakeToolButton(c, "LinePlacementButton", index++, "\uE260");
    auto& placement = line.button->node().AddComponent<LinePlacementButton>();
    placement.cake = cake;
    placement.background = line.background;
    placement.icon = line.icon;
    line.button->OnClick.Add([&placement] { placement.OnButtonClick(); }, &placement);

    ToolButton check = MakeToolButton(c, "CheckDuplicatesButton", index++, "\uE14D");
    auto& checker = check.button->node().AddComponent<CheckDuplicatesButton>();
    checker.cakeModel = cake;
    check.button->OnClick.Add([&checker] { checker.OnCheckDuplicatesButtonClick(); }, &checker);
    // With an empty condition the button keeps its idle colours whatever is selected.
    look(check, {});

    ToolButton fix = MakeToolButton(c, "FixDecorsButton", index++, "\uE869");
    auto& fixer = fix.button->node().AddComponent<FixDecorsButton>();
    fixer.cakeModel = cake;
    fix.button->OnClick.Add([&fixer] { fixer.OnFixButtonClick(); }, &fixer);
    look(fix, {});

    ToolButton browser = MakeToolButton(c, "LevelBrowserButton", index++, "\uE8EF");
    browser.button->OnClick.Add([cakeRef] {
        if (cakeRef) OpenLevelBrowser(*cakeRef);
    });
    look(browser, {});

    // The berry shower: while it is on, a drag over the cake drops berries that settle where
    // they land and join the cake.
    engine::Node* cameraNode = scene.root().FindInChildren("Camera");
    // Without a camera there is neither emitter nor button. The button comes last in the column,
    // so its absence leaves no gap.
    if (auto* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr) {
        // Of the twelve entries 20 fills five, 21 four and 2 three. The list is static, so it is
        // built once and outlives this call.
        static const std::vector<int> kBerries = {20, 21, 2, 20, 21, 20, 2, 21, 20, 21, 20, 2};
        GOPowderEmitter& emitter = BuildPowderEmitter(scene.root(), cake, *camera, kBerries);
        engine::Ref<GOPowderEmitter> emitterRef(&emitter);
        ToolButton powder = MakeToolButton(c, "PowderEmitterButton", index++, "\uE3EA");
        // The active flag of the emitter's node is the tool's on/off state. Click and colouring
        // both read it, so the button also follows a change made elsewhere.
        powder.button->OnClick.Add([emitterRef] {
            if (emitterRef) SwitchPowderEmitter(*emitterRef, !emitterRef->node().activeSelf());
        });
        look(powder, {}, [emitterRef] { return emitterRef && emitterRef->node().activeSelf(); });
    }
    return root.node();
}
