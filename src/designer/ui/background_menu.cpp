/*
 * Builds one row per background definition and keeps the rows' colours in step with the scene's
 * current background. Filling waits for Datas::Init to call back, then adds each row's animator to
 * the window's parts before preparing them. A press runs from the row's Click through OnItemClick
 * to BackgroundHolder. Colours come back the other way, through the OnBackgroundChanged event that
 * each row listens to on its own.
 */
#include "designer/ui/background_menu.h"

#include <engine/core/node.h>
#include <engine/ui/selectable.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"
#include "app/windows/window_part_animator.h"
#include "cake/datas.h"
#include "cake/live/background_holder.h"

// ---- a row

void BackgroundItem::RemapRefs(const engine::RefRemap& remap) {
    partAnimator.Remap(remap);
    buttonColor.Remap(remap);
    label.Remap(remap);
}

void BackgroundItem::Start() {
    BindButton();
    if (engine::Text* text = label.get()) text->SetText(backgroundName);
    // The event reports only later changes, so the first colouring is done by hand. It is shared
    // by all rows and does not belong to this one, hence the removal in OnDestroy.
    BackgroundHolder::OnBackgroundChanged.Add(this, &BackgroundItem::UpdateColor);
    UpdateColor();
}

void BackgroundItem::OnDestroy() { BackgroundHolder::OnBackgroundChanged.Remove(this, &BackgroundItem::UpdateColor); }

void BackgroundItem::UpdateColor() {
    const bool current = backgroundName == BackgroundHolder::backgroundName();
    if (engine::UiImage* image = buttonColor.get()) image->SetColor(current ? kCurrentColor : kOtherColor);
    // White reads on the blue, and dark ink on the green, in either colour scheme.
    if (engine::Text* text = label.get()) text->SetColor(current ? kCurrentInk : kOtherInk);
}

void BackgroundItem::Click() {
    LookHooks::PlaySoundFX("button_tap");
    OnClick.Invoke(*this);
}

// ---- the window

void BackgroundMenu::RemapRefs(const engine::RefRemap& remap) {
    PartsWindow::RemapRefs(remap);
    sourceBackgroundItem.Remap(remap);
}

void BackgroundMenu::Awake() {
    if (BackgroundItem* source = sourceBackgroundItem.get()) source->node().SetActive(false);
    Datas::Init(this, [this] { FillRows(); });
}

void BackgroundMenu::FillRows() {
    BackgroundItem* source = sourceBackgroundItem.get();
    // Parts the window already has stay in front; the rows follow in catalogue order.
    std::vector<engine::Ref<WindowPartAnimator>> parts = partAnimators;
    for (const auto& def : Datas::backgroundDefs) {
        if (!source || !def) break;
        engine::Node& copy = engine::Instantiate(source->node(), source->node().parent());
        copy.SetName("BackgroundItem (" + def->name + ")");
        copy.SetActive(true);
        BackgroundItem* row = copy.GetComponent<BackgroundItem>();
        // Setting the name after activation is still in time, because Start, which shows and
        // compares it, waits for the row's first frame.
        row->backgroundName = def->name;
        row->OnClick.Add(this, &BackgroundMenu::OnItemClick);
        parts.push_back(row->partAnimator);
    }
    partAnimators = std::move(parts);
    PrepareParts();
}

void BackgroundMenu::OnItemClick(BackgroundItem& item) { BackgroundHolder::SetBackgroundName(item.backgroundName); }

void BackgroundItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &BackgroundItem::Click);
}
