#include "support/PtySpawn.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utmp.h>

extern char** environ;

PtyChild spawnInPty(const SpawnOptions& options, const std::function<void()>& justBeforeFork) {
    PtyChild child;
    // Everything the child needs is built before the fork: only
    // async-signal-safe calls after it.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e)
        if (const char* eq = std::strchr(*e, '=')) env[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
    env["TERM"] = "xterm-256color";
    env["LANG"] = "C.UTF-8";
    env.erase("LC_ALL");
    env.erase("LC_CTYPE");
    env.erase("NO_COLOR");
    for (const auto& [name, value] : options.env) {
        if (value) env[name] = *value;
        else env.erase(name);
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{options.program};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.cols);
    int slave = -1;
    if (::openpty(&child.master, &slave, nullptr, nullptr, &ws) != 0) {
        child.master = -1;
        return child;
    }
    ::fcntl(child.master, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave, &child.initial);

    if (justBeforeFork) justBeforeFork();
    child.pid = ::fork();
    if (child.pid == 0) {
        ::login_tty(slave);
        if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
        if (options.stdinNotTty) {
            int fd = ::open("/dev/null", O_RDONLY);
            ::dup2(fd, STDIN_FILENO);
        }
        if (options.stdoutNotTty) {
            int fd = ::open("/dev/null", O_WRONLY);
            ::dup2(fd, STDOUT_FILENO);
        }
        if (options.stdoutFd >= 0) ::dup2(options.stdoutFd, STDOUT_FILENO);
        if (options.stderrFd >= 0) ::dup2(options.stderrFd, STDERR_FILENO);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
        for (int s : options.ignoredSignals) std::signal(s, SIG_IGN);
        // Crashes caused on purpose leave no core files behind.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(slave);
    if (child.pid < 0) {
        ::close(child.master);
        child.master = -1;
    }
    return child;
}
