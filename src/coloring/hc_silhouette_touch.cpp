// The coloring level's touch handling: what a touch-down hits, the palette
// selection, the fill of the touched part and the search around a miss.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/line_renderer.h>
#include <engine/render/screen.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "app/profile.h"
#include "levels/level_profile.h"
#include "app/sound/sound_manager.h"
#include "app/sound/vibration_manager.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_group_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_look.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include "coloring/hints/hc_side_panel.h"
#include "cake/live/cake_model_extensions.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/recorder/hc_record.h"
#include "services/ads/ads_manager.h"

namespace {
float GameTime() { return engine::Engine::Get().clock().time(); }

// A hit without a collider never matches, so callers can pass the empty hit of a ray that struck
// nothing without testing it first.
bool Tagged(const engine::RaycastHit& hit, std::initializer_list<std::string_view> tags) {
    if (!hit.collider) return false;
    return std::any_of(tags.begin(), tags.end(), [&](std::string_view t) { return hit.tag() == t; });
}

// Looks up the hierarchy because the collider may sit on a piece or a child of the part, while the
// part's component sits higher. Null when the ray hit nothing or no ancestor carries a `T`.
template <class T>
T* Above(const engine::RaycastHit& hit) {
    return hit.collider ? hit.node().GetComponentInParent<T>() : nullptr;
}

// The piece of `part` that `node` belongs to, or null when it is none of its pieces.
engine::Node* PieceOf(const OutlineObject& part, engine::Node& node) {
    // Null therefore has two meanings, a part without pieces and a node outside all its pieces.
    // Most fill methods go on to treat null as "the part as a whole".
    if (!part.HasChildren()) return nullptr;
    // The collider may lie deeper than the piece, so the walk climbs from the hit node until it
    // meets a node listed among the part's children, and returns that one.
    for (engine::Node* n = &node; n; n = n->parent())
        for (const auto& c : part.children())
            if (c && &c->node() == n) return n;
    return nullptr;
}

// Turns pixels into fractions of the screen: (540, 960) on a 1080 by 1920 screen gives (0.5, 0.5).
// A reported size of 0 counts as 1, so the division never meets zero.
glm::vec2 Viewport(glm::vec2 screen) {
    return screen / glm::vec2(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()));
}

// The recording that the fills append to while recording is on.
HCRecordsList* Recorder(HCSilhouetteEditor& e) {
    // Null means "not recording", which is why callers test the result before they append. The
    // list is made on first use, so it stays unset until something is recorded.
    if (!e.recording) return nullptr;
    if (!e.recordsList) e.recordsList = std::make_shared<HCRecordsList>();
    return e.recordsList.get();
}

HCSkipPanel* SkipPanel() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->skipPanel.get() : nullptr;
}
HCSilhoutteHintButton* HintButton() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->hintButton.get() : nullptr;
}
}  // namespace

void HCSilhouetteEditor::Update() {
    if (!isLoaded || isCompleted || isTouchLocked) return;
    if (!TouchManager::hasInstance()) TouchManager::instance();
    // With two or more fingers down nothing is filled, not even by a finger that has just landed.
    if (TouchManager::touches().size() > 1) return;
    for (const engine::Touch& t : TouchManager::sceneTouches()) {
        // Only the frame in which a touch begins counts, so holding or dragging a finger fills
        // nothing further.
        if (t.phase != engine::TouchPhase::Began) continue;
        TouchAt(t.position);
        return;  // one touch-down a frame
    }
}

// Repeats the guards of Update, so a caller that comes here directly is held to the same
// conditions. Returns true only when something was filled; the selection may have changed even
// when it returns false.
bool HCSilhouetteEditor::TouchAt(glm::vec2 screen) {
    if (!isLoaded || isCompleted || isTouchLocked) return false;
    // Keeps the finger's own position. The search below moves away from it, and TryFillBackground
    // still needs it as the centre of a fill that has no hit point.
    touchPosition = glm::vec3(screen, 0.f);
    engine::RaycastHit hit;
    bool any = false;
    // The exact spot goes first and alone: the background is not tried here, so a small part near
    // the finger gets its chance in the samples.
    if (TouchRaycast(screen, hit, any)) return true;
    // A touch just beside a small part: points on a spiral that widens out to kMissRadius.
    for (float a = kMissStart; a <= kMissRadius; a += kMissStep) {
        // `g` draws the inner samples towards the finger: at t = 0.1 it is 0.11 / 0.2 = 0.55, at t
        // = 0.5 about 0.92 and at t = 1 exactly 1. The distance `a * g` thus never exceeds
        // kMissRadius, while `a` also drives the angle.
        const float t = a / kMissRadius;
        const float g = 1.1f * t / (0.1f + t);
        const glm::vec2 sample = screen + a * g * glm::vec2(std::cos(kMissTurn * a), std::sin(kMissTurn * a));
        if (TouchRaycast(sample, hit, any)) return true;
        // Must follow the TouchRaycast of the same sample, because it judges the `hit` and `any`
        // written there. Once it fills, the search ends and parts further out on the spiral are
        // not reached.
        if (TryFillBackground(hit, any)) return true;
    }
    return false;
}

