#pragma once
// The platform on a real terminal, through ncursesw.
//
// Life cycle: openTerminalPlatform() checks the environment and takes the
// terminal (alternate screen, raw mode, keypad, mouse reporting). Every way
// out gives it back through one RestoreStack: shutdown(), the destructor,
// the ending signals (TERM, HUP, INT, QUIT: exit status 128+signal) and the
// faults (SEGV, BUS, FPE, ILL, ABRT: an async-signal-safe restore, then the
// default action). Ctrl+Z and SIGTSTP suspend like other full-screen
// programs; on SIGCONT the screen comes back whole. The shell escape leaves
// and re-enters the same way.
#include "framework/platform/Platform.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <termios.h>

class CursesInput;
class CursesScreen;
class TerminalSignals;
struct screen;

// Null, with `error` set to one line for standard error, when standard input
// or output is not a terminal or TERM names nothing full-screen.
std::unique_ptr<Platform> openTerminalPlatform(std::string& error);

class TerminalPlatform final : public Platform {
public:
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    TPoint screenSize() const override { return size_; }
    PaletteKind paletteKind() const override { return palette_; }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override;
    void flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible) override;
    void runShell(const std::function<void()>& beforeStart) override;
    void writeStdout(std::string_view cp437Text) override;
    void shutdown() override;
    void writeBanner(const std::vector<BannerLine>& lines) override;
    const Clock& clock() const override { return clock_; }
    const MemoryProbe& memory() const override { return memory_; }

private:
    friend std::unique_ptr<Platform> openTerminalPlatform(std::string& error);
    TerminalPlatform() = default;
    bool start(std::string& error);

    enum class State { Active, Suspended, Closed };
    void leave();    // to the shell's modes and screen, curses kept
    void reenter();  // back to full screen, repainted whole
    void suspend();  // Ctrl+Z: leave, stop as a job, re-enter once continued
    void handleSignals();
    void checkSize();
    void hangup();
    std::string toTerminalText(std::string_view cp437Text) const;
    std::string sgrFor(std::uint8_t attr) const;

    State state_ = State::Closed;
    PaletteKind palette_ = PaletteKind::Color;
    int colors_ = 0;
    bool unicode_ = false;
    bool mouse_ = false;
    bool hungUp_ = false;
    // What the next wait must read before it polls: at start, and after the
    // interface came back, anything may be waiting.
    bool signalsReady_ = true;
    bool inputReady_ = true;
    int ttyFd_ = -1;  // the terminal itself, kept for the restore and the banner
    termios saved_{};
    TPoint size_;
    std::string clearScreen_;
    std::string normalAttrs_;
    std::string keypadOn_;
    screen* screen_ = nullptr;
    std::unique_ptr<CursesScreen> output_;
    std::unique_ptr<CursesInput> input_;
    std::unique_ptr<TerminalSignals> signals_;
    std::deque<PlatformEvent> pending_;
    SystemClock clock_;
    SystemMemoryProbe memory_;
};
