/*
 * Turns clipboard text into either a cake or a refusal. Read runs its checks in order, from text
 * length through JSON syntax, number ranges and cake building to tiers and part count, and stops
 * at the first that fails. Later steps rely on the earlier ones, so the order matters.
 */
#include "designer/cake_paste.h"

#include <engine/core/log.h>
#include <engine/storage/json_node.h>
#include <fmt/format.h>

#include "cake/cake_info.h"
#include "cake/cake_json_values.h"
#include "cake/layer_info.h"
#include "designer/ui/designer_windows.h"

namespace CakePaste {

namespace {
Result Refuse(std::string message, std::string error) {
    return {nullptr, std::move(message), std::move(error)};
}

std::string TooLarge(const std::string& what) {
    return fmt::format("the pasted cake is too large ({}; at most {} parts)", what, kMaxParts);
}
}  // namespace

// Null tiers add nothing. Five decorations and two tiers, with four garnishes and none, give 5 + 7
// + 3 = 15.
int PartCount(const CakeInfo& cake) {
    std::size_t parts = cake.decorInfos.size();
    for (const auto& tier : cake.layerInfos)
        if (tier) parts += 3 + tier->garnitureInfos.size();
    // Capped at kMaxParts + 1, so the count fits an int and still reads as too many.
    return static_cast<int>(std::min<std::size_t>(parts, static_cast<std::size_t>(kMaxParts) + 1));
}

Result Read(const std::string& text) {
    if (text.empty()) return Refuse(kClipboardEmpty, {});
    if (text.size() > kMaxTextBytes)
        return Refuse(kMessageForArtistsText, TooLarge(fmt::format("{} bytes", text.size())));
    std::string error;
    const auto root = engine::JsonNode::Parse(text, &error);
    if (!root) return Refuse(kNotACake, error.empty() ? "the text is not JSON" : error);
    // The readers take a number they cannot hold as 0, which would build another cake than the
    // text describes.
    if (const auto field = CakeJsonValues::FindOutOfRange(*root))
        return Refuse(fmt::format("{}\n{} is out of range", kNotACake, *field),
                      *field + " is out of range");
    auto cake = CakeInfo::FromJSON(text, &error);
    if (!cake) return Refuse(kNotACake, error.empty() ? "the text is not a cake" : error);
    if (cake->layerInfos.empty()) return Refuse(kNotACake, "the text describes no cake tier");
    // An oversized cake counts as 1501 whatever its real size, so parts - 1 prints the limit,
    // 1500.
    if (const int parts = PartCount(*cake); parts > kMaxParts)
        return Refuse(kMessageForArtistsText,
                      TooLarge(fmt::format("more than {} parts", parts - 1)));
    return {std::move(cake), {}, {}};
}

}  // namespace CakePaste
