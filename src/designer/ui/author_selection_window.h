#pragma once
// AuthorSelectionWindow: a centred window listing the catalogue's cake
// authors; a pick reports the author and closes the window. Rows are copies
// of a hidden row template inside the window's list.

#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>

#include "app/windows/center_window.h"
#include "cake/template_data.h"

namespace engine {
class Text;
}

class AuthorSelectionItem : public engine::Cloneable<AuthorSelectionItem> {
  public:
    engine::Ref<engine::Text> label;
    engine::Event<std::shared_ptr<const AuthorInfo>> OnSelect;

    const std::shared_ptr<const AuthorInfo>& authorInfo() const { return authorInfo_; }
    // Stores the author and shows its name.
    void SetInfo(std::shared_ptr<const AuthorInfo> info);
    // Bound to the row's button.
    void OnClick() { OnSelect.Invoke(authorInfo_); }

    void Start() override { BindButton(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each row binds its own button on its first frame.
    void BindButton();
    std::shared_ptr<const AuthorInfo> authorInfo_;
};

class AuthorSelectionWindow : public engine::Cloneable<AuthorSelectionWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "AuthorSelectionWindow";

    engine::Ref<AuthorSelectionItem> itemSource;
    engine::Event<std::shared_ptr<const AuthorInfo>> OnAuthorSelect;

    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnItemSelect(std::shared_ptr<const AuthorInfo> info);
};
