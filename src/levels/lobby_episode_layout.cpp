/*
 * Places the active children of a strip in columns and sizes the strip around them, in two passes.
 * The first sets the anchors and sums the heights of each column to find the tallest; the second
 * walks down each column and adds a share of the height it lacks to every gap. The children's
 * heights are read as they stand, so they must have their size before the call.
 */
#include "levels/lobby_episode_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_list_params.h"

void LobbyEpisodeLayout::ArrangeElememnts() {
    using P = LevelListParams;
    static_assert(P::levelsPerColumn >= 2, "the spare height is spread over the gaps of a column");
    auto* content = GetComponent<engine::RectTransform>();
    if (!content) return;
    std::vector<engine::RectTransform*> children;
    for (const auto& child : node().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        if (auto* element = child->GetComponent<engine::LayoutElement>(); element && element->ignoreLayout()) continue;
        children.push_back(rect);
    }
    const int n = static_cast<int>(children.size());
    const int perColumn = P::levelsPerColumn;
    // Rounds up: at 3 a column, 7 children take 3 columns. No children give 0 columns, and the
    // content shrinks to its padding.
    const int columns = (n + perColumn - 1) / perColumn;
    std::vector<float> columnHeights(static_cast<std::size_t>(columns), 0.f);
    for (int i = 0; i < n; ++i) {
        auto* rect = children[static_cast<std::size_t>(i)];
        rect->SetAnchorMin({0.f, 1.f});
        rect->SetAnchorMax({0.f, 1.f});
        rect->SetPivot({0.5f, 0.5f});
        columnHeights[static_cast<std::size_t>(i / perColumn)] += rect->height();
    }
    // Every column counts the gaps of a full one, so they cancel out in `spare` and only the
    // children's heights differ.
    const float gaps = P::episodeSpacing.y * static_cast<float>(perColumn - 1);
    float tallest = 0.f;
    for (auto& h : columnHeights) {
        h += gaps;
        tallest = std::max(tallest, h);
    }
    const auto& pad = P::episodePadding;
    const float width = P::levelColumnWidth * static_cast<float>(columns) +
                        P::episodeSpacing.x * static_cast<float>(std::max(columns - 1, 0)) +
                        static_cast<float>(pad.left + pad.right);
    content->SetSizeDelta({width, tallest + static_cast<float>(pad.top + pad.bottom)});

    for (int column = 0; column < columns; ++column) {
        const float x = static_cast<float>(pad.left) + P::levelColumnWidth * 0.5f +
                        static_cast<float>(column) * (P::levelColumnWidth + P::episodeSpacing.x);
        // At 3 a column, heights summing to 270 beside a tallest 300 give (300 - 270) / 2 = 15
        // more for each gap.
        const float spare = (tallest - columnHeights[static_cast<std::size_t>(column)]) / static_cast<float>(perColumn - 1);
        float y = -static_cast<float>(pad.top);
        for (int i = column * perColumn; i < std::min(n, (column + 1) * perColumn); ++i) {
            auto* rect = children[static_cast<std::size_t>(i)];
            const float h = rect->height();
            // The pivot is the middle, so half the height leads from the top edge `y` to the
            // centre.
            rect->SetAnchoredPosition({x, y - h * 0.5f});
            y -= h + P::episodeSpacing.y + spare;
        }
    }
}
