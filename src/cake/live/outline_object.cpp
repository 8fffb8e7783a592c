/*
 * Switches a cake part between its own materials and a paper-and-ink look, and runs the selection,
 * hint and color fill of that look. An object with child outline objects acts as a group and
 * mostly forwards calls to them, while a leaf owns the renderers and keeps parallel lists indexed
 * by renderer. ShowOutline puts outline clones in the slots, ShowSelection swaps in selection
 * clones, and FadeOutline brings the own materials back under a masked overlay. The flags gate
 * these steps in order: selecting needs isOutline_, and hinting needs isSelected_.
 */
#include "cake/live/outline_object.h"

#include <base/assert.h>
#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/render/layers.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/particle_system.h>
#include <engine/render/screen.h>
#include <fmt/format.h>

#include <algorithm>

#include "cake/live/bw_resources.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/environment_parts.h"
#include "cake/live/extra_outline.h"
#include "cake/live/ink_keys.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object_updater.h"
#include "cake/live/tier_parts.h"

using namespace engine;

namespace {
// The paper color, which the selection pulse and its fades animate.
constexpr std::string_view kBaseColor = "_BaseColor";
constexpr std::string_view kLineColor = "_OutlineColorVertex";
// Holds the mask while a piece fills. The texture's scale and offset grow the mask from the
// touched point, and ResetOutline clears it.
constexpr std::string_view kMap = "_BaseMap";
constexpr std::string_view kInkKey = "_InkKey";
}  // namespace

// Copies the settings alone. Renderers, material lists, tweens and selection state start fresh, so
// a clone collects its own and never shares slots with its source. The copied refs still name the
// source's nodes until RemapRefs runs.
OutlineObject::OutlineObject(const OutlineObject& other)
    : Cloneable(other),
      numberPivot(other.numberPivot),
      extraOutlines(other.extraOutlines),
      fadeDuration(other.fadeDuration),
      selectionFadeDuration(other.selectionFadeDuration),
      isOutlineEnabled_(other.isOutlineEnabled_),
      isHighlighThrough_(other.isHighlighThrough_),
      numberScale_(other.numberScale_) {}

// Loaded and cloned on the first call, then shared by every object as a template. CollectRenderers
// clones it again per renderer, so colors set on one part don't reach another.
const std::shared_ptr<Material>& OutlineObject::outlineMaterial() {
    static const std::shared_ptr<Material> m = BwResources::LoadMaterial("BW/Outline")->Clone();
    return m;
}
const std::shared_ptr<Material>& OutlineObject::selectionMaterial() {
    static const std::shared_ptr<Material> m =
        BwResources::LoadMaterial("BW/OutlineSelection")->Clone();
    return m;
}
const std::shared_ptr<Texture>& OutlineObject::mask() {
    static const std::shared_ptr<Texture> t = BwResources::LoadMask();
    return t;
}

void OutlineObject::RemapRefs(const RefRemap& remap) {
    numberPivot.Remap(remap);
    for (auto& e : extraOutlines) e.Remap(remap);
}

// Sets the flag here and below, but doesn't show or hide anything: ShowOutline reads it when it is
// next called, and Start reads it to decide on a number.
void OutlineObject::SetOutlineEnabled(bool value) {
    isOutlineEnabled_ = value;
    for (auto& c : childOutlineObjects)
        if (c) c->SetOutlineEnabled(value);
}

void OutlineObject::SetNumberScale(float value) {
    numberScale_ = value;
    for (auto& c : childOutlineObjects)
        if (c) c->SetNumberScale(value);
}

// The search also returns this object, which has to be left out: otherwise the forwarding methods
// would call themselves without end.
void OutlineObject::Awake() {
    childOutlineObjects.clear();
    for (OutlineObject* o : node().GetComponentsInChildren<OutlineObject>(false))
        if (o != this) childOutlineObjects.emplace_back(o);
}

// AddNumber checks isOutline_ after the wait, so a part whose outline was hidden during these
// three frames gets no label.
Routine OutlineObject::AddNumberLater() {
    for (int i = 0; i < 3; ++i) co_await EndOfFrame();
    AddNumber();
}

