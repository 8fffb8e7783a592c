/*
 * Turns fills into records and replays them on a live cake. A kind's constructor stores the camera
 * state and the position of the filled part; on replay Resolve looks that position up again and
 * returns the live object with its palette entry, which the base class uses for selection and
 * fill. Decoration groups have several targets, so they override the replay methods and leave
 * Resolve at its empty default. Delayed steps run as tweens that check their targets when they
 * fire. The list registers the kinds before it reads, since records are created by type name.
 */
#include "coloring/recorder/hc_record.h"

#include <stdexcept>

#include "cake/cake_info.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/palette/hc_decors_list.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/text/number_text.h"

namespace {

engine::JsonNode Number(float v) { return engine::JsonNode::MakeNumber(engine::FloatToString(v)); }
engine::JsonNode Number(int v) { return engine::JsonNode::MakeNumber(std::to_string(v)); }

engine::JsonNode Vector(glm::vec3 v) {
    engine::JsonNode o = engine::JsonNode::MakeObject();
    o.Set("x", Number(v.x));
    o.Set("y", Number(v.y));
    o.Set("z", Number(v.z));
    return o;
}

// The fallback works on two levels: a node that is not an object gives the whole fallback, while
// an object lacking only `y` keeps its own x and z and takes y from the fallback.
glm::vec3 ReadVector(const engine::JsonNode& o, glm::vec3 fallback) {
    if (o.type() != engine::JsonNode::Type::Object) return fallback;
    return {o["x"].AsFloat(fallback.x), o["y"].AsFloat(fallback.y), o["z"].AsFloat(fallback.z)};
}

// A null part means the fill covered the whole object and is stored as -1, the value that
// ColorObjectNow and GetTargetObject test for.
int PartIndexOf(const OutlineObject& object, const engine::Node* part) { return part ? object.GetPartIndex(part) : -1; }

// Tweens of a replay belong to the orbit camera, which outlives the records that start them.
engine::TweenFactory ReplayTweens() {
    GameCamera* camera = GameCamera::instance();
    return engine::Tweens(camera ? static_cast<const engine::Object*>(camera) : nullptr);
}

// Null when the model has no such layer, so callers can test the description without looking at
// the layer first.
std::shared_ptr<LayerInfo> TierInfo(CakeModel& model, int layerIndex) {
    CakeLayer* layer = model.GetLayer(layerIndex);
    return layer ? layer->layerInfo : nullptr;
}

}  // namespace

// ---- the base record

HCRecord::HCRecord(std::string_view typeName) : TypeSerializable(typeName) {
    // The typed constructors reach this one through their default constructor, so creating a
    // record is what takes the camera snapshot. Without a camera the fields stay zero.
    if (GameCamera* camera = GameCamera::instance()) {
        cameraAngles = camera->angles;
        cameraPan = camera->pan;
        cameraDistance = camera->distance;
    }
}

void HCRecord::WriteFields(engine::JsonNode& o) const {
    o.Set("cameraAngles", Vector(cameraAngles));
    o.Set("cameraPan", Vector(cameraPan));
    o.Set("cameraDistance", Number(cameraDistance));
}

void HCRecord::ReadFields(const engine::JsonNode& o) {
    // The current members serve as fallbacks, so a recording without a camera field leaves that
    // value as the constructor set it.
    cameraAngles = ReadVector(o["cameraAngles"], cameraAngles);
    cameraPan = ReadVector(o["cameraPan"], cameraPan);
    cameraDistance = o["cameraDistance"].AsFloat(cameraDistance);
}

void HCRecord::Apply(CakeModel& cakeModel, HCDecorsList& decorsList, float duration, float delay) {
    GameCamera* camera = GameCamera::instance();
    // While the camera is in continuous movement the recorded view is skipped; selection and fill
    // go on as usual.
    if (camera && !camera->continiousCameraMovement) {
        const glm::vec3 angles = cameraAngles, pan = cameraPan;
        const float distance = cameraDistance;
        // The values are copied into the callback and the camera is fetched again when it fires,
        // because both this record and the camera may be gone by then.
        ReplayTweens().Call(delay, [angles, pan, distance, duration] {
            if (GameCamera* c = GameCamera::instance()) c->ToParams(angles, pan, distance, duration);
        });
    }
    // Comes after the camera move on purpose: a record whose part is missing or no longer an
    // outline still moves the camera and then stops. The target is looked up now, not when the
    // delayed fill runs.
    Target target = Resolve(cakeModel, &decorsList);
    if (!target || !target.object->isOutline()) return;
    ColorObject(cakeModel, decorsList, *target.object, PartIndex(), duration, delay, target.entry);
}

