#pragma once
// Opening a link outside the game: a web page in the browser or a mail in
// the mail program. Only http, https and mailto links are opened, and, for
// the pages the deployment settings name, a file:// address of a page that
// exists: the game's own placeholder pages ship as files.

#include <string>

#include "platform/service.h"

namespace platform {

class LinkOpener : public Service {
  public:
    // False when the link is refused or the opener could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A page named by the deployment settings, never by outside input: also a file:// page.
    virtual bool OpenPage(const std::string& url) { return OpenUrl(url); }
};

// http://, https:// or mailto: (any case) followed by something.
bool IsOpenableUrl(const std::string& url);
// file:// followed by the absolute path of an existing regular file.
bool IsShippedPageUrl(const std::string& url);

}  // namespace platform
