#pragma once
// The driver's own engine-level lines: frames, real input, state, ui,
// screenshot, clipboard, focus and clock.

#include <functional>
#include <string>
#include <vector>

#include "dev/dev_answer.h"
#include "dev/dev_line.h"

class DevDriver;

using DevLineHandler = std::function<DevAnswer(DevDriver&, const DevLine&)>;

const DevLineHandler* FindBuiltinLine(const std::string& command);
std::vector<std::string> BuiltinLineNames();
