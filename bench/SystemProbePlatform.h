#pragma once
// The headless screen and input with the machine's own clock and memory
// probe, so that a micro-benchmark pays for them as the program does.
#include "framework/platform/HeadlessPlatform.h"

class SystemProbePlatform final : public Platform {
public:
    HeadlessPlatform headless{{80, 25}, PaletteKind::Color};

    TPoint screenSize() const override { return headless.screenSize(); }
    PaletteKind paletteKind() const override { return headless.paletteKind(); }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override { return headless.waitEvent(ev, timeoutMs); }
    void flush(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible, const ScreenChanges& changes) override {
        headless.flush(screen, cursor, cursorVisible, changes);
    }
    ShellOutcome runShell(const std::function<void()>& beforeStart) override { return headless.runShell(beforeStart); }
    void writeStdout(std::string_view text) override { headless.writeStdout(text); }
    void shutdown() override { headless.shutdown(); }
    void writeBanner(const std::vector<BannerLine>& lines) override { headless.writeBanner(lines); }
    const Clock& clock() const override { return clock_; }
    const MemoryProbe& memory() const override { return memory_; }

private:
    SystemClock clock_;
    SystemMemoryProbe memory_;
};
