#pragma once
// Opening a link outside the game: a web page in the browser or a mail in
// the mail program. Only http, https and mailto links are opened.

#include <string>

#include "platform/service.h"

namespace platform {

class LinkOpener : public Service {
  public:
    // False when the link is refused or the opener could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// http://, https:// or mailto: (any case) followed by something.
bool IsOpenableUrl(const std::string& url);

}  // namespace platform