void OutlineObject::Start() {
    if (!HasChildren() && isOutlineEnabled_) StartRoutine(AddNumberLater());
    ShowOutline();
    // The subscription is remembered in a flag because inColoringGame may have changed by the time
    // OnDestroy has to undo it.
    if (OutlineLook::inColoringGame) {
        OutlineLook::OnAllBasesColored.Add(this, &OutlineObject::OnAllBasesColored);
        subscribedAllBases_ = true;
    }
    OutlineLook::OnSelectionHighlightChanged.Add(this,
                                                 &OutlineObject::OnSelectionHighlightValueChanged);
    if (OutlineObjectUpdater::Instance) OutlineObjectUpdater::Instance->RegisterObject(this);
}

void OutlineObject::OnDestroy() {
    OutlineLook::OnSelectionHighlightChanged.Remove(
        this, &OutlineObject::OnSelectionHighlightValueChanged);
    if (subscribedAllBases_)
        OutlineLook::OnAllBasesColored.Remove(this, &OutlineObject::OnAllBasesColored);
    // The tween writes to selectedColorFactor_, a member of this object, so it must not outlive
    // it.
    selectionColorTween_.Kill();
    if (OutlineObjectUpdater::Instance) OutlineObjectUpdater::Instance->UnregisterObject(this);
}

bool OutlineObject::IsNeedDisableShadowCast() const {
    return OutlineLook::coloringShadowMode != ColoringShadowMode::KeepEnabled;
}

// Tells whether a part may cast shadows again once its outline goes. Each mode but
// DisabledForColoringWaitBases says yes at once; that one holds the shadows back until all bases
// are colored, and OnAllBasesColored then restores the parts that were finished earlier.
bool OutlineObject::IsNeedEnableShadowCast() const {
    if (OutlineLook::coloringShadowMode != ColoringShadowMode::DisabledForColoringWaitBases)
        return true;
    return OutlineLook::inColoringGame && OutlineLook::isAllBasesColored;
}

// Records what the renderers look like before the outline touches them. It must run while they
// still carry their own materials, or the outline would be saved as the original; the callers
// therefore run it only while meshRenders_ is empty.
void OutlineObject::CollectRenderers() {
    meshRenders_ = node().GetComponentsInChildren<MeshRenderer>(false);
    shadowCastModes_.clear();
    materials_.clear();
    savedSlotCounts_.clear();
    outlineMaterials_.clear();
    canOutlines_.assign(meshRenders_.size(), true);
    // The lines are found on the screen from what the camera sees, so a part draws its paper
    // only, one-sided: from below, the backdrop's floor is not drawn at all and never hides the
    // plate and the cake standing on it.
    BwResources::InstallInk();
    for (std::size_t i = 0; i < meshRenders_.size(); ++i) {
        MeshRenderer& r = *meshRenders_[i];
        shadowCastModes_.push_back(r.shadowCastingMode());
        const auto& own = r.sharedMaterials();
        // The own materials of all renderers lie in one flat list, and savedSlotCounts_ says how
        // many belong to each. MaterialOffset and OwnMaterials cut the list up again, so both must
        // be filled in the same order.
        materials_.insert(materials_.end(), own.begin(), own.end());
        savedSlotCounts_.push_back(static_cast<int>(own.size()));
        auto copy = outlineMaterial()->Clone();
        copy->SetName(fmt::format("{0}_{1}", outlineMaterial()->name(), i));
        // The renderer's own keys, so the ink draws a line wherever it meets another part.
        copy->SetVector(kInkKey, InkKeys::Take(r));
        outlineMaterials_.push_back(std::move(copy));
    }
}

// Sums the slot counts of the renderers before this one. With counts 2, 1 and 3, renderer 2 starts
// at offset 3, and OwnMaterials returns entries 3 to 5 for it.
int OutlineObject::MaterialOffset(int rendererIndex) const {
    int offset = 0;
    for (int i = 0; i < rendererIndex && i < static_cast<int>(savedSlotCounts_.size()); ++i)
        offset += savedSlotCounts_[i];
    return offset;
}

std::vector<std::shared_ptr<Material>> OutlineObject::OwnMaterials(int rendererIndex) const {
    const int offset = MaterialOffset(rendererIndex);
    // The checked access throws for an index past the last renderer, before the iterators below
    // could run out of the list.
    const int count = savedSlotCounts_.at(rendererIndex);
    return {materials_.begin() + offset, materials_.begin() + offset + count};
}

// Repeats one material over as many slots as the renderer had, so that each submesh is covered:
// three own materials become three references to the same clone. A renderer that had none still
// gets one slot.
void OutlineObject::SetOutlineSlots(std::size_t i, const std::shared_ptr<Material>& material) {
    meshRenders_[i]->SetSharedMaterials(
        std::vector<std::shared_ptr<Material>>(std::max(1, savedSlotCounts_[i]), material));
}

