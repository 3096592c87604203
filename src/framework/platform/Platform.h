#pragma once
// What the framework needs of the machine: a screen of cells, input events,
// the clock, the memory probe and the command interpreter. The terminal back
// end and the headless one used by tests implement it.
#include "framework/views/Keys.h"
#include "framework/views/ScreenBuffer.h"
#include "framework/views/ScreenChanges.h"
#include "framework/views/TPoint.h"
#include "framework/platform/Clock.h"
#include "framework/platform/MemoryProbe.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class PaletteKind : int { Color = 0, BlackWhite = 1, Monochrome = 2 };

struct PlatformEvent {
    enum class Kind { None, Key, Mouse, Resize, Hangup, Paste };
    enum class MouseAction { Press, Release, Move, WheelUp, WheelDown };

    Kind kind = Kind::None;
    // Key
    TKeyCode keyCode = 0;
    std::uint8_t shiftState = 0;
    // Mouse: the button pressed or released (1 left, 2 right, 4 middle); for
    // Move the buttons held. Position in screen cells.
    MouseAction action = MouseAction::Move;
    std::uint8_t buttons = 0;
    TPoint where;
    // Resize
    TPoint size;
    // Paste: the text of a bracketed paste, UTF-8 as the terminal sent it
    // (a byte of another encoding as U+FFFD), control characters included.
    std::string text;
};

// How a shell escape went. When the interpreter is unusable (none named,
// not found, a directory, not executable) the interface is never suspended
// and nothing is written; only a failed exec is found once it has been.
enum class ShellFailure { None, NoneNamed, NotFound, IsDirectory, NotExecutable, ExecFailed };

struct ShellOutcome {
    ShellFailure failure = ShellFailure::None;
    std::string program;  // as the environment names it
    int error = 0;        // errno of a failed exec
    // How it ended, once started: its exit status, or the signal that ended it.
    int exitCode = 0;
    int signal = 0;
    bool started() const { return failure == ShellFailure::None; }
};

// A program run on the terminal's normal screen, the way the shell escape
// runs the interpreter: by fork and exec of the program with exactly these
// arguments, never through a command string.
struct JobRequest {
    std::string program;                 // a path, or a name looked up in PATH
    std::vector<std::string> arguments;  // after the program's own name
    std::string folder;                  // where it runs; empty: where we run
    // Once the screen is left, before the program starts (a message on
    // standard output).
    std::function<void()> beforeStart;
    // Once it ended, on the normal screen still: a text (code page 437, rows
    // separated by "\n") shown before a key brings the interface back; an
    // empty one comes back at once.
    std::function<std::string(const ShellOutcome&)> afterEnd;
};

// One line of the farewell written after the interface has closed.
struct BannerLine {
    std::uint8_t attr;
    std::string text;  // code page 437
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual TPoint screenSize() const = 0;
    virtual PaletteKind paletteKind() const = 0;

    // Next input event. timeoutMs < 0 waits without end, 0 only polls.
    // Returns false when the time ran out (or a signal woke it) with no event.
    virtual bool waitEvent(PlatformEvent& ev, int timeoutMs) = 0;

    // Shows the buffer: only what changed since the last flush reaches the
    // terminal. The buffer's size is the screen size. `changes` says what
    // changed where the program knows it; unknown, the platform finds out.
    virtual void flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                       const ScreenChanges& changes) = 0;

    // The shell escape: the interface is suspended (normal terminal modes and
    // screen), then `beforeStart` runs (it writes the shell message to standard
    // output), the interpreter runs and is waited for, and the interface
    // resumes; the next flush redraws all. An interpreter that cannot be
    // used is reported before any of that (ShellOutcome).
    virtual ShellOutcome runShell(const std::function<void()>& beforeStart) = 0;
    // The same for any program (the shell escape is one). Where no terminal
    // can be lent, none is started (NotFound).
    virtual ShellOutcome runJob(const JobRequest& job) {
        ShellOutcome none;
        none.failure = ShellFailure::NotFound;
        none.program = job.program;
        return none;
    }

    // Puts text (UTF-8) on the system clipboard through the terminal, where
    // it may take it; false when nothing could be sent.
    virtual bool copyToClipboard(std::string_view) { return false; }

    // Standard output, for texts written while the interface is suspended.
    virtual void writeStdout(std::string_view cp437Text) = 0;

    // Ends full-screen operation for good (terminal restored); then the
    // banner goes to the terminal itself, on a cleared screen.
    virtual void shutdown() = 0;
    virtual void writeBanner(const std::vector<BannerLine>& lines) = 0;

    virtual const Clock& clock() const = 0;
    virtual const MemoryProbe& memory() const = 0;
};
