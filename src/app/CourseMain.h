#pragma once
// The program's whole run on the terminal: start-up, the event loop, the
// shutdown and the farewell. A template over the application type so that
// test programs can run a variant of it the same way.
#include "app/CourseStart.h"
#include "framework/platform/terminal/TerminalPlatform.h"
#include "framework/platform/terminal/TerminalSignals.h"
#include "info/ExitBanner.h"
#include "messages/Messages.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

// A build that checks for leaks frees everything before the end.
#ifdef TIVEL_SANITIZED
inline constexpr bool kTearDownAtExit = true;
#else
inline constexpr bool kTearDownAtExit = false;
#endif

namespace course_main {

// A write past the file-size limit (ulimit -f) is then a write that fails
// with EFBIG, said as any other, not a death with the terminal still raw. A
// handler, not SIG_IGN, so that programs the reader starts get the default.
inline void onFileTooLarge(int) {}

inline void failedWritesFailQuietly() {
    struct sigaction sa {};
    sa.sa_handler = onFileTooLarge;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &sa, nullptr);
}

} // namespace course_main

// startLesson: the lesson the command line named, 0 for none.
template <class App = TCourseApp>
int runCourse(const char* programName, std::uint16_t startLesson = 0) {
    course_main::failedWritesFailQuietly();
    int status = 0;
    bool outOfMemory = false;
    std::string saveError;
    const Credits credits = UnscrambleCredits();
    // The terminal, then the one application object on it; a run that ends
    // by _Exit below destroys neither.
    std::unique_ptr<Platform> platform;
    std::optional<App> app;
    try {
        std::string error;
        platform = openTerminalPlatform(error);
        if (!platform) {
            messages::tell(error, programName);
            return 1;
        }
        const StateFile state(StateFile::folderFromEnvironment());
        if (runCourseOnce(app, *platform, credits, kTearDownAtExit, &state, &saveError, startLesson))
            status = 129;  // as a shell reports an end by SIGHUP
    } catch (const std::bad_alloc&) {
        // Only before the loop runs or after it ends (the terminal's start
        // among them): inside it a failed allocation is reported with the
        // program's own box.
        app.reset();
        outOfMemory = true;
        status = 1;
    }
    if (platform) {
        platform->shutdown();
        if (status == 0) platform->writeBanner(exitBannerLines(credits));
        if (kTearDownAtExit) platform.reset();
    }
    if (outOfMemory) messages::tell(messages::kOutOfMemory, programName);
    if (!saveError.empty()) {
        messages::tell(messages::stateNotSaved(saveError), programName);
        if (status == 0) status = 1;  // a session lost is not a success
    }
    // Asked to end by a signal: now that all is put away, the shell sees it.
    if (const int sig = TerminalSignals::endRequested()) {
        std::fflush(nullptr);
        TerminalSignals::dieOf(sig);
    }
    if (!kTearDownAtExit) {
        // The terminal is the user's again. What the application holds (every
        // open lesson's lines) goes back with the process at once; freeing it
        // piece by piece would only keep the end waiting.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
