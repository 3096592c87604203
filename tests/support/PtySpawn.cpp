/*
 * Builds a child's environment and arguments, opens a pty, forks, and shapes the child's
 * descriptors, signals and limits before execve. Settings are applied in a fixed order, since
 * several of them undo or depend on earlier ones. With jobControl a middle process sits between
 * the caller and the program: it puts the program in the foreground, sends its pid back through a
 * pipe, and ends the way the program ended.
 */
#include "support/PtySpawn.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

extern char** environ;

namespace {

// A new, empty state folder for each program started, removed when the test
// process ends: no test sees the state of another, or of the user.
std::string freshStateHome() {
    // The destructor runs at the normal end of the test process; a forked child leaves through
    // execve or _exit, which skip it, so the folders survive a child's end. The error_code
    // overload keeps a failed removal from throwing there.
    static struct Folders {
        std::vector<std::string> made;
        ~Folders() {
            std::error_code ec;
            for (const auto& f : made) std::filesystem::remove_all(f, ec);
        }
    } folders;
    char tmpl[] = "/tmp/tivel-state-XXXXXX";
    if (!::mkdtemp(tmpl)) return "/nonexistent/tivel-state";
    folders.made.emplace_back(tmpl);
    return tmpl;
}

} // namespace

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
    env["XDG_STATE_HOME"] = freshStateHome();
    // Applied last, so the caller can override or remove the defaults set above, XDG_STATE_HOME
    // included.
    for (const auto& [name, value] : options.env) {
        if (value) env[name] = *value;
        else env.erase(name);
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    // These pointers refer to the strings in envStrings, so that vector must be complete by now
    // and stay unchanged until execve.
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{options.program};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    winsize ws{};
    // A claimed size of 0 is a real request, so only a negative value falls back to rows and cols.
    ws.ws_row = static_cast<unsigned short>(options.claimedRows >= 0 ? options.claimedRows : options.rows);
    ws.ws_col = static_cast<unsigned short>(options.claimedCols >= 0 ? options.claimedCols : options.cols);
    int slave = -1;
    if (::openpty(&child.master, &slave, nullptr, nullptr, &ws) != 0) {
        child.master = -1;
        return child;
    }
    ::fcntl(child.master, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave, &child.initial);
    int otherSlave = -1;
    if (options.stdinOtherPty && ::openpty(&child.otherMaster, &otherSlave, nullptr, nullptr, &ws) == 0) {
        ::fcntl(child.otherMaster, F_SETFD, FD_CLOEXEC);
        ::tcgetattr(otherSlave, &child.otherInitial);
    }
    // The job-control parent says which process the job is.
    int jobPipe[2] = {-1, -1};
    if (options.jobControl && ::pipe2(jobPipe, O_CLOEXEC) != 0) return child;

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
        // A signal mask and ignored signals survive execve, so both are reset here lest the
        // program inherit the test runner's.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
        // Crashes caused on purpose leave no core files behind.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (options.jobControl) {
            // What a shell does for a foreground job, on both sides of the
            // fork so that the job never runs in the background. This side
            // ends as the job ended.
            const pid_t job = ::fork();
            if (job > 0) {
                ::setpgid(job, job);
                // Once the job's group is in the foreground this process is in the background,
                // where tcsetpgrp would raise SIGTTOU and stop it. Ignoring SIGHUP lets it outlive
                // a hangup and still pass on the job's end.
                std::signal(SIGTTOU, SIG_IGN);
                std::signal(SIGHUP, SIG_IGN);
                ::tcsetpgrp(STDIN_FILENO, job);
                [[maybe_unused]] ssize_t n = ::write(jobPipe[1], &job, sizeof job);
                int status = 0;
                while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {}
                // Repeats the job's end, so the test reads the same status from its direct child:
                // exit code 3 stays 3, and a death by SIGTERM is again a death by SIGTERM.
                if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
                const int sig = WTERMSIG(status);
                std::signal(sig, SIG_DFL);
                ::kill(::getpid(), sig);
                ::_exit(128 + sig);
            }
            ::setpgid(0, 0);
            std::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(STDIN_FILENO, ::getpid());
            // Back to the default before execve, because an ignored signal would stay ignored in
            // the program.
            std::signal(SIGTTOU, SIG_DFL);
        }
        // Comes after the job control steps, whose tcsetpgrp needs standard input to be the
        // controlling terminal.
        if (otherSlave >= 0) ::dup2(otherSlave, STDIN_FILENO);
        if (options.stdinWriteOnly) {
            int fd = ::open(::ttyname(STDOUT_FILENO), O_WRONLY | O_NOCTTY);
            ::dup2(fd, STDIN_FILENO);
            ::close(fd);
        }
        // Must follow the loop that resets every signal, which would otherwise undo it.
        for (int s : options.ignoredSignals) std::signal(s, SIG_IGN);
        if (options.openFilesLimit > 0) {
            // Counted from 0, 1 and 2 alone: what the test runner left open is not the program's.
            for (int fd = 3; fd < 1024; ++fd) ::close(fd);
            rlimit files{static_cast<rlim_t>(options.openFilesLimit), static_cast<rlim_t>(options.openFilesLimit)};
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        if (options.addressSpaceLimit > 0) {
            rlimit as{static_cast<rlim_t>(options.addressSpaceLimit), static_cast<rlim_t>(options.addressSpaceLimit)};
            ::setrlimit(RLIMIT_AS, &as);
        }
        if (options.fileSizeLimit >= 0) {
            rlimit size{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(slave);
    if (otherSlave >= 0) ::close(otherSlave);
    if (child.pid < 0) {
        ::close(child.master);
        child.master = -1;
        return child;
    }
    // waitpid works only on direct children, so waited keeps the forked pid even when pid becomes
    // the job's below.
    child.waited = child.pid;
    if (options.jobControl) {
        ::close(jobPipe[1]);
        pid_t job = -1;
        // Blocks until the middle process has written the job's pid. The write end is closed
        // first, so that if nobody writes, the read meets end of file instead of waiting for ever.
        if (::read(jobPipe[0], &job, sizeof job) == static_cast<ssize_t>(sizeof job)) child.pid = job;
        ::close(jobPipe[0]);
    }
    return child;
}