bool HCRecord::WillChangeSelection(CakeModel& cakeModel, HCDecorsList& decorsList) {
    Target target = Resolve(cakeModel, &decorsList);
    if (!target) return false;
    // Kinds that keep the guard report no change for an object that is no longer an outline, in
    // line with SelectNow, which would skip it too.
    if (GuardSelectionCheck() && !target.object->isOutline()) return false;
    return decorsList.SelectedIndex() != target.entry;
}

void HCRecord::SelectNow(CakeModel& cakeModel, HCDecorsList& decorsList) {
    Target target = Resolve(cakeModel, &decorsList);
    if (!target || !target.object->isOutline()) return;
    decorsList.SelectItem(target.entry);
}

// Fills at once and leaves the camera and the palette selection alone; a caller that wants the
// entry selected first calls SelectNow before it.
void HCRecord::ApplyNow(CakeModel& cakeModel, HCDecorsList& decorsList) {
    Target target = Resolve(cakeModel, &decorsList);
    if (!target || !target.object->isOutline()) return;
    ColorObjectNow(cakeModel, &decorsList, *target.object, PartIndex());
}

OutlineObject* HCRecord::GetTargetObject(CakeModel& cakeModel) {
    // Only the object is needed here, so no palette is passed and the entry stays unset.
    Target target = Resolve(cakeModel, nullptr);
    if (!target) return nullptr;
    const int part = PartIndex();
    if (part == -1) return target.object;
    const auto& parts = target.object->children();
    // An index past the pieces gives null, not the whole object: with three pieces, 2 returns the
    // last one and 3 returns nothing.
    return part >= 0 && part < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(part)].get() : nullptr;
}

void HCRecord::ColorObject(CakeModel& cakeModel, HCDecorsList& decorsList, OutlineObject& outlineObject,
                           int partIndex, float duration, float delay, int entry) {
    // The tween outlives this call, so it holds references in place of the plain arguments and can
    // notice objects destroyed in the meantime.
    engine::Ref<CakeModel> model(cakeModel);
    engine::Ref<HCDecorsList> list(decorsList);
    engine::Ref<OutlineObject> target(outlineObject);
    // The number serves no purpose but to give the tween something to run; getter and setter share
    // it through the pointer. The tween acts as a timer with a start and an end. With duration 2
    // and delay 0.5 it starts at 1.5, selecting the entry, and completes at 2.5, filling the part,
    // just as the camera move ends.
    auto progress = std::make_shared<float>(0.f);
    ReplayTweens()
        .To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.f, duration / 2.f)
        .Delay(duration / 2.f + delay)
        .OnStart([list, entry] {
            if (auto* l = list.get()) l->SelectItem(entry);
        })
        .OnComplete([model, list, target, partIndex] {
            // Model and target must still exist; the palette may be gone, since ColorObjectNow
            // takes it as a pointer and passes it on.
            if (model && target) ColorObjectNow(*model, list.get(), *target, partIndex);
        });
}

void HCRecord::ColorObjectNow(CakeModel& cakeModel, HCDecorsList* decorsList, OutlineObject& outlineObject,
                              int partIndex) {
    // The whole object is filled for -1 and also when it has no pieces, whatever index was
    // recorded. Only an object with pieces has its index checked, and there a bad one fills
    // nothing.
    if (partIndex == -1 || !outlineObject.HasChildren()) {
        HCPartFill::FillAll(cakeModel, decorsList, outlineObject);
        return;
    }
    const auto& parts = outlineObject.children();
    if (partIndex < 0 || partIndex >= static_cast<int>(parts.size())) return;
    OutlineObject* part = parts[static_cast<std::size_t>(partIndex)].get();
    if (!part) return;
    HCPartFill::FillPiece(cakeModel, decorsList, outlineObject, &part->node(),
                          HCPartFill::ViewportOf(part->transform().position()));
}

// ---- the kinds

