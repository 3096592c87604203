#pragma once
// The program's start and run, as main does them on whatever platform is
// installed: the credits unscrambled, the application built with its
// gadgets and welcome window, the loop run until the user quits or the
// terminal goes, and the application destroyed.
#include "app/TCourseApp.h"
#include "info/Credits.h"

#include <optional>

template <class App = TCourseApp>
App& startCourse(std::optional<App>& app) {
    UnscrambleCredits();
    app.emplace();
    app->InsertGadgets();
    app->ShowWelcomeWindow();
    return *app;
}

// Returns whether the terminal hung up. The application is destroyed
// unless the caller keeps it for the process's end to take.
template <class App = TCourseApp>
bool runCourseOnce(std::optional<App>& app, bool destroy = true) {
    bool hungUp = false;
    try {
        startCourse(app).Run();
    } catch (const TerminalHangup&) {
        hungUp = true;
    }
    if (destroy) app.reset();
    return hungUp;
}
