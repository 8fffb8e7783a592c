/*
 * Runs two pop-ups built on one pattern: a grid of challenge items and a list of colour variants
 * for one of them. Cells are copies of a source cell that Awake switches off, and their select
 * events lead back into the list that made them. Opening a cell's colours fills the variant list
 * and places it on that cell before showing it. The chosen DefSet comes back through
 * OnColorSelect, recolours the remembered cell and then takes the same path as a direct pick. Both
 * lists stop their running tweens before starting new ones, because a closing tween switches the
 * content off when it completes.
 */
#include "designer/tools/random_items_list.h"

#include <engine/core/ease.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include "cake/datas.h"

namespace {
// A tween of a node's uniform scale.
engine::Tween ScaleTo(engine::Component& owner, engine::Node& node, float end, float duration) {
    // The lambdas hold a Ref and test it on each call, since the tween may outlast the node. Only
    // x is read as the start value, which is enough for a scale that is equal on all axes.
    engine::Ref<engine::Node> target(&node);
    return owner.Tweens()
        .To([target] { return target ? target->transform().localScale().x : 0.f; },
            [target](float s) {
                if (target) target->transform().SetLocalScale(glm::vec3(s));
            },
            end, duration)
        .Ease(engine::Ease::OutCubic);
}

engine::Tween FadeTo(engine::Component& owner, engine::CanvasGroup& group, float end, float duration) {
    return owner.Tweens().To(group.alpha, end, duration).Ease(engine::Ease::OutCubic).LinkTo(group);
}
}  // namespace

// ---- the colour variants

void RandomColorsList::Awake() {
    // Starts closed, that is transparent, shrunk and inactive, so the first Show has a state to
    // animate from.
    if (content) {
        content->alpha = 0.f;
        content->node().SetActive(false);
    }
    if (itemsContainer) itemsContainer->transform().SetLocalScale(glm::vec3(kHiddenScale));
    if (sourceItem) sourceItem->node().SetActive(false);
}

// Rebuilds the cells from the definitions whose set equals setName. The member pointer `slot` says
// which field of the cell receives the match, so one body serves all the Setup overloads: for a
// ribbon, `cell->*slot = def` writes cell->ribbonDef. If nothing matches, the list ends up empty.
template <class Def>
void RandomColorsList::Fill(const std::vector<std::shared_ptr<const Def>>& defs, const std::string& setName,
                            std::shared_ptr<const Def> RandomColorItem::*slot) {
    for (auto& item : items) {
        if (!item) continue;
        item->OnSelect.Remove(this, &RandomColorsList::OnItemSelect);
        engine::Destroy(item->node());
    }
    items.clear();
    if (!sourceItem) return;
    for (const auto& def : defs) {
        if (!def || def->set != setName) continue;
        engine::Node& copy = engine::Instantiate(sourceItem->node(), sourceItem->node().parent());
        copy.SetName(def->name);
        auto* cell = copy.GetComponent<RandomColorItem>();
        // LoadThumbnail takes no argument, so the cell must hold its definition before that call.
        cell->*slot = def;
        copy.SetActive(true);
        cell->LoadThumbnail();
        cell->OnSelect.Add(this, &RandomColorsList::OnItemSelect);
        items.emplace_back(cell);
    }
}

void RandomColorsList::Setup(const DecorDef& def) { Fill(Datas::decorDefs, def.set, &RandomColorItem::decorDef); }
void RandomColorsList::Setup(const ToppingDef& def) {
    Fill(Datas::toppingDefs, def.set, &RandomColorItem::toppingDef);
}
void RandomColorsList::Setup(const RibbonDef& def) { Fill(Datas::ribbonDefs, def.set, &RandomColorItem::ribbonDef); }
void RandomColorsList::Setup(const PlateDef& def) { Fill(Datas::plateDefs, def.set, &RandomColorItem::plateDef); }

void RandomColorsList::StopTweens() {
    for (auto& tween : tweens_) tween.Kill();
    tweens_.clear();
}

void RandomColorsList::Show() {
    StopTweens();
    if (!content || !itemsContainer) return;
    // The opener has just put the container on the cell, so this local position is the point Hide
    // flies back to. It must be read before MoveTo starts shifting the container towards the local
    // origin.
    hidePos = itemsContainer->transform().localPosition();
    content->node().SetActive(true);
    tweens_.push_back(FadeTo(*this, *content, 1.f, kDuration));
    tweens_.push_back(ScaleTo(*this, *itemsContainer, 1.f, kDuration));
    tweens_.push_back(MoveTo(glm::vec3(0.f)));
}

void RandomColorsList::Hide() {
    StopTweens();
    if (!content || !itemsContainer) return;
    engine::Ref<engine::CanvasGroup> group(content.get());
    tweens_.push_back(FadeTo(*this, *content, 0.f, kDuration));
    tweens_.push_back(ScaleTo(*this, *itemsContainer, kHiddenScale, kDuration));
    // All three tweens last kDuration, so the content is switched off as the fade and the
    // shrinking end, not before they can be seen.
    tweens_.push_back(MoveTo(hidePos).OnComplete([group] {
        if (group) group->node().SetActive(false);
    }));
}