void HCPartRecord::WriteFields(engine::JsonNode& o) const {
    // This method is final, so a kind adds its fields through WritePlace and can't drop the camera
    // state or the part index by overriding. ReadFields mirrors it with the same keys; a key
    // changed in one has to change in the other.
    HCRecord::WriteFields(o);
    WritePlace(o);
    o.Set("partIndex", Number(partIndex));
}
void HCPartRecord::ReadFields(const engine::JsonNode& o) {
    HCRecord::ReadFields(o);
    ReadPlace(o);
    partIndex = o["partIndex"].AsInt(partIndex);
}

void HCTierPartRecord::WritePlace(engine::JsonNode& o) const { o.Set("layerIndex", Number(layerIndex)); }
void HCTierPartRecord::ReadPlace(const engine::JsonNode& o) { layerIndex = o["layerIndex"].AsInt(layerIndex); }

// Delegates to the default constructor first, which sets the type name and takes the camera state;
// only then is the position filled in.
HCBaseRecord::HCBaseRecord(const CakeBase& base, const engine::Node* part) : HCBaseRecord() {
    layerIndex = base.layerIndex;
    partIndex = PartIndexOf(base, part);
}
HCRecord::Target HCBaseRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakeLayer* layer = model.GetLayer(layerIndex);
    std::shared_ptr<LayerInfo> info = TierInfo(model, layerIndex);
    // The layer, its live base and its description are all required. Lacking one gives an empty
    // target, and the replay then does nothing beyond the camera move.
    if (!layer || !layer->cakeBase || !info) return {};
    return {layer->cakeBase.get(), list ? list->IndexOfBase(*info) : -1};
}

HCToppingRecord::HCToppingRecord(const CakeTopping& topping, const engine::Node* part) : HCToppingRecord() {
    layerIndex = topping.layerIndex;
    partIndex = PartIndexOf(topping, part);
}
HCRecord::Target HCToppingRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakeLayer* layer = model.GetLayer(layerIndex);
    std::shared_ptr<LayerInfo> info = TierInfo(model, layerIndex);
    if (!layer || !layer->cakeTopping || !info) return {};
    return {layer->cakeTopping.get(), list ? list->IndexOfTopping(*info) : -1};
}

HCRibbonRecord::HCRibbonRecord(const CakeRibbon& ribbon, const engine::Node* part) : HCRibbonRecord() {
    layerIndex = ribbon.layerIndex;
    partIndex = PartIndexOf(ribbon, part);
}
HCRecord::Target HCRibbonRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakeLayer* layer = model.GetLayer(layerIndex);
    std::shared_ptr<LayerInfo> info = TierInfo(model, layerIndex);
    // A tier whose ribbon is absent ends here, so the entry lookup is not reached for it.
    if (!layer || !layer->cakeRibbon || !info) return {};
    return {layer->cakeRibbon.get(), list ? list->IndexOfRibbon(*info) : -1};
}

HCDecorRedord::HCDecorRedord(const CakeDecor& decor, const engine::Node* part) : HCDecorRedord() {
    // Starts at -1 in place of the default 0, so a decoration not found in the description can't
    // pass for the first one; Resolve rejects the negative index.
    decorIndex = -1;
    if (auto* model = decor.node().GetComponentInParent<CakeModel>(true); model && model->cakeInfo) {
        const auto& infos = model->cakeInfo->decorInfos;
        // The position in decorInfos is what gets stored. The loop runs to the end, so if the same
        // description were listed twice the later position would win.
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (infos[i] == decor.decorInfo) decorIndex = static_cast<int>(i);
    }
    partIndex = PartIndexOf(decor, part);
}
void HCDecorRedord::WritePlace(engine::JsonNode& o) const { o.Set("decorIndex", Number(decorIndex)); }
void HCDecorRedord::ReadPlace(const engine::JsonNode& o) { decorIndex = o["decorIndex"].AsInt(decorIndex); }
HCRecord::Target HCDecorRedord::Resolve(CakeModel& model, HCDecorsList* list) {
    // The description is tested first because the size check reads through it. With three
    // decorations, 0 to 2 pass, while -1 and 3 give an empty target.
    if (!model.cakeInfo || decorIndex < 0 || decorIndex >= static_cast<int>(model.cakeInfo->decorInfos.size())) return {};
    const auto& info = model.cakeInfo->decorInfos[static_cast<std::size_t>(decorIndex)];
    // Goes from position to description to instance id, and by that id to the live decoration; the
    // stored position is never used to index the live objects.
    CakeDecor* decor = info ? model.GetDecor(info->instanceId) : nullptr;
    if (!decor || !decor->decorInfo) return {};
    return {decor, list ? list->IndexOfDecor(*decor->decorInfo) : -1};
}

