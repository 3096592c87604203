// The kept state: saving a desktop of 20 lesson windows and 100 bookmarks
// (text, temporary file, flush to the disk, rename, the folder's flush), and the start with it
// against the start without: the program built as main builds it, the state
// read and restored, and the first frame painted.
#include "course/CommandTable.h"
#include "app/TCourseApp.h"
#include "state/StateFile.h"
#include "support/ProgramHarness.h"
#include "support/TempDir.h"

#include "framework/platform/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

DesktopState fullDesktop() {
    DesktopState s;
    const auto lessons = lessonTable();
    for (int i = 0; i < 20; ++i) {
        const LessonEntry& l = lessons[static_cast<std::size_t>(i * 2)];
        s.windows.push_back({l.command, TRect(i, i / 2, 60 + i % 20, 12 + i / 2), {80, 23}, i == 19, TRect(0, 0, 80, 23),
                             1 + std::min(i * 5, lessonLineCount(l) - 1), 0});
    }
    for (int i = 0; i < 100; ++i) s.bookmarks.push_back({234, 1 + i * 3});
    return s;
}

// The desktop as the program's section writes it.
struct FullSections {
    DesktopState desktop = fullDesktop();
    StateSections sections;
    FullSections() { sections.add("desktop", desktop.section([](int n) { return lessonLineCount(n); })); }
};

void SaveState(benchmark::State& state) {
    TempDir dir;
    const StateFile file(dir.path() / "tivel");
    const FullSections full;
    for (auto _ : state) benchmark::DoNotOptimize(file.save(full.sections));
}

void start(benchmark::State& state, const StateFile* file) {
    for (auto _ : state) {
        ProgramHarness<> program(std::make_unique<HeadlessPlatform>(TPoint{80, 25}));
        if (file) program.app->RestoreFrom(*file);
        program.app->flushScreen();
        benchmark::DoNotOptimize(program.app->screenBuffer().row(0));
    }
}

void StartWithoutState(benchmark::State& state) { start(state, nullptr); }

void StartWithState(benchmark::State& state) {
    TempDir dir;
    const StateFile file(dir.path() / "tivel");
    file.save(FullSections().sections);
    start(state, &file);
}

} // namespace

BENCHMARK(SaveState)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartWithoutState)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartWithState)->Unit(benchmark::kMicrosecond);
