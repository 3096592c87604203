// Loading lesson 234, the largest of the first 47 blocks, into a viewer:
// the split into stored lines that a lesson window does once, when it is
// built.
#include "SystemProbePlatform.h"
#include "app/TCourseApp.h"
#include "support/ProgramHarness.h"
#include "lessons/LessonTexts.h"
#include "lessons/TLessonViewer.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void loadLoop(benchmark::State& state) {
    for (auto _ : state) {
        TLessonViewer viewer(TRect(0, 0, 78, 21), nullptr, nullptr, LessonText234);
        benchmark::DoNotOptimize(viewer.LineCount());
    }
    state.SetLabel("LessonText234, construct + destroy");
}

// The viewer alone: no application, so no low-memory test.
void LoadLargestBlock(benchmark::State& state) { loadLoop(state); }

// As in the program: the application is there and its low-memory test, with
// the machine's memory probe, runs before every line.
void LoadLargestBlockInProgram(benchmark::State& state) {
    {
        ProgramHarness<> program(std::make_unique<SystemProbePlatform>(), ProgramHarness<>::Start::bare);
        loadLoop(state);
    }
}

} // namespace

BENCHMARK(LoadLargestBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLargestBlockInProgram)->Unit(benchmark::kMicrosecond);
