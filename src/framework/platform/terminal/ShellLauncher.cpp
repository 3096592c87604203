#include "framework/platform/terminal/ShellLauncher.h"

#include "framework/platform/terminal/TerminalSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace shell {
namespace {

bool executableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> interpreterFromEnvironment() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value);
    }
    return std::nullopt;
}

bool startable(const std::string& path) {
    if (path.find('/') != std::string::npos) return executableFile(path);
    const char* env = std::getenv("PATH");
    std::string_view dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (executableFile((dir.empty() ? std::string(".") : dir) + "/" + path)) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

bool run(const std::string& path) {
    if (!startable(path)) return false;
    TerminalSignals::IgnoreInterrupts ignore;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        TerminalSignals::resetForChild();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (path.find('/') != std::string::npos)
            ::execv(path.c_str(), argv);
        else
            ::execvp(path.c_str(), argv);
        ::_exit(127);
    }
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(child, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || !WIFSTOPPED(status)) break;
        // Stopped (a Ctrl+Z typed to an interpreter without job control):
        // nobody else will continue it. One stopped for want of the
        // terminal gets it first, or it would only stop again.
        const pid_t group = ::getpgid(child);
        if (WSTOPSIG(status) == SIGTTIN || WSTOPSIG(status) == SIGTTOU) {
            TerminalSignals::HoldTtou hold;
            if (group > 0) ::tcsetpgrp(STDIN_FILENO, group);
        }
        ::kill(group > 0 ? -group : child, SIGCONT);
    }
    return true;
}

} // namespace shell
