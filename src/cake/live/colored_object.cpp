/*
 * Moves colors between three places: a part's materials, its tables of starting and present
 * colors, and the listeners. Awake gathers the renderers and fills the tables, and from then on a
 * slot is named by renderer and material index, so the order of both must hold. Setting a single
 * slot writes table and material without an event; checking runs the other way, reading the
 * materials and reporting what differs from the table. Resetting copies the starting colors back.
 * Emission repeats this with its own tables on the same renderers, so the base class's step has to
 * come first.
 */
#include "cake/live/colored_object.h"

#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/render/layers.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include <algorithm>

#include "cake/color_override_data.h"
#include "cake/live/colored_objects_tracker.h"

using namespace engine;

namespace {
constexpr std::string_view kBaseColor = "_BaseColor";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kEmission = "_EMISSION";
// Stands in for a slot that has no such color, so the slot still takes its place in the table.
constexpr Color kClear{0, 0, 0, 0};
// Two frame ends: by then the first frame has put the outline look on.
constexpr int kFramesHidden = 2;

Color BaseColorOf(const Material* m) {
    return m && m->HasProperty(kBaseColor) ? m->GetColor(kBaseColor) : kClear;
}
// A material with emission switched off reads as clear even if it stores an emission color.
Color EmissionOf(const Material* m) {
    return m && m->IsKeywordEnabled(kEmission) && m->HasProperty(kEmissionColor)
               ? m->GetColor(kEmissionColor)
               : kClear;
}

// False when there is no string or it cannot be parsed; the callers then leave the slot as it is.
bool ParseOverride(const ColorOverrideData& data, Color& color) {
    return data.colorHexString && ParseHtmlColor(*data.colorHexString, color);
}

// Goes row by row: a table {{a, b}, {c}} gives (0, 0, a), (0, 1, b), (1, 0, c).
std::vector<ColorOverrideData> AllOf(const std::vector<std::vector<Color>>& table) {
    std::vector<ColorOverrideData> out;
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t m = 0; m < table[r].size(); ++m)
            out.emplace_back(static_cast<int>(r), static_cast<int>(m), table[r][m]);
    return out;
}

// Renderers without materials have empty rows and are passed over; if no row has a color, the
// answer is white.
Color FirstOf(const std::vector<std::vector<Color>>& table) {
    for (const auto& row : table)
        if (!row.empty()) return row.front();
    return {1, 1, 1, 1};
}
}  // namespace

// Beyond the base class, just the flag is copied. Renderer pointers and color tables belong to the
// source's own nodes and are gathered anew in Awake, and listeners of the source do not hear the
// copy.
ColoredObject::ColoredObject(const ColoredObject& other)
    : Cloneable(other), nonColorizable_(other.nonColorizable_) {}

void ColoredObject::Awake() {
    meshRenderers_ = node().GetComponentsInChildren<MeshRenderer>(false);
    for (MeshRenderer* r : meshRenderers_) {
        r->SetEnabled(false);
        r->materials();  // this part's own copies from now on
    }
    OutlineObject::Awake();
    // Must follow the loop above, so the tables describe this part's own materials.
    initColors_ = BuildTable(BaseColorOf);
    currColors_ = initColors_;
    // Tells ShowsLater that the renderers are off for the moment; ShowRenderersLater clears it.
    renderersHeld_ = true;
    StartRoutine(ShowRenderersLater());
    ColoredObjectsTracker::AddObject(this);
}

void ColoredObject::OnDestroy() {
    ColoredObjectsTracker::RemoveObject(this);
    OutlineObject::OnDestroy();
}

Routine ColoredObject::ShowRenderersLater() {
    for (int i = 0; i < kFramesHidden; ++i) co_await EndOfFrame();
    // The flag is read after the wait, so a part switched out of coloring in the meantime stays
    // hidden.
    for (MeshRenderer* r : meshRenderers_) r->SetEnabled(!nonColorizable_);
    renderersHeld_ = false;
}

