/*
 * Lets a level tile be dragged with the right button and turns the drop into a new placement.
 * Beginning a drag moves the tile under the editor's drag parent and remembers its old parent and
 * position; ending it runs Drop, which looks at what lies under the pointer. Drop then swaps two
 * tiles, fills a slot, parks the tile or sends it home. A placement changes the node tree, the
 * level's target and the episode record, the last through SetCell and the cell's row, and these
 * three must stay in agreement. Other drags are passed on to the scroll rect.
 */
#include "levels/editor/level_list_editor_level_item.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "levels/editor/level_list_editor.h"
#include "levels/editor/level_list_editor_data.h"
#include "levels/editor/level_list_editor_episode_item.h"

namespace LevelListEditor {

void LevelListEditorLevelCell::RemapRefs(const engine::RefRemap& remap) {
    episode.Remap(remap);
}

// The cell stores no tile itself; the row does the bookkeeping, and a cell without a row ignores
// the call.
void LevelListEditorLevelCell::Attach(LevelListEditorLevelItem& item) {
    if (episode) episode->AttachLevel(item, *this);
}

void LevelListEditorLevelCell::Detach(LevelListEditorLevelItem& item) {
    if (episode) episode->DetachLevel(item, *this);
}

void LevelListEditorLevelItem::RemapRefs(const engine::RefRemap& remap) {
    preview.Remap(remap);
    label.Remap(remap);
    caption.Remap(remap);
    scrollRect.Remap(remap);
    prevParent_.Remap(remap);
    currentCell_.Remap(remap);
}

void LevelListEditorLevelItem::SetData(const std::shared_ptr<LevelListEditorLevelData>& level) {
    levelData = level;
    node().SetName("Level: " + level->initialPosition.ToString());
    RefreshLabel();
}

// The label shows where the level is going and the caption where it was loaded. A level loaded
// from slot 4 and dropped on slot 2 shows "2", while its caption still ends in "_4" until Apply.
void LevelListEditorLevelItem::RefreshLabel() {
    if (!levelData) return;
    const auto& target = levelData->targetPosition;
    if (label) label->SetText(target.empty() ? "-" : target.levelId);
    if (caption) caption->SetText(levelData->initialPosition.ToString());
}

// Resets the cell reference directly rather than through SetCell, so the episode's record keeps
// the level while its tile goes away.
void LevelListEditorLevelItem::Clear() {
    if (preview) preview->SetSprite(nullptr);
    if (label) label->SetText({});
    if (caption) caption->SetText({});
    levelData.reset();
    currentCell_.Reset();
}

void LevelListEditorLevelItem::SetCell(LevelListEditorLevelCell* cell) {
    // Detach comes before Attach. Dropping a tile back on its own slot would otherwise find the
    // slot occupied, and the late detach would then empty it.
    if (auto* current = currentCell_.get()) current->Detach(*this);
    currentCell_.Reset(cell);
    if (cell) cell->Attach(*this);
}

void LevelListEditorLevelItem::SetRaycast(bool on) {
    if (preview) preview->raycastTarget = on;
}

// Takes the drag for the tile when the right button is used, the editor has a drag parent and no
// other tile is being dragged. The raycast target is switched off in either case, and both paths
// of OnEndDrag switch it on again.
void LevelListEditorLevelItem::OnBeginDrag(engine::PointerEventData& e) {
    SetRaycast(false);
    LevelListEditor* editor = LevelListEditor::instance();
    if (e.button == engine::MouseButton::Right && editor && !editor->isDragging &&
        editor->dragParent) {
        isDrag_ = true;
        // From where the button went down, so the tile stays under the pointer.
        downPos_ = e.pressPosition;
        // Parent and local position are read before the tile is moved to the drag parent, since
        // they are what Drop restores or hands to the other tile.
        prevParent_.Reset(node().parent());
        prevPos_ = transform().localPosition();
        node().SetParent(&editor->dragParent->node(), true);
        editor->isDragging = true;
        return;
    }
    if (scrollRect) scrollRect->OnBeginDrag(e);
}

void LevelListEditorLevelItem::OnDrag(engine::PointerEventData& e) {
    if (!isDrag_) {
        if (scrollRect) scrollRect->OnDrag(e);
        return;
    }
    auto* parent =
        node().parent() ? node().parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent) return;
    // Both points are converted to the parent's space before subtracting, so the canvas scale is
    // accounted for: if the parent is drawn at twice its local size, 20 pixels on screen move the
    // tile 10 units.
    const glm::vec2 delta = parent->ScreenToLocal(e.position) - parent->ScreenToLocal(downPos_);
    // Each event adds just the step since the previous one, so the reference point has to move
    // along.
    downPos_ = e.position;
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(delta, 0.f));
}