void OutlineObject::ShowOutline() {
    // The guard makes repeated calls harmless, such as a group's call followed by the piece's own
    // Start.
    if (!isOutlineEnabled_ || isOutline_) return;
    isOutline_ = true;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->ShowOutline();
        return;
    }
    // An extra outline is shown only while one of its neighbours is still outlined.
    for (auto& extra : extraOutlines)
        if (extra) extra->node().SetActive(extra->AnyNeighbourOutlined());
    if (meshRenders_.empty()) CollectRenderers();
    for (std::size_t i = 0; i < meshRenders_.size(); ++i) {
        // A renderer that has been filled keeps its own materials; ResetOutline makes it available
        // again.
        if (!canOutlines_[i]) continue;
        SetOutlineSlots(i, outlineMaterials_[i]);
        if (IsNeedDisableShadowCast())
            meshRenders_[i]->SetShadowCastingMode(ShadowCastingMode::Off);
    }
    // Particle systems are looked up once. The flag is needed because an empty list is a valid
    // result and would otherwise be searched for again each time.
    if (!particlesCollected_) {
        particleSystems_ = node().GetComponentsInChildren<ParticleSystem>(false);
        particlesCollected_ = true;
    }
    for (ParticleSystem* p : particleSystems_) p->Stop(true);
    UpdateUnselectedColors();
}

void OutlineObject::UpdateUnselectedColors() {
    if (outlineMaterials_.empty()) return;
    unselectedColor_ = OutlineLook::Color("OutlineObject_Unselected");
    outlineColor_ = OutlineLook::Color("OutlineObject_Outline");
    for (auto& m : outlineMaterials_) {
        m->SetColor(kBaseColor, unselectedColor_);
        m->SetColor(kLineColor, outlineColor_);
    }
    // The ink color isn't held per part: this is a static call, so it has to agree with the line
    // color just given to the materials.
    BwResources::SetInkColor(outlineColor_);
}

void OutlineObject::UpdateSelectedColors() {
    if (selectionMaterials_.empty()) return;
    selectedColor_ = OutlineLook::Color("OutlineObject_Selected");
    // A hint outranks the highlight setting. In the last case the highlighted color equals the
    // selected one, so the pulse in DefineCurrentSelectionColors still runs but changes nothing on
    // screen.
    if (isHinted_)
        highlightedColor_ = OutlineLook::Color("OutlineObject_Hinted");
    else if (OutlineLook::selectionHighlight == SelectionHighlight::Glowing)
        highlightedColor_ = OutlineLook::Color("OutlineObject_Highlighted");
    else
        highlightedColor_ = OutlineLook::Color("OutlineObject_Selected");
    outlineColor_ = OutlineLook::Color("OutlineObject_Outline");
    for (auto& m : selectionMaterials_) {
        m->SetColor(kBaseColor, selectedColor_);
        m->SetColor(kLineColor, outlineColor_);
    }
    // The loop above wrote the plain selected color. For a selected piece this puts the pulse and
    // the running fade back on top, so a color refresh causes no jump.
    AnimateSelectedColors();
}

// Blends two things into the paper color: a pulse between selected and highlighted, and the fade
// between unselected and that result by selectedColorFactor_. Both fade directions use it, on the
// selection clones going in and on the outline clones going out.
void OutlineObject::DefineCurrentSelectionColors(
    const std::vector<std::shared_ptr<Material>>& materialList) {
    const float t = Engine::Exists() ? Engine::Get().clock().time() : 0.f;
    // The pulse stays off for one second after fillTime and then swells over 15 seconds. At 8.5
    // seconds after it, a is 7.5 / 15 = 0.5, so k swings between 0 and 0.5, with one swing about
    // every 2.1 seconds.
    const float a = glm::clamp((t - OutlineLook::fillTime - 1.f) / 15.f, 0.f, 1.f);
    const float k = a * (std::sin(3.f * t) + 1.f) * 0.5f;
    const Color c = glm::mix(selectedColor_, highlightedColor_, k);
    const Color final = glm::mix(unselectedColor_, c, selectedColorFactor_);
    for (auto& m : materialList) m->SetColor(kBaseColor, final);
}

