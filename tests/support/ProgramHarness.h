#pragma once
// The program for a test or a benchmark, on the platform the caller keeps
// or hands over: built as main builds it (or bare, without its gadgets and
// welcome window), and on the way out destroyed with what it left for
// destruction; what its views shared goes with it.
#include "app/CourseStart.h"
#include "framework/program/TProgram.h"
#include "framework/platform/Platform.h"

#include <functional>
#include <memory>
#include <optional>

template <class App = TCourseApp>
class ProgramHarness {
public:
    enum class Start { asMain, bare };

    // On a platform the caller keeps for longer; beforeStart runs before the
    // program exists.
    explicit ProgramHarness(Platform& platform, Start start = Start::asMain,
                            const std::function<void()>& beforeStart = {}) {
        if (beforeStart) beforeStart();
        begin(platform, start);
    }
    // On a platform of its own, destroyed after the program.
    explicit ProgramHarness(std::unique_ptr<Platform> platform, Start start = Start::asMain)
        : platform_(std::move(platform)) {
        begin(*platform_, start);
    }
    ~ProgramHarness() { app.reset(); }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

private:
    void begin(Platform& platform, Start start) {
        if (start == Start::asMain) startCourse(app, platform, UnscrambleCredits());
        else app.emplace(platform);
    }

    std::unique_ptr<Platform> platform_;  // first in, last out

public:
    std::optional<App> app;
};
