// Wrapping the largest lesson's prose again for a 40-column window (38
// columns of text), as a resize or the reflow key does: the layout alone,
// the lines decoded once before.
#include "course/CommandTable.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonLayout.h"

#include <benchmark/benchmark.h>

namespace {

const LessonEntry& largestLesson() {
    const LessonEntry* largest = &lessonTable().front();
    for (const LessonEntry& e : lessonTable())
        if (lessonLineCount(e) > lessonLineCount(*largest)) largest = &e;
    return *largest;
}

void ReflowLargestLessonAt40Columns(benchmark::State& state) {
    const LessonEntry& entry = largestLesson();
    const Lesson lesson = Lesson::fromBlock(entry.command, entry.title, entry.text);
    LessonLayout layout;
    for (auto _ : state) {
        layout.build(lesson, 38);
        benchmark::DoNotOptimize(layout.rowCount());
    }
    state.SetLabel("lesson " + std::to_string(entry.command) + ", " + std::to_string(lesson.lines.size()) + " lines, " +
                   std::to_string(layout.rowCount()) + " rows");
}

} // namespace

BENCHMARK(ReflowLargestLessonAt40Columns)->Unit(benchmark::kMicrosecond);
