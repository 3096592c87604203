#pragma once
// TIVEL itself on the headless platform, started as main starts it: the
// credits unscrambled, the application built, the gadgets and the welcome
// window in place, one pass of the loop drawn.
//
// Modal loops (help pages, message boxes, menus) run inside the command that
// opened them, so a test cannot look at the screen between its keys from
// outside. Steps given to then() run, in order, each time the program waits
// for input with everything drawn: a step looks at the screen and pushes the
// next keys.
#include "Harness.h"
#include "support/ProgramHarness.h"

#include "app/TCourseApp.h"
#include "framework/base/Cp437.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TViewContext.h"
#include "framework/windows/TWindow.h"
#include "lessons/TLessonViewer.h"
#include "lessons/LessonsComponent.h"
#include "lessons/TLessonWindow.h"
#include "places/PlacesComponent.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class Course {
    std::deque<std::function<void()>> steps_;  // before the program, which runs them

public:
    // setup runs on the platform before anything is drawn (to set the clock
    // or the memory, say).
    explicit Course(TPoint size = {80, 25}, PaletteKind kind = PaletteKind::Color,
                    const std::function<void(HeadlessPlatform&)>& setup = {})
        : scope(size, kind), harness(*scope.platform, ProgramHarness<>::Start::asMain, [&] {
              if (setup) setup(platform());
              platform().onIdleWait = [this] {
                  if (!platform().inputEmpty()) return;
                  if (!steps_.empty()) {
                      auto step = std::move(steps_.front());
                      steps_.pop_front();
                      step();
                      return;
                  }
                  if (++scope.dryWaits > 50) throw std::runtime_error("a loop waits for input that never comes");
              };
          }),
          app(*harness.app) {
        run();
    }

    HeadlessScope scope;
    ProgramHarness<> harness;
    TCourseApp& app;

    HeadlessPlatform& platform() { return *scope.platform; }
    void key(TKeyCode k, std::uint8_t shift = 0) { platform().pushKey(k, shift); }
    void keys(std::initializer_list<TKeyCode> ks) {
        for (TKeyCode k : ks) key(k);
    }
    void click(TPoint where) {
        platform().pushMouse(PlatformEvent::MouseAction::Press, where);
        platform().pushMouse(PlatformEvent::MouseAction::Release, where, 1);
    }
    // A command as a menu or the status line would issue it.
    void command(std::uint16_t c) {
        TEvent e = TEvent::command(c);
        app.PutEvent(e);
        run();
    }
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool stepsLeft() const { return !steps_.empty(); }

    // Handles all input (and runs the steps), then draws.
    void run() { pump(app, scope); }
    // Runs the program's own loop until it ends.
    void runToEnd() { app.Run(); }

    std::string row(int y) { return platform().screen.rowText(y); }
    std::string rowAttrs(int y) { return platform().screen.rowAttrs(y); }
    std::string text(int y, int x, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) cp437::appendUtf8(out, cp437::toUnicode(at(x + i, y).ch));
        return out;
    }
    TCell at(int x, int y) { return platform().screen.at(x, y); }
    std::uint8_t attr(int x, int y) { return at(x, y).attr; }
    std::string screen() { return platform().screen.text(); }

    // Entry n (from 1) of the application palette in use.
    std::uint8_t entry(int n) { return static_cast<std::uint8_t>(app.GetPalette()[static_cast<std::size_t>(n - 1)]); }

    // The desktop's windows, front to back; the welcome window is the last.
    std::vector<TWindow*> windows() {
        std::vector<TWindow*> v;
        for (TView* p : app.Desktop->subviews())
            if (auto* w = dynamic_cast<TWindow*>(p)) v.push_back(w);
        return v;
    }
    std::vector<TLessonWindow*> lessons() {
        std::vector<TLessonWindow*> v;
        for (TView* p : app.Desktop->subviews())
            if (auto* w = dynamic_cast<TLessonWindow*>(p)) v.push_back(w);
        return v;
    }
    TWindow* welcome() { return windows().back(); }
    TLessonWindow* front() {
        auto v = lessons();
        return v.empty() ? nullptr : v.front();
    }
    static TLessonViewer* viewerOf(TWindow* w) {
        for (TView* p : w->subviews())
            if (auto* v = dynamic_cast<TLessonViewer*>(p)) return v;
        return nullptr;
    }
};
