#pragma once
// DeveloperNotice: how the developer panels of the level list tell the user
// something ("restart the game"). The window system installs its message
// dialog here; until it does, the notice goes to the log.
#include <functional>
#include <string>

class DeveloperNotice {
  public:
    using Handler = std::function<void(const std::string& message)>;
    static void Show(const std::string& message);
    static void SetHandler(Handler handler);
};
