#include "bundles/bundles_link.h"

#include <optional>

#include "engine/assets/deployment_settings.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"

namespace Main {
namespace {

// The list read for the running engine. It is forgotten when that engine shuts down, so a later
// engine in the same process (a test, a tool) reads its own settings rather than the first one's.
struct CdnState {
    std::optional<std::vector<BucketCdnDef::NodeDef>> nodes;
    std::string link;
    bool linkRead = false;
};

CdnState& State() {
    static CdnState state;
    return state;
}

std::vector<BucketCdnDef::NodeDef> ReadNodes() {
    std::string url;
    if (engine::Engine::Exists()) {
        url = engine::DeploymentSettings::Load(engine::Engine::Get().resources()).contentUrl();
    } else {
        engine::Resources resources;
        url = engine::DeploymentSettings::Load(resources).contentUrl();
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    return std::vector<BucketCdnDef::NodeDef>{BucketCdnDef::NodeDef{url}};
}

void ForgetWithTheEngine() {
    if (!engine::Engine::Exists()) return;
    engine::Engine::Get().ForgetAtShutDown(&State(), [] { State() = CdnState{}; });
}

}  // namespace

const std::vector<BucketCdnDef::NodeDef>& BucketCdnDef::nodes() {
    auto& s = State();
    if (!s.nodes) {
        s.nodes = ReadNodes();
        ForgetWithTheEngine();
    }
    return *s.nodes;
}

}  // namespace Main

const std::string& BundlesLink::url() {
    auto& s = Main::State();
    if (!s.linkRead) {
        s.link = Main::BucketCdnDef::first().url;
        s.linkRead = true;
    }
    return s.link;
}
