#pragma once
// DesktopLinks: opens http, https and mailto links with the desktop's
// opener (xdg-open). The link is handed over as one argument of a program
// started directly, never through a shell, so nothing in it is interpreted;
// what the opener prints goes to standard error.
// The opener's exit is collected on later updates. Owned by `Platform`.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/links.h"

namespace platform {

class DesktopLinks : public LinkOpener {
  public:
    explicit DesktopLinks(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopLinks() override;

    bool OpenUrl(const std::string& url) override;
    bool OpenPage(const std::string& url) override;
    void Update() override;

    std::size_t running() const { return children_.size(); }
    // Blocks until every opener started so far has ended (tests).
    void WaitAll();

  private:
    bool Spawn(const std::string& url);
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace platform
