#pragma once
// The line `seen WINDOW [ready|NODE]`: runs frame by frame until the named window is open and the
// cover of a change of scene lets it be seen (fading out, or gone); with `ready`, until its show
// has completed too; with a node's name, until that node of it shows. It answers the frames it ran
// and the cover's opacity at that frame (0 when no cover is up), so a test can tap the window at
// the first frame a player could.

#include <algorithm>
#include <string>

#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"

inline void RegisterSeenThroughTheCoverLine() {
    DevCommands::Register("seen", [](DevDriver& dev, const DevLine& line) {
        if (line.args.empty()) return DevAnswer::Fail("seen: which window?");
        const std::string name = line.args[0];
        const std::string also = line.args.size() > 1 ? line.args[1] : "";
        const auto cover = [] {
            const ScenesManager* scenes = ScenesManager::existing();
            if (!scenes || !scenes->fade || !ScenesManager::isFadeShown) return 0.f;
            return scenes->fade->alphaFactor;
        };
        int frames = 0;
        const bool seen = dev.RunUntil(
            [&] {
                const auto open = WindowsManager::GetOpenedWindows();
                const auto it = std::find_if(open.begin(), open.end(),
                                             [&](Window* w) { return w->type == name; });
                if (it == open.end() || cover() >= 1.f) return false;
                if (also == "ready") return (*it)->showComplete();
                return also.empty() || dev.FindNode(also).has_value();
            },
            DevDriver::kUntilFrames, &frames);
        if (!seen) return DevAnswer::Fail("seen: " + name + " never came into sight");
        return DevAnswer::Ok({{"frames", frames}, {"cover", cover()}});
    });
}