// Climbs from the renderer's node through its parents, as the part may sit higher up. A part
// answers for the renderer if it lists it, still holds it back and will show it later.
bool ColoredObject::ShowsLater(const MeshRenderer& renderer) {
    for (const Node* n = &renderer.node(); n; n = n->parent()) {
        const auto* part = n->GetComponent<ColoredObject>();
        if (part && part->renderersHeld_ && !part->nonColorizable_ &&
            std::ranges::find(part->meshRenderers_, &renderer) != part->meshRenderers_.end())
            return true;
    }
    return false;
}

// One row per renderer and one entry per material, empty materials included, so table indices
// equal slot indices.
ColoredObject::Table ColoredObject::BuildTable(const Reader& read) const {
    Table table;
    for (MeshRenderer* r : meshRenderers_) {
        std::vector<Color> row;
        for (const auto& m : r->sharedMaterials()) row.push_back(read(m.get()));
        table.push_back(std::move(row));
    }
    return table;
}

void ColoredObject::SetNonColorizable(bool value) {
    // An unchanged value does nothing. After SetNonColorizableWithoutNotify, renderers and
    // colliders therefore have to be updated through ApplyNonColorizable.
    if (value == nonColorizable_) return;
    nonColorizable_ = value;
    ApplyNonColorizable();
}

void ColoredObject::ApplyNonColorizable() {
    for (MeshRenderer* r : node().GetComponentsInChildren<MeshRenderer>(true))
        r->SetEnabled(!nonColorizable_);
    // Colliders go with the renderers, so a hidden part cannot be hit either.
    for (Collider* c : node().GetComponentsInChildren<Collider>(true))
        c->SetEnabled(!nonColorizable_);
}

void ColoredObject::CheckTable(Table& table, const Reader& read, ColorChangeEvent& event) {
    for (std::size_t r = 0; r < meshRenderers_.size() && r < table.size(); ++r) {
        const auto& live = meshRenderers_[r]->sharedMaterials();
        for (std::size_t m = 0; m < live.size(); ++m) {
            // The outline look's extra fill slot and the like lie beyond the table: stop there.
            if (m >= table[r].size()) return;
            const Color c = read(live[m].get());
            if (c == table[r][m]) continue;
            // Stored before the event, so listeners that read the table see the new color and a
            // second check reports nothing.
            table[r][m] = c;
            event.Invoke(static_cast<int>(r), static_cast<int>(m), c);
        }
    }
}

void ColoredObject::CheckColor() {
    CheckTable(currColors_, BaseColorOf, onColorChange);
}

// Checks the table and the live materials, since the look being worn may have another number of
// slots than the table. The row is tested before table[r] is touched.
bool ColoredObject::SlotInRange(int r, int m, const Table& table) const {
    if (r < 0 || r >= static_cast<int>(meshRenderers_.size()) ||
        r >= static_cast<int>(table.size()))
        return false;
    return m >= 0 && m < static_cast<int>(table[r].size()) &&
           m < static_cast<int>(meshRenderers_[r]->sharedMaterials().size());
}

// Expects a slot that SlotInRange has accepted, as it indexes the renderer directly.
Material* ColoredObject::TargetMaterial(int r, int m, bool& live) const {
    live = !isOutline() && !isFadeEffect();
    if (live) return meshRenderers_[r]->sharedMaterials()[m].get();
    const auto& saved = savedMaterials();
    if (saved.empty()) return nullptr;
    // The outline look's renderer list is this part's own (both collected over the same subtree).
    const int k = MaterialOffset(r) + m;
    // The saved materials form one flat list: if renderer 1 starts at offset 2, its slot 2 is
    // entry 4.
    return k >= 0 && k < static_cast<int>(saved.size()) ? saved[k].get() : nullptr;
}

void ColoredObject::SetColor(int r, int m, Color color) {
    if (!SlotInRange(r, m, currColors_)) return;
    const auto& slot = meshRenderers_[r]->sharedMaterials()[m];
    if (!slot || !slot->HasProperty(kBaseColor)) return;
    // Recorded even if no material can take the color now.
    currColors_[r][m] = color;
    bool live = false;
    Material* target = TargetMaterial(r, m, live);
    if (!target) return;
    // A shown material keeps its own alpha: (1, 0, 0, 1) on a material with alpha 0.5 is written
    // as (1, 0, 0, 0.5). A set-aside material takes the alpha given.
    if (live) color.a = target->GetColor(kBaseColor).a;
    target->SetColor(kBaseColor, color);
}