HCGarnitureRecord::HCGarnitureRecord(const CakeGarniture& garniture, const engine::Node* part) : HCGarnitureRecord() {
    layerIndex = garniture.layerIndex();
    // Two positions are needed: the tier, and the garnish within that tier's own list. The second
    // stays -1 if the model, the tier or the garnish isn't found, and such a record resolves to
    // nothing.
    garnitureIndex = -1;
    if (auto* model = garniture.node().GetComponentInParent<CakeModel>(true)) {
        if (std::shared_ptr<LayerInfo> info = TierInfo(*model, layerIndex)) {
            for (std::size_t i = 0; i < info->garnitureInfos.size(); ++i)
                if (info->garnitureInfos[i] == garniture.garnitureInfo) garnitureIndex = static_cast<int>(i);
        }
    }
    partIndex = PartIndexOf(garniture, part);
}
void HCGarnitureRecord::WritePlace(engine::JsonNode& o) const {
    o.Set("layerIndex", Number(layerIndex));
    o.Set("garnitureIndex", Number(garnitureIndex));
}
void HCGarnitureRecord::ReadPlace(const engine::JsonNode& o) {
    layerIndex = o["layerIndex"].AsInt(layerIndex);
    garnitureIndex = o["garnitureIndex"].AsInt(garnitureIndex);
}
HCRecord::Target HCGarnitureRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    // The tier index is checked against the description before it is used, and the garnish index
    // against that tier's list only once the tier is known to exist.
    if (!model.cakeInfo || layerIndex < 0 || layerIndex >= static_cast<int>(model.cakeInfo->layerInfos.size())) return {};
    const auto& tier = model.cakeInfo->layerInfos[static_cast<std::size_t>(layerIndex)];
    if (!tier || garnitureIndex < 0 || garnitureIndex >= static_cast<int>(tier->garnitureInfos.size())) return {};
    CakeLayer* layer = model.GetLayer(layerIndex);
    const auto& info = tier->garnitureInfos[static_cast<std::size_t>(garnitureIndex)];
    // The same tier index also picks the live layer, which then finds the garnish by its instance
    // id.
    CakeGarniture* garniture = layer && info ? layer->GetGarniture(info->instanceId) : nullptr;
    if (!garniture || !garniture->garnitureInfo) return {};
    return {garniture, list ? list->IndexOfGarniture(*garniture->garnitureInfo) : -1};
}

