#include "app/look/skin_widgets.h"

#include "app/look/ui_skin.h"
#include "app/look/ui_skin_time_checker.h"
#include "app/ui/custom_toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/dropdown.h"
#include "app/templates.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

void UISkinImage::Apply() {
    auto* image = GetComponent<engine::UiImage>();
    if (!image) return;
    auto texture = engine::Engine::Get().resources().LoadTexture(UISkin::AssetPath(spriteName));
    image->SetSprite(texture ? engine::Sprite::Create(texture) : nullptr);
}

void UISkinImage::Start() {
    Apply();
    UISkin::OnSkinChanged().Add(this, &UISkinImage::Apply);
}

void UISkinImage::OnDestroy() { UISkin::OnSkinChanged().Remove(this, &UISkinImage::Apply); }

void UISkinPrefab::Apply() {
    if (auto* old = skinObject_.get()) engine::Destroy(*old);
    skinObject_.Reset(nullptr);
    const std::string path = UISkin::AssetPath(prefabName);
    if (!Templates::Has(path)) return;
    if (engine::Node* made = Templates::Instantiate(path, &node())) {
        made->SetName(prefabName);
        skinObject_.Reset(made);
    }
}

void UISkinPrefab::Start() {
    Apply();
    UISkin::OnSkinChanged().Add(this, &UISkinPrefab::Apply);
}

void UISkinPrefab::OnDestroy() { UISkin::OnSkinChanged().Remove(this, &UISkinPrefab::Apply); }

void UISkinSettingsPanel::RemapRefs(const engine::RefRemap& remap) {
    namesDropdown.Remap(remap);
    overrideToggle.Remap(remap);
}

void UISkinSettingsPanel::Start() {
    if (auto* list = namesDropdown.get()) {
        list->ClearOptions();
        std::vector<std::string> names;
        for (const auto& skin : UISkin::skins()) names.push_back(skin.name);
        list->AddOptions(names);
        list->SetValueWithoutNotify(UISkinTimeChecker::selectedSkin());
        list->SetInteractable(UISkinTimeChecker::overrideSkin());
        list->OnValueChanged.Add(this, &UISkinSettingsPanel::OnNamesDropDownValueChanged);
    }
    if (auto* toggle = overrideToggle.get()) {
        toggle->SetValueWithoutNotify(UISkinTimeChecker::overrideSkin());
        toggle->OnValueChanged.Add(this, &UISkinSettingsPanel::OnOverrideToggleValueChanged);
    }
}

void UISkinSettingsPanel::OnNamesDropDownValueChanged(int value) { UISkinTimeChecker::SetSelectedSkin(value); }

void UISkinSettingsPanel::OnOverrideToggleValueChanged(bool value) {
    if (auto* list = namesDropdown.get()) list->SetInteractable(value);
    UISkinTimeChecker::SetOverrideSkin(value);
}
