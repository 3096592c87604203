// Short of memory: help pages are refused with the out-of-memory box (and a
// second page is then never built), a lesson window opens with the lines
// read before memory ran short, and the program goes on and quits. An
// allocation that fails outright anywhere in the event loop brings the same
// box instead of ending the program.
#include "AbuseHarness.h"
#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/SafetyPool.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TStaticText.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

using namespace cp437::literals;

namespace {

constexpr std::uint64_t kPlenty = 64ull << 20;

// Plenty for the next `allowed` readings, then `low`.
class CountdownProbe final : public MemoryProbe {
public:
    mutable long allowed = 0;
    std::uint64_t low = 0;
    std::uint64_t availableBytes() const override {
        if (allowed > 0) {
            --allowed;
            return kPlenty;
        }
        return low;
    }
};

// The dialogs a command runs, each closed by what `answer` queues for it.
struct Seen {
    std::vector<std::string> titles;  // code page 437, in the order shown
    std::vector<std::string> texts;   // the static texts of the last one
};

Seen runShowing(CourseProgram& c, std::uint16_t command, const std::function<void(TDialog&)>& answer) {
    Seen seen;
    c.platform().onIdleWait = [&] {
        auto* d = dynamic_cast<TDialog*>(c.app.context().topView);
        if (!d || !c.platform().inputEmpty()) return;
        seen.titles.push_back(d->title);
        seen.texts.clear();
        d->ForEach([&](TView* p) {
            if (auto* t = dynamic_cast<TStaticText*>(p)) seen.texts.push_back(t->text);
        });
        answer(*d);
    };
    c.command(command);
    return seen;
}

const std::string kError(std::string_view("Error"_cp));
const std::string kNoMemory(std::string_view("No hay memoria suficiente."_cp));

// Memory runs short while the first page is open: continuing from it
// brings the box, not the second page.
TEST(LowMemory, SecondPageRefusedWhenMemoryRanShortMeanwhile) {
    for (std::uint16_t command : {cmHelpLatestVersion, cmHelpExtendedEdition}) {
        CourseProgram c;
        const Seen seen = runShowing(c, command, [&](TDialog& d) {
            if (d.title == kError) {
                c.platform().pushKey(kbEsc);
                return;
            }
            c.platform().memoryProbe().bytes = 100;
            c.platform().pushKey(kbEnter);
        });
        ASSERT_EQ(seen.titles.size(), 2u) << command;
        EXPECT_NE(seen.titles[0].find("(1/2)"), std::string::npos) << seen.titles[0];
        EXPECT_EQ(seen.titles[1], kError);
        EXPECT_EQ(seen.texts, std::vector<std::string>{kNoMemory});
    }
}

// The viewer's cells of screen row y, inside the frame of a window that
// covers the desktop.
std::string interiorRow(const HeadlessPlatform& p, int y) {
    std::string s;
    for (int x = 1; x < 79; ++x) s += static_cast<char>(p.screen.at(x, y).ch);
    return s;
}

// A lesson window opens with the lines read before memory ran short, says
// nothing about it, shows them as a full window would, scrolls within what
// it has and closes.
TEST(LowMemory, LessonWindowKeepsTheLinesReadSoFar) {
    int fullCount = 0;
    std::vector<std::string> fullRows;
    {
        CourseProgram c;
        c.command(cmLesson212);
        fullCount = Course::viewerOf(c.lessons().at(0))->LineCount();
        ASSERT_GT(fullCount, 30);
        for (int y = 2; y < 23; ++y) fullRows.push_back(interiorRow(c.platform(), y));
    }
    for (const long allowed : {0L, 1L, 7L, 30L, static_cast<long>(fullCount), 100000L}) {
        CourseProgram c;
        CountdownProbe probe;
        HeadlessPlatform& headless = c.platform();
        headless.useMemoryProbe(&probe);
        probe.allowed = allowed;
        c.command(cmLesson212);
        headless.useMemoryProbe(nullptr);  // the rest of the run has memory
        ASSERT_EQ(c.lessons().size(), 1u) << allowed;
        TLessonViewer* v = Course::viewerOf(c.lessons()[0]);
        const int expected = static_cast<int>(std::min<long>(allowed, fullCount));
        EXPECT_EQ(v->LineCount(), expected) << allowed;
        EXPECT_EQ(v->limit.y, expected) << allowed;
        EXPECT_TRUE(v->Valid(cmClose));
        EXPECT_EQ(c.app.context().topView, nullptr) << "no message for a short lesson";
        for (int i = 0; i < 21; ++i) {
            const std::string want = i < expected ? fullRows[static_cast<std::size_t>(i)] : std::string(78, ' ');
            EXPECT_EQ(interiorRow(headless, 2 + i), want) << allowed << " lines, row " << i;
        }
        c.keys({kbCtrlPgDn});
        EXPECT_EQ(v->delta.y, std::max(0, expected - v->size.y)) << allowed;
        c.keys({kbPgUp, kbDown, kbCtrlPgUp});
        EXPECT_EQ(v->delta.y, 0) << allowed;
        c.keys({kbEsc});
        EXPECT_TRUE(c.lessons().empty());
    }
}

// A whole session with no memory at all: every help command brings the
// out-of-memory box and nothing else (no second page after continuing from
// the box), lessons open empty, and Alt-X still ends the run.
TEST(LowMemory, ASessionWithNoMemoryStillQuits) {
    CourseProgram c;
    HeadlessPlatform& p = c.platform();
    p.memoryProbe().bytes = 0;
    const TKeyCode script[] = {kbF1,   kbEsc,        kbShiftF1, kbEsc, kbAltF1, kbEnter, kbCtrlF1, kbEsc,  kbAltB,
                               charKey('c'), kbPgDn, kbF5,      kbAltB, charKey('0'), kbF10, kbEsc, kbEsc, kbAltX};
    std::size_t next = 0;
    std::vector<std::string> dialogs;
    p.onIdleWait = [&] {
        if (!p.inputEmpty()) return;
        if (auto* d = dynamic_cast<TDialog*>(c.app.context().topView)) dialogs.push_back(d->title);
        if (next == std::size(script)) throw std::runtime_error("the program waited for more input instead of quitting");
        p.pushKey(script[next++]);
    };
    c.app.Run();
    EXPECT_EQ(next, std::size(script));
    EXPECT_EQ(dialogs, std::vector<std::string>(4, kError));
    ASSERT_EQ(c.lessons().size(), 1u);  // the second one was closed with Esc
    EXPECT_EQ(Course::viewerOf(c.lessons()[0])->LineCount(), 0);
}

// A view whose every key asks for more than there is.
class Greedy final : public TView {
public:
    Greedy() : TView(TRect(0, 0, 1, 1)) { options |= ofSelectable; }
    int tries = 0;
    void HandleEvent(TEvent& e) override {
        if (e.what == evKeyDown && e.keyDown.keyCode == kbF12) {
            ++tries;
            throw std::bad_alloc();
        }
        TView::HandleEvent(e);
    }
};

// Runs the program's own loop on `script`, one key per dry wait; the titles
// and texts of the dialogs seen on the way.
Seen runScript(CourseProgram& c, std::vector<TKeyCode> script) {
    HeadlessPlatform& p = c.platform();
    Seen seen;
    std::size_t next = 0;
    p.onIdleWait = [&] {
        if (!p.inputEmpty()) return;
        if (auto* d = dynamic_cast<TDialog*>(c.app.context().topView)) {
            seen.titles.push_back(d->title);
            d->ForEach([&](TView* v) {
                if (auto* t = dynamic_cast<TStaticText*>(v)) seen.texts.push_back(t->text);
            });
        }
        if (next == script.size()) throw std::runtime_error("the program waited for more input instead of quitting");
        p.pushKey(script[next++]);
    };
    c.app.Run();
    EXPECT_EQ(next, script.size());
    return seen;
}

// An allocation fails outright (std::bad_alloc) while a key is handled,
// twice: the out-of-memory box comes up each time, the program goes on and
// quits normally.
TEST(OutOfMemory, AFailedAllocationInTheLoopBringsTheBox) {
    CourseProgram c;
    auto* greedy = new Greedy;
    c.app.Desktop->Insert(greedy);
    const Seen seen = runScript(c, {kbF12, kbEnter, kbF12, kbEsc, kbAltX});
    EXPECT_EQ(greedy->tries, 2);
    EXPECT_EQ(seen.titles, std::vector<std::string>(2, kError));
    EXPECT_EQ(seen.texts, std::vector<std::string>(2, kNoMemory));
}

// The reserve answers the first failed allocation (it is given back and the
// allocation tried again): memory is low from then on, so a help page is
// refused with the box; once memory is there again the reserve is taken
// back at an idle pass and pages open again.
TEST(OutOfMemory, TheReserveSpentMeansLowMemoryUntilItIsBack) {
    CourseProgram c;
    ASSERT_FALSE(SafetyPool::spent());
    ASSERT_FALSE(c.app.LowMemory());
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    handler();  // what operator new does when the system says no
    EXPECT_TRUE(SafetyPool::spent());
    EXPECT_TRUE(c.app.LowMemory());
    EXPECT_THROW(handler(), std::bad_alloc) << "a second failure has no reserve left to answer it";
    c.platform().memoryProbe().bytes = SafetyPool::kBytes;  // not enough to take it back
    c.app.Idle();
    EXPECT_TRUE(SafetyPool::spent());
    const Seen refused = runShowing(c, cmHelpGeneral, [&](TDialog&) { c.platform().pushKey(kbEsc); });
    EXPECT_EQ(refused.titles, std::vector<std::string>{kError});
    c.platform().memoryProbe().bytes = kPlenty;
    c.app.Idle();
    EXPECT_FALSE(SafetyPool::spent());
    EXPECT_FALSE(c.app.LowMemory());
    const Seen shown = runShowing(c, cmHelpGeneral, [&](TDialog&) { c.platform().pushKey(kbEsc); });
    ASSERT_EQ(shown.titles.size(), 1u);
    EXPECT_NE(shown.titles[0], kError);
}

} // namespace
