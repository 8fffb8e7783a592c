#include "app/ui/matched_label_sizes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
engine::RectTransform* BoxOf(const engine::Text& text) {
    engine::Node* parent = text.node().parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

std::string MatchedLabelSizes::Signature() const {
    std::string out = room ? std::to_string(room->rect().width) + '\x1e' : std::string();
    for (const auto& label : labels) {
        const engine::Text* text = label.get();
        if (!text) continue;
        const auto size = text->rectTransform().rect().size();
        out += text->text();
        out += '\x1f' + std::to_string(size.x) + 'x' + std::to_string(size.y) + '\x1e';
    }
    return out;
}

void MatchedLabelSizes::FitBoxes() {
    if (!room) return;
    struct Fit {
        engine::RectTransform* box;
        float need;
        float least;  // the word at the smallest size, and its margins
    };
    std::vector<Fit> loose;
    float space = room->rect().width - roomInsets;
    std::size_t index = 0;
    for (const auto& label : labels) {
        engine::Text* text = label.get();
        engine::RectTransform* box = text ? BoxOf(*text) : nullptr;
        if (!box) continue;
        if (index++ < fixedBoxes) {
            box->SetSizeDelta({minBoxWidth, box->sizeDelta().y});
            space -= minBoxWidth;
            continue;
        }
        // The label's width at full size, and the margins its box keeps round it.
        text->SetResizeTextForBestFit(false);
        const float natural = text->text().empty() ? 0.f : text->layout().extents.x;
        text->SetResizeTextForBestFit(true);
        const float margins = box->rect().width - text->rectTransform().rect().width;
        loose.push_back({box, std::ceil(natural + margins + 1.f),
                         std::ceil(natural * smallest / std::max(largest, 1.f) + margins + 1.f)});
    }
    if (loose.empty()) return;
    float needs = 0.f, roomy = 0.f;
    for (const Fit& fit : loose) {
        needs += fit.need;
        roomy += std::max(minBoxWidth, fit.need);
    }
    const float n = static_cast<float>(loose.size());
    for (const Fit& fit : loose) {
        float width = minBoxWidth;
        if (space <= 0.f || needs <= 0.f)
            width = minBoxWidth;
        else if (roomy <= space)
            width = std::max(minBoxWidth, fit.need);  // every word at its full size, no tab under the least
        else if (needs <= space)
            width = fit.need + (space - needs) / n;  // short words give up some of their tab
        else
            // All at once a little smaller, but no box under its word at the smallest size: a row
            // that cannot hold them so scrolls rather than shrinking its labels past reading.
            width = std::max(fit.need * space / needs, fit.least);
        fit.box->SetSizeDelta({std::floor(width), fit.box->sizeDelta().y});
    }
}

void MatchedLabelSizes::Match() {
    FitBoxes();
    float shared = largest;
    for (const auto& label : labels)
        if (engine::Text* text = label.get()) {
            text->SetResizeTextForBestFit(true);
            text->SetBestFitRange(smallest, largest);
            if (!text->text().empty()) shared = std::min(shared, text->layout().fontSize);
        }
    shared_ = std::max(shared, smallest);
    for (const auto& label : labels)
        if (engine::Text* text = label.get()) text->SetBestFitRange(smallest, shared_);
    signature_ = Signature();
}

void MatchedLabelSizes::LateUpdate() {
    if (Signature() != signature_) Match();
}

void MatchedLabelSizes::RemapRefs(const engine::RefRemap& remap) {
    for (auto& label : labels) label.Remap(remap);
    room.Remap(remap);
}
