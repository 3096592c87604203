// The date, time and free-memory views at the right end of the top row:
// their texts, when they redraw, their place and their indifference to clicks.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "gadgets/NumberText.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"

#include <gtest/gtest.h>

namespace {

void setTime(HeadlessPlatform& p, int hour, int minute) {
    p.manualClock().time.hour = hour;
    p.manualClock().time.minute = minute;
}

void setDate(HeadlessPlatform& p, int day, int month, int year) {
    p.manualClock().time.day = day;
    p.manualClock().time.month = month;
    p.manualClock().time.year = year;
}

} // namespace

TEST(Gadgets, TheFirstIdlePassDrawsTheTime) {
    // Minute 0 as well: the stored 0xFFFF matches no real minute.
    for (int minute : {0, 9}) {
        Course c({80, 25}, PaletteKind::Color, [&](HeadlessPlatform& p) { setTime(p, 7, minute); });
        EXPECT_EQ(c.text(0, 60, 7), minute == 0 ? "07:00  " : "07:09  ");
        EXPECT_EQ(c.app.TimeView->LastMinute, minute);
    }
    // Before any idle pass the view is blank.
    TTimeView fresh(TRect(0, 0, 7, 1));
    EXPECT_EQ(fresh.LastMinute, 0xFFFF);
    EXPECT_EQ(fresh.Step, 1);
    EXPECT_TRUE(fresh.TimeText.empty());
}

TEST(Gadgets, OnlyTheMinuteIsCompared) {
    Course c({80, 25}, PaletteKind::Color, [](HeadlessPlatform& p) { setTime(p, 10, 5); });
    EXPECT_EQ(c.text(0, 60, 5), "10:05");
    // An hour later with the same minute, as after an hour in the shell.
    setTime(c.platform(), 11, 5);
    c.run();
    EXPECT_EQ(c.text(0, 60, 5), "10:05");
    // A whole redraw shows the stored text; it does not read the clock.
    c.command(cmLesson212);
    EXPECT_EQ(c.text(0, 60, 5), "10:05");
    setTime(c.platform(), 11, 6);
    c.run();
    EXPECT_EQ(c.text(0, 60, 5), "11:06");
    // Going back a minute is a difference too.
    setTime(c.platform(), 11, 5);
    c.run();
    EXPECT_EQ(c.text(0, 60, 5), "11:05");
    setTime(c.platform(), 0, 59);
    c.run();
    EXPECT_EQ(c.text(0, 60, 5), "00:59");
}

TEST(Gadgets, NumberTexts) {
    EXPECT_EQ(TTimeView(TRect(0, 0, 7, 1)).FormatTime(7, 9), "07:09");
    EXPECT_EQ(TTimeView(TRect(0, 0, 7, 1)).FormatTime(23, 59), "23:59");
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(5), "05");
    EXPECT_EQ(TwoDigits(42), "42");
    EXPECT_EQ(TwoDigits(123), "123");
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(-45), "-45");
    EXPECT_EQ(DecimalText(2147483647), "2147483647");
}

TEST(Gadgets, TheDateHasNoLeadingZeros) {
    struct Case {
        int day, month, year;
        const char* shown;
    };
    const Case cases[] = {
        {25, 12, 1996, "25-12-96  "}, {5, 3, 1997, "5-3-97    "}, {4, 7, 2005, "4-7-5     "},
        {1, 1, 2000, "1-1-0     "},   {31, 12, 2099, "31-12-99  "},
    };
    for (const Case& k : cases) {
        Course c({80, 25}, PaletteKind::Color, [&](HeadlessPlatform& p) { setDate(p, k.day, k.month, k.year); });
        EXPECT_EQ(c.text(0, 50, 10), k.shown);
        EXPECT_EQ(c.app.DateView->LastDay, k.day);
    }
}

