#pragma once
// The program for a test or a benchmark, on the platform the caller has
// installed or hands over: built as main builds it (or bare, without its gadgets and
// welcome window), and on the way out destroyed with what it left for
// destruction; what its views shared goes with it.
#include "app/CourseStart.h"
#include "framework/program/TProgram.h"
#include "framework/platform/Platform.h"

#include <functional>
#include <optional>

// A platform installed for as long as this lives.
class InstalledPlatform {
public:
    explicit InstalledPlatform(std::unique_ptr<Platform> p) { Platform::install(std::move(p)); }
    ~InstalledPlatform() { Platform::uninstall(); }
    InstalledPlatform(const InstalledPlatform&) = delete;
    InstalledPlatform& operator=(const InstalledPlatform&) = delete;
};

template <class App = TCourseApp>
class ProgramHarness {
public:
    enum class Start { asMain, bare };

    // beforeStart runs before the program exists.
    explicit ProgramHarness(Start start = Start::asMain, const std::function<void()>& beforeStart = {}) {
        if (beforeStart) beforeStart();
        if (start == Start::asMain) startCourse(app);
        else app.emplace();
    }
    // On a platform of its own, uninstalled after the program is gone.
    explicit ProgramHarness(std::unique_ptr<Platform> platform, Start start = Start::asMain)
        : platform_(std::in_place, std::move(platform)) {
        if (start == Start::asMain) startCourse(app);
        else app.emplace();
    }
    ~ProgramHarness() { app.reset(); }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

private:
    std::optional<InstalledPlatform> platform_;  // first in, last out

public:
    std::optional<App> app;
};