void OutlineObject::AnimateSelectedColors() {
    if (!selectionMaterials_.empty() && isOutline_ && isSelected_)
        DefineCurrentSelectionColors(selectionMaterials_);
}

void OutlineObject::AnimateUnselectedColors() {
    DefineCurrentSelectionColors(outlineMaterials_);
}

void OutlineObject::ProcessUpdate() {
    AnimateSelectedColors();
}

void OutlineObject::UpdateColors() {
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->UpdateColors();
        return;
    }
    for (auto& e : extraOutlines)
        if (e) e->UpdateColor();
    UpdateUnselectedColors();
    UpdateSelectedColors();
    UpdateNumberColor();
}

// Writes one theme's colors straight to the materials and the label. The stored colors are left
// alone, and a later UpdateColors paints over the theme with the colors OutlineLook gives without
// an index.
void OutlineObject::OverrideOutlineColors(int themeIndex) {
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->OverrideOutlineColors(themeIndex);
        return;
    }
    for (auto& e : extraOutlines)
        if (e) e->OverrideColor(themeIndex);
    BwResources::SetInkColor(OutlineLook::Color("OutlineObject_Outline", themeIndex));
    for (auto& m : outlineMaterials_) {
        m->SetColor(kBaseColor, OutlineLook::Color("OutlineObject_Unselected", themeIndex));
        m->SetColor(kLineColor, OutlineLook::Color("OutlineObject_Outline", themeIndex));
    }
    for (auto& m : selectionMaterials_) {
        m->SetColor(kBaseColor, OutlineLook::Color("OutlineObject_Selected", themeIndex));
        m->SetColor(kLineColor, OutlineLook::Color("OutlineObject_Outline", themeIndex));
    }
    if (outlineNumber_)
        outlineNumber_->SetRgb(OutlineLook::Color("OutlineObject_Number", themeIndex),
                               OutlineLook::Color("OutlineObject_Unselected", themeIndex));
}

void OutlineObject::ShowSelection(bool immediate) {
    if (!enabled() || !isOutline_ || isSelected_) return;
    isSelected_ = true;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->ShowSelection(immediate);
        OnShowSelection();
        return;
    }
    // A deselection fade may still be running on the same factor; it has to stop before the new
    // fade starts from wherever it got to.
    selectionColorTween_.Kill();
    // The selection clones are made on the first selection and kept. They take over the ink key of
    // the outline clone with the same index, so the lines against neighbouring parts stay the same
    // when the slots are swapped.
    if (selectionMaterials_.empty())
        for (std::size_t i = 0; i < meshRenders_.size(); ++i) {
            selectionMaterials_.push_back(selectionMaterial()->Clone());
            selectionMaterials_.back()->SetVector(kInkKey,
                                                  outlineMaterials_[i]->GetVector(kInkKey));
        }
    for (std::size_t i = 0; i < meshRenders_.size(); ++i)
        if (canOutlines_[i]) SetOutlineSlots(i, selectionMaterials_[i]);
    UpdateSelectedColors();
    UpdateNumberColor();
    OnShowSelection();
    if (immediate) {
        selectedColorFactor_ = 1.f;
        AnimateSelectedColors();
        return;
    }
    AnimateSelectedColors();
    // The duration shrinks with the way left to go: starting at a factor of 0.25, the fade takes
    // three quarters of selectionFadeDuration. The tween moves the number alone, and ProcessUpdate
    // paints it.
    selectionColorTween_ =
        Tweens()
            .To(selectedColorFactor_, 1.f, (1.f - selectedColorFactor_) * selectionFadeDuration)
            .Ease(Ease::OutCubic);
}

void OutlineObject::HideSelection(bool immediate) {
    if (!enabled() || !isOutline_ || !isSelected_) return;
    // Cleared before the calls below, since UpdateNumberColor picks the label color by it and
    // AnimateSelectedColors must stop painting.
    isSelected_ = false;
    isHinted_ = false;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->HideSelection(immediate);
        OnHideSelection();
        return;
    }
    // A hint may have moved the renderers to the "Outline" layer, and HideHint would now return
    // early because the flags are already cleared.
    SetLayer("Default");
    UpdateNumberColor();
    OnHideSelection();
    if (isOutline_) {
        for (std::size_t i = 0; i < meshRenders_.size(); ++i)
            if (canOutlines_[i]) SetOutlineSlots(i, outlineMaterials_[i]);
        UpdateUnselectedColors();
    }
    selectionColorTween_.Kill();
    if (immediate) {
        selectedColorFactor_ = 0.f;
        return;
    }
    // The outline clones were just set to the plain unselected color. Painting the current blend
    // at once keeps the piece from flashing pale before the first tween step.
    DefineCurrentSelectionColors(outlineMaterials_);
    // Runs back from the factor reached, in proportionally less time. Unlike the selecting fade it
    // paints in its own update, because AnimateSelectedColors skips a piece that isn't selected.
    selectionColorTween_ =
        Tweens()
            .To(selectedColorFactor_, 0.f, selectedColorFactor_ * selectionFadeDuration)
            .Ease(Ease::OutCubic)
            .OnUpdate([this] { AnimateUnselectedColors(); });
}

