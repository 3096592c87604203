#pragma once
// A program started in a pseudo-terminal, its output read and timestamped as
// it arrives, and shown on a VtScreen that also answers its queries.
#include "support/VtScreen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

// Monotonic time in nanoseconds.
std::int64_t nowNs();

struct LaunchOptions {
    std::vector<std::string> argv;  // argv[0] is the path
    int cols = 80;
    int rows = 25;
    // Set on top of the harness's own environment, after TERM=xterm-256color
    // and LANG=C.UTF-8 (LC_ALL, LC_CTYPE and NO_COLOR are removed).
    std::vector<std::pair<std::string, std::string>> env;
};

// One read from the pty: when it arrived, how many bytes, and what the
// screen looked like after it.
struct OutputChunk {
    std::int64_t ns = 0;
    std::size_t bytes = 0;
    std::uint64_t screenHash = 0;
};

class PtyProcess {
public:
    explicit PtyProcess(const LaunchOptions& options);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Taken just before the fork that leads to exec.
    std::int64_t launchNs() const { return launchNs_; }

    // Writes input as a terminal would; returns the time of the write.
    std::int64_t send(std::string_view bytes);
    // The terminal's sequence for an arrow key in the mode the program chose.
    std::string arrow(char direction) const;

    // Reads until no byte came for quietMs, or timeoutMs ran out.
    std::vector<OutputChunk> readUntilQuiet(int quietMs, int timeoutMs = 10000);
    // Reads what is there now, without waiting.
    void drain();

    // The program's end as seen by a pidfd, draining its output meanwhile;
    // nullopt if it still runs after the timeout.
    std::optional<std::int64_t> waitExit(int timeoutMs);
    bool exited() const { return exited_; }

    const VtScreen& screen() const { return screen_; }
    std::size_t totalBytes() const { return totalBytes_; }

private:
    // Reads once if something is there within waitMs; false on timeout.
    bool readOnce(int waitMs, std::vector<OutputChunk>& out);
    void track(std::string_view bytes);
    void reap();

    VtScreen screen_;
    int master_ = -1;
    int pidfd_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    bool eof_ = false;
    std::int64_t launchNs_ = 0;
    std::size_t totalBytes_ = 0;
    bool cursorKeysApp_ = false;
    std::string escape_;  // a sequence split across reads
};
