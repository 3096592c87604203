#pragma once
// An in-memory screen and scripted input, so the framework and the whole
// program run in tests without a terminal.
#include "framework/platform/Platform.h"

#include <deque>
#include <functional>

class ManualClock final : public Clock {
public:
    LocalTime time;
    std::int64_t ms = 0;
    LocalTime now() const override { return time; }
    std::int64_t monotonicMs() const override { return ms; }
};

class FixedMemoryProbe final : public MemoryProbe {
public:
    std::uint64_t bytes = 64ull << 20;
    std::uint64_t availableBytes() const override { return bytes; }
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(TPoint size = {80, 25}, PaletteKind kind = PaletteKind::Color);

    // Scripted input.
    void pushKey(TKeyCode code, std::uint8_t shift = 0);
    void pushMouse(PlatformEvent::MouseAction action, TPoint where, std::uint8_t buttons = 1);
    void pushResize(TPoint size);
    void pushHangup();
    void push(const PlatformEvent& ev) { input_.push_back(ev); }
    bool inputEmpty() const { return input_.empty(); }
    std::size_t pendingInput() const { return input_.size(); }

    // Called instead of blocking when no input is left; a test uses it to end
    // the run (for example by posting cmQuit) or to advance the clock.
    std::function<void()> onIdleWait;
    // Called with every flush, before `screen` takes the new one (a test
    // checks what the program says changed against what did).
    std::function<void(const ScreenBuffer& before, const ScreenBuffer& after, const ScreenChanges&)> onFlush;

    // Platform
    TPoint screenSize() const override { return size_; }
    PaletteKind paletteKind() const override { return kind_; }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override;
    void flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible, const ScreenChanges& changes) override;
    ShellOutcome runShell(const std::function<void()>& beforeStart) override;
    ShellOutcome runJob(const JobRequest& job) override;
    bool copyToClipboard(std::string_view utf8) override {
        clipboard.emplace_back(utf8);
        return clipboardTaken;
    }
    void writeStdout(std::string_view text) override { stdoutText += text; }
    void shutdown() override { shutDown = true; }
    void writeBanner(const std::vector<BannerLine>& lines) override { banner = lines; }
    const Clock& clock() const override { return clock_; }
    const MemoryProbe& memory() const override { return probe_ ? *probe_ : memory_; }

    ManualClock& manualClock() { return clock_; }
    FixedMemoryProbe& memoryProbe() { return memory_; }
    // Another probe in place of the fixed one, until given null; it must
    // outlive its use.
    void useMemoryProbe(const MemoryProbe* probe) { probe_ = probe; }

    // What the program did.
    ScreenBuffer screen;         // as last flushed
    int flushes = 0;
    int shellRuns = 0;
    ShellOutcome shellOutcome;   // what the next shell escapes report
    // The jobs run, with what each showed when it ended; what the next one
    // reports, and what it does meanwhile (a test's stand-in for the program).
    struct Job {
        JobRequest request;
        std::string shownAtEnd;
    };
    std::vector<Job> jobs;
    ShellOutcome jobOutcome;
    std::function<void(const JobRequest&)> onJob;
    std::vector<std::string> clipboard;  // what was sent to it
    bool clipboardTaken = true;
    int waits = 0;               // waits that found no input
    std::string stdoutText;
    bool shutDown = false;
    std::vector<BannerLine> banner;
    TPoint cursor;
    bool cursorVisible = false;
    ScreenChanges changes;       // as the last flush described them

private:
    TPoint size_;
    PaletteKind kind_;
    std::deque<PlatformEvent> input_;
    ManualClock clock_;
    FixedMemoryProbe memory_;
    const MemoryProbe* probe_ = nullptr;
};
