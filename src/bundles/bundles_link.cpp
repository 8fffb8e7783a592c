#include "bundles/bundles_link.h"

#include "engine/assets/deployment_settings.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"

namespace Main {

const std::vector<BucketCdnDef::NodeDef>& BucketCdnDef::nodes() {
    static const std::vector<NodeDef> list = [] {
        std::string url;
        if (engine::Engine::Exists()) {
            url = engine::DeploymentSettings::Load(engine::Engine::Get().resources()).contentUrl();
        } else {
            engine::Resources resources;
            url = engine::DeploymentSettings::Load(resources).contentUrl();
        }
        while (!url.empty() && url.back() == '/') url.pop_back();
        return std::vector<NodeDef>{NodeDef{url}};
    }();
    return list;
}

}  // namespace Main

const std::string& BundlesLink::url() {
    static const std::string link = Main::BucketCdnDef::first().url;
    return link;
}