void ColoredObject::SetColor(const ColorOverrideData& data) {
    Color c;
    if (ParseOverride(data, c)) SetColor(data.rendererIndex, data.materialIndex, c);
}

// Paints the materials but leaves the table alone, so the next CheckColor finds the differences
// and reports them. Does nothing during the outline look or fade.
void ColoredObject::SetColor(Color color) {
    if (isOutline() || isFadeEffect()) return;
    for (MeshRenderer* r : meshRenderers_)
        for (const auto& m : r->sharedMaterials())
            if (m && m->HasProperty(kBaseColor))
                m->SetColor(kBaseColor, Color(glm::vec3(color), m->GetColor(kBaseColor).a));
}

void ColoredObject::ResetColors() {
    for (std::size_t r = 0; r < meshRenderers_.size() && r < initColors_.size(); ++r) {
        const auto& live = meshRenderers_[r]->sharedMaterials();
        for (std::size_t m = 0; m < live.size() && m < initColors_[r].size(); ++m) {
            if (!live[m] || !live[m]->HasProperty(kBaseColor)) continue;
            live[m]->SetColor(kBaseColor, initColors_[r][m]);
            // initColors_ and currColors_ are built with the same shape, so the bounds tested for
            // one hold for the other.
            currColors_[r][m] = initColors_[r][m];
        }
    }
}

// Copies where both tables have the slot and keeps this table's shape. Materials change at the
// next reset.
void ColoredObject::CopyInitColors(const ColoredObject& other) {
    for (std::size_t r = 0; r < other.initColors_.size() && r < initColors_.size(); ++r)
        for (std::size_t m = 0; m < other.initColors_[r].size() && m < initColors_[r].size(); ++m)
            initColors_[r][m] = other.initColors_[r][m];
}

Color ColoredObject::GetFirstColor() const {
    return FirstOf(currColors_);
}

std::vector<ColorOverrideData> ColoredObject::GetAllColors() const {
    return AllOf(currColors_);
}

// Unlike ResetColors, this restores table entries that have no usable material too, and then fires
// one event for the whole part, after the tables are back.
void ColoredObject::RemoveAllCollors() {
    for (std::size_t r = 0; r < currColors_.size(); ++r)
        for (std::size_t m = 0; m < currColors_[r].size(); ++m) {
            currColors_[r][m] = initColors_[r][m];
            if (r >= meshRenderers_.size()) continue;
            const auto& live = meshRenderers_[r]->sharedMaterials();
            if (m < live.size() && live[m] && live[m]->HasProperty(kBaseColor))
                live[m]->SetColor(kBaseColor, initColors_[r][m]);
        }
    onAllColorsRemove.Invoke();
}

void ColoredObject::TakeOwnMaterialsOf(const ColoredObject& source) {
    // Saved materials mean the source is wearing another look, so its own ones are cloned.
    // Otherwise this part's renderers already hold the right materials.
    if (!source.savedMaterials().empty()) {
        for (std::size_t r = 0; r < meshRenderers_.size() && r < source.meshRenders().size(); ++r) {
            std::vector<std::shared_ptr<Material>> own;
            for (const auto& m : source.OwnMaterials(static_cast<int>(r)))
                own.push_back(m->Clone());
            meshRenderers_[r]->SetSharedMaterials(std::move(own));
        }
    }
    // Read after the swap, or the tables would hold the colors of the look just replaced.
    initColors_ = BuildTable(BaseColorOf);
    currColors_ = initColors_;
}

void ColoredObject::SetLayer(std::string_view layer) {
    OutlineObject::SetLayer(layer);
    const int index = Layers::NameToLayer(layer);
    // An unknown layer name gives a negative index, and the renderers keep their layer.
    if (index < 0) return;
    for (MeshRenderer* r : meshRenderers_) r->node().SetLayer(index);
}

// ---- emission ----

void ExtendedColoredObject::Awake() {
    // Must come first: it fills meshRenderers_, which BuildTable walks.
    ColoredObject::Awake();
    initEmissionColors_ = BuildTable(EmissionOf);
    currEmissionColors_ = initEmissionColors_;
}

