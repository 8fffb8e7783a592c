#pragma once
// Where the content server is: a fixed list of server nodes, the first of
// which gives the base address of every bundle path. The address is the
// deployment setting "contentUrl" (FROSTORY_CONTENT_URL overrides it), whose
// path ends in "/Bundles"; by default it is the built content tree as a
// file:// address, so the game plays offline. Read once, on first use, and
// forgotten when the engine that read it shuts down.

#include <string>
#include <vector>

namespace Main {

class BucketCdnDef {
  public:
    struct NodeDef {
        std::string url;
    };
    static const std::vector<NodeDef>& nodes();
    static const NodeDef& first() { return nodes().front(); }
};

}  // namespace Main

class BundlesLink {
  public:
    static const std::string& url();
};
