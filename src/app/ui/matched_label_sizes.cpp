#include "app/ui/matched_label_sizes.h"

#include <algorithm>

#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

std::string MatchedLabelSizes::Signature() const {
    std::string out;
    for (const auto& label : labels) {
        const engine::Text* text = label.get();
        if (!text) continue;
        const auto size = text->rectTransform().rect().size();
        out += text->text();
        out += '\x1f' + std::to_string(size.x) + 'x' + std::to_string(size.y) + '\x1e';
    }
    return out;
}

void MatchedLabelSizes::Match() {
    signature_ = Signature();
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
}

void MatchedLabelSizes::LateUpdate() {
    if (Signature() != signature_) Match();
}

void MatchedLabelSizes::RemapRefs(const engine::RefRemap& remap) {
    for (auto& label : labels) label.Remap(remap);
}
