/*
 * Starts a child with fork and exec, collects what it prints and waits for its end, blocking the
 * caller throughout. Two pipes link them: one carries the output, the other only the errno of a
 * failed start. The order matters: the output is drained first, then the report read, then the
 * child reaped, so a full pipe cannot stall it.
 */
#include "framework/platform/CapturedProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMostOutput = 1 << 20;

} // namespace

CapturedProcess::Result CapturedProcess::run() const {
    Result result;
    // Built before the fork, since allocating in the child would not be async-signal-safe.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2], report[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.error = errno;
        return result;
    }
    // Close-on-exec makes a successful exec close the write end, which the parent sees as end of
    // file with no bytes.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        result.error = errno;
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        result.error = errno;
        for (int fd : {out[0], out[1], report[0], report[1]}) ::close(fd);
        return result;
    }
    if (child == 0) {
        // Only async-signal-safe calls here: the parent may have threads.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Ignored signals stay ignored across exec, so they are put back to default.
        for (int s : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGCHLD}) ::signal(s, SIG_DFL);
        int err = 0;
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0 ||
            ::dup2(out[1], STDERR_FILENO) < 0)
            err = errno;
        // Not a job of the terminal's: a key typed meanwhile is no signal to it.
        ::setsid();
        // Done before the exec, so a relative program path is resolved from folder.
        if (err == 0 && !folder.empty() && ::chdir(folder.c_str()) != 0) err = errno;
        if (err == 0) {
            if (program.find('/') != std::string::npos) ::execv(program.c_str(), argv.data());
            else ::execvp(program.c_str(), argv.data());
            err = errno;
        }
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(report[1]);
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the cap reading goes on and the bytes are dropped, so the child does not block;
        // with 1,048,000 bytes held, a read of 4096 adds 576.
        if (result.output.size() < kMostOutput)
            result.output.append(buf, std::min(static_cast<std::size_t>(n), kMostOutput - result.output.size()));
    }
    ::close(out[0]);
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) result.error = err;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
