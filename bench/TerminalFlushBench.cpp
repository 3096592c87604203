// The terminal back end's share of a key press: the same screens the program
// shows after one line down and after one page down, flushed through the
// terminal platform into a real pseudo-terminal whose other end is drained.
#include "app/TCourseApp.h"
#include "lessons/LessonsComponent.h"
#include "support/ProgramHarness.h"
#include "framework/platform/HeadlessPlatform.h"
#include "framework/platform/terminal/TerminalPlatform.h"
#include "framework/platform/terminal/ScreenWriter.h"
#include "framework/platform/terminal/Terminfo.h"
#include "lessons/LessonTexts.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace {

struct Screens {
    ScreenBuffer top, lineDown, pageDown;
};

// The lesson window over lesson 234 at its top, one line down and one page
// down, as the program draws them.
Screens lessonScreens() {
    Screens s;
    {
        ProgramHarness<> program(std::make_unique<HeadlessPlatform>(TPoint{80, 25}));
        TCourseApp& app = *program.app;
        app.Lessons().OpenLesson("Introducción a OOP (3)", LessonText234);
        app.Idle();
        app.flushScreen();
        s.top = app.screenBuffer();
        for (auto [key, into] : {std::pair{kbDown, &s.lineDown}, std::pair{kbPgDn, &s.pageDown}}) {
            TEvent e = TEvent::key(key);
            app.HandleEvent(e);
            app.Idle();
            app.flushScreen();
            *into = app.screenBuffer();
        }
    }
    return s;
}

// Standard input and output on a pty for as long as it lives, its master
// read and thrown away by a thread as a terminal would read it.
class PtyStdio {
public:
    PtyStdio() {
        std::cout.flush();
        std::fflush(stdout);
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
        savedIn_ = ::dup(STDIN_FILENO);
        savedOut_ = ::dup(STDOUT_FILENO);
        ::dup2(slave_, STDIN_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
        ::setenv("TERM", "xterm-256color", 1);
        // Nobody answers the back end's questions here: its kind is said.
        ::setenv("TIVEL_TERMINAL", "xterm", 1);
        drain_ = std::thread([this] {
            char buf[65536];
            while (!stop_) {
                pollfd fd{master_, POLLIN, 0};
                if (::poll(&fd, 1, 20) > 0 && ::read(master_, buf, sizeof buf) <= 0) break;
            }
        });
    }
    ~PtyStdio() {
        std::fflush(stdout);
        if (savedOut_ >= 0) ::dup2(savedOut_, STDOUT_FILENO);
        if (savedIn_ >= 0) ::dup2(savedIn_, STDIN_FILENO);
        stop_ = true;
        if (drain_.joinable()) drain_.join();
        for (int fd : {master_, slave_, savedIn_, savedOut_})
            if (fd >= 0) ::close(fd);
    }
    PtyStdio(const PtyStdio&) = delete;
    PtyStdio& operator=(const PtyStdio&) = delete;

private:
    int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

// Flushes the two screens in turn: every flush is the change from one to
// the other.
void flushInTurn(benchmark::State& state, const ScreenBuffer& a, const ScreenBuffer& b) {
    PtyStdio pty;
    std::string error;
    auto platform = openTerminalPlatform(error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform->flush(a, {0, 0}, false, ScreenChanges{});
    bool second = true;
    for (auto _ : state) {
        platform->flush(second ? b : a, {0, 0}, false, ScreenChanges{});
        second = !second;
    }
    platform->shutdown();
}

void FlushOneLineScroll(benchmark::State& state) {
    static const Screens s = lessonScreens();
    flushInTurn(state, s.top, s.lineDown);
}

void FlushOnePage(benchmark::State& state) {
    static const Screens s = lessonScreens();
    flushInTurn(state, s.lineDown, s.pageDown);
}

// The screen writer alone, no terminal: the bytes for the change from one
// screen to the other, made in turn.
void writeInTurn(benchmark::State& state, const ScreenBuffer& a, const ScreenBuffer& b) {
    terminfo::ScopedEntry entry("xterm-256color");
    if (!entry.ok()) {
        state.SkipWithError("no terminfo entry for xterm-256color");
        return;
    }
    const TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
    ScreenWriter writer(caps, {ColorDepth::Sixteen, true, true});
    std::string out;
    writer.frame(a, {0, 0}, false, out);
    bool second = true;
    for (auto _ : state) {
        out.clear();
        writer.frame(second ? b : a, {0, 0}, false, out);
        benchmark::DoNotOptimize(out.data());
        second = !second;
    }
}

void WriteOneLineScroll(benchmark::State& state) {
    static const Screens s = lessonScreens();
    writeInTurn(state, s.top, s.lineDown);
}

void WriteOnePage(benchmark::State& state) {
    static const Screens s = lessonScreens();
    writeInTurn(state, s.lineDown, s.pageDown);
}

} // namespace

BENCHMARK(WriteOneLineScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteOnePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlushOneLineScroll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FlushOnePage)->Unit(benchmark::kMicrosecond)->UseRealTime();
