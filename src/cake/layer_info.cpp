/*
 * Holds the state of one cake tier and converts it to and from the JSON text of a stored cake. A
 * tier starts from a base id, from a layer description or from a JSON node, and GetJSON writes
 * back the members that the JSON constructor reads. Both sides rely on CakeJsonValues for the
 * value formats, so a key or format changed on one side must change on the other. The remaining
 * methods copy a tier, compare two, reset its colours and mark its parts as colorized, passing on
 * to the garnishes where these are concerned.
 */
#include "cake/layer_info.h"

#include <engine/storage/json_node.h>

#include "cake/cake_flags.h"
#include "cake/cake_json_values.h"
#include "cake/template_data.h"

namespace {
// Two tabs put the members one level inside the brace, which GetJSON writes after a single tab.
constexpr std::string_view kIndent = "\t\t";

// An empty text leaves the key out altogether instead of storing an empty string.
void AppendText(std::string& sb, std::string_view key, const std::string& text) {
    if (!text.empty())
        CakeJsonValues::AppendMember(sb, kIndent, key, "\"" + CakeJsonValues::Text(text) + "\"");
}

// Only a set flag is stored, as a bare 1; a missing key stands for false.
void AppendFlag(std::string& sb, std::string_view key, bool flag) {
    if (flag) CakeJsonValues::AppendMember(sb, kIndent, key, "1");
}

// "rot" and "tilt" carry their comma at the start of the following line; stored cakes have it so.
void AppendCommaOnNextLine(std::string& sb, std::string_view key, float value) {
    // Zero is left out. Any other value must be followed by another member, because the text ends
    // in a comma.
    if (value == 0.f) return;
    sb += kIndent;
    sb += '"';
    sb += key;
    sb += "\":";
    sb += CakeJsonValues::Float(value);
    sb += "\n,";
}
}  // namespace

// Sets just the base; the other members keep the defaults of their declarations.
LayerInfo::LayerInfo(int baseId) : baseId(baseId) {}

// The short keys such as "sh", "sc", "hg" and "LFInid" are part of the stored format, so renaming
// one would lose that value in cakes already saved.
LayerInfo::LayerInfo(const engine::JsonNode& node) {
    using V = CakeJsonValues;
    baseId = V::ReadInt(node["baseId"]);
    toppingId = V::ReadInt(node["toppingId"]);
    toppingAngle = V::ReadFloat(node["toppingAngle"]);
    ribbonId = V::ReadInt(node["ribbonId"]);
    ribbonAngle = V::ReadFloat(node["ribbonAngle"]);
    ribbonOffset = V::ReadFloat(node["ribbonOffset"]);
    ribbonIgnoreThickness = V::ReadFlag(node["ribbonIgnoreThickness"]);
    baseNonColorizable = V::ReadFlag(node["baseNonCol"]);
    baseWhole = V::ReadFlag(node["baseWhole"]);
    // The second argument is the fallback: a tier stored without a shape is round, and one without
    // a scale gets 1 and not 0, which would shrink it to nothing.
    shape = V::ReadText(node["sh"], "Round");
    scale = V::ReadFloat(node["sc"], 1.f);
    height = V::ReadFloat(node["hg"]);
    offset = V::ReadVector(node["off"]);
    rotation = V::ReadFloat(node["rot"]);
    tilt = V::ReadFloat(node["tilt"]);
    // Garnishes keep their stored order, and GetJSON writes them in list order again.
    for (const auto& item : node["garnitures"].items())
        garnitureInfos.push_back(std::make_shared<GarnitureInfo>(item));
    // Taken as stored, not worked out from the garnishes present, so the number can be higher than
    // the list suggests.
    lastGarnitureInstanceId = V::ReadInt(node["LFInid"]);
    ReadColorsListFromJson(node, baseColors, "baseColors");
    ReadColorsListFromJson(node, toppingColors, "toppingColors");
    ReadColorsListFromJson(node, ribbonColors, "ribbonColors");
    ReadColorsListFromJson(node, baseEmissionColors, "baseEmissionColors");
    ReadColorsListFromJson(node, toppingEmissionColors, "toppingEmissionColors");
    ReadColorsListFromJson(node, ribbonEmissionColors, "ribbonEmissionColors");
    baseThumbnailColor = V::ReadText(node["baseThumbnailColor"]);
    toppingThumbnailColor = V::ReadText(node["toppingThumbnailColor"]);
    ribbonThumbnailColor = V::ReadText(node["ribbonThumbnailColor"]);
    ReadIntArrayFromJson(node, hiddenBaseParts, "hiddenBaseParts");
    // Written quoted; the reader takes scalars as text, so quoted and bare read alike.
    baseOrderPriority = V::ReadInt(node["baseOrderPriority"]);
}