// Changes the highlighted color, so the hint shows as a pulse toward another color. The layer
// change applies to a leaf that has isHighlighThrough_ set; a group passes true to its pieces
// whatever it was given.
void OutlineObject::ShowHint(bool withHigligh) {
    if (!enabled() || !isOutline_ || !isSelected_ || isHinted_) return;
    isHinted_ = true;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->ShowHint(true);
        return;
    }
    UpdateSelectedColors();
    if (isHighlighThrough_ && withHigligh) SetLayer("Outline");
}

void OutlineObject::HideHint() {
    if (!enabled() || !isOutline_ || !isSelected_ || !isHinted_) return;
    isHinted_ = false;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->HideHint();
        return;
    }
    UpdateSelectedColors();
    SetLayer("Default");
}

// Uses the main camera's pixel size where there is one, and the screen's otherwise.
glm::vec2 OutlineObject::ScreenSize() const {
    if (Camera* cam = Camera::main()) return {float(cam->pixelWidth()), float(cam->pixelHeight())};
    return {float(Screen::width()), float(Screen::height())};
}

// Places the mask so that its middle, 0.5, falls on viewportCenter. The vertical scale is
// corrected by the screen's shape, so the mask isn't stretched: at 1080 by 1920 and scale 2, sy is
// about 3.56, and a center of (0.5, 0.5) gives an offset of about (-0.5, -1.28). A zero width is
// replaced by 1 to avoid dividing by zero.
void OutlineObject::UpdateMaskParams(Material& mat, float scale, glm::vec2 viewportCenter,
                                     glm::vec2 screenSize) {
    const float w = screenSize.x > 0.f ? screenSize.x : 1.f;
    const float sy = scale * screenSize.y / w;
    mat.SetTextureScale(kMap, {scale, sy});
    mat.SetTextureOffset(kMap, {0.5f - scale * glm::clamp(viewportCenter.x, 0.f, 1.f),
                                0.5f - sy * glm::clamp(viewportCenter.y, 0.f, 1.f)});
}

