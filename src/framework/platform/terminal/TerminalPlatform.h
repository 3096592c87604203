#pragma once
// The platform on a real terminal: terminfo says what the terminal can do,
// the rest is ours (raw modes, our own screen writer and input parser).
//
// Life cycle: openTerminalPlatform() checks the environment and takes the
// terminal (alternate screen, raw mode, keypad, mouse reporting). Every way
// out gives it back through one RestoreStack: shutdown(), the destructor,
// the ending signals (TERM, HUP, INT, QUIT: exit status 128+signal) and the
// faults (SEGV, BUS, FPE, ILL, ABRT: an async-signal-safe restore, then the
// default action). Ctrl+Z and SIGTSTP suspend like other full-screen
// programs (at once back where no shell does job control); on SIGCONT the
// screen comes back whole. The shell escape leaves and re-enters the same
// way, and takes the foreground back afterwards.
#include "framework/platform/Platform.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/TerminalCapabilities.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <termios.h>

class InputParser;
struct TerminalEnvironment;
class ScreenWriter;
class TerminalSignals;
namespace terminfo {
class ScopedEntry;
}

// Null, with `error` set to one line for standard error, when standard input
// and output are not one terminal we can read and write, descriptors are
// short, or TERM names nothing full-screen. Every read or write error on
// the terminal later is a hang-up.
std::unique_ptr<Platform> openTerminalPlatform(std::string& error);

class TerminalPlatform final : public Platform {
public:
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // A larger terminal draws its top-left part: the cell buffers and a
    // whole frame stay a few megabytes whatever size a terminal (or a
    // terminfo entry on a terminal that gives none) claims.
    static constexpr int kMaxCols = 1000, kMaxRows = 1000;
    static TPoint bounded(int cols, int rows);

    TPoint screenSize() const override { return size_; }
    PaletteKind paletteKind() const override { return palette_; }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override;
    void flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible, const ScreenChanges& changes) override;
    ShellOutcome runShell(const std::function<void()>& beforeStart) override;
    ShellOutcome runJob(const JobRequest& job) override;
    bool copyToClipboard(std::string_view utf8) override;
    void writeStdout(std::string_view cp437Text) override;
    void shutdown() override;
    void writeBanner(const std::vector<BannerLine>& lines) override;
    const Clock& clock() const override { return clock_; }
    const MemoryProbe& memory() const override { return memory_; }

private:
    friend std::unique_ptr<Platform> openTerminalPlatform(std::string& error);
    TerminalPlatform();
    bool start(std::string& error);

    enum class State { Active, Suspended, Closed };
    // Raw mode and the screen's modes, as at start; afterAnother: first
    // reset what another program may have left set.
    void enterModes(bool afterAnother, std::string_view then = {});
    void leave();       // to the shell's modes and screen
    void leaveForJob();  // the same, on a clean screen where there is no second one
    void reenter();     // back to full screen, repainted whole
    // Ctrl+Z: leave, stop as a job, re-enter once continued (unless a
    // SIGCONT came since TerminalSignals::continued() said `continuedBefore`).
    void suspend(unsigned long continuedBefore);
    void handleSignals();
    // After a job, on the normal screen: the text, then one key (or the
    // terminal gone, or an end asked for).
    void showAndWaitForKey(std::string_view cp437Text);
    std::size_t readInput();  // what is there, without waiting; the bytes read
    // At start: the terminal's answers to the questions sent with the modes,
    // waited for a bounded time; then what they and its kind prove is used.
    void awaitAnswers();
    void identified(const TerminalEnvironment& env);
    void checkSize();
    void hangup();
    void send(std::string_view bytes);  // to the terminal; a refusal is a hang-up
    void repaint();
    std::string toTerminalText(std::string_view cp437Text) const;

    State state_ = State::Closed;
    PaletteKind palette_ = PaletteKind::Color;
    ColorDepth depth_ = ColorDepth::None;  // how the palette kind shows on this terminal
    bool unicode_ = false;
    bool mouse_ = false;
    bool margins_ = false;  // it said it has left and right margins, and they are on
    bool sync_ = false;     // it said it has synchronized output: every frame in it
    bool hungUp_ = false;
    // What the next wait must read before it polls: at start, and after the
    // interface came back, anything may be waiting.
    bool signalsReady_ = true;
    bool inputReady_ = true;
    int ttyFd_ = -1;  // the terminal itself: frames, the restore and the banner
    termios saved_{};
    termios raw_{};
    TPoint size_;
    std::unique_ptr<terminfo::ScopedEntry> terminfo_;
    TerminalCapabilities caps_;
    std::string enterBytes_;
    std::string resetBytes_;
    std::unique_ptr<ScreenWriter> output_;
    std::unique_ptr<InputParser> input_;
    std::unique_ptr<TerminalSignals> signals_;
    std::deque<PlatformEvent> pending_;
    std::string frame_;
    TPoint lastCursor_{0, 0};
    bool lastCursorVisible_ = false;
    SystemClock clock_;
    SystemMemoryProbe memory_;
};
