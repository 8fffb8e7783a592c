#include "coloring/tutorial/balanced_caption.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
// Canvas units: below this the search for the narrowest width stops.
constexpr float kWidthStep = 2.f;
}  // namespace

void BalancedCaption::Awake() {
    // A copy keeps the width of its original, which may have been narrowed already.
    if (maxWidth_ > 0.f) return;
    if (auto* rt = node().GetComponent<engine::RectTransform>()) maxWidth_ = rt->sizeDelta().x;
}

void BalancedCaption::RemapRefs(const engine::RefRemap& remap) { card.Remap(remap); }

void BalancedCaption::LateUpdate() {
    auto* label = node().GetComponent<engine::Text>();
    if (!label || (label->text() == balanced_ && label->fontSize() == balancedSize_)) return;
    Balance(*label);
}

void BalancedCaption::Balance(engine::Text& label) {
    balanced_ = label.text();
    balancedSize_ = label.fontSize();
    auto* rt = node().GetComponent<engine::RectTransform>();
    if (!rt || maxWidth_ <= 0.f) return;
    const float height = rt->sizeDelta().y;
    const auto setWidth = [&](float w) { rt->SetSizeDelta({w, height}); };
    setWidth(maxWidth_);
    const std::size_t lines = label.layout().lines.size();
    const float size = label.layout().fontSize;
    FitCard(label);
    if (lines < 2) return;
    // The narrowest width that keeps the line count and the size; narrower only breaks more.
    const auto keeps = [&](float w) {
        setWidth(w);
        const auto& layout = label.layout();
        return layout.lines.size() == lines && layout.fontSize == size && !layout.truncated;
    };
    float low = maxWidth_ / static_cast<float>(lines), high = maxWidth_;
    while (high - low > kWidthStep) {
        const float mid = (low + high) * 0.5f;
        if (keeps(mid))
            high = mid;
        else
            low = mid;
    }
    setWidth(high);
}

void BalancedCaption::FitCard(engine::Text& label) {
    if (!card) return;
    // The height the card was made with is the least it takes; a copy keeps its original's.
    if (cardHeight_ <= 0.f) cardHeight_ = card->sizeDelta().y;
    const float needed = label.layout().extents.y + 2.f * cardMargin;
    card->SetSizeDelta({card->sizeDelta().x, std::max(cardHeight_, needed)});
}
