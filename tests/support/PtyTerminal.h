#pragma once
// Runs a program in a pseudo-terminal and reads its screen through libvterm,
// for end-to-end tests of anything built on the terminal platform.
//
//   PtyTerminal t({.program = testBinary("platform_probe"), .cols = 80, .rows = 25});
//   ASSERT_TRUE(t.waitForText("ready"));
//   t.send("\x1b[A");                          // what a terminal sends for Up
//   EXPECT_TRUE(t.waitForText("key 4800"));
//   EXPECT_EQ(t.cell(0, 0).bg, 4);             // screen cells: text, colours, bold, reverse
//   t.send("q");
//   auto status = t.waitExit();
//   ASSERT_TRUE(status);
//   EXPECT_EQ(status->shellStatus(), 0);       // 128+signal when a signal ended it
//   EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
//   EXPECT_EQ(t.modes().leftOn(), "");         // no mouse, alternate screen, hidden cursor ...
//
// Single-threaded: the program's output is read only inside the wait calls
// and pump(), so the screen changes only there. The destructor kills a
// program still running.
#include "support/PtySpawn.h"
#include "support/VtScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <utility>
#include <vector>

using PtyOptions = SpawnOptions;

struct ExitStatus {
    bool exited = false;  // else ended by a signal
    int code = 0;         // exit status, when exited
    int signal = 0;       // the signal, when not
    int shellStatus() const { return exited ? code : 128 + signal; }
};

// The modes the program's output left set, tracked from its bytes.
struct TerminalModes {
    bool altScreen = false;     // ?1049 / ?1047 / ?47
    bool cursorHidden = false;  // ?25l
    bool cursorKeysApp = false; // ?1h
    bool keypadApp = false;     // ESC =
    bool bracketedPaste = false;  // ?2004
    std::set<int> mouseModes;   // those of ?9 ?1000 ?1002 ?1003 ?1005 ?1006 ?1015 on
    bool mouse() const { return !mouseModes.empty(); }
    // The modes still on, by name, or "" when the terminal was left clean.
    std::string leftOn() const;
};

// Field by field: "" when equal, else which fields differ.
std::string termiosDifference(const termios& a, const termios& b);

// A program built among the tests (tests/programs/NAME.cpp), or the program.
std::string testBinary(const std::string& name);

class PtyTerminal {
public:
    explicit PtyTerminal(const PtyOptions& options);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Input as a terminal would send it: keys, mouse reports, pasted text.
    void send(std::string_view bytes);
    // As much of it as goes in without waiting; how much that was.
    std::size_t offer(std::string_view bytes);
    // Bytes the program wrote that were not read yet.
    int unread() const;
    // Reads the program's output for that long.
    void pump(int ms);

    // Each returns as soon as the condition holds, false after the timeout.
    bool waitForText(std::string_view text, int timeoutMs = 5000);               // anywhere on screen
    bool waitForRow(int row, std::string_view text, int timeoutMs = 5000);       // within that row
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    bool waitQuiet(int quietMs = 150, int timeoutMs = 5000);  // no output for quietMs

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    std::string rowText(int row) const;  // UTF-8, trailing blanks removed
    std::string screenText() const;      // every row, one per line
    CellInfo cell(int col, int row) const;
    struct Cursor {
        int col = 0, row = 0;
        bool visible = true;
    };
    Cursor cursor() const;

    // New size for the pty (the program gets SIGWINCH) and the screen.
    void resize(int cols, int rows);
    // New size for the pty only: the screen read stays as it is.
    void claimSize(int cols, int rows);
    // A figure of /proc/<pid>/status in kB ("VmHWM", "VmSize"); 0 when unknown.
    long statusKb(const std::string& field) const;
    void signal(int sig);
    // Closes the terminal as a closed terminal window does: the program gets
    // SIGHUP, and EIO on reading. The screen is no longer read after it.
    void hangup();

    // The program's end; nullopt while it still runs after the timeout.
    // Without readOutput the terminal is not read meanwhile (one that stopped
    // reading, as over a stalled link).
    std::optional<ExitStatus> waitExit(int timeoutMs = 5000, bool readOutput = true);
    // Whether it stopped as a job does (Ctrl+Z); continue it with signal(SIGCONT).
    bool waitStopped(int timeoutMs = 5000);

    // The pty's modes before the program started, and now.
    const termios& initialTermios() const { return initial_; }
    // The second pty's, with stdinOtherPty: before, and now.
    const termios& otherInitialTermios() const { return otherInitial_; }
    termios otherTermios() const;
    termios currentTermios() const;
    TerminalModes modes() const { return modes_; }
    // Every byte the program wrote so far to the terminal.
    const std::string& output() const { return output_; }
    // With capture: what it wrote to standard output and to standard error.
    const std::string& capturedOut() const { return capturedOut_; }
    const std::string& capturedErr() const { return capturedErr_; }
    // CPU time the program used so far, in nanoseconds.
    std::uint64_t cpuNanoseconds() const;

private:
    void feed(const char* data, std::size_t n);
    void track(const char* data, std::size_t n);
    void reap(int options);
    void drainCaptured();

    std::unique_ptr<VtScreen> screen_;
    int master_ = -1;
    int otherMaster_ = -1;
    pid_t pid_ = -1;
    pid_t waited_ = -1;  // the child whose end is the program's: pid_, or the job-control parent
    termios otherInitial_{};
    int cols_, rows_;
    termios initial_{};
    std::optional<ExitStatus> exit_;
    bool stopped_ = false;
    std::string output_;
    int outPipe_ = -1, errPipe_ = -1;
    std::string capturedOut_, capturedErr_;
    TerminalModes modes_;
    // Escape sequence parser state for tracking modes across reads.
    std::string pendingEscape_;
};
