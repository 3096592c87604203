/*
 * Runs a program in a pseudo-terminal and plays the terminal for it. Output goes through readOnce,
 * which stamps it, counts it, follows the cursor-key mode and feeds the screen; the screen's
 * answers go back through send, the same way as key presses. The waiting methods are loops around
 * readOnce with different ends: silence, nothing left, or the program's exit. The child is reaped
 * once, by waitExit or by the destructor, and exited_ records it.
 */
#include "PtyProcess.h"

#include "support/PtySpawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

std::int64_t nowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

namespace {

// Rounds up, so 1,200,000 ns left gives 2 ms. Rounded down, the last fraction of a millisecond
// would make poll return at once and the caller's loop spin. A past deadline gives 0, since poll
// takes a negative wait as endless.
int msUntil(std::int64_t deadlineNs) {
    const std::int64_t left = deadlineNs - nowNs();
    return left <= 0 ? 0 : static_cast<int>((left + 999'999) / 1'000'000);
}

} // namespace

PtyProcess::PtyProcess(const LaunchOptions& options) : screen_(options.cols, options.rows) {
    screen_.onAnswer([this](std::string_view s) { send(s); });

    SpawnOptions spawn;
    if (!options.argv.empty()) {
        spawn.program = options.argv.front();
        spawn.args.assign(options.argv.begin() + 1, options.argv.end());
    }
    spawn.cols = options.cols;
    spawn.rows = options.rows;
    for (const auto& [name, value] : options.env) spawn.env.emplace_back(name, value);
    const PtyChild child = spawnInPty(spawn, [this] { launchNs_ = nowNs(); });
    master_ = child.master;
    pid_ = child.pid;
    if (master_ >= 0) ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (pid_ < 0) return;
    // A pidfd turns readable when the process ends, so waitExit can wait for the exit and for
    // output in a single poll.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

PtyProcess::~PtyProcess() {
    // After reaping, the system may give the pid to another process, so it must not be signalled
    // again.
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        reap();
    }
    if (pidfd_ >= 0) ::close(pidfd_);
    if (master_ >= 0) ::close(master_);
}

void PtyProcess::reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    exited_ = true;
}

std::int64_t PtyProcess::send(std::string_view bytes) {
    // Taken before the first write, so a latency counted from it includes the write itself.
    const std::int64_t at = nowNs();
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return at;
}

std::string PtyProcess::arrow(char direction) const {
    return std::string(cursorKeysApp_ ? "\x1bO" : "\x1b[") + direction;
}

// True means that another call is worthwhile, even if an interrupted or empty read added no chunk.
// False means that nothing came within waitMs or that the terminal has ended.
bool PtyProcess::readOnce(int waitMs, std::vector<OutputChunk>& out) {
    if (master_ < 0 || eof_) return false;
    pollfd fd{master_, POLLIN, 0};
    const int n = ::poll(&fd, 1, waitMs);
    if (n <= 0) return false;
    // Stamped before the read, so the time spent here on parsing and hashing isn't added to the
    // program's.
    const std::int64_t at = nowNs();
    char buf[65536];
    const ssize_t got = ::read(master_, buf, sizeof buf);
    if (got <= 0) {
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        eof_ = true;  // EIO: the program closed its terminal
        return false;
    }
    const std::string_view bytes(buf, static_cast<std::size_t>(got));
    totalBytes_ += bytes.size();
    track(bytes);
    screen_.feed(bytes);
    out.push_back({at, bytes.size(), screen_.hash()});
    return true;
}

std::vector<OutputChunk> PtyProcess::readUntilQuiet(int quietMs, int timeoutMs) {
    std::vector<OutputChunk> out;
    const std::int64_t deadline = nowNs() + static_cast<std::int64_t>(timeoutMs) * 1'000'000;
    while (nowNs() < deadline) {
        // Each read starts the quiet wait afresh, cut short by the deadline: with quietMs 50 and
        // 20 ms left, it waits 20.
        if (!readOnce(std::min(quietMs, msUntil(deadline)), out)) break;
    }
    return out;
}

void PtyProcess::drain() {
    std::vector<OutputChunk> ignored;
    while (readOnce(0, ignored)) {}
}

std::optional<std::int64_t> PtyProcess::waitExit(int timeoutMs) {
    if (exited_) return std::nullopt;
    const std::int64_t deadline = nowNs() + static_cast<std::int64_t>(timeoutMs) * 1'000'000;
    std::vector<OutputChunk> ignored;
    while (nowNs() < deadline) {
        // poll skips a negative descriptor. After end of file the master would report a hang-up at
        // once, time after time, and the loop would spin.
        pollfd fds[2] = {{pidfd_, POLLIN, 0}, {eof_ ? -1 : master_, POLLIN, 0}};
        if (::poll(fds, 2, msUntil(deadline)) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            // The exit is stamped first; the output still in the pty is then read without counting
            // towards it.
            const std::int64_t at = nowNs();
            while (readOnce(0, ignored)) {}
            reap();
            return at;
        }
        if (fds[1].revents) readOnce(0, ignored);
    }
    return std::nullopt;
}

// Follows ESC [ ? 1 h / l, which decides what the arrow keys send.
void PtyProcess::track(std::string_view bytes) {
    for (char c : bytes) {
        if (escape_.empty()) {
            if (c == '\x1b') escape_ = c;
            continue;
        }
        escape_ += c;
        // Only sequences that begin with ESC [ are followed. A second ESC drops the first and
        // starts a new sequence.
        if (escape_.size() == 2 && c != '[') {
            escape_.clear();
            if (c == '\x1b') escape_ = c;
            continue;
        }
        // A byte from 0x40 to 0x7E ends the sequence. The size test keeps the '[' itself, which
        // lies in that range, from ending it.
        if (escape_.size() > 2 && c >= 0x40 && c <= 0x7E) {
            if (escape_.size() >= 4 && escape_[2] == '?' && (c == 'h' || c == 'l')) {
                // Cuts off ESC [ ? and the final letter: ESC [ ? 1 ; 25 h leaves "1;25", and its
                // first parameter switches the mode on.
                const std::string params = escape_.substr(3, escape_.size() - 4);
                std::size_t start = 0;
                while (start <= params.size()) {
                    std::size_t end = params.find(';', start);
                    if (end == std::string::npos) end = params.size();
                    if (params.substr(start, end - start) == "1") cursorKeysApp_ = c == 'h';
                    start = end + 1;
                }
            }
            escape_.clear();
        } else if (escape_.size() > 64) {
            // An unfinished sequence is given up after 64 bytes, so escape_ can't grow without
            // end.
            escape_.clear();
        }
    }
}
