// The terminal goes away while the program is deep in what it is doing: in
// a menu, a help page, a message box, a window being dragged. The hang-up
// must end the program at once through every nested loop, as main expects
// it to, and the program must come apart cleanly: nothing freed twice,
// nothing left behind, and the next program works.
#include "AbuseHarness.h"
#include "HeapCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Depth {
    const char* name;
    std::function<void(HeadlessPlatform&)> reach;  // queues the input that gets there
};

using MA = PlatformEvent::MouseAction;

const Depth kDepths[] = {
    {"desktop", [](HeadlessPlatform&) {}},
    {"lessonWindow", [](HeadlessPlatform& p) { p.pushKey(kbAltB), p.pushKey(charKey('0')); }},
    {"menuBar", [](HeadlessPlatform& p) { p.pushKey(kbF10); }},
    {"subMenu", [](HeadlessPlatform& p) { p.pushKey(kbAltB), p.pushKey(charKey('2')); }},
    {"helpPage", [](HeadlessPlatform& p) { p.pushKey(kbF1); }},
    {"secondHelpPage", [](HeadlessPlatform& p) { p.pushKey(kbAltF1), p.pushKey(kbEnter); }},
    {"outOfMemoryBox",
     [](HeadlessPlatform& p) {
         p.memoryProbe().bytes = 0;
         p.pushKey(kbF1);
     }},
    {"keyboardMove",
     [](HeadlessPlatform& p) { p.pushKey(kbAltB), p.pushKey(charKey('0')), p.pushKey(kbCtrlF5), p.pushKey(kbLeft); }},
    {"mouseDragOfAWindow",
     [](HeadlessPlatform& p) {
         p.pushKey(kbAltB), p.pushKey(charKey('0'));
         p.pushMouse(MA::Press, {30, 1});
         p.pushMouse(MA::Move, {25, 3}, 1);
     }},
    {"heldScrollArrow",
     [](HeadlessPlatform& p) {
         p.pushKey(kbAltB), p.pushKey(charKey('0'));
         p.pushMouse(MA::Press, {79, 22});
     }},
    {"heldButton",
     [](HeadlessPlatform& p) {
         p.pushKey(kbAltF1);
         p.pushMouse(MA::Press, {30, 20});  // on the continue button of the first page
     }},
};

class ClosedTerminal : public ::testing::TestWithParam<Depth> {};

// As main runs the program: a hang-up ends Run with TerminalHangup, and the
// application object is destroyed afterwards.
bool runUntilHangup(const Depth& d) {
    HeadlessScope scope;
    HeadlessPlatform& p = *scope.platform;
    d.reach(p);
    bool hangUpSent = false;
    // Once what was queued is read, the terminal is gone.
    p.onIdleWait = [&] {
        if (p.inputEmpty() && !hangUpSent) {
            hangUpSent = true;
            p.pushHangup();
        }
    };
    std::optional<TCourseApp> app;
    const bool hungUp = runCourseOnce(app, p, UnscrambleCredits());
    EXPECT_FALSE(app) << "the program outlived its run";
    return hungUp;
}

TEST_P(ClosedTerminal, EndsAtOnceAndComesApartCleanly) {
    const Depth& d = GetParam();
    // Warm-up at the same depth: the first use of a function's static table
    // (and the block the C library may add to its list of exit handlers for
    // it) is not a leak.
    runUntilHangup(d);
    const HeapCount before = liveHeap();
    EXPECT_TRUE(runUntilHangup(d)) << d.name;
    const HeapCount after = liveHeap();
    EXPECT_EQ(after.blocks, before.blocks) << d.name;
    // The next program works: its status line takes Alt-X and it quits.
    CourseProgram next;
    next.platform().pushKey(kbAltX, kbAltShift);
    next.platform().onIdleWait = [] { throw std::runtime_error("Alt-X did not end the next program"); };
    next.app.Run();
}

INSTANTIATE_TEST_SUITE_P(Depths, ClosedTerminal, ::testing::ValuesIn(kDepths),
                         [](const ::testing::TestParamInfo<Depth>& p) { return std::string(p.param.name); });

} // namespace
