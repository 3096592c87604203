#pragma once
// Starts a program on a new pseudo-terminal of a given size, as a terminal
// window would: the program's session and controlling terminal, default
// signal dispositions, and an environment of TERM=xterm-256color and
// LANG=C.UTF-8 without LC_ALL, LC_CTYPE and NO_COLOR, with XDG_STATE_HOME a
// new empty folder of its own, on top of the caller's.
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <utility>
#include <vector>

struct SpawnOptions {
    std::string program;            // path of the binary
    std::vector<std::string> args;  // arguments after argv[0]
    int cols = 80;
    int rows = 25;
    std::string cwd;  // working directory; empty: the caller's
    // Then each of these is set (a value) or removed (nullopt).
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    bool stdinNotTty = false;         // standard input from /dev/null
    bool stdoutNotTty = false;        // standard output to /dev/null; standard error stays on the pty
    int stdoutFd = -1, stderrFd = -1;  // else these, when given, become standard output and error
    bool capture = false;  // PtyTerminal: standard output and error into pipes, read as capturedOut/Err
    bool silent = false;   // PtyTerminal: the terminal answers no query (some serial consoles)
    std::vector<int> ignoredSignals;  // set to SIG_IGN before exec (as nohup does for SIGHUP)
    // Started as a job-control shell starts a job: in a process group of its
    // own, in the foreground, below a parent in the same session, so a stop
    // signal stops it (in the plain setting it leads its session and the
    // kernel drops stop signals for it).
    bool jobControl = false;
    int openFilesLimit = 0;       // RLIMIT_NOFILE when > 0, as `ulimit -n`
    bool stdinWriteOnly = false;  // standard input the pty opened for writing only
    bool stdinOtherPty = false;   // standard input from a second pty
    long addressSpaceLimit = 0;   // RLIMIT_AS in bytes when > 0, as `ulimit -v`
    long fileSizeLimit = -1;      // RLIMIT_FSIZE in bytes when >= 0, as `ulimit -f`
    // The size the pty itself gives at start, when not cols x rows (0x0: none).
    int claimedCols = -1, claimedRows = -1;
};

struct PtyChild {
    int master = -1;  // close-on-exec; -1 when the pty could not be made
    pid_t pid = -1;   // -1 when the fork failed
    pid_t waited = -1;  // whose end is the program's: pid, or with jobControl the parent
    termios initial{};  // the pty's modes before the program started
    int otherMaster = -1;  // with stdinOtherPty: the second pty, and its modes before
    termios otherInitial{};
};

// justBeforeFork runs last thing before the fork (to take the time, say).
PtyChild spawnInPty(const SpawnOptions& options, const std::function<void()>& justBeforeFork = {});