TEST(Gadgets, TheDateFollowsTheDay) {
    Course c;
    EXPECT_EQ(c.text(0, 50, 10), "20-12-96  ");
    setDate(c.platform(), 21, 12, 1996);
    c.run();
    EXPECT_EQ(c.text(0, 50, 10), "21-12-96  ");
    EXPECT_EQ(c.app.DateView->LastDay, 21);
}

TEST(Gadgets, FreeMemoryInWholeKilobytesOrLargerUnits) {
    struct Case {
        std::uint64_t bytes;
        const char* shown;
    };
    const Case cases[] = {
        {0, "Libre: 0 K   "},
        {1023, "Libre: 0 K   "},
        {1024, "Libre: 1 K   "},
        {5000, "Libre: 4 K   "},
        {9999ull * 1024 + 1023, "Libre: 9999 K"},
        {10000ull * 1024, "Libre: 9 M   "},
        {64ull << 20, "Libre: 64 M  "},
        {9999ull << 20, "Libre: 9999 M"},
        {10000ull << 20, "Libre: 9 G   "},
        {10'000'000'000'000ull, "Libre: 9313 G"},
    };
    for (const Case& k : cases) {
        Course c({80, 25}, PaletteKind::Color, [&](HeadlessPlatform& p) { p.memoryProbe().bytes = k.bytes; });
        EXPECT_EQ(c.text(0, 67, 13), k.shown) << k.bytes;
    }
}

TEST(Gadgets, IdlePassesRedrawOnlyWhatChanged) {
    Course c({80, 25}, PaletteKind::Color, [](HeadlessPlatform& p) { p.memoryProbe().bytes = 100 * 1024; });
    EXPECT_EQ(c.app.FreeMemView->LastKB, 100);
    const int flushes = c.platform().flushes;
    for (int i = 0; i < 5; ++i) c.run();
    EXPECT_EQ(c.platform().flushes, flushes);
    // Within the same multiple of 1024 bytes: nothing to draw.
    c.platform().memoryProbe().bytes = 100 * 1024 + 1000;
    c.run();
    EXPECT_EQ(c.platform().flushes, flushes);
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 100 K ");
    c.platform().memoryProbe().bytes = 99 * 1024 + 1023;
    c.run();
    EXPECT_EQ(c.platform().flushes, flushes + 1);
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 99 K  ");
    EXPECT_EQ(c.app.FreeMemView->LastKB, 99);
    // Seconds pass, the minute stays: nothing.
    c.platform().manualClock().time.second = 30;
    c.run();
    EXPECT_EQ(c.platform().flushes, flushes + 1);
    c.platform().manualClock().time.minute = 1;
    c.run();
    EXPECT_EQ(c.platform().flushes, flushes + 2);
}

