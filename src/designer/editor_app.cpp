/*
 * Awake claims the static pointer before the Init calls, so a duplicate root returns without
 * running them again.
 */
#include "designer/editor_app.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>

#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"
#include "designer/inventory.h"
#include "designer/tools/serialization_manager.h"

void EditorApp::Awake() {
    if (instance_) {
        Destroy(*this);
        return;
    }
    instance_ = this;
    engine::Scenes().DontDestroyOnLoad(node());
    Datas::InitSync();
    Inventory::Init();
    SerializationManager::Init();
    Tortavia::Bundles::AssetBundleManager::Init();
}

void EditorApp::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving root's pointer.
    if (instance_ == this) instance_ = nullptr;
}
