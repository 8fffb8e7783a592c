#pragma once
// DevCommands: the script lines that game modules add to the developer
// driver ("onboard", "levels", "level", "solve", "window", ...), and the
// fields they add to the answer of "state" ("remaining" in a level). The
// driver's own engine-level lines (step, tap, ui, ...) come first and cannot
// be replaced. A process-wide registry: register before the script runs.
//
//     DevCommands::Register("solve", [](DevDriver& dev, const DevLine& line) {
//         ...
//         return DevAnswer::Ok({{"filled", filled}});
//     });

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dev/dev_answer.h"
#include "dev/dev_line.h"

class DevDriver;

class DevCommands {
  public:
    using Handler = std::function<DevAnswer(DevDriver& driver, const DevLine& line)>;
    // A field of the state answer; nullopt leaves it out (no level open).
    using StateField = std::function<std::optional<DevAnswer::Json>(DevDriver& driver)>;

    // A later registration of the same name replaces the earlier one.
    static void Register(std::string name, Handler handler);
    static const Handler* Find(const std::string& name);
    static std::vector<std::string> Names();

    static void RegisterStateField(std::string name, StateField field);
    static const std::vector<std::pair<std::string, StateField>>& StateFields();

    // Forgets everything registered (tests).
    static void Clear();
};