// Builds on the base-id constructor, then takes over the placement from the description. Topping,
// ribbon, colours and garnishes stay as that constructor leaves them.
LayerInfo::LayerInfo(const LayerDescription& layerDescription, int baseId) : LayerInfo(baseId) {
    shape = layerDescription.shape;
    scale = layerDescription.scale;
    height = layerDescription.height;
    offset = layerDescription.offset;
    rotation = layerDescription.rotation;
}

// Gives a tier whose garnishes can be edited without touching the original. The list must hold no
// null entries, since each one is dereferenced.
std::shared_ptr<LayerInfo> LayerInfo::Clone() const {
    auto copy = std::make_shared<LayerInfo>(*this);
    // The member-wise copy shares the garnish entries; each needs its own.
    for (auto& garniture : copy->garnitureInfos) garniture = garniture->Clone();
    return copy;
}

std::string LayerInfo::GetJSON() const {
    using V = CakeJsonValues;
    // The text begins at the tier's opening brace and ends at the closing one with no comma or
    // line break, so the caller has to add the separators between tiers.
    std::string sb = "\t{\n";
    // Ids, angles, the ribbon offset, shape, scale and height are written even when zero; the
    // flags, offset, rotation, tilt, thumbnail colours and order priority appear only when they
    // are set.
    V::AppendMember(sb, kIndent, "baseId", V::Int(baseId));
    V::AppendMember(sb, kIndent, "toppingId", V::Int(toppingId));
    V::AppendMember(sb, kIndent, "toppingAngle", V::Float(toppingAngle));
    V::AppendMember(sb, kIndent, "ribbonId", V::Int(ribbonId));
    V::AppendMember(sb, kIndent, "ribbonAngle", V::Float(ribbonAngle));
    V::AppendMember(sb, kIndent, "ribbonOffset", V::Float(ribbonOffset));
    AppendFlag(sb, "ribbonIgnoreThickness", ribbonIgnoreThickness);
    AppendFlag(sb, "baseNonCol", baseNonColorizable);
    AppendFlag(sb, "baseWhole", baseWhole);
    V::AppendMember(sb, kIndent, "sh", "\"" + V::Text(shape) + "\"");
    V::AppendMember(sb, kIndent, "sc", V::Float(scale));
    V::AppendMember(sb, kIndent, "hg", V::Float(height));
    if (cake_flags::IsNonZero(offset.x, offset.y, offset.z))
        V::AppendMember(sb, kIndent, "off", V::Vector(offset));
    // These two must not come last. The garnish list below is always written, even when empty, so
    // their comma has a member to precede: a rotation alone gives "rot" on one line, and the next
    // line starts with the comma before "garnitures".
    AppendCommaOnNextLine(sb, "rot", rotation);
    AppendCommaOnNextLine(sb, "tilt", tilt);
    sb += "\t\t\"garnitures\":[\n";
    for (std::size_t i = 0; i < garnitureInfos.size(); ++i) {
        sb += garnitureInfos[i]->GetJSON();
        // The last entry gets no comma: two garnishes give one comma, and an empty list gives
        // none. Comparing i + 1 also avoids size() - 1, which would wrap round on an empty list.
        sb += i + 1 < garnitureInfos.size() ? ",\n" : "\n";
    }
    sb += "\t\t],\n";
    V::AppendMember(sb, kIndent, "LFInid", V::Int(lastGarnitureInstanceId));
    AddColorsListToJson(sb, baseColors, "baseColors");
    AddColorsListToJson(sb, toppingColors, "toppingColors");
    AddColorsListToJson(sb, ribbonColors, "ribbonColors");
    AddColorsListToJson(sb, baseEmissionColors, "baseEmissionColors");
    AddColorsListToJson(sb, toppingEmissionColors, "toppingEmissionColors");
    AddColorsListToJson(sb, ribbonEmissionColors, "ribbonEmissionColors");
    AppendText(sb, "baseThumbnailColor", baseThumbnailColor);
    AppendText(sb, "toppingThumbnailColor", toppingThumbnailColor);
    AppendText(sb, "ribbonThumbnailColor", ribbonThumbnailColor);
    AddIntArrayToJson(sb, hiddenBaseParts, "hiddenBaseParts");
    // Zero counts as unset and is left out; 3 is stored as "3" with its quotes.
    if (baseOrderPriority != 0)
        V::AppendMember(sb, kIndent, "baseOrderPriority", "\"" + V::Int(baseOrderPriority) + "\"");
    sb += "\t}";
    return sb;
}