void ExtendedColoredObject::TakeOwnMaterialsOf(const ColoredObject& source) {
    // Swaps the materials before the emission is read from them.
    ColoredObject::TakeOwnMaterialsOf(source);
    initEmissionColors_ = BuildTable(EmissionOf);
    currEmissionColors_ = initEmissionColors_;
}

void ExtendedColoredObject::CheckColor() {
    ColoredObject::CheckColor();
    CheckEmissionColor();
}

void ExtendedColoredObject::CheckEmissionColor() {
    CheckTable(currEmissionColors_, EmissionOf, onEmissionColorChange);
}

void ExtendedColoredObject::SetEmissionColor(int r, int m, Color color) {
    if (!SlotInRange(r, m, currEmissionColors_)) return;
    currEmissionColors_[r][m] = color;
    bool live = false;
    Material* target = TargetMaterial(r, m, live);
    if (!target) return;
    // Without the keyword EmissionOf would read this slot as clear, and the next check would
    // report a change.
    target->EnableKeyword(kEmission);
    target->SetColor(kEmissionColor, color);
}

void ExtendedColoredObject::SetEmissionColor(const ColorOverrideData& data) {
    Color c;
    if (ParseOverride(data, c)) SetEmissionColor(data.rendererIndex, data.materialIndex, c);
}

// Like its base color counterpart, it leaves the table alone, so CheckEmissionColor reports the
// new color afterwards.
void ExtendedColoredObject::SetEmissionColor(Color color) {
    if (isOutline() || isFadeEffect()) return;
    for (MeshRenderer* r : meshRenderers_)
        for (const auto& m : r->sharedMaterials()) {
            if (!m) continue;
            m->EnableKeyword(kEmission);
            if (m->HasProperty(kEmissionColor)) m->SetColor(kEmissionColor, color);
        }
}

void ExtendedColoredObject::ResetEmissionColors() {
    for (std::size_t r = 0; r < meshRenderers_.size() && r < initEmissionColors_.size(); ++r) {
        const auto& live = meshRenderers_[r]->sharedMaterials();
        for (std::size_t m = 0; m < live.size() && m < initEmissionColors_[r].size(); ++m) {
            // Slots whose emission is off are passed over and keep their table entry.
            if (!live[m] || !live[m]->IsKeywordEnabled(kEmission) ||
                !live[m]->HasProperty(kEmissionColor))
                continue;
            live[m]->SetColor(kEmissionColor, initEmissionColors_[r][m]);
            currEmissionColors_[r][m] = initEmissionColors_[r][m];
        }
    }
}

void ExtendedColoredObject::CopyInitEmissionColors(const ExtendedColoredObject& other) {
    for (std::size_t r = 0; r < other.initEmissionColors_.size() && r < initEmissionColors_.size();
         ++r)
        for (std::size_t m = 0;
             m < other.initEmissionColors_[r].size() && m < initEmissionColors_[r].size(); ++m)
            initEmissionColors_[r][m] = other.initEmissionColors_[r][m];
}

Color ExtendedColoredObject::GetFirstEmissionColor() const {
    return FirstOf(currEmissionColors_);
}

std::vector<ColorOverrideData> ExtendedColoredObject::GetAllEmissionColors() const {
    return AllOf(currEmissionColors_);
}

void ExtendedColoredObject::RemoveAllEmissionCollors() {
    for (std::size_t r = 0; r < currEmissionColors_.size(); ++r)
        for (std::size_t m = 0; m < currEmissionColors_[r].size(); ++m) {
            // A slot that began without emission has clear as its starting color, so its material
            // goes back to (0, 0, 0, 0) while the keyword stays as it is.
            currEmissionColors_[r][m] = initEmissionColors_[r][m];
            if (r >= meshRenderers_.size()) continue;
            const auto& live = meshRenderers_[r]->sharedMaterials();
            if (m < live.size() && live[m] && live[m]->HasProperty(kEmissionColor))
                live[m]->SetColor(kEmissionColor, initEmissionColors_[r][m]);
        }
    onAllEmissionColorsRemove.Invoke();
}
