#include "coloring/hc_app.h"

#include "app/profile.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"

void HCApp::Awake() {
    Profile::Init();
    // The cake is read against the catalogue at once, so it is loaded here when start-up has not.
    if (!Datas::IsInited()) Datas::InitSync();
    Tortavia::Bundles::AssetBundleManager::Init();
}
