#pragma once
// CakeEditMode: what the designer's mode tabs switch between. While active a
// mode fills the option strips, tells the touch controller what a touch does
// and follows the cake as it changes under it. A plain object, owned by the
// controller that created it; at most one of a controller's modes is active.

class CakeEditorBase;

class CakeEditMode {
  public:
    explicit CakeEditMode(CakeEditorBase& owner) : editor(&owner) {}
    virtual ~CakeEditMode() = default;
    CakeEditMode(const CakeEditMode&) = delete;
    CakeEditMode& operator=(const CakeEditMode&) = delete;

    // The controller that created the mode; never changes.
    CakeEditorBase* const editor;

    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void UpdateState() {}
    // The cake was loaded, reset, undone or redone, or another tier was picked.
    virtual void OnCakeChanged() {}

  protected:
    void NotifyEditor();
};
