#pragma once
// The skin widgets: UISkinImage shows the current skin's picture of a name,
// UISkinPrefab the current skin's decoration object of a name; both follow
// every skin change. A skin without that asset leaves the place empty.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

class UISkinImage : public engine::Cloneable<UISkinImage> {
public:
    std::string spriteName;
    void Apply();
    void Start() override;
    void OnDestroy() override;
};

class UISkinPrefab : public engine::Cloneable<UISkinPrefab> {
public:
    // The decoration behind the lobby's title.
    static constexpr const char* kLobbyHeaderDecor = "LobbyHeaderDecor";
    std::string prefabName;
    engine::Node* skinObject() const { return skinObject_.get(); }
    void Apply();
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override { skinObject_.Remap(remap); }

private:
    engine::Ref<engine::Node> skinObject_;
};

namespace engine {
class Dropdown;
}
class CustomToggle;

// The developer panel that pins a skin by hand: a list of the skins and the override switch.
class UISkinSettingsPanel : public engine::Cloneable<UISkinSettingsPanel> {
public:
    engine::Ref<engine::Dropdown> namesDropdown;
    engine::Ref<CustomToggle> overrideToggle;
    void Start() override;
    void OnNamesDropDownValueChanged(int value);
    void OnOverrideToggleValueChanged(bool value);
    void RemapRefs(const engine::RefRemap& remap) override;
};