// Colors a piece in. On a group, part names the child node to fill, and a null part fills none. On
// a leaf, part picks the renderers on that node, and null means all of them.
void OutlineObject::FadeOutline(glm::vec2 viewportCenter, Node* part) {
    if (!enabled() || !isOutline_) return;
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c && &c->node() == part) c->FadeOutline(viewportCenter, nullptr);
        // A child that is mid-fill no longer counts as left, so the group closes as soon as its
        // last piece starts to fill, not when the fade ends.
        const bool anyLeft =
            std::any_of(childOutlineObjects.begin(), childOutlineObjects.end(),
                        [](const auto& c) { return c && c->isOutline_ && !c->isFadeEffect_; });
        if (!anyLeft) isOutline_ = isSelected_ = isHinted_ = false;
        return;
    }
    if (meshRenders_.empty()) CollectRenderers();
    std::vector<MeshRenderer*> fillRenderers = meshRenders_;
    // The overlay starts from whatever look the piece has now, selected or not, so the fill begins
    // without a change of color.
    std::vector<std::shared_ptr<Material>> fillSources =
        isSelected_ && !selectionMaterials_.empty() ? selectionMaterials_ : outlineMaterials_;
    if (part) {
        fillRenderers = part->GetComponents<MeshRenderer>();
        if (fillRenderers.empty()) return;
        const auto it = std::find(meshRenders_.begin(), meshRenders_.end(), fillRenderers.front());
        if (it == meshRenders_.end()) return;
        const std::size_t p = static_cast<std::size_t>(it - meshRenders_.begin());
        // A renderer that is already colored has nothing left to fill: change nothing.
        if (!canOutlines_[p]) return;
        fillSources = {fillSources[p]};
    } else if (std::none_of(canOutlines_.begin(), canOutlines_.end(), [](bool b) { return b; })) {
        return;
    }
    isFadeEffect_ = true;
    // Must come before the flags are cleared below: HideHint returns early on a piece that is no
    // longer outlined or selected, and the renderers would stay on the hint layer.
    HideHint();
    ShowParticles();

    std::vector<std::shared_ptr<Material>> fills;
    std::vector<Color> lineColors;
    const glm::vec2 screen = ScreenSize();
    for (auto& src : fillSources) {
        // The fill works on clones, because the mask and the fading line color must not end up in
        // the clones that are reused after a reset.
        auto m = src->Clone();
        if (isSelected_) m->SetRenderQueue(kFillQueue);
        BwResources::MakeFillOverlay(*m);
        lineColors.push_back(m->GetColor(kLineColor));
        m->SetTexture(kMap, mask());
        UpdateMaskParams(*m, kFillMaskStartScale, viewportCenter, screen);
        fills.push_back(std::move(m));
    }
    // Restores the own materials and fades the label, but leaves isOutline_ set, as other
    // renderers of this piece may still be uncolored.
    HideOutline(fillRenderers, false, true);
    for (std::size_t i = 0; i < fillRenderers.size(); ++i) {
        MeshRenderer& r = *fillRenderers[i];
        const auto idx = static_cast<std::size_t>(
            std::find(meshRenders_.begin(), meshRenders_.end(), &r) - meshRenders_.begin());
        auto slots = OwnMaterials(static_cast<int>(idx));
        // The overlay goes in an extra slot after the own materials, so the colored piece is
        // already there beneath it. Where there are more renderers than fills, the later ones
        // share the last fill.
        slots.push_back(fills[std::min(i, fills.size() - 1)]);
        r.SetSharedMaterials(std::move(slots));
        canOutlines_[idx] = false;
    }
    // Only when the last renderer has been filled does the piece as a whole stop being outlined
    // and selected.
    if (std::none_of(canOutlines_.begin(), canOutlines_.end(), [](bool b) { return b; })) {
        isOutline_ = isSelected_ = isHinted_ = false;
        OnHideSelection();
    }

    // Drops the overlay slot again by setting the own materials alone.
    auto finish = [this, fillRenderers] {
        for (MeshRenderer* r : fillRenderers) {
            const auto idx =
                std::find(meshRenders_.begin(), meshRenders_.end(), r) - meshRenders_.begin();
            r->SetSharedMaterials(OwnMaterials(static_cast<int>(idx)));
        }
        isFadeEffect_ = false;
    };
    if (OutlineLook::isShowFill) {
        // The tweened values live on the heap, held by the update callbacks, because the tweens
        // keep writing to them after this function has returned.
        auto scale = std::make_shared<float>(kFillMaskStartScale);
        auto alpha = std::make_shared<float>(1.f);
        fillTweens_.push_back(Tweens()
                                  .To(*scale, kFillMaskEndScale, fadeDuration)
                                  .Ease(Ease::OutExpo)
                                  .Unscaled()
                                  .OnUpdate([fills, scale, viewportCenter, screen] {
                                      for (auto& m : fills)
                                          UpdateMaskParams(*m, *scale, viewportCenter, screen);
                                  })
                                  .OnComplete(finish));
        // Fades the ink lines of the overlay while the mask grows, keeping their rgb and changing
        // the alpha alone.
        fillTweens_.push_back(Tweens()
                                  .To(*alpha, 0.f, fadeDuration)
                                  .Ease(Ease::OutCubic)
                                  .Unscaled()
                                  .OnUpdate([fills, lineColors, alpha] {
                                      for (std::size_t i = 0; i < fills.size(); ++i)
                                          fills[i]->SetColor(
                                              kLineColor, Color(glm::vec3(lineColors[i]), *alpha));
                                  }));
        // Ended tweens are dropped here, so the list doesn't grow with each renderer filled.
        std::erase_if(fillTweens_, [](const Tween& t) { return !t.IsActive(); });
    } else {
        finish();
    }
    // Raised when the fill starts, not when its tweens end. Without isShowFill the own materials
    // are already back by now.
    OnFadeOutline.Invoke(this);
}

void OutlineObject::HideOutline() {
    if (enabled() && isOutline_ && HasChildren()) {
        isOutline_ = false;
        for (auto& c : childOutlineObjects)
            if (c) c->HideOutline();
        return;
    }
    HideHint();
    if (!meshRenders_.empty()) HideOutline(meshRenders_, true, false);
    OnFadeOutline.Invoke(this);
    ShowParticles();
}