// Moves the container from where it stands to `end` (local).
engine::Tween RandomColorsList::MoveTo(glm::vec3 end) {
    engine::Ref<engine::Node> container(itemsContainer.get());
    const glm::vec3 start = container ? container->transform().localPosition() : glm::vec3(0.f);
    // The one progress value is shared by every move, so two moves must not run at once; Show and
    // Hide call StopTweens first. Going from x = 200 to 0, a progress of 0.25 places the container
    // at 200 + (0 - 200) * 0.25 = 150.
    moveProgress_ = 0.f;
    return Tweens()
        .To(moveProgress_, 1.f, kDuration)
        .Ease(engine::Ease::OutCubic)
        .OnUpdate([this, container, start, end] {
            if (container) container->transform().SetLocalPosition(start + (end - start) * moveProgress_);
        });
}

void RandomColorsList::OnItemSelect(RandomColorItem& item) {
    // The variant is reported before this list starts to hide. A cell without a variant reports
    // nothing and merely closes the list.
    if (auto variant = item.defSet()) OnColorSelect.Invoke(*variant);
    Hide();
}

void RandomColorsList::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
    itemsContainer.Remap(remap);
    sourceItem.Remap(remap);
    for (auto& item : items) item.Remap(remap);
}

// ---- the item grid

void RandomItemsList::Awake() {
    if (content) {
        content->alpha = 0.f;
        content->node().SetActive(false);
    }
    if (itemsContainer) itemsContainer->transform().SetLocalScale(glm::vec3(kHiddenScale));
    if (sourceItem) sourceItem->node().SetActive(false);
    if (colorsList) colorsList->OnColorSelect.Add(this, &RandomItemsList::OnColorSelect);
}

void RandomItemsList::OnDestroy() {
    if (colorsList) colorsList->OnColorSelect.Remove(this, &RandomItemsList::OnColorSelect);
}

// Adds to the cells already present and does not clear them. Names continue from items.size(), so
// with three cells in place the next one is "Item3".
void RandomItemsList::Setup(const std::vector<ChallengeItemInfo>& challengeItems) {
    if (!sourceItem) return;
    for (const auto& info : challengeItems) {
        engine::Node& copy = engine::Instantiate(sourceItem->node(), sourceItem->node().parent());
        copy.SetName("Item" + std::to_string(items.size()));
        copy.SetActive(true);
        auto* cell = copy.GetComponent<RandomItem>();
        cell->SetInfo(info);
        cell->OnSelect.Add(this, &RandomItemsList::OnItemSelect);
        cell->OnColorsSelect.Add(this, &RandomItemsList::OnItemColorsSelect);
        items.emplace_back(cell);
    }
}

bool RandomItemsList::shown() const { return shown_; }

void RandomItemsList::StopTweens() {
    for (auto& tween : tweens_) tween.Kill();
    tweens_.clear();
}

// Every running tween stops first, so a hide still under way never closes the grid shown again.
void RandomItemsList::Show() {
    StopTweens();
    // Set ahead of the guard below, so shown() follows the last Show or Hide call even when there
    // is no content to animate.
    shown_ = true;
    if (!content || !itemsContainer) return;
    content->node().SetActive(true);
    tweens_.push_back(FadeTo(*this, *content, 1.f, kDuration));
    tweens_.push_back(ScaleTo(*this, *itemsContainer, 1.f, kDuration));
}

void RandomItemsList::Hide() {
    StopTweens();
    shown_ = false;
    if (!content || !itemsContainer) return;
    engine::Ref<engine::CanvasGroup> group(content.get());
    tweens_.push_back(FadeTo(*this, *content, 0.f, kDuration));
    tweens_.push_back(ScaleTo(*this, *itemsContainer, kHiddenScale, kDuration).OnComplete([group] {
        if (group) group->node().SetActive(false);
    }));
}

void RandomItemsList::OnItemSelect(RandomItem& item) {
    switch (item.kind()) {
        case ChallengeItemInfo::Kind::Decor: OnDecorSelect.Invoke(item); break;
        case ChallengeItemInfo::Kind::Topping: OnToppingSelect.Invoke(item); break;
        case ChallengeItemInfo::Kind::Ribbon: OnRibbonSelect.Invoke(item); break;
        case ChallengeItemInfo::Kind::Plate: OnPlateSelect.Invoke(item); break;
        case ChallengeItemInfo::Kind::None: break;
    }
    Hide();
}

void RandomItemsList::OnItemColorsSelect(RandomItem& item) {
    if (!colorsList) return;
    // Remembered because OnColorSelect receives only the variant, not the cell it is meant for.
    selectedItem = item;
    const ChallengeItemInfo& info = item.info;
    // The first definition that is set decides which catalogue is listed. With none set there are
    // no variants to offer, and the list is not opened.
    if (info.decorDef)
        colorsList->Setup(*info.decorDef);
    else if (info.toppingDef)
        colorsList->Setup(*info.toppingDef);
    else if (info.ribbonDef)
        colorsList->Setup(*info.ribbonDef);
    else if (info.plateDef)
        colorsList->Setup(*info.plateDef);
    else
        return;
    if (colorsList->itemsContainer) {
        engine::Node& container = *colorsList->itemsContainer;
        // A world position, so the container lands on the cell even if the two have different
        // parents. It has to come before Show, which records the spot as the one to return to.
        container.transform().SetPosition(item.node().transform().position());
    }
    colorsList->Show();
}

void RandomItemsList::OnColorSelect(const DefSet& variant) {
    if (!selectedItem) return;
    selectedItem->SetColor(variant);
    OnItemSelect(*selectedItem);
}

void RandomItemsList::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
    itemsContainer.Remap(remap);
    sourceItem.Remap(remap);
    colorsList.Remap(remap);
    selectedItem.Remap(remap);
    for (auto& item : items) item.Remap(remap);
}
