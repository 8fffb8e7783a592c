#pragma once
// Shared set-up of the fuzz drivers: the log stays in memory (millions of
// rejected inputs would otherwise flood the terminal) and the data folders
// point at a private temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/paths.h"

namespace fuzzing {

inline std::filesystem::path PrivateFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("frostory-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline bool Quiet() {
    static const bool done = [] {
        engine::Log::SetEcho(false);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("FROSTORY_TEST", "1", 0);
        engine::SetDataDir(PrivateFolder() / "data");
        return true;
    }();
    return done;
}

}  // namespace fuzzing
