// One full-screen frame with lesson 234 open (the largest of the first 47,
// kept so that the figures stay comparable): the whole view tree
// painted into the screen buffer (TProgram::flushScreen), as after any
// change, and the buffer handed to the platform.
#include "SystemProbePlatform.h"
#include "app/TCourseApp.h"
#include "lessons/LessonsComponent.h"
#include "support/ProgramHarness.h"
#include "lessons/LessonTexts.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// The start screen, then lesson 234 on top of the welcome window.
void openLargest(TCourseApp& app) {
    app.Lessons().OpenLesson("Introducción a OOP (3)", LessonText234);
    app.Idle();
    app.flushScreen();
}

void frameLoop(benchmark::State& state, TCourseApp& app) {
    for (auto _ : state) {
        app.repaint()->invalidate();
        app.flushScreen();
        benchmark::DoNotOptimize(app.screenBuffer().row(0));
    }
}

// The program on the platform, lesson 234 open, for the body to time.
void withLargestOpen(std::unique_ptr<Platform> platform, const std::function<void(TCourseApp&)>& body) {
    ProgramHarness<> program(std::move(platform));
    openLargest(*program.app);
    body(*program.app);
}

// The headless platform's fixed clock and memory figure.
void DrawFullFrame(benchmark::State& state) {
    withLargestOpen(std::make_unique<HeadlessPlatform>(TPoint{80, 25}), [&](TCourseApp& app) { frameLoop(state, app); });
}

// With the machine's clock and memory probe, which the top-row gadgets read
// while they draw.
void DrawFullFrameInProgram(benchmark::State& state) {
    withLargestOpen(std::make_unique<SystemProbePlatform>(), [&](TCourseApp& app) { frameLoop(state, app); });
}

// The idle pass with nothing to redraw: what the program does every second
// while it waits.
void IdlePass(benchmark::State& state) {
    withLargestOpen(std::make_unique<SystemProbePlatform>(), [&](TCourseApp& app) {
        for (auto _ : state) {
            app.Idle();
            app.flushScreen();
        }
    });
}

} // namespace

BENCHMARK(DrawFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawFullFrameInProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdlePass)->Unit(benchmark::kMicrosecond);