// Gives the listed renderers their own materials back. turnOffOutline ends the outlined state of
// the whole piece; fadeNumbers lets the label fade out before it is destroyed, instead of removing
// it at once.
void OutlineObject::HideOutline(const std::vector<MeshRenderer*>& hideMeshRenderers,
                                bool turnOffOutline, bool fadeNumbers) {
    if (!enabled() || !isOutline_) return;
    if (turnOffOutline) isOutline_ = false;
    if (fadeNumbers && outlineNumber_) {
        // The callback runs later, so it holds a Ref and checks it before use.
        outlineNumber_->FadeOut([self = Ref<OutlineObject>(this)] {
            if (self) self->DestroyColorNumber();
        });
    } else if (!fadeNumbers) {
        DestroyColorNumber();
    }
    Base::Assert::True(!meshRenders_.empty());
    const bool enableShadows = IsNeedEnableShadowCast();
    for (MeshRenderer* r : hideMeshRenderers) {
        Base::Assert::NotNull(r);
        const auto it = std::find(meshRenders_.begin(), meshRenders_.end(), r);
        Base::Assert::True(it != meshRenders_.end());
        const int n = static_cast<int>(it - meshRenders_.begin());
        r->SetSharedMaterials(OwnMaterials(n));
        // When shadows must wait for the bases, the mode set by ShowOutline stays, and
        // OnAllBasesColored restores it later.
        if (enableShadows) r->SetShadowCastingMode(shadowCastModes_[n]);
    }
}

// Makes every renderer fillable again and clears queue and mask on the kept clones. It doesn't
// touch the slots or isOutline_: showing the outline again is a separate call to ShowOutline.
void OutlineObject::ResetOutline() {
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->ResetOutline();
        return;
    }
    // A fill still fading belongs to the coloring being undone: it stops where it is, so that
    // neither its end nor the piece's fade state outlives the reset.
    for (auto& t : fillTweens_) t.Kill();
    fillTweens_.clear();
    isFadeEffect_ = false;
    for (auto&& b : canOutlines_) b = true;
    for (auto* list : {&outlineMaterials_, &selectionMaterials_})
        for (auto& m : *list) {
            m->SetRenderQueue(kResetQueue);
            m->SetTexture(kMap, nullptr);
        }
    for (auto& e : extraOutlines)
        if (e) e->Resubscribe();
}

// Makes the label, but only for an outlined piece in the coloring game with a manager present.
// Without a colorNumber callback the number is 0. The label hangs on numberPivot, or on this node
// if there is none.
void OutlineObject::AddNumber() {
    if (!isOutline_ || !OutlineLook::inColoringGame || !OutlineNumberManager::Instance) return;
    Component* owner = OwnerPart();
    const int number = OutlineLook::colorNumber ? OutlineLook::colorNumber(*owner) : 0;
    Node& parent = numberPivot ? *numberPivot : node();
    outlineNumber_ = OutlineNumberManager::Instance->CreateNumber(parent);
    outlineNumber_->SetColorNumber(number);
    outlineNumber_->pivot = numberPivot;
    outlineNumber_->targetScale = numberScale_;
    UpdateNumberColor();
}

void OutlineObject::CheckNumber() {
    // A group gives its pieces their numbers back (after a level reset, for instance).
    if (HasChildren()) {
        for (auto& c : childOutlineObjects)
            if (c) c->CheckNumber();
        return;
    }
    if (!outlineNumber_) AddNumber();
}

// The Ref isn't reset here, so CheckNumber makes a new label only once the Ref itself tests empty.
void OutlineObject::DestroyColorNumber() {
    if (outlineNumber_ && OutlineNumberManager::Instance)
        OutlineNumberManager::Instance->DestroyNumber(*outlineNumber_);
}

void OutlineObject::UpdateNumberColor() {
    if (!outlineNumber_) return;
    outlineNumber_->SetRgb(
        OutlineLook::Color(isSelected_ ? "OutlineObject_NumberSelected" : "OutlineObject_Number"),
        OutlineLook::Color("OutlineObject_Unselected"));
}

void OutlineObject::SetActiveColorNumbers(bool active) {
    if (outlineNumber_) outlineNumber_->node().SetActive(active);
    for (auto& c : childOutlineObjects)
        if (c) c->SetActiveColorNumbers(active);
}