void LevelListEditorLevelItem::OnEndDrag(engine::PointerEventData& e) {
    if (!isDrag_) {
        if (scrollRect) scrollRect->OnEndDrag(e);
        SetRaycast(true);
        return;
    }
    isDrag_ = false;
    if (LevelListEditor* editor = LevelListEditor::instance()) editor->isDragging = false;
    // Runs while the tile's image is still no raycast target, so that it does not catch the drop
    // itself.
    Drop(e);
    SetRaycast(true);
}

// Goes through the hits in the order given and acts on the first one that is another tile, a slot
// or a parking area; other hits are passed over. If none fits, the tile returns to its old place
// and no data changes.
void LevelListEditorLevelItem::Drop(engine::PointerEventData& e) {
    LevelListEditor* editor = LevelListEditor::instance();
    auto backHome = [this] {
        if (prevParent_) node().SetParent(prevParent_.get(), false);
        transform().SetLocalPosition(prevPos_);
    };
    if (!editor || !levelData) {
        backHome();
        return;
    }
    // Children count as part of the area, so a drop on something inside it, such as a label, still
    // parks the tile.
    auto within = [](engine::Node& hit, engine::RectTransform* area) {
        return area && (&hit == &area->node() || hit.IsChildOf(area->node()));
    };
    for (const auto& hit : engine::Engine::Get().ui().RaycastAll(e.position)) {
        engine::Node* node = hit.node.get();
        if (!node || node == &this->node() || node->IsChildOf(this->node())) continue;
        // Tested before slots and areas, because a tile in a parking area also lies within that
        // area; testing the area first would park the dragged tile instead of swapping the two.
        if (auto* other = node->GetComponentInParent<LevelListEditorLevelItem>();
            other && other != this && other->levelData) {
            // The two exchange places, slots and targets.
            engine::Node* otherParent = other->node().parent();
            // Saved now, because the other tile's position is overwritten before this tile needs
            // it.
            const glm::vec3 otherPos = other->transform().localPosition();
            if (prevParent_) other->node().SetParent(prevParent_.get(), false);
            // A tile coming from a parking area carries that area's scale, anchors and pivot,
            // which must be reset for a slot. One going into an area gets them from ArrangeParking
            // below.
            if (!editor->IsParkingArea(prevParent_.get())) other->SitInSlot();
            other->transform().SetLocalPosition(prevPos_);
            this->node().SetParent(otherParent, false);
            if (!editor->IsParkingArea(otherParent)) SitInSlot();
            transform().SetLocalPosition(otherPos);
            // Targets are exchanged as they are, which also covers parking: a parked tile dropped
            // on slot 3 takes target 3, and the other gets the empty target.
            std::swap(levelData->targetPosition, other->levelData->targetPosition);
            LevelListEditorLevelCell* mine = currentCell_.get();
            LevelListEditorLevelCell* theirs = other->currentCell_.get();
            // Both cells are released before either is taken, so each attach finds an empty slot.
            // A parked tile has no cell, and passing its null on leaves the other tile without
            // one.
            SetCell(nullptr);
            other->SetCell(nullptr);
            SetCell(theirs);
            other->SetCell(mine);
            other->RefreshLabel();
        } else if (auto* cell = node->GetComponent<LevelListEditorLevelCell>()) {
            SetCell(cell);
            this->node().SetParent(&cell->node(), false);
            SitInSlot();
            transform().SetLocalPosition(glm::vec3(0.f));
            // The level id is the slot number as text, counted from 1: index 0 becomes "1".
            levelData->targetPosition = {cell->episodePath, std::to_string(cell->levelIndex + 1)};
        } else if (within(*node, editor->leftDumpArea.get()) ||
                   within(*node, editor->rightDumpArea.get())) {
            // Empties the slot in the episode record. The empty target set below marks the level
            // as parked, and CanApply refuses until it is placed again.
            SetCell(nullptr);
            engine::RectTransform* area = within(*node, editor->leftDumpArea.get())
                                              ? editor->leftDumpArea.get()
                                              : editor->rightDumpArea.get();
            this->node().SetParent(&area->node(), true);
            levelData->targetPosition = {};
        } else {
            continue;
        }
        RefreshLabel();
        // Run after every kind of placement, since a swap or a tile leaving an area also changes
        // what is parked there. CheckLevels comes after the target has changed, because it
        // compares targets to set the Apply button.
        editor->ArrangeParking();
        editor->CheckLevels();
        return;
    }
    backHome();
}

// Undoes what ArrangeParking set: centred anchors and pivot, and full scale. The position is left
// to the caller, which sets it afterwards.
void LevelListEditorLevelItem::SitInSlot() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    transform().SetLocalScale(glm::vec3(1.f));
}

}  // namespace LevelListEditor