void LayerInfo::AddColorsListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                    std::string_view name) {
    CakeJsonValues::AppendColorList(sb, kIndent, list, name);
}

void LayerInfo::AddIntArrayToJson(std::string& sb, const std::vector<int>& values,
                                  std::string_view name) {
    CakeJsonValues::AppendIntArray(sb, kIndent, values, name);
}

void LayerInfo::ReadColorsListFromJson(const engine::JsonNode& node,
                                       std::vector<ColorOverrideData>& list,
                                       std::string_view name) {
    // Replaces the list, so earlier colours do not survive a read.
    list = CakeJsonValues::ReadColorList(node, name);
}

void LayerInfo::ReadIntArrayFromJson(const engine::JsonNode& node, std::vector<int>& values,
                                     std::string_view name) {
    values = CakeJsonValues::ReadIntArray(node, name);
}

// Two null tiers match, and a null never matches a real tier. Otherwise only the three item ids
// count: tiers with the same base, topping and ribbon match even if their colours, scale or
// garnishes differ.
bool LayerInfo::Match(const LayerInfo* left, const LayerInfo* right) {
    if (!left || !right) return !left && !right;
    return left->baseId == right->baseId && left->toppingId == right->toppingId &&
           left->ribbonId == right->ribbonId;
}

// The order priority is reset along with the base's colours, while the hidden base parts are kept.
void LayerInfo::ResetBaseColors() {
    baseColors = {};
    baseEmissionColors = {};
    baseThumbnailColor.clear();
    baseOrderPriority = 0;
}

// Touches the topping alone, so it can follow a change of topping without losing the base's or the
// ribbon's colours.
void LayerInfo::ResetToppingColors() {
    toppingColors = {};
    toppingEmissionColors = {};
    toppingThumbnailColor.clear();
}

void LayerInfo::ResetRibbonColors() {
    ribbonColors = {};
    ribbonEmissionColors = {};
    ribbonThumbnailColor.clear();
}

// Marks the base pieces, topping, ribbon and garnishes together. The tier's own marks are neither
// read from nor written to its JSON, so they have to be set again after loading; Clone does copy
// them.
void LayerInfo::SetColorized() {
    cake_flags::Fill(isPiecesColorized, true);
    cake_flags::Fill(isToppingColorized, true);
    cake_flags::Fill(isRibbonColorized, true);
    for (auto& garniture : garnitureInfos) garniture->SetColorized();
}

// The counterpart of SetColorized, covering the same three sets of marks and the garnishes. A new
// set of marks must be added to both, or it would keep its old state after one of the calls.
void LayerInfo::SetUncolorized() {
    cake_flags::Fill(isPiecesColorized, false);
    cake_flags::Fill(isToppingColorized, false);
    cake_flags::Fill(isRibbonColorized, false);
    for (auto& garniture : garnitureInfos) garniture->SetUncolorized();
}
