// Long runs of what users repeat, counted on the heap: every lesson window,
// help page and message box gives back all it took. The first round of each
// is a warm-up (tables built on first use, vectors reaching their size);
// from then on the count of live blocks must come back to the same number.
#include "AbuseHarness.h"
#include "HeapCounter.h"
#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "info/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace cp437::literals;

namespace {

void report(const char* what, const HeapCount& before, const HeapCount& after) {
    std::printf("%s: live heap blocks %lld before, %lld after; bytes %lld before, %lld after (%lld lost)\n", what,
                before.blocks, after.blocks, before.bytes, after.bytes, after.bytes - before.bytes);
    std::fflush(stdout);
}

void closeAllLessons(CourseProgram& c) {
    for (std::size_t n = c.lessons().size(); n > 0; --n) c.keys({kbEsc});
}

// Opens `count` lesson windows through the command dispatch, every lesson
// in turn, each drawn and scrolled; once each lesson is open they are all
// closed with Esc, one by one.
void openAndClose(CourseProgram& c, int count) {
    const auto lessons = lessonTable();
    for (int i = 0; i < count; ++i) {
        c.command(lessons[static_cast<std::size_t>(i) % lessons.size()].command);
        c.keys({kbPgDn, kbCtrlPgDn});
        if ((i + 1) % static_cast<int>(lessons.size()) == 0 || i + 1 == count) {
            ASSERT_FALSE(c.lessons().empty());
            closeAllLessons(c);
            ASSERT_TRUE(c.lessons().empty());
        }
    }
}

TEST(Memory, AThousandLessonWindowsGiveBackAllTheyTook) {
    CourseProgram c;
    openAndClose(c, static_cast<int>(lessonTable().size()));
    const HeapCount before = liveHeap();
    openAndClose(c, 1000);
    const HeapCount after = liveHeap();
    report("1000 lesson windows", before, after);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(leakCheckNow(), 0);
}

// Every page and box of the program once, each closed the ways a user
// closes it. Each must have read exactly the keys queued for it.
void everyPageAndBox(CourseProgram& c) {
    struct Run {
        std::uint16_t command;
        std::initializer_list<TKeyCode> keys;
    };
    const Run runs[] = {
        {cmHelpGeneral, {kbEsc}},
        {cmHelpAuthor, {kbEsc}},
        {cmHelpLatestVersion, {kbEnter, kbEsc}},  // both pages
        {cmHelpLatestVersion, {kbEsc}},           // the first only
        {cmHelpExtendedEdition, {kbEnter, kbEsc}},
        {cmHelpExtendedEdition, {kbEsc}},
    };
    for (const Run& r : runs) {
        c.command(r.command, r.keys);
        ASSERT_TRUE(c.platform().inputEmpty()) << r.command;
    }
    // The out-of-memory box, as the program shows it for a refused page.
    c.platform().memoryProbe().bytes = 100;
    c.command(cmHelpGeneral, {kbEnter});
    ASSERT_TRUE(c.platform().inputEmpty());
    c.platform().memoryProbe().bytes = 64ull << 20;
    // The box routine with every title and button.
    const std::uint16_t options[] = {mfWarning | mfOKButton, mfError | mfOKButton,
                                     mfInformation | mfYesButton | mfNoButton,
                                     mfConfirmation | mfYesButton | mfNoButton | mfOKButton | mfCancelButton,
                                     mfError};
    for (std::uint16_t o : options) {
        for (TKeyCode k : {kbEnter, kbEsc}) {
            if (k == kbEnter && !(o & 0x0F00)) continue;  // nothing to press
            c.platform().pushKey(k);
            MessageBox(c.app, "Mensaje de prueba, con una línea larga que se corta."_cp, nullptr, o);
            ASSERT_TRUE(c.platform().inputEmpty()) << std::hex << o;
        }
    }
}

TEST(Memory, TwoHundredRunsOfEveryHelpPageAndMessageBox) {
    CourseProgram c;
    everyPageAndBox(c);
    const HeapCount before = liveHeap();
    for (int i = 0; i < 200; ++i) everyPageAndBox(c);
    const HeapCount after = liveHeap();
    report("200 runs of every help page and message box", before, after);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(leakCheckNow(), 0);
}

// The whole program built, run and destroyed again and again, as the fuzz
// run does when its stream quits: nothing of one program stays behind.
TEST(Memory, ProgramsBuiltAndDestroyedLeaveNothing) {
    auto once = [] {
        CourseProgram c;
        c.command(cmLesson212);
        c.command(cmHelpGeneral, {kbEsc});
    };
    once();
    const HeapCount before = liveHeap();
    for (int i = 0; i < 50; ++i) once();
    const HeapCount after = liveHeap();
    report("50 programs built and destroyed", before, after);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(leakCheckNow(), 0);
}

} // namespace
