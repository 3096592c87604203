#include "framework/platform/terminal/ShellLauncher.h"

#include "framework/platform/terminal/TerminalSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace shell {
namespace {

ShellFailure fileFailure(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ShellFailure::NotFound;
    if (S_ISDIR(st.st_mode)) return ShellFailure::IsDirectory;
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return ShellFailure::NotExecutable;
    return ShellFailure::None;
}

} // namespace

std::optional<std::string> interpreterFromEnvironment() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value);
    }
    return std::nullopt;
}

ShellFailure check(const std::string& path) {
    if (path.find('/') != std::string::npos) return fileFailure(path);
    const char* env = std::getenv("PATH");
    std::string_view dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    // The most telling reason of the directories searched: a file that is
    // there but unusable says more than one that is missing.
    ShellFailure best = ShellFailure::NotFound;
    while (true) {
        auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        const ShellFailure f = fileFailure((dir.empty() ? std::string(".") : dir) + "/" + path);
        if (f == ShellFailure::None) return f;
        if (f != ShellFailure::NotFound && best == ShellFailure::NotFound) best = f;
        if (colon == std::string_view::npos) return best;
        dirs.remove_prefix(colon + 1);
    }
}

int run(const std::string& path) {
    if (!startable(path)) return ENOENT;
    // The child reports a failed exec through a pipe that a good exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    TerminalSignals::IgnoreInterrupts ignore;
    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return err;
    }
    if (child == 0) {
        TerminalSignals::resetForChild();
        ::close(report[0]);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (path.find('/') != std::string::npos)
            ::execv(path.c_str(), argv);
        else
            ::execvp(path.c_str(), argv);
        const int err = errno;
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(report[1]);
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (n != static_cast<ssize_t>(sizeof err)) err = 0;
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
    return err;
}

} // namespace shell