TEST(Gadgets, ClicksOnThemDoNothingAndDoNotReachTheMenuBar) {
    Course c;
    const std::string before = c.screen();
    for (int x : {50, 55, 59, 60, 66, 67, 79}) c.click({x, 0});
    c.run();  // a menu opened by these would wait here for a key
    EXPECT_EQ(c.screen(), before);
    EXPECT_EQ(c.app.context().topView, nullptr);
    // Beside them the menu bar still answers.
    c.click({3, 0});
    c.then([&] {
        EXPECT_NE(c.row(2).find("1.- Idea"), std::string::npos);
        c.keys({kbEsc, kbEsc});
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
}

TEST(Gadgets, PlacedFlushRightAtAnyWidthAndClearOfTheMenuTitles) {
    for (int w : {100, 132, 77}) {
        Course c({w, 25});
        EXPECT_EQ(c.app.FreeMemView->GetBounds(), TRect(w - 13, 0, w, 1)) << w;
        EXPECT_EQ(c.app.TimeView->GetBounds(), TRect(w - 20, 0, w - 13, 1));
        EXPECT_EQ(c.app.DateView->GetBounds(), TRect(w - 30, 0, w - 20, 1));
        EXPECT_EQ(c.text(0, w - 30, 30), "20-12-96  00:00  Libre: 64 M  ");
        EXPECT_EQ(c.app.DateView->growMode, 0);
    }
    // The titles end at column 46: below 77 columns the free memory gives
    // way, below 64 the time, below 57 the date.
    struct Case {
        int width;
        bool date, time, memory;
        const char* row;
    };
    const Case cases[] = {
        {76, true, true, false, "  Curso  Básico  Ampliaciones  Ventanas  Ayuda             20-12-96  00:00  "},
        {64, true, true, false, "  Curso  Básico  Ampliaciones  Ventanas  Ayuda 20-12-96  00:00  "},
        {63, true, false, false, "  Curso  Básico  Ampliaciones  Ventanas  Ayuda       20-12-96  "},
        {57, true, false, false, "  Curso  Básico  Ampliaciones  Ventanas  Ayuda 20-12-96  "},
        {56, false, false, false, "  Curso  Básico  Ampliaciones  Ventanas  Ayuda          "},
        // Too narrow for the titles with their blanks: one blank between them.
        {40, false, false, false, "Curso Básico Ampliaciones Ventanas Ayuda"},
    };
    Course c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        c.platform().pushResize({k.width, 25});
        c.run();
        EXPECT_EQ(c.app.DateView->GetState(sfVisible), k.date);
        EXPECT_EQ(c.app.TimeView->GetState(sfVisible), k.time);
        EXPECT_EQ(c.app.FreeMemView->GetState(sfVisible), k.memory);
        EXPECT_EQ(c.row(0), k.row);
    }
    // Back at 80 columns all three are where they were.
    c.platform().pushResize({80, 25});
    c.run();
    EXPECT_EQ(c.text(0, 50, 30), "20-12-96  00:00  Libre: 64 M  ");
    c.platform().pushResize({100, 30});
    c.run();
    EXPECT_EQ(c.app.DateView->GetBounds(), TRect(70, 0, 80, 1));
    EXPECT_EQ(c.text(0, 70, 30), "20-12-96  00:00  Libre: 64 M  ");
    EXPECT_EQ(c.row(29).substr(0, 12), " Alt+S-Salir");
}

TEST(Gadgets, KeepUpdatingWhileAModalViewRuns) {
    Course c;
    c.key(kbF1);
    c.then([&] {
        setTime(c.platform(), 9, 30);
        c.platform().memoryProbe().bytes = 2048;
    });
    c.then([&] {
        EXPECT_EQ(c.text(0, 60, 5), "09:30");
        EXPECT_EQ(c.text(0, 67, 13), "Libre: 2 K   ");
        c.key(kbEsc);
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
}

TEST(Gadgets, TheProgramWakesOnlyWhenAShownFigureCanChange) {
    struct Case {
        int width, second, hundredths, wakeMs;
    };
    const Case cases[] = {
        {80, 0, 0, 5000},      // the free memory is due first
        {80, 58, 50, 1500},    // the minute turns before it
        {76, 30, 0, 30'000},   // memory hidden: the minute's turn alone
        {76, 59, 99, 10},
        {63, 0, 0, 60'000},    // the date alone changes only then too
        {56, 0, 0, -1},        // nothing shown: wait for input
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        Course c({k.width, 25}, PaletteKind::Color, [&](HeadlessPlatform& p) {
            p.manualClock().time.second = k.second;
            p.manualClock().time.hundredths = k.hundredths;
        });
        c.app.Idle();  // the pass that ends a wait
        EXPECT_EQ(c.app.idleTimeoutMs(), k.wakeMs);
    }
}

TEST(Gadgets, FreeMemoryReadEveryFiveSecondsAndNeverWhileHidden) {
    Course c({80, 25}, PaletteKind::Color, [](HeadlessPlatform& p) { p.memoryProbe().bytes = 100 * 1024; });
    ManualClock& clock = c.platform().manualClock();
    c.app.Idle();
    c.platform().memoryProbe().bytes = 50 * 1024;
    clock.ms += 4999;
    c.app.Idle();
    c.app.flushScreen();
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 100 K ");
    EXPECT_EQ(c.app.idleTimeoutMs(), 1);
    clock.ms += 1;
    c.app.Idle();
    c.app.flushScreen();
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 50 K  ");
    // A repaint of the row shows the figure read, without reading again.
    c.platform().memoryProbe().bytes = 40 * 1024;
    c.app.DrawView();
    c.app.flushScreen();
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 50 K  ");
    // Hidden, it is not read however long the program waits.
    c.platform().pushResize({76, 25});
    c.run();
    clock.ms += 60'000;
    c.app.Idle();
    EXPECT_EQ(c.app.FreeMemView->LastKB, 50);
    EXPECT_EQ(c.app.FreeMemView->msUntilReading(), -1);
    // Shown again, it is read at the next idle pass.
    c.platform().pushResize({80, 25});
    c.run();
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 40 K  ");
}

TEST(Gadgets, AReadingRedrawsOnlyWhenItsTextDiffers) {
    // The figure moves by kilobytes all the time; shown in M or G most
    // readings look the same and must not cost a redraw.
    struct Case {
        std::uint64_t before, after;
        const char* shown;
        bool redrawn;
    };
    const Case cases[] = {
        {64ull << 20, (64ull << 20) + 300 * 1024, "Libre: 64 M  ", false},
        {64ull << 20, (64ull << 20) - 1024, "Libre: 63 M  ", true},
        {20ull << 30, (20ull << 30) - (512ull << 20), "Libre: 19 G  ", true},
        {20ull << 30, (20ull << 30) + (700ull << 20), "Libre: 20 G  ", false},
        {5000 * 1024, 5001 * 1024, "Libre: 5001 K", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        Course c({80, 25}, PaletteKind::Color, [&](HeadlessPlatform& p) { p.memoryProbe().bytes = k.before; });
        const int kb = c.app.FreeMemView->LastKB;
        const int flushes = c.platform().flushes;
        c.platform().memoryProbe().bytes = k.after;
        c.platform().manualClock().ms += TFreeMemView::readEveryMs;
        c.app.Idle();
        c.app.flushScreen();
        EXPECT_EQ(c.platform().flushes, flushes + (k.redrawn ? 1 : 0));
        EXPECT_EQ(c.text(0, 67, 13), k.shown);
        EXPECT_EQ(c.app.FreeMemView->LastKB == kb, !k.redrawn);
    }
}

TEST(Gadgets, HowFarTheFigureMayMoveAndKeepItsText) {
    constexpr std::uint64_t K = 1024, M = K * K, G = M * K;
    struct Case {
        std::uint64_t bytes;
        int width;
        std::uint64_t within;
    };
    const Case cases[] = {
        {22 * G + 100 * M, 13, 100 * M},      // "22 G": 100 M above its floor
        {22 * G + 1000 * M, 13, 24 * M},      // near the next G
        {22 * G, 13, 0},                      // on the edge: any move may show
        {5000 * M + 300 * K, 13, 300 * K},    // "5000 M"
        {9999 * M + 1000 * K, 13, 24 * K},    // the next M is "9 G"
        {5000 * K + 10, 13, 10},              // "5000 K": whole kilobytes
        {22 * G + 100 * M + 300, 20, 300},    // wider: "23171072 K"
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TFreeMemView::textHoldsWithin(k.bytes, k.width), k.within) << k.bytes << " at " << k.width;
        // Just inside the range the text holds; at its nearer end it does not.
        auto shown = [&](std::uint64_t b) { return TFreeMemView::freeText(static_cast<std::int64_t>(b / K), k.width); };
        const std::string text = shown(k.bytes);
        if (k.within > 0) {
            EXPECT_EQ(shown(k.bytes - (k.within - 1)), text);
            EXPECT_EQ(shown(k.bytes + (k.within - 1)), text);
        }
        EXPECT_TRUE(shown(k.bytes - k.within - 1) != text || shown(k.bytes + k.within) != text);
    }
}
