/*
 * Fits the credit row to the designer's name, opens the designer's link and unrolls the row when
 * it is enabled. SetName writes the text and ResizeButton then measures it, so the width follows
 * the name. The prefix is checked separately, at the end of the frame in which the row is enabled.
 * The animator changes only the width of its own node's rectangle and shares no state with the
 * button.
 */
#include "levels/designed_by_button.h"

#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/text/unicode.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/analytics/game_event.h"

namespace {

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    // Empty text ends up here too and counts as blank.
    return true;
}

}  // namespace

std::string DesignedByButton::Name() const { return designerName ? designerName->text() : std::string(); }

void DesignedByButton::SetName(const std::string& name) {
    if (auto* t = designerName.get()) t->SetText(name);
    ResizeButton();
}

void DesignedByButton::OpenPage() {
    // Without a level or a credit nothing opens and no click is reported.
    if (!levelProfile || !levelProfile->info().designedBy) return;
    platform::Platform::Get().links().OpenUrl(levelProfile->info().designedBy->link);
    // A level whose episode has no info still reports its click, with an empty episode id.
    const EpisodeInfo* episode = levelProfile->episode().Info();
    GameEventManagerExtensions::TriggerClickCakeLinkEvent(
        GameEventManager::instance(), AnalyticsLevel{episode ? episode->id : std::string(), levelProfile->Id()});
}

void DesignedByButton::ResizeButton() {
    auto* name = designerName.get();
    if (!name) return;
    auto* nameRect = name->node().GetComponent<engine::RectTransform>();
    if (!nameRect) return;
    // A name 200 units wide makes its own rectangle 210 wide and the container 522.
    const float width = name->preferredWidth() + kNamePadding;
    nameRect->SetSizeDelta({width, nameRect->sizeDelta().y});
    if (auto* row = container.get()) row->SetSizeDelta({width + kRowExtra, row->sizeDelta().y});
}

void DesignedByButton::OnEnable() { StartRoutine(CheckElements()); }

engine::Routine DesignedByButton::CheckElements() {
    // The wait lets a prefix that is set later in the same frame count.
    co_await engine::EndOfFrame{};
    auto* prefix = prefixLabel.get();
    if (!prefix || !IsBlank(prefix->text())) co_return;
    prefix->node().SetActive(false);
    if (auto* space = prefixSpace.get()) space->SetActive(false);
}

void DesignedByButton::OnDestroy() { levelProfile.reset(); }

void DesignedByButton::RemapRefs(const engine::RefRemap& remap) {
    designerName.Remap(remap);
    container.Remap(remap);
    prefixLabel.Remap(remap);
    prefixSpace.Remap(remap);
}

void DesignedByButtonAnimator::OnEnable() {
    auto* rect = node().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A tween left from an earlier showing would write the same width, so it is stopped first.
    tween_.Kill();
    rect->SetSizeDelta({0.f, rect->sizeDelta().y});
    // The full width is reached 1.5 seconds after enabling: half a second of delay, then one of
    // growth.
    tween_ = Tweens()
        .To([rect] { return rect->sizeDelta().x; }, [rect](float w) { rect->SetSizeDelta({w, rect->sizeDelta().y}); },
            kOpenWidth, kSeconds)
        .Delay(kDelay)
        .Ease(engine::Ease::OutCubic)
        .Unscaled();
}
