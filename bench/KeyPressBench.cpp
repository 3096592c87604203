// A key press from the program's handling to the screen writer's bytes:
// lesson 234 full screen, a line (or a page) down and back up, at 80x25 and
// at 200x60, the bytes made as for xterm. What a key costs the processor,
// the terminal's own work aside.
#include "app/TCourseApp.h"
#include "framework/platform/HeadlessPlatform.h"
#include "framework/platform/terminal/ScreenWriter.h"
#include "framework/platform/terminal/TerminalAnswers.h"
#include "framework/platform/terminal/TerminalKind.h"
#include "framework/platform/terminal/Terminfo.h"
#include "lessons/LessonTexts.h"
#include "lessons/LessonsComponent.h"
#include "support/ProgramHarness.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The headless platform whose frames also go through the screen writer.
class WriterPlatform final : public Platform {
public:
    WriterPlatform(TPoint size, const TerminalCapabilities& caps)
        : headless_(size), writer_(caps, {ColorDepth::Sixteen, true, !caps.rmam.empty()}) {}
    TPoint screenSize() const override { return headless_.screenSize(); }
    PaletteKind paletteKind() const override { return headless_.paletteKind(); }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override { return headless_.waitEvent(ev, timeoutMs); }
    void flush(const ScreenBuffer& s, TPoint c, bool v, const ScreenChanges& changes) override {
        out_.clear();
        writer_.frame(s, c, v, out_, changes);
        benchmark::DoNotOptimize(out_.data());
    }
    ShellOutcome runShell(const std::function<void()>& f) override { return headless_.runShell(f); }
    void writeStdout(std::string_view t) override { headless_.writeStdout(t); }
    void shutdown() override {}
    void writeBanner(const std::vector<BannerLine>&) override {}
    const Clock& clock() const override { return headless_.clock(); }
    const MemoryProbe& memory() const override { return headless_.memory(); }

private:
    HeadlessPlatform headless_;
    ScreenWriter writer_;
    std::string out_;
};

void press(TCourseApp& app, TKeyCode k) {
    TEvent e = TEvent::key(k);
    app.HandleEvent(e);
    app.Idle();
    app.flushScreen();
}

// A key of the timed loop, apart from those that set the screen up (a
// profiler counts this one alone).
[[gnu::noinline]] void timedPress(TCourseApp& app, TKeyCode k) { press(app, k); }

void keysThroughWriter(benchmark::State& state, TKeyCode there, TKeyCode back) {
    const TPoint size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    terminfo::ScopedEntry entry("xterm-256color");
    TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
    const TerminalAnswers none;
    TerminalKind::named("xterm")->amend(caps, none);
    ProgramHarness<> program(std::make_unique<WriterPlatform>(size, caps));
    TCourseApp& app = *program.app;
    app.Lessons().OpenLesson("Introducción a OOP (3)", LessonText234);
    // Full screen, as F5 (a key of the status line) makes it.
    TEvent zoom = TEvent::command(cmZoom);
    app.HandleEvent(zoom);
    press(app, kbPgDn);
    bool forth = true;
    for (auto _ : state) {
        timedPress(app, forth ? there : back);
        forth = !forth;
    }
}

void KeyLineDown(benchmark::State& state) { keysThroughWriter(state, kbDown, kbUp); }
void KeyPageDown(benchmark::State& state) { keysThroughWriter(state, kbPgDn, kbPgUp); }

} // namespace

BENCHMARK(KeyLineDown)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyPageDown)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);
