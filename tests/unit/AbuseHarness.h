#pragma once
// The program as main builds it, on the headless platform, for the abuse
// tests: long runs of opening and closing, low memory, a terminal that goes.
#include "Harness.h"
#include "app/TCourseApp.h"
#include "framework/TDeskTop.h"
#include "info/Credits.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"

#include <optional>
#include <string>
#include <vector>

struct CourseProgram {
    explicit CourseProgram(TPoint size = {80, 25}) : scope(size) {
        UnscrambleCredits();
        app.emplace();
        app->InsertGadgets();
        app->ShowWelcomeWindow();
        pump(*app, scope);
    }

    HeadlessPlatform& platform() { return *scope.platform; }

    // Queues keys, then hands them all to the program.
    void keys(std::initializer_list<TKeyCode> codes) {
        for (TKeyCode k : codes) scope.platform->pushKey(k);
        pump(*app, scope);
    }
    // A command as the menus and hot keys post it, with whatever keys the
    // modal views it opens are to read already queued.
    void command(std::uint16_t cmd, std::initializer_list<TKeyCode> queued = {}) {
        for (TKeyCode k : queued) scope.platform->pushKey(k);
        scope.dryWaits = 0;
        TEvent e = TEvent::command(cmd);
        app->HandleEvent(e);
        pump(*app, scope);
    }

    std::vector<TLessonWindow*> lessons() const {
        std::vector<TLessonWindow*> v;
        Desktop->ForEach([&](TView* p) {
            if (auto* w = dynamic_cast<TLessonWindow*>(p)) v.push_back(w);
        });
        return v;
    }
    std::string screen() const { return scope.platform->screen.text(); }

    HeadlessScope scope;
    std::optional<TCourseApp> app;
};

// The viewer inside a lesson window.
inline TLessonViewer* viewerOf(TLessonWindow* w) {
    TLessonViewer* found = nullptr;
    w->ForEach([&](TView* p) {
        if (auto* v = dynamic_cast<TLessonViewer*>(p)) found = v;
    });
    return found;
}
