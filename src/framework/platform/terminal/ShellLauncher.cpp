#include "framework/platform/terminal/ShellLauncher.h"

#include "framework/platform/ProgramPath.h"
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

std::optional<std::string> interpreterFromEnvironment() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value);
    }
    return std::nullopt;
}

ShellFailure check(const std::string& path) { return programpath::check(path); }

Ended run(const Launch& launch) {
    Ended ended;
    const std::string& path = launch.path;
    if (!startable(path)) {
        ended.error = ENOENT;
        return ended;
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed exec through a pipe that a good exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ended.error = errno;
        return ended;
    }
    TerminalSignals::IgnoreInterrupts ignore;
    const bool ownGroup = launch.tty >= 0;
    const pid_t child = ::fork();
    if (child < 0) {
        ended.error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return ended;
    }
    if (child == 0) {
        if (ownGroup) {
            // Both sides set the group and the foreground, as shells do, so
            // that neither can run ahead of the other.
            TerminalSignals::HoldTtou hold;
            ::setpgid(0, 0);
            ::tcsetpgrp(launch.tty, ::getpid());
        }
        TerminalSignals::resetForChild();
        ::close(report[0]);
        int err = 0;
        if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0) err = errno;
        if (err == 0) {
            if (path.find('/') != std::string::npos)
                ::execv(path.c_str(), argv.data());
            else
                ::execvp(path.c_str(), argv.data());
            err = errno;
        }
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    if (ownGroup) {
        TerminalSignals::HoldTtou hold;
        ::setpgid(child, child);
        ::tcsetpgrp(launch.tty, child);
    }
    ::close(report[1]);
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (n != static_cast<ssize_t>(sizeof err)) err = 0;
    ended.error = err;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(child, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        if (WIFEXITED(status)) {
            ended.exitCode = WEXITSTATUS(status);
            break;
        }
        if (WIFSIGNALED(status)) {
            ended.signal = WTERMSIG(status);
            break;
        }
        if (!WIFSTOPPED(status)) continue;
        // Stopped (a Ctrl+Z typed to an interpreter without job control):
        // nobody else will continue it. One stopped for want of the
        // terminal gets it first, or it would only stop again.
        const pid_t group = ::getpgid(child);
        if (WSTOPSIG(status) == SIGTTIN || WSTOPSIG(status) == SIGTTOU || ownGroup) {
            TerminalSignals::HoldTtou hold;
            if (group > 0) ::tcsetpgrp(ownGroup ? launch.tty : STDIN_FILENO, group);
        }
        ::kill(group > 0 ? -group : child, SIGCONT);
    }
    return ended;
}

} // namespace shell
