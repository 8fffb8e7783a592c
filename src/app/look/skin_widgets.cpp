/*
 * Two widgets turn a plain asset name into the current skin's path and rebuild what they show from
 * it, once at start and again on each skin change until they are destroyed.
 */
#include "app/look/skin_widgets.h"

#include "app/look/ui_skin.h"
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
    // A texture that does not load clears the sprite, so the previous skin's picture does not
    // linger.
    image->SetSprite(texture ? engine::Sprite::Create(texture) : nullptr);
}

void UISkinImage::Start() {
    Apply();
    UISkin::OnSkinChanged().Add(this, &UISkinImage::Apply);
}

void UISkinImage::OnDestroy() { UISkin::OnSkinChanged().Remove(this, &UISkinImage::Apply); }

void UISkinPrefab::Apply() {
    if (auto* old = skinObject_.get()) engine::Destroy(*old);
    // Emptied before the template check, so a skin without this decoration leaves skinObject()
    // null and not on the destroyed node.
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
