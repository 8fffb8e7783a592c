#include "dev/shell_lines.h"

#include "app/templates.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/core/object.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/platform.h"

namespace {
// A show lasts well under a second; this bounds a window that never finishes.
constexpr int kShowFrames = 5 * 60;

DevAnswer OpenWindow(DevDriver& dev, const DevLine& line) {
    if (line.args.size() != 1) return DevAnswer::Fail("window needs one NAME");
    const std::string& name = line.args[0];
    if (!Templates::Has(WindowsManager::kWindowsFolder + name))
        return DevAnswer::Fail("no window is called \"" + name + "\"");
    engine::Ref<Window> window =
        WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, false);
    if (!window) return DevAnswer::Fail("the window \"" + name + "\" could not be made");
    int frames = 0;
    const bool shown =
        dev.RunUntil([&] { return window && window->showComplete(); }, kShowFrames, &frames);
    if (!shown)
        return DevAnswer::Fail("the window \"" + name + "\" did not finish its show",
                               {{"frames", frames}});
    return DevAnswer::Ok({{"window", name}, {"frames", frames}});
}

// "adfill on|off": whether the ad network fills the ads asked of it from now on. Off, the game
// meets a player the network serves nothing: no banner lifts the coloring screen's layout.
DevAnswer AdFill(DevDriver&, const DevLine& line) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
        return DevAnswer::Fail("adfill needs on or off");
    auto* network =
        platform::Platform::Exists()
            ? dynamic_cast<platform::DesktopAdNetwork*>(&platform::Platform::Get().ads())
            : nullptr;
    if (!network) return DevAnswer::Fail("adfill: no house-ad network serves this game");
    network->settings().fill = line.args[0] == "on";
    return DevAnswer::Ok({{"fill", network->settings().fill}});
}
}  // namespace

void RegisterShellDevLines() {
    DevCommands::Register("window", OpenWindow);
    DevCommands::Register("adfill", AdFill);
}
