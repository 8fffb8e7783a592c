/*
 * Each strip is rebuilt as a whole whenever its options or its mark change. A tap calls the
 * strip's pick handler, which may refill the strip through SetMain or SetSub; the generation
 * counters tell the tapped entry whether that happened.
 */
#include "designer/tools/studio_strips_panel.h"

#include <engine/core/node.h>
#include <engine/ui/selectable.h>

void StudioStripsPanel::Fill(engine::Node* content, const std::vector<StudioOption>& options, int marked, bool sub) {
    if (!content) return;
    // Deferred: the strip is refilled from a tap on one of its own entries.
    for (std::size_t i = content->childCount(); i-- > 0;) {
        // Hidden at once, since the old entry still exists until the deferred destroy and would
        // otherwise show beside the new ones.
        content->child(i).SetActive(false);
        engine::Destroy(content->child(i));
    }
    if (!makeOption) return;
    for (std::size_t i = 0; i < options.size(); ++i) {
        engine::Button& button = makeOption(*content, options[i], static_cast<int>(i) == marked);
        const int index = static_cast<int>(i);
        button.OnClick.Add(
            [this, index, sub] {
                auto& pick = sub ? onSubPick : onMainPick;
                const int generation = sub ? subGeneration_ : mainGeneration_;
                if (pick) pick(index);
                // A pick the mode answered without refilling the strip still moves the mark.
                if (sub && generation == subGeneration_ && index != subMarked_) SetSub(sub_, index);
                if (!sub && generation == mainGeneration_ && index != mainMarked_) SetMain(main_, index);
            },
            this);
    }
}

void StudioStripsPanel::SetMain(std::vector<StudioOption> options, int marked) {
    main_ = std::move(options);
    mainMarked_ = marked;
    ++mainGeneration_;
    Fill(mainContent.get(), main_, marked, false);
}

void StudioStripsPanel::SetSub(std::vector<StudioOption> options, int marked) {
    sub_ = std::move(options);
    subMarked_ = marked;
    ++subGeneration_;
    Fill(subContent.get(), sub_, marked, true);
    if (subStrip) subStrip->SetActive(!sub_.empty());
}