HCDecorGroupRecord::HCDecorGroupRecord(const CakeDecor& member) : HCDecorGroupRecord() {
    // Despite the word index, this holds the group id taken from the member; Members hands it to
    // TryGetDecorGroup. A member without a description gives 0.
    decorGroupIndex = member.decorInfo ? member.decorInfo->groupId : 0;
}
void HCDecorGroupRecord::WriteFields(engine::JsonNode& o) const {
    HCRecord::WriteFields(o);
    o.Set("decorGroupIndex", Number(decorGroupIndex));
}
void HCDecorGroupRecord::ReadFields(const engine::JsonNode& o) {
    HCRecord::ReadFields(o);
    decorGroupIndex = o["decorGroupIndex"].AsInt(decorGroupIndex);
}
// Collects the live decorations whose description carries the group's id, in the order of the
// model's list. The first one stands for the group wherever a single palette entry, screen point
// or target object is needed. An unknown group gives an empty list.
std::vector<CakeDecor*> HCDecorGroupRecord::Members(CakeModel& model) const {
    std::vector<CakeDecor*> out;
    std::shared_ptr<DecorGroupInfo> group;
    if (!model.cakeInfo || !model.cakeInfo->TryGetDecorGroup(decorGroupIndex, group) || !group) return out;
    for (const auto& ref : model.cakeDecors)
        if (CakeDecor* d = ref.get(); d && d->decorInfo && d->decorInfo->groupId == group->id) out.push_back(d);
    return out;
}
void HCDecorGroupRecord::FillMembers(CakeModel& model, const std::vector<CakeDecor*>& members, HCDecorsList& list) {
    if (members.empty()) return;
    // One screen point, that of the first member, is used for the whole group. The empty check
    // above has to come first, as front() needs an element.
    const glm::vec2 at = HCPartFill::ViewportOf(members.front()->transform().position());
    // A member made of pieces fills piece by piece: each outlined piece is one count.
    for (CakeDecor* m : members) {
        // Members already filled are passed over, so replaying a group that is partly done fills
        // just the rest.
        if (!m->isOutline()) continue;
        HCPartFill::FillAll(model, &list, *m, at);
        if (m->decorInfo) m->decorInfo->isColorized = true;
    }
}
void HCDecorGroupRecord::Apply(CakeModel& model, HCDecorsList& list, float duration, float delay) {
    // Resolve isn't overridden here, so the base call finds no target and does only the camera
    // move; selection and fill are scheduled below with the same timing as ColorObject.
    HCRecord::Apply(model, list, duration, delay);
    std::vector<CakeDecor*> members = Members(model);
    if (members.empty() || !members.front()->decorInfo) return;
    std::vector<engine::Ref<CakeDecor>> refs(members.begin(), members.end());
    engine::Ref<CakeModel> modelRef(model);
    engine::Ref<HCDecorsList> listRef(list);
    // Looked up at scheduling time from the first member, so the selection still works if that
    // member disappears before the tween starts.
    const int entry = list.IndexOfDecor(*members.front()->decorInfo);
    auto progress = std::make_shared<float>(0.f);
    ReplayTweens()
        .To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.f, duration / 2.f)
        .Delay(duration / 2.f + delay)
        .OnStart([listRef, entry] { if (auto* l = listRef.get()) l->SelectItem(entry); })
        .OnComplete([refs, modelRef, listRef] {
            // Members destroyed during the wait are dropped and the remaining ones are still
            // filled. Unlike a single part, a group needs the palette to be alive as well, since
            // FillMembers takes it by reference.
            std::vector<CakeDecor*> live;
            for (const auto& r : refs)
                if (auto* d = r.get()) live.push_back(d);
            if (modelRef && listRef) FillMembers(*modelRef, live, *listRef);
        });
}
// Compares the entry without looking at the outline state, so a group that is already filled can
// still report a change.
bool HCDecorGroupRecord::WillChangeSelection(CakeModel& model, HCDecorsList& list) {
    std::vector<CakeDecor*> members = Members(model);
    if (members.empty() || !members.front()->decorInfo) return false;
    return list.SelectedIndex() != list.IndexOfDecor(*members.front()->decorInfo);
}
void HCDecorGroupRecord::SelectNow(CakeModel& model, HCDecorsList& list) {
    std::vector<CakeDecor*> members = Members(model);
    if (!members.empty() && members.front()->decorInfo) list.SelectItem(list.IndexOfDecor(*members.front()->decorInfo));
}
void HCDecorGroupRecord::ApplyNow(CakeModel& model, HCDecorsList& list) { FillMembers(model, Members(model), list); }
// Returns the first member as the group's representative, or null for an empty group.
OutlineObject* HCDecorGroupRecord::GetTargetObject(CakeModel& model) {
    std::vector<CakeDecor*> members = Members(model);
    return members.empty() ? nullptr : members.front();
}

HCPlateRecord::HCPlateRecord(const CakePlate& plate, const engine::Node* part) : HCPlateRecord() {
    partIndex = PartIndexOf(plate, part);
}
HCRecord::Target HCPlateRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakePlate* plate = model.cakePlate.get();
    // The model holds a single plate, so there is no position to check and the stored part index
    // is enough to find the piece. The entry comes from the plate's current id, not from the
    // record.
    if (!plate) return {};
    return {plate, list ? list->IndexOfPlate(plate->plateId) : -1};
}

HCTableRecord::HCTableRecord(const CakeTable& table, const engine::Node* part) : HCTableRecord() {
    partIndex = PartIndexOf(table, part);
}
HCRecord::Target HCTableRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakeTable* table = model.cakeTable.get();
    if (!table) return {};
    return {table, list ? list->IndexOfTable(table->tableId) : -1};
}