// The background lies behind everything, so it answers the touches that found nothing else:
// empty sky or the background itself, only ever through the samples around a touch.
bool HCSilhouetteEditor::TryFillBackground(const engine::RaycastHit& hit, bool any) {
    HCDecorsList* list = Palette();
    if (!list || !cakeModel) return false;
    // Also accepts a collider below the background that lacks the "Background" tag.
    const bool onBackground = any && hit.collider && hit.node().GetComponentInParent<CakeBackground>();
    if (!IsAnyItemSelected() && (!any || onBackground)) {
        // Picks the background unasked only when its turn has come, the same rule as in
        // SelectItemByHit. The test for a negative index keeps two "not found" results from
        // comparing as equal.
        const int bg = list->IndexOfBackground();
        if (bg >= 0 && bg == list->IndexOfFirstItem()) list->SelectItem(bg);
    }
    // Reads what OnBackgroundSelect sets, so the selection made just above has to take effect
    // before SelectItem returns.
    if (!backgroundId) return false;
    // The sample struck some other part, which stands in front of the background and shields it.
    if (any && !Tagged(hit, {"Background"}) && !onBackground) return false;
    CakeBackground* background = cakeModel->cakeBackground.get();
    // A background that is no longer outlined is finished.
    if (background && !background->isOutline()) return false;
    const glm::vec2 pointer = Viewport(glm::vec2(touchPosition));
    const int index = list->IndexOfBackground();
    HCListItem* entry = list->item(index);
    // Covers both a missing entry and an emptied one. For a sky without a background object this
    // count is the only thing that stops a second fill.
    if (!entry || entry->count() <= 0) return false;
    // Without a background of its own the sky stands for it, so that its entry can be finished.
    if (!background || !background->HasChildren()) {
        ShowTouchEffect();
        if (background)
            HCPartFill::FillPiece(*cakeModel, list, *background, nullptr, pointer);
        else
            HCPartFill::FillSky(*cakeModel, list);
        // The sky has no object to record, so only a real background is written to the recording.
        if (HCRecordsList* r = Recorder(*this); r && background) r->RecorBackgroundColoring(*background, nullptr);
    } else {
        // A hit must lead to one of the pieces; a miss into empty space stands for the first piece
        // instead. If that piece is already filled, the miss fills nothing, even when other pieces
        // are left.
        engine::Node* piece = any ? PieceOf(*background, hit.node()) : nullptr;
        if (!any && background->children().front()) piece = &background->children().front()->node();
        if (!piece || !background->IsPartOutlined(piece)) return false;
        // The fill is centred where the ray met the background. Without a hit there is no such
        // point, so the finger's position serves.
        const glm::vec2 centre = any ? Viewport(glm::vec2(GameCamera::instance()->camera->WorldToScreenPoint(hit.point)))
                                     : pointer;
        ShowTouchEffect();
        HCPartFill::FillPiece(*cakeModel, list, *background, piece, centre);
        if (HCRecordsList* r = Recorder(*this)) r->RecorBackgroundColoring(*background, piece);
    }
    // Background fills bypass TouchDispatch, so the follow-up that TouchRaycast does for other
    // parts has to be done here.
    OnFill();
    return true;
}

// For callers that don't need the hit: one ray at the exact spot, without the spiral and without
// the background.
bool HCSilhouetteEditor::TouchRaycast(glm::vec2 screen) {
    engine::RaycastHit hit;
    bool any = false;
    return TouchRaycast(screen, hit, any);
}

bool HCSilhouetteEditor::TouchRaycast(glm::vec2 screen, engine::RaycastHit& hit, bool& any) {
    // Cleared before any early return, so a caller that reuses the variables over many samples
    // never sees the hit of an earlier one.
    hit = {};
    any = false;
    GameCamera* gameCamera = GameCamera::instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    HCDecorsList* list = Palette();
    if (!gameCamera || !gameCamera->camera || !physics || !list) return false;
    // The fill methods advance this by reference, and it goes into the message of a failure. A
    // value of 6, for example, places the exception in FillBase after the hits were sorted; 0
    // means the ray or the selection, before any dispatch.
    int checkpoint = 0;
    bool filled = false;
    try {
        const engine::Ray ray = gameCamera->camera->ScreenPointToRay(screen);
        any = physics->Raycast(ray, hit);
        // With nothing selected, a touch on a part of the first entry with pieces left picks it.
        if (any && !IsAnyItemSelected() && !SelectItemByHit(hit, *list)) {
            DrawRay(screen, false);
            return false;
        }
        // Dispatch projects the hit point, so it may run only after a real hit.
        filled = any && TouchDispatch(hit, screen, checkpoint);
    } catch (const std::exception&) {
        // The original exception stays nested inside the new one, so its own message can still be
        // unpacked. Exceptions not derived from std::exception pass through unchanged.
        std::throw_with_nested(
            std::runtime_error(fmt::format("Exception in TouchRaycast(), last checkpoint reached: {0}", checkpoint)));
    }
    DrawRay(screen, filled);
    // Stands outside the try block, so an exception from the follow-up work is not reported as a
    // failed raycast with a checkpoint.
    if (filled) OnFill();
    return filled;
}

