#include "coloring/hc_app.h"

#include "app/profile.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"
#include "designer/inventory.h"
#include "designer/tools/serialization_manager.h"

void HCApp::Awake() {
    Profile::Init();
    // The cake is read against the catalogue at once, so it is loaded here when start-up has not.
    if (!Datas::IsInited()) Datas::InitSync();
    // The edit button and the return from a play-test open the designer, which finds its lists and
    // saved cakes ready.
    Inventory::Init();
    SerializationManager::Init();
    Tortavia::Bundles::AssetBundleManager::Init();
}
