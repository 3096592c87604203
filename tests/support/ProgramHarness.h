#pragma once
// The program for a test or a benchmark, on the platform the caller has
// installed: built as main builds it (or bare, without its gadgets and
// welcome window), and on the way out destroyed with what it left for
// destruction, the framework's shared settings put back for whatever runs
// next in the same process.
#include "app/CourseStart.h"
#include "framework/TProgram.h"

#include <functional>
#include <optional>

// The framework's shared settings that one program leaves behind.
class SavedStatics {
public:
    SavedStatics() : commands_(TView::curCommandSet), shadow_(TView::shadowSize), palette_(AppPalette) {}
    ~SavedStatics() {
        TView::curCommandSet = commands_;
        TView::commandSetChanged = false;
        TView::shadowSize = shadow_;
        TView::theTopView = nullptr;
        TView::keyboardDragDepth = 0;
        AppPalette = palette_;
    }
    SavedStatics(const SavedStatics&) = delete;
    SavedStatics& operator=(const SavedStatics&) = delete;

private:
    TCommandSet commands_;
    TPoint shadow_;
    int palette_;
};

template <class App = TCourseApp>
class ProgramHarness {
public:
    enum class Start { asMain, bare };

    // beforeStart runs once the statics are saved, before the program exists.
    explicit ProgramHarness(Start start = Start::asMain, const std::function<void()>& beforeStart = {}) {
        if (beforeStart) beforeStart();
        if (start == Start::asMain) startCourse(app);
        else app.emplace();
    }
    ~ProgramHarness() {
        app.reset();
        TView::collectGarbage();
    }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

private:
    SavedStatics saved_;  // first in, last out

public:
    std::optional<App> app;
};