// Each selected kind accepts its own tags; a tag that no selected branch accepts fills nothing.
bool HCSilhouetteEditor::TouchDispatch(const engine::RaycastHit& hit, glm::vec2 screen, int& checkpoint) {
    checkpoint = 1;
    // The centre comes from the point that was struck, not from the finger, since the ray may
    // belong to a sample some way off.
    const glm::vec2 viewport = Viewport(glm::vec2(GameCamera::instance()->camera->WorldToScreenPoint(hit.point)));
    // The order of these tests does not decide between kinds: ResetSelection runs before each new
    // selection, so at most one kind is set at a time.
    if (decorInfo && Tagged(hit, {"CakeDecor"})) return FillDecor(hit, viewport, checkpoint);
    if (decorInfo && Tagged(hit, {"DecorPart"})) return FillDecorPart(hit, viewport, checkpoint);
    // Topping tags are accepted for a base too, because a click-through topping lets the touch on
    // to the base below; FillBase sorts that out.
    if (baseId && Tagged(hit, {"CakeTouch", "CakePiece", "Topping", "ToppingPart"}))
        return FillBase(hit, viewport, screen, checkpoint);
    // The comma expression sets the checkpoint before the call, so a failure inside the fill is
    // reported under its number.
    if (toppingId && Tagged(hit, {"Topping"})) return (checkpoint = 8, FillTopping(hit, viewport, false));
    if (toppingId && Tagged(hit, {"ToppingPart"})) return (checkpoint = 9, FillTopping(hit, viewport, true));
    if (ribbonId && Tagged(hit, {"RibbonBow", "RibbonStrip"})) return (checkpoint = 10, FillRibbon(hit, viewport, false));
    if (ribbonId && Tagged(hit, {"RibbonPart"})) return (checkpoint = 11, FillRibbon(hit, viewport, true));
    if (plateId && Tagged(hit, {"Plate", "PlateLeg"})) return (checkpoint = 12, FillPlate(hit, viewport));
    if (garnitureInfo && Tagged(hit, {"Garniture"})) return (checkpoint = 13, FillGarniture(hit, viewport));
    if (garnitureInfo && Tagged(hit, {"GarniturePart"})) return FillGarniturePart(hit, viewport, checkpoint);
    if (tableId && Tagged(hit, {"Table"})) return FillTable(hit, viewport);
    return false;
}

void HCSilhouetteEditor::DrawRay(glm::vec2 screen, bool filled) {
    // A visual aid that costs nothing while showRays is off. Each ray that is drawn adds a node,
    // green when something was filled and red otherwise.
    if (!showRays || !GameCamera::instance() || !GameCamera::instance()->camera) return;
    const engine::Ray ray = GameCamera::instance()->camera->ScreenPointToRay(screen);
    engine::Node& n = node().AddChild("Ray");
    auto& line = n.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.001f);
    line.SetColor(filled ? engine::Color{0.f, 1.f, 0.f, 1.f} : engine::Color{1.f, 0.f, 0.f, 1.f});
    line.SetPositions({ray.origin, ray.origin + ray.direction * 10.f});
    // The node may be gone before the 8 seconds are over, so the delayed call holds a reference it
    // can test instead of a plain pointer.
    engine::Ref<engine::Node> ref = n;
    Tweens().Call(8.f, [ref] {
        if (ref) engine::Destroy(*ref);
    }).LinkTo(*this);
}

