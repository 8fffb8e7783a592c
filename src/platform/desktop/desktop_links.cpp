#include "platform/desktop/desktop_links.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace platform {

DesktopLinks::~DesktopLinks() {
    // Collect whatever has ended; an opener still running is left to finish on its own.
    Update();
}

bool DesktopLinks::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning(
            "DesktopLinks: refused to open a link that is not http, https or mailto");
        return false;
    }
    return Spawn(url);
}

bool DesktopLinks::OpenPage(const std::string& url) {
    if (IsShippedPageUrl(url)) return Spawn(url);
    return OpenUrl(url);
}

bool DesktopLinks::Spawn(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // What the opener prints goes to the log's stream: standard output may be a
    // channel of its own (frostory-dev answers there).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::Log::Warning("DesktopLinks: cannot start {}: {}", program_, std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopLinks::Update() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;  // ended (or no longer ours)
    });
}

void DesktopLinks::WaitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace platform