// An object with no child or a single one counts as one part; three children count as three.
int OutlineObject::GetPartsCount() const {
    return childOutlineObjects.size() < 2 ? 1 : static_cast<int>(childOutlineObjects.size());
}

// Returns a position in childOutlineObjects, the same index DisablePart takes, or -1 for a leaf, a
// null node or a node that isn't one of the pieces.
int OutlineObject::GetPartIndex(const Node* part) const {
    if (!part || !HasChildren()) return -1;
    const OutlineObject* o = part->GetComponent<OutlineObject>();
    for (std::size_t i = 0; i < childOutlineObjects.size(); ++i)
        if (o && childOutlineObjects[i].get() == o) return static_cast<int>(i);
    return -1;
}

bool OutlineObject::IsPartOutlined(const Node* part) const {
    if (HasChildren()) {
        const OutlineObject* o = part ? part->GetComponent<OutlineObject>() : nullptr;
        return o && o->isOutline_;
    }
    // Before the renderers are collected nothing can have been colored, so the answer is yes.
    // After that, a node whose renderer isn't in the list, or a null one, gives no.
    if (meshRenders_.empty()) return true;
    const MeshRenderer* r = part ? part->GetComponent<MeshRenderer>() : nullptr;
    const auto it = std::find(meshRenders_.begin(), meshRenders_.end(), r);
    return it != meshRenders_.end() &&
           canOutlines_[static_cast<std::size_t>(it - meshRenders_.begin())];
}

void OutlineObject::DisablePart(int index) {
    if (index < 0 || index >= static_cast<int>(childOutlineObjects.size()) ||
        !childOutlineObjects[index])
        return;
    childOutlineObjects[index]->node().SetActive(false);
    // With the flag cleared, the group's FadeOutline doesn't wait for a piece that is switched
    // off.
    childOutlineObjects[index]->isOutline_ = false;
}

// Sets the flag without touching materials. Passing false lets a following ShowOutline do its
// work, while passing true makes it return early.
void OutlineObject::ResetParts(bool isOutline) {
    for (auto& c : childOutlineObjects) {
        if (!c) continue;
        c->node().SetActive(true);
        c->isOutline_ = isOutline;
    }
}

void OutlineObject::SetLayer(std::string_view layer) {
    const int index = Layers::NameToLayer(layer);
    // An unknown layer name leaves the renderers where they are.
    if (index < 0) return;
    for (MeshRenderer* r : meshRenders_) r->node().SetLayer(index);
}

void OutlineObject::ShowParticles() {
    for (ParticleSystem* p : particleSystems_) p->Play();
}

// Handles parts that were colored while shadows were held back. Parts still outlined are skipped
// and get their modes back in HideOutline. In the waiting mode isAllBasesColored must already be
// set when the event is raised, since the check reads it.
void OutlineObject::OnAllBasesColored() {
    if (meshRenders_.empty() || isOutline_ || !IsNeedEnableShadowCast()) return;
    for (std::size_t i = 0; i < meshRenders_.size(); ++i)
        meshRenders_[i]->SetShadowCastingMode(shadowCastModes_[i]);
}

// The argument is ignored: UpdateSelectedColors reads OutlineLook::selectionHighlight, which must
// hold the new value before the event is raised.
void OutlineObject::OnSelectionHighlightValueChanged(SelectionHighlight) {
    UpdateSelectedColors();
}

// The order of the types decides, not the distance: a piece under both a CakeDecor and a CakeBase
// reports the CakeBase, even if the decor is nearer. The fallback to this object means the result
// is never null, which AddNumber relies on.
Component* OutlineObject::OwnerPart() {
    // The part that names the palette entry: a piece asks for its part's number.
    if (auto* p = GetComponentInParent<CakeBase>(true)) return p;
    if (auto* p = GetComponentInParent<CakeDecor>(true)) return p;
    if (auto* p = GetComponentInParent<CakeTopping>(true)) return p;
    if (auto* p = GetComponentInParent<CakeRibbon>(true)) return p;
    if (auto* p = GetComponentInParent<CakePlate>(true)) return p;
    if (auto* p = GetComponentInParent<CakeBackground>(true)) return p;
    if (auto* p = GetComponentInParent<CakeTable>(true)) return p;
    if (auto* p = GetComponentInParent<CakeGarniture>(true)) return p;
    return this;
}