// Turns the hit into a palette index by its tag and the component above it, then selects that
// entry only if its turn has come. Any other entry yields false, and the touch fills nothing.
bool HCSilhouetteEditor::SelectItemByHit(const engine::RaycastHit& hit, HCDecorsList& list) {
    if (!hit.collider) return false;
    int index = -1;
    // Bases, toppings and ribbons carry only the index of their tier, and the palette looks them
    // up by the tier's info. Null when the tier or its info is missing.
    auto tier = [&](int layerIndex) -> const LayerInfo* {
        CakeLayer* layer = cakeModel ? cakeModel->GetLayer(layerIndex) : nullptr;
        return layer && layer->layerInfo ? layer->layerInfo.get() : nullptr;
    };
    if (Tagged(hit, {"CakeDecor", "DecorPart"})) {
        CakeDecor* decor = Above<CakeDecor>(hit);
        if (!decor || !decor->decorInfo) return false;
        index = list.IndexOfDecor(*decor->decorInfo);
    } else if (Tagged(hit, {"Garniture", "GarniturePart"})) {
        CakeGarniture* garniture = Above<CakeGarniture>(hit);
        if (!garniture || !garniture->garnitureInfo) return false;
        index = list.IndexOfGarniture(*garniture->garnitureInfo);
    } else if (Tagged(hit, {"Table"})) {
        CakeTable* table = Above<CakeTable>(hit);
        if (!table) return false;
        index = list.IndexOfTable(table->tableId);
    } else if (Tagged(hit, {"Plate", "PlateLeg"})) {
        CakePlate* plate = Above<CakePlate>(hit);
        if (!plate) return false;
        index = list.IndexOfPlate(plate->plateId);
    } else if (Tagged(hit, {"RibbonBow", "RibbonStrip", "RibbonPart"})) {
        CakeRibbon* ribbon = Above<CakeRibbon>(hit);
        const LayerInfo* l = ribbon ? tier(ribbon->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfRibbon(*l);
    } else if (Tagged(hit, {"CakePiece", "CakeTouch"})) {
        CakeBase* base = Above<CakeBase>(hit);
        const LayerInfo* l = base ? tier(base->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfBase(*l);
    } else if (Tagged(hit, {"Topping", "ToppingPart"})) {
        CakeTopping* topping = Above<CakeTopping>(hit);
        const LayerInfo* l = topping ? tier(topping->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfTopping(*l);
    } else if (Tagged(hit, {"Background"})) {
        if (!Above<CakeBackground>(hit)) return false;
        index = list.IndexOfBackground();
    }
    // An unknown tag leaves the index at -1 and ends here as well. If the hit part has index 2
    // while the first open entry is 0, nothing is selected.
    if (index < 0 || index != list.IndexOfFirstItem()) return false;
    list.SelectItem(index);
    return true;
}

bool HCSilhouetteEditor::FillDecor(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint) {
    checkpoint = 2;
    CakeDecor* decor = Above<CakeDecor>(hit);
    // The decor must belong to the selected entry and still be outlined; one that is already
    // filled refuses the touch.
    if (!decor || !decor->decorInfo || !decor->decorInfo->Match(decorInfo.get()) || !decor->isOutline()) return false;
    HCDecorsList& list = *Palette();
    CakeInfo& cake = *cakeModel->cakeInfo;
    std::shared_ptr<DecorGroupInfo> group;
    // A groupId of 0 means that the decor stands alone. A group id the cake does not know falls
    // through to the single fill below.
    if (decor->decorInfo->groupId != 0 && cake.TryGetDecorGroup(decor->decorInfo->groupId, group) && group) {
        // One touch fills every member of the group that is still outlined, whichever palette
        // entry it counts for. The range loop needs cakeDecors to keep its size while the fills
        // run.
        for (const auto& ref : cakeModel->cakeDecors) {
            CakeDecor* member = ref.get();
            if (!member || !member->decorInfo || !member->isOutline() || !group->Contains(*member->decorInfo)) continue;
            DecorInfo& info = *member->decorInfo;
            HCPartFill::FillAll(*cakeModel, &list, *member, viewport);
            info.isColorized = true;
        }
        ShowTouchEffect();
        // One record stands for the whole group, named by the decor that was touched.
        if (HCRecordsList* r = Recorder(*this)) r->RecordDecorGroupColoring(*decor);
        return true;
    }
    ShowTouchEffect();
    // The null piece asks for the decor as a whole.
    HCPartFill::FillPiece(*cakeModel, &list, *decor, nullptr, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordDecorColoring(*decor, nullptr);
    return true;
}

bool HCSilhouetteEditor::FillDecorPart(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint) {
    checkpoint = 3;
    CakeDecor* decor = Above<CakeDecor>(hit);
    if (!decor || !decor->decorInfo || !decor->decorInfo->Match(decorInfo.get())) return false;
    engine::Node* piece = PieceOf(*decor, hit.node());
    // With a piece, that piece alone decides: a filled one is refused even while its neighbours
    // are open. Without one, the decor as a whole has to be outlined.
    if (piece ? !decor->IsPartOutlined(piece) : !decor->isOutline()) return false;
    checkpoint = 4;
    const DecorInfo& info = *decor->decorInfo;
    HCDecorsList& list = *Palette();
    // A decor marked whole takes all its pieces from a touch on any of them, and is recorded with
    // a null piece to say so.
    if (info.isWhole && decor->HasChildren()) {
        HCPartFill::FillAll(*cakeModel, &list, *decor, viewport);
        ShowTouchEffect();
        if (HCRecordsList* r = Recorder(*this)) r->RecordDecorColoring(*decor, nullptr);
    } else {
        ShowTouchEffect();
        HCPartFill::FillPiece(*cakeModel, &list, *decor, piece, viewport);
        if (HCRecordsList* r = Recorder(*this)) r->RecordDecorColoring(*decor, piece);
    }
    return true;
}

// Fills a base or one of its pieces. The first hit is often not the piece itself but a touch
// volume or a topping in front, so the ray is cast again for everything along it.
bool HCSilhouetteEditor::FillBase(const engine::RaycastHit& hit, glm::vec2 viewport, glm::vec2 screen,
                                  int& checkpoint) {
    checkpoint = 5;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    // Cast from `screen`, the sample that led here, and not from touchPosition, so that it follows
    // the same line as the ray that produced `hit`.
    std::vector<engine::RaycastHit> hits;
    if (physics && GameCamera::instance())
        hits = physics->RaycastAll(GameCamera::instance()->camera->ScreenPointToRay(screen));
    // The searches below take the first match as the nearest, so they depend on this order.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    checkpoint = 6;
    CakeBase* base = Above<CakeBase>(hit);
    if (!base && Tagged(hit, {"Topping", "ToppingPart"})) {
        // Through a click-through topping to the base below it.
        CakeTopping* topping = Above<CakeTopping>(hit);
        // A topping that is not click-through stops the touch; the base behind it stays as it is.
        if (!topping || !topping->clickThrough) return false;
        // Only the nearest base collider counts. If it has no CakeBase above it, the touch is
        // given up and no base further back is tried.
        for (const auto& h : hits)
            if (Tagged(h, {"CakePiece", "CakeTouch"})) {
                base = Above<CakeBase>(h);
                break;
            }
    }
    if (!base) return false;
    CakeLayer* layer = cakeModel->GetLayer(base->layerIndex);
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    // The id alone is not enough, as tiers can differ in more than that; the tier has to match the
    // one behind the selected entry.
    if (!LayerInfoExtensions::BaseMatch(tier, layerInfo.get()) || !base->isOutline()) return false;
    // The nearest piece of this very base on the ray; another tier's piece in front is not it.
    engine::Node* piece = nullptr;
    for (const auto& h : hits) {
        // Touch volumes are passed over here, because only a "CakePiece" collider can name a
        // piece.
        if (!Tagged(h, {"CakePiece"}) || Above<CakeBase>(h) != base) continue;
        piece = PieceOf(*base, h.node());
        if (piece) break;
    }
    // A base of pieces fills only through one of them.
    if (base->HasChildren() && !piece) return false;
    // A filled piece in front blocks the touch; it does not go on to an open piece behind.
    if (piece && !base->IsPartOutlined(piece)) return false;
    checkpoint = 7;
    HCDecorsList& list = *Palette();
    if (tier.baseWhole && base->HasChildren()) {
        // Hidden pieces are no longer outlined, so the whole fill passes them by.
        HCPartFill::FillAll(*cakeModel, &list, *base, viewport);
        ShowTouchEffect();
    } else {
        // The effect comes before the count drops, so the level's last piece sounds as the last.
        ShowTouchEffect();
        HCPartFill::FillPiece(*cakeModel, &list, *base, piece, viewport);
        if (HCRecordsList* r = Recorder(*this)) r->RecordBaseColoring(*base, piece);
    }
    return true;
}

// Fills the topping whole, or one piece when `asPiece` is set. A piece hit that PieceOf cannot
// resolve also ends as a whole fill.
bool HCSilhouetteEditor::FillTopping(const engine::RaycastHit& hit, glm::vec2 viewport, bool asPiece) {
    CakeTopping* topping = Above<CakeTopping>(hit);
    // A missing topping gives a null layer, so the one test below covers both and `topping` may be
    // used after it.
    CakeLayer* layer = topping ? cakeModel->GetLayer(topping->layerIndex) : nullptr;
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    if (!LayerInfoExtensions::ToppingMatch(tier, layerInfo.get()) || !topping->isOutline()) return false;
    engine::Node* piece = asPiece ? PieceOf(*topping, hit.node()) : nullptr;
    if (piece && !topping->IsPartOutlined(piece)) return false;
    ShowTouchEffect();
    HCPartFill::FillPiece(*cakeModel, Palette(), *topping, piece, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordToppingColoring(*topping, piece);
    return true;
}

// Works like FillTopping: a bow or strip fills the ribbon as a whole, a ribbon part fills the
// piece that was hit.
bool HCSilhouetteEditor::FillRibbon(const engine::RaycastHit& hit, glm::vec2 viewport, bool asPiece) {
    CakeRibbon* ribbon = Above<CakeRibbon>(hit);
    CakeLayer* layer = ribbon ? cakeModel->GetLayer(ribbon->layerIndex) : nullptr;
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    if (!LayerInfoExtensions::RibbonMatch(tier, layerInfo.get()) || !ribbon->isOutline()) return false;
    engine::Node* piece = asPiece ? PieceOf(*ribbon, hit.node()) : nullptr;
    if (piece && !ribbon->IsPartOutlined(piece)) return false;
    ShowTouchEffect();
    HCPartFill::FillPiece(*cakeModel, Palette(), *ribbon, piece, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordRibbonColoring(*ribbon, piece);
    return true;
}

bool HCSilhouetteEditor::FillPlate(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakePlate* plate = Above<CakePlate>(hit);
    // There is no match against the selection as with decors: the cake model holds a single plate,
    // so being outlined is enough.
    if (!plate || !plate->isOutline()) return false;
    CakeInfo& cake = *cakeModel->cakeInfo;
    HCDecorsList& list = *Palette();
    // Whether the pieces go together is a setting of the cake, not of the plate.
    if (plate->HasChildren() && cake.isPlateWhole) {
        HCPartFill::FillAll(*cakeModel, &list, *plate, viewport);
        ShowTouchEffect();
        if (HCRecordsList* r = Recorder(*this)) r->RecordPlateColoring(*plate, nullptr);
        return true;
    }
    engine::Node* piece = PieceOf(*plate, hit.node());
    // A null piece passes this test and fills the plate as a whole.
    if (piece && !plate->IsPartOutlined(piece)) return false;
    ShowTouchEffect();
    HCPartFill::FillPiece(*cakeModel, &list, *plate, piece, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordPlateColoring(*plate, piece);
    return true;
}

bool HCSilhouetteEditor::FillGarniture(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeGarniture* garniture = Above<CakeGarniture>(hit);
    if (!garniture || !garniture->garnitureInfo || !garniture->isOutline() ||
        !garniture->garnitureInfo->Match(garnitureInfo.get()))
        return false;
    HCDecorsList& list = *Palette();
    CakeInfo& cake = *cakeModel->cakeInfo;
    std::shared_ptr<GarnitureGroupInfo> group;
    if (garniture->garnitureInfo->groupId != 0 && cake.TryGetGarnitureGroup(garniture->garnitureInfo->groupId, group) &&
        group) {
        // A garniture group may spread over several tiers, so every layer is searched and not only
        // the one that was touched.
        for (const auto& layer : cakeModel->cakeLayers) {
            if (!layer) continue;
            for (const auto& ref : layer->cakeGarnitures) {
                CakeGarniture* member = ref.get();
                // Members already filled are skipped, so they are not filled a second time.
                if (!member || !member->garnitureInfo || !member->isOutline() || !group->Contains(*member->garnitureInfo))
                    continue;
                GarnitureInfo& info = *member->garnitureInfo;
                HCPartFill::FillAll(*cakeModel, &list, *member, viewport);
                info.isColorized = true;
            }
        }
        ShowTouchEffect();
        if (recording) engine::Log::Warning("Recording functionality for garniture groups not implemented");
        return true;
    }
    ShowTouchEffect();
    HCPartFill::FillPiece(*cakeModel, &list, *garniture, nullptr, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordGarnitureColoring(*garniture, nullptr);
    return true;
}

bool HCSilhouetteEditor::FillGarniturePart(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint) {
    checkpoint = 14;
    CakeGarniture* garniture = Above<CakeGarniture>(hit);
    if (!garniture || !garniture->garnitureInfo || !garniture->garnitureInfo->Match(garnitureInfo.get())) return false;
    engine::Node* piece = PieceOf(*garniture, hit.node());
    // The same rule as in FillDecorPart: a found piece answers for itself, otherwise the whole
    // garniture must still be outlined.
    if (piece ? !garniture->IsPartOutlined(piece) : !garniture->isOutline()) return false;
    checkpoint = 15;
    const GarnitureInfo& info = *garniture->garnitureInfo;
    HCDecorsList& list = *Palette();
    // Only a garniture that has pieces takes this path; one without them is filled below with a
    // null piece.
    if (info.isWhole && garniture->HasChildren()) {
        HCPartFill::FillAll(*cakeModel, &list, *garniture, viewport);
        ShowTouchEffect();
        if (HCRecordsList* r = Recorder(*this)) r->RecordGarnitureColoring(*garniture, nullptr);
    } else {
        ShowTouchEffect();
        HCPartFill::FillPiece(*cakeModel, &list, *garniture, piece, viewport);
        if (HCRecordsList* r = Recorder(*this)) r->RecordGarnitureColoring(*garniture, piece);
    }
    return true;
}

bool HCSilhouetteEditor::FillTable(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeTable* table = Above<CakeTable>(hit);
    if (!table || !table->isOutline()) return false;
    // The table has no whole mode: each touch fills the piece it hit, or the table itself when no
    // piece was hit.
    engine::Node* piece = PieceOf(*table, hit.node());
    if (piece && !table->IsPartOutlined(piece)) return false;
    ShowTouchEffect();
    HCPartFill::FillPiece(*cakeModel, Palette(), *table, piece, viewport);
    if (HCRecordsList* r = Recorder(*this)) r->RecordTableColoring(*table, piece);
    return true;
}

bool HCSilhouetteEditor::IsAnyItemSelected() const {
    return decorInfo || layerInfo || garnitureInfo || baseId || toppingId || ribbonId || plateId || backgroundId ||
           tableId;
}

namespace {
// Each selection handler starts with this, which keeps at most one kind selected. It changes only
// the fields; the palette and the look of the parts are left to the callers.
void ResetSelection(HCSilhouetteEditor& e) {
    e.decorInfo.reset();
    e.layerInfo.reset();
    e.garnitureInfo.reset();
    e.baseId = e.toppingId = e.ribbonId = e.plateId = e.backgroundId = e.tableId = 0;
}
}  // namespace

void HCSilhouetteEditor::ClearSelections() {
    // The fields go first, so that the refresh at the end finds no match and takes the highlight
    // off every outlined part.
    ResetSelection(*this);
    if (HCDecorsList* list = Palette()) list->ClearSelection();
    UpdateCakeSelection();
}

// The selection handlers share one pattern: clear everything, store what identifies the entry,
// then run the common part. The last argument tells whether the choice was made automatically.
void HCSilhouetteEditor::OnDecorSelect(std::shared_ptr<const DecorDef>, std::shared_ptr<DecorInfo> info, bool a) {
    ResetSelection(*this);
    decorInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnBaseSelect(std::shared_ptr<const BaseDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    // Has to be read before the next line moves `info` away and leaves it empty.
    baseId = info ? info->baseId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnToppingSelect(std::shared_ptr<const ToppingDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    toppingId = info ? info->toppingId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnRibbonSelect(std::shared_ptr<const RibbonDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    ribbonId = info ? info->ribbonId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnPlateSelect(std::shared_ptr<const PlateDef>, bool a) {
    ResetSelection(*this);
    // Taken from the cake and not from the definition passed in. Without a cake the id is 0, which
    // counts as nothing selected.
    plateId = cakeModel && cakeModel->cakeInfo ? cakeModel->cakeInfo->plateId : 0;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnTableSelect(std::shared_ptr<const TableDef>, bool a) {
    ResetSelection(*this);
    tableId = cakeModel && cakeModel->cakeInfo ? cakeModel->cakeInfo->tableId : 0;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnBackgroundSelect(std::shared_ptr<const BackgroundDef>, bool a) {
    ResetSelection(*this);
    // The background has no numeric id: any value but 0 marks it selected.
    backgroundId = 1;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnGarnitureSelect(std::shared_ptr<const GarnitureDef>, std::shared_ptr<GarnitureInfo> info,
                                           bool a) {
    ResetSelection(*this);
    garnitureInfo = std::move(info);
    OnSelectGeneric(a);
}

void HCSilhouetteEditor::OnSelectGeneric(bool automatically) {
    // A choice made by the player gives up the pending camera return; an automatic one keeps it.
    if (!automatically) canRestoreCameraDistance = false;
    // Choosing an entry restarts this time just as a fill does.
    fillTime = GameTime();
    // Must come before ProcessFirstSelection, which asks the parts whether they are selected.
    UpdateCakeSelection();
    ProcessFirstSelection();
    if (HCSkipPanel* skip = SkipPanel()) {
        skip->CancelShowRoutine();
        skip->Hide(false);
    }
    if (Profile::isTutorialCompleted())
        if (HCSilhoutteHintButton* hint = HintButton()) hint->ScheduleAnimation();
}

// Click-through parts stand in front of others; once the player starts choosing, those not of
// the chosen entry stop catching touches.
void HCSilhouetteEditor::ProcessFirstSelection() {
    // Without a cake the flag stays set, so the step is still done at the first selection after
    // one is there.
    if (!isFirstSelection || !cakeModel) return;
    isFirstSelection = false;
    CakeModelExtensions::ProcessAllGarnitures(*cakeModel, [](CakeGarniture& g) {
        if (!g.isSelected()) g.StartColoring();
    });
    for (const auto& ref : cakeModel->cakeDecors)
        if (CakeDecor* d = ref.get(); d && !d->isSelected()) d->StartColoring();
}

namespace {
// Calls `visit(part, matches)` for every live part with whether it belongs to the selection.
template <class Visit>
void ForEachPartMatch(const HCSilhouetteEditor& e, Visit visit) {
    // The cake must exist; callers check that first. Parts of different types reach `visit`, which
    // is why the callers take them as OutlineObject.
    const CakeModel& cake = *e.cakeModel;
    for (const auto& ref : cake.cakeDecors)
        if (CakeDecor* d = ref.get(); d && d->decorInfo)
            visit(*d, e.decorInfo && d->decorInfo->Match(e.decorInfo.get()));
    for (const auto& ref : cake.cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        const LayerInfo& tier = *layer->layerInfo;
        // The base needs both the same id and a matching tier: another tier using the same base id
        // stays unlit if BaseMatch rejects it. Toppings and ribbons follow the same rule.
        if (CakeBase* b = layer->cakeBase.get())
            visit(*b, e.baseId && tier.baseId == e.baseId && LayerInfoExtensions::BaseMatch(tier, e.layerInfo.get()));
        if (CakeTopping* t = layer->cakeTopping.get())
            visit(*t, e.toppingId && tier.toppingId == e.toppingId &&
                          LayerInfoExtensions::ToppingMatch(tier, e.layerInfo.get()));
        if (CakeRibbon* r = layer->cakeRibbon.get())
            visit(*r, e.ribbonId && tier.ribbonId == e.ribbonId &&
                          LayerInfoExtensions::RibbonMatch(tier, e.layerInfo.get()));
        for (const auto& g : layer->cakeGarnitures)
            if (g && g->garnitureInfo)
                visit(*g, e.garnitureInfo && g->garnitureInfo->Match(e.garnitureInfo.get()));
    }
    if (CakePlate* p = cake.cakePlate.get()) visit(*p, e.plateId && p->plateId == e.plateId);
    if (CakeTable* t = cake.cakeTable.get()) visit(*t, e.tableId && t->tableId == e.tableId);
    if (CakeBackground* b = cake.cakeBackground.get()) visit(*b, e.backgroundId != 0);
}
}  // namespace

// Lights the outlined parts of the selected entry and dims the rest.
void HCSilhouetteEditor::UpdateCakeSelection() {
    if (HCUIManager* ui = HCUIManager::instance()) ui->HideSelectItemMessage();
    if (!cakeModel) return;
    ForEachPartMatch(*this, [this](OutlineObject& part, bool matches) {
        // Filled parts are left alone, so a change of selection doesn't alter their look.
        if (!part.isOutline()) return;
        // With showItemsSelection off even the matching parts lose their highlight.
        if (showItemsSelection && matches)
            part.ShowSelection(false);
        else
            part.HideSelection(false);
    });
}

void HCSilhouetteEditor::TutorialUpdateSelection() {
    if (HCUIManager* ui = HCUIManager::instance()) ui->HideSelectItemMessage();
    if (!cakeModel) return;
    // Unlike UpdateCakeSelection, this lights the matching parts whatever showItemsSelection says
    // and leaves the others as they are.
    ForEachPartMatch(*this, [](OutlineObject& part, bool matches) {
        if (part.isOutline() && matches) part.ShowSelection(false);
    });
}

void HCSilhouetteEditor::TutorialResetSelection() {
    if (HCUIManager* ui = HCUIManager::instance()) ui->HideSelectItemMessage();
    if (!cakeModel) return;
    // The matches are worked out anew from the current selection, so call this before the
    // selection changes; otherwise other parts lose their hint.
    ForEachPartMatch(*this, [](OutlineObject& part, bool matches) {
        if (part.isOutline() && matches) part.HideHint();
    });
}

// Stores the camera's state for the next fill, which puts it back through TryToRestoreCameraState.
void HCSilhouetteEditor::TutorialMarkCameraRestorble() {
    if (GameCamera* camera = GameCamera::instance()) {
        cameraDistance = camera->Distance();
        cameraPanorama = camera->Pan();
    }
    canRestoreCameraDistance = true;
}

void HCSilhouetteEditor::OnTutorialComplete() {
    // Update and TouchAt refuse every touch until this is cleared.
    isTouchLocked = false;
    AdsManager::ShowBanner();
    SetupSidePanels();
}

// An entry emptied: the strip moves on by itself unless the player turned that off or the
// level is won. The selection is dropped only when its own entry is empty (a group fill may
// empty another entry) or the level is won, so that the strip and the controller agree.
void HCSilhouetteEditor::OnZeroCountReach() {
    if (Profile::isAutoSelectNext() && !hasWon()) return;
    HCDecorsList* list = Palette();
    // Suppose the player has entry 1 selected and a group fill empties entry 3: SelectedItem still
    // returns entry 1, and the selection stays.
    if (hasWon() || !list || !list->SelectedItem()) ClearSelections();
}

// True only while one entry is left, it is selected and it has one piece to go. With two pieces
// left it is false, so ask before the fill lowers the count.
bool HCSilhouetteEditor::IsLastItem() const {
    const HCDecorsList* list = Palette();
    const HCListItem* selected = list ? list->SelectedItem() : nullptr;
    return list && list->Count() == 1 && selected && selected->count() == 1;
}

void HCSilhouetteEditor::ShowTouchEffect() {
    VibrationManager::VibratePeek();
    HCDecorsList* list = Palette();
    // The vibration and the sound are given even when the palette has no selected entry.
    if (HCListItem* selected = list ? list->SelectedItem() : nullptr) selected->PlayTouchEffect();
    SoundManager::PlaySoundFX(IsLastItem() ? "game_color_item_last" : "game_color_item_0");
}

// The common follow-up of every fill. It runs once per touch, however many parts a group or whole
// fill has changed.
void HCSilhouetteEditor::OnFill() {
    // A won level keeps no cake of its own: the fills of a replay after the win are not progress.
    if (!IsReplayMode() && levelProfile && !levelProfile->IsCompleted() && cakeModel &&
        cakeModel->cakeInfo)
        levelProfile->SetCake(*cakeModel->cakeInfo);
    fillTime = GameTime();
    previewSaved = false;
    if (hasWon()) {
        // After the win the camera must not jump back to where it was before a hint.
        canRestoreCameraDistance = false;
        OnWin();
    } else {
        TryToRestoreCameraState();
        if (Profile::isTutorialCompleted())
            if (HCSilhoutteHintButton* hint = HintButton()) {
                // Cancelling first makes the wait for the hint start over with each fill.
                hint->CancelAnimation();
                hint->ScheduleAnimation();
            }
    }
    // Read before CheckIsBasesColored rewrites the state, so the event fires only when a fill
    // changes it, not on every fill after.
    const bool before = isAllBasesColored();
    CheckIsBasesColored();
    if (before != isAllBasesColored()) OnAllBasesColored.Invoke();
    HCUIManager* ui = HCUIManager::instance();
    if (IsReplayMode() && ui && ui->replayModePanel) ui->replayModePanel->Hide(false);
    if (HCSkipPanel* skip = SkipPanel()) {
        skip->Hide(false);
        skip->CancelShowRoutine();
    }
}

void HCSilhouetteEditor::TryToRestoreCameraState() {
    if (!canRestoreCameraDistance) return;
    // Cleared before the time test, so a return that comes too late is dropped and not tried again
    // at the next fill.
    canRestoreCameraDistance = false;
    // Once the tutorial is done, the camera goes back only if the fill came within
    // kHintReturnWindow of the hint press. During the tutorial there is no time limit.
    if (Profile::isTutorialCompleted() && GameTime() - pressHintMoment > kHintReturnWindow) return;
    if (GameCamera* camera = GameCamera::instance()) {
        camera->RestoreAfterHint(cameraDistance, cameraPanorama);
        // The finger that made the fill may still be down, so the camera is told to disregard it.
        camera->IgnoreCurrentTouch();
    }
}

// Bases count as coloured when no base entry has pieces left, which is also the result without a
// palette. The flag is static and so shared by all outlines.
void HCSilhouetteEditor::CheckIsBasesColored() {
    const HCDecorsList* list = Palette();
    bool anyLeft = false;
    if (list)
        for (const auto& e : list->items())
            if (e && e->kind() == HCListItem::Kind::Base && e->count() > 0) anyLeft = true;
    OutlineLook::isAllBasesColored = !anyLeft;
}

// Gives the number of the part's palette entry, counted from 1: index 2 becomes 3, and a "not
// found" index of -1 becomes 0, the value for no number.
int HCSilhouetteEditor::GetColorNumber(const engine::Node* obj) const {
    const HCDecorsList* list = Palette();
    if (!obj || !list || !cakeModel) return 0;
    auto tier = [&](int index) -> const LayerInfo* {
        CakeLayer* layer = cakeModel->GetLayer(index);
        return layer && layer->layerInfo ? layer->layerInfo.get() : nullptr;
    };
    // Looks only at the node itself, not at its parents, so pass the node that carries the part's
    // component. The node of a mere piece falls through to 0.
    if (auto* decor = obj->GetComponent<CakeDecor>()) return decor->decorInfo ? list->IndexOfDecor(*decor->decorInfo) + 1 : 0;
    if (auto* base = obj->GetComponent<CakeBase>()) {
        const LayerInfo* l = tier(base->layerIndex);
        return l ? list->IndexOfBase(*l) + 1 : 0;
    }
    if (auto* topping = obj->GetComponent<CakeTopping>()) {
        const LayerInfo* l = tier(topping->layerIndex);
        return l ? list->IndexOfTopping(*l) + 1 : 0;
    }
    if (auto* ribbon = obj->GetComponent<CakeRibbon>()) {
        const LayerInfo* l = tier(ribbon->layerIndex);
        return l ? list->IndexOfRibbon(*l) + 1 : 0;
    }
    if (auto* plate = obj->GetComponent<CakePlate>()) return list->IndexOfPlate(plate->plateId) + 1;
    if (auto* garniture = obj->GetComponent<CakeGarniture>())
        return garniture->garnitureInfo ? list->IndexOfGarniture(*garniture->garnitureInfo) + 1 : 0;
    if (obj->GetComponent<CakeBackground>()) return list->IndexOfBackground() + 1;
    if (auto* table = obj->GetComponent<CakeTable>()) return list->IndexOfTable(table->tableId) + 1;
    return 0;
}
