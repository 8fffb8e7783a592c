#pragma once
// DecorDragControl: the drag mechanics shared by the decoration menu's drag
// handles. It acts on the selection list the menu gives it, in list order,
// or - with no list, as in the item preview studio - on the primary
// decoration alone. The entries dragged are taken at the press; the release
// drops those destroyed meanwhile, with their start values.

#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "designer/controls/control_bases.h"
#include "designer/controls/drag_control.h"

class CakeEditHistory;

class DecorDragControl : public DecorControls, public DragHandleInput {
  public:
    bool isDown = false;
    glm::vec3 touchPos{0.f};

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;

  protected:
    virtual std::string_view IconName() const = 0;
    // Keeps the start values of the entries, in order.
    virtual void Capture(const std::vector<CakeDecor*>& entries) = 0;
    // Applies one drag event; false keeps the reference point where it is.
    virtual bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) = 0;
    // Writes the changed entries and records one step; `alive[i]` says whether entry i survived.
    virtual void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) = 0;
    // Whether a press may start a drag; the relative rotation opens the tier picker instead.
    virtual bool BeginDrag() { return true; }
    virtual void EndDrag() {}

    bool single() const { return decors == nullptr; }
    static CakeEditHistory* History();

    template <class T>
    static std::vector<T> Alive(const std::vector<T>& values, const std::vector<bool>& alive) {
        return drag::KeepAlive(values, alive);
    }

  private:
    std::vector<CakeDecor*> Live() const;
    std::vector<engine::Ref<CakeDecor>> dragged_;
};
