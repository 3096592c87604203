#pragma once
// The program's start and run, as main does them on the platform it is
// given: the application built with its gadgets and welcome window (the
// credits unscrambled before), the loop run until the user quits or the
// terminal goes, and the application destroyed.
#include "app/TCourseApp.h"
#include "info/Credits.h"
#include "state/KeptStateComponent.h"
#include "state/StateFile.h"

#include <optional>
#include <string>

template <class App = TCourseApp>
App& startCourse(std::optional<App>& app, Platform& platform, const Credits& credits) {
    app.emplace(platform);
    app->InsertGadgets();
    app->ShowWelcomeWindow(credits);
    return *app;
}

// Returns whether the terminal hung up. With a state file, the kept state
// is restored after the start and the desktop saved at the end, however the
// loop ended; saveError then says why it could not be saved, if it could
// not. The application is destroyed unless the caller keeps it for the
// process's end to take. A start lesson is shown in front of what the
// state gave back.
template <class App = TCourseApp>
bool runCourseOnce(std::optional<App>& app, Platform& platform, const Credits& credits, bool destroy = true,
                   const StateFile* state = nullptr, std::string* saveError = nullptr,
                   std::uint16_t startLesson = 0) {
    bool hungUp = false;
    try {
        App& a = startCourse(app, platform, credits);
        if (state) a.RestoreFrom(*state);
        if (startLesson) a.OpenAtStart(startLesson);
        a.Run();
    } catch (const TerminalHangup&) {
        hungUp = true;
    }
    if (state && app) {
        std::string error = state->save(app->KeptState().Sections());
        if (saveError) *saveError = std::move(error);
    }
    if (destroy) app.reset();
    return hungUp;
}
