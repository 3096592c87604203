// A page down in a list box of 3,000 items in a dialog over the program:
// the key handled and the frame painted, as a search's results would be.
#include "app/TCourseApp.h"
#include "support/ProgramHarness.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TListBox.h"
#include "framework/views/TScrollBar.h"
#include "framework/platform/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

void PageDownInLongList(benchmark::State& state) {
    {
        ProgramHarness<> program(std::make_unique<HeadlessPlatform>(TPoint{80, 25}), ProgramHarness<>::Start::bare);
        TCourseApp& app = *program.app;
        auto* d = new TDialog(TRect(5, 2, 75, 21), "Resultados");
        auto* bar = new TScrollBar(TRect(67, 1, 68, 17));
        d->Insert(bar);
        auto* list = new TListBox(TRect(2, 1, 67, 17), 1, bar);
        d->Insert(list);
        std::vector<std::string> rows;
        for (int i = 0; i < 3000; ++i) rows.push_back("Leccion " + std::to_string(i) + ": una línea encontrada con el texto buscado");
        list->NewList(std::move(rows));
        Desktop->Insert(d);
        app.flushScreen();
        for (auto _ : state) {
            TEvent e = TEvent::key(list->focused + 20 >= list->range ? kbCtrlPgUp : kbPgDn);
            app.HandleEvent(e);
            app.flushScreen();
        }
    }
}

} // namespace

BENCHMARK(PageDownInLongList)->Unit(benchmark::kMicrosecond);
