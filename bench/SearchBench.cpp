// The course search: a common word and a rare phrase over every lesson,
// results built; the first search, which also reads the lessons' text once;
// and the results dialog with thousands of hits opened and paged down.
#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "search/SearchSession.h"
#include "app/TCourseApp.h"
#include "search/TSearchResultsDialog.h"
#include "search/TSearchResultsList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TDeskTop.h"
#include "framework/platform/HeadlessPlatform.h"
#include "support/ProgramHarness.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace cp437::literals;

namespace {

std::vector<const LessonEntry*> courseOrder() {
    std::vector<const LessonEntry*> order;
    for (std::uint16_t c : courseLessonOrder())
        if (const LessonEntry* e = findLesson(c)) order.push_back(e);
    return order;
}

void searchLoop(benchmark::State& state, std::string_view phrase) {
    SearchSession session(courseOrder());
    session.course();  // read once, as the first search does
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = session.run(phrase, TextMatcher::Mode::Folded, -1).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}

void SearchCommonWord(benchmark::State& state) { searchLoop(state, "de"); }
void SearchRarePhrase(benchmark::State& state) { searchLoop(state, "registro variante"); }

// The first search of a run: every lesson's text read and folded, then "de".
void FirstSearch(benchmark::State& state) {
    for (auto _ : state) {
        SearchSession session(courseOrder());
        benchmark::DoNotOptimize(session.run("de", TextMatcher::Mode::Folded, -1).size());
    }
}

// The results of "de" (some thousands) in their dialog over the program:
// opening it (built, inserted, the frame painted), then a page down a key.
void ResultsDialog(benchmark::State& state, bool open) {
    {
        ProgramHarness<> program(std::make_unique<HeadlessPlatform>(TPoint{80, 25}), ProgramHarness<>::Start::bare);
        TCourseApp& app = *program.app;
        SearchSession session(courseOrder());
        session.run("de", TextMatcher::Mode::Folded, -1);
        state.counters["hits"] = static_cast<double>(session.hits().size());
        app.flushScreen();
        if (open) {
            for (auto _ : state) {
                auto* d = new TSearchResultsDialog(Desktop->size, session);
                Desktop->Insert(d);
                app.flushScreen();
                state.PauseTiming();
                TView::destroy(d);
                Application->collectGarbage();
                app.flushScreen();
                state.ResumeTiming();
            }
        } else {
            auto* d = new TSearchResultsDialog(Desktop->size, session);
            Desktop->Insert(d);
            app.flushScreen();
            TSearchResultsList* list = d->list;
            for (auto _ : state) {
                TEvent e = TEvent::key(list->focused + 20 >= list->range ? kbCtrlPgUp : kbPgDn);
                app.HandleEvent(e);
                app.flushScreen();
            }
        }
    }
}

void OpenResultsDialog(benchmark::State& state) { ResultsDialog(state, true); }
void PageDownInResults(benchmark::State& state) { ResultsDialog(state, false); }

} // namespace

BENCHMARK(SearchCommonWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchRarePhrase)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenResultsDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDownInResults)->Unit(benchmark::kMicrosecond);