HCBackgroundRecord::HCBackgroundRecord(const CakeBackground& background, const engine::Node* part)
    : HCBackgroundRecord() {
    partIndex = PartIndexOf(background, part);
}
HCRecord::Target HCBackgroundRecord::Resolve(CakeModel& model, HCDecorsList* list) {
    CakeBackground* background = model.cakeBackground.get();
    if (!background) return {};
    // The background passes no id to the palette, unlike plate and table.
    return {background, list ? list->IndexOfBackground() : -1};
}

void HCRecord::RegisterKinds() {
    auto add = []<class T>() {
        // Each read of a recording comes through here, and the check keeps a kind from being
        // registered twice. A new kind has to be added to the calls below, or recordings that name
        // it can't be read.
        if (!TypeSerializable::IsRegistered(T::kTypeName)) TypeSerializable::Register<T>();
    };
    add.template operator()<HCBaseRecord>();
    add.template operator()<HCToppingRecord>();
    add.template operator()<HCRibbonRecord>();
    add.template operator()<HCDecorRedord>();
    add.template operator()<HCGarnitureRecord>();
    add.template operator()<HCDecorGroupRecord>();
    add.template operator()<HCPlateRecord>();
    add.template operator()<HCTableRecord>();
    add.template operator()<HCBackgroundRecord>();
}

// ---- the list

HCRecordsList::HCRecordsList(std::string_view jsonStr) {
    HCRecord::RegisterKinds();
    std::string error;
    std::optional<engine::JsonNode> root = engine::JsonNode::Parse(jsonStr, &error);
    if (!root) throw std::invalid_argument("recording is not JSON: " + error);
    const engine::JsonNode& items = (*root)["records"];
    std::vector<std::shared_ptr<HCRecord>> read;
    read.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each item is turned back into text because the registry reads from a string; it picks
        // the class by the type name stored in it.
        std::shared_ptr<HCRecord> record = TypeSerializable::FromJSON<HCRecord>(items[i].ToJson());
        if (!record) throw std::invalid_argument("empty record");
        // A position that names nothing on the cake (a negative one too) is not checked here: such
        // a record finds no target when it replays and only moves the camera.
        read.push_back(std::move(record));
    }
    // Assigned only after the whole text has been read; an item that fails throws before this
    // point.
    records = std::move(read);
}

std::string HCRecordsList::ToJSON() const {
    std::string out = "{\"records\":[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i) out += ",";
        // The call is qualified, so it runs the TypeSerializable version directly; the fields
        // still come from the kind's own WriteFields. Entries of `records` must not be null. Two
        // records A and B give {"records":[A,B]}.
        out += records[i]->TypeSerializable::ToJSON();
    }
    return out + "]}";
}

// The record takes the camera state as it is built, so this and the methods below belong at the
// moment of the fill, before the camera moves on. Call order becomes replay order.
void HCRecordsList::RecordBaseColoring(const CakeBase& b, const engine::Node* p) { records.push_back(std::make_shared<HCBaseRecord>(b, p)); }
void HCRecordsList::RecordToppingColoring(const CakeTopping& t, const engine::Node* p) { records.push_back(std::make_shared<HCToppingRecord>(t, p)); }
void HCRecordsList::RecordRibbonColoring(const CakeRibbon& r, const engine::Node* p) { records.push_back(std::make_shared<HCRibbonRecord>(r, p)); }
void HCRecordsList::RecordDecorColoring(const CakeDecor& d, const engine::Node* p) { records.push_back(std::make_shared<HCDecorRedord>(d, p)); }
// Takes no part, because a group is recorded as a whole: one member is enough to identify it, and
// one call covers the fill of all its members.
void HCRecordsList::RecordDecorGroupColoring(const CakeDecor& d) { records.push_back(std::make_shared<HCDecorGroupRecord>(d)); }
void HCRecordsList::RecordGarnitureColoring(const CakeGarniture& g, const engine::Node* p) { records.push_back(std::make_shared<HCGarnitureRecord>(g, p)); }
void HCRecordsList::RecordPlateColoring(const CakePlate& pl, const engine::Node* p) { records.push_back(std::make_shared<HCPlateRecord>(pl, p)); }
void HCRecordsList::RecordTableColoring(const CakeTable& t, const engine::Node* p) { records.push_back(std::make_shared<HCTableRecord>(t, p)); }
void HCRecordsList::RecorBackgroundColoring(const CakeBackground& b, const engine::Node* p) { records.push_back(std::make_shared<HCBackgroundRecord>(b, p)); }
