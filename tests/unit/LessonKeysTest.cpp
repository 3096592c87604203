// The reading keys of a lesson window beside the scroll bar's: Home, End,
// Space, Backspace, Left, Right, Ctrl+Left, Ctrl+Right and the wheel with Shift.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "framework/views/TScrollBar.h"

#include <gtest/gtest.h>

namespace {

// 60 lines and the empty last row; line 10 is 120 characters wide, so the
// text is 122 wide with the margin and a full-width viewer (78) scrolls 44
// columns sideways.
std::string block() {
    std::string b = "\r\n";
    for (int i = 1; i <= 60; ++i) {
        std::string line = "linea " + std::to_string(i);
        if (i == 10) line = std::string(119, 'x') + "Z";
        b += line + "\r\n";
    }
    return b + '\xF0';
}

struct Reading {
    Course c;
    std::string text = block();
    TLessonViewer* v = nullptr;
    Reading() {
        c.app.Lessons().OpenLesson("Prueba", text.c_str());
        c.run();
        v = Course::viewerOf(c.front());
    }
};

TEST(LessonKeys, EveryKeyMovesTheText) {
    struct Case {
        const char* what;
        std::vector<std::pair<TKeyCode, std::uint8_t>> keys;
        TPoint delta;
    };
    const int page = 20, lastTop = 61 - 21, lastColumn = 122 - 78;
    const Case cases[] = {
        {"End", {{kbEnd, 0}}, {0, lastTop}},
        {"End, Home", {{kbEnd, 0}, {kbHome, 0}}, {0, 0}},
        {"Space", {{kbSpace, 0}}, {0, page}},
        {"Space twice stops at the end", {{kbSpace, 0}, {kbSpace, 0}, {kbSpace, 0}}, {0, lastTop}},
        {"Space, Backspace", {{kbSpace, 0}, {kbSpace, 0}, {kbBack, 0}}, {0, lastTop - page}},
        {"Backspace at the top", {{kbBack, 0}}, {0, 0}},
        {"Right", {{kbRight, 0}, {kbRight, 0}}, {2, 0}},
        {"Right, Left", {{kbRight, 0}, {kbRight, 0}, {kbLeft, 0}}, {1, 0}},
        {"Left at the margin", {{kbLeft, 0}}, {0, 0}},
        {"Ctrl+Right", {{kbCtrlRight, 0}}, {8, 0}},
        {"Ctrl+Right, Ctrl+Left", {{kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlLeft, 0}}, {8, 0}},
        {"Ctrl+Right stops at the last column",
         {{kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlRight, 0},
          {kbCtrlRight, 0}, {kbRight, 0}},
         {lastColumn, 0}},
        {"Home keeps the column", {{kbCtrlRight, 0}, {kbEnd, 0}, {kbHome, 0}}, {8, 0}},
    };
    for (const Case& k : cases) {
        Reading r;
        for (auto [code, shift] : k.keys) r.c.key(code, shift);
        r.c.run();
        EXPECT_EQ(r.v->delta, k.delta) << k.what;
        EXPECT_EQ(r.v->vScrollBar->value, k.delta.y) << k.what;
        EXPECT_EQ(r.v->hScrollBar->value, k.delta.x) << k.what;
    }
}

TEST(LessonKeys, TheWheelWithShiftGoesSideways) {
    Reading r;
    PlatformEvent wheel;
    wheel.kind = PlatformEvent::Kind::Mouse;
    wheel.action = PlatformEvent::MouseAction::WheelDown;
    wheel.where = {40, 10};
    wheel.shiftState = kbShift;
    r.c.platform().push(wheel);
    r.c.platform().push(wheel);
    r.c.run();
    EXPECT_EQ(r.v->delta, (TPoint{16, 0}));
    wheel.action = PlatformEvent::MouseAction::WheelUp;
    r.c.platform().push(wheel);
    wheel.shiftState = 0;
    r.c.platform().push(wheel);  // without Shift: up, already at the top
    wheel.action = PlatformEvent::MouseAction::WheelDown;
    r.c.platform().push(wheel);
    r.c.run();
    EXPECT_EQ(r.v->delta, (TPoint{8, 3}));
}

TEST(LessonKeys, TheSidewaysBarShowsOnlyWhenTheTextIsWider) {
    Reading r;
    TScrollBar* bar = r.v->hScrollBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetState(sfVisible));
    EXPECT_EQ(bar->origin, (TPoint{2, 22}));
    EXPECT_EQ(bar->maxVal, 44);
    // Its right arrow moves a column, like Right.
    r.c.click(bar->MakeGlobal({bar->size.x - 1, 0}));
    r.c.run();
    EXPECT_EQ(r.v->delta.x, 1);
    // A lesson whose lines all fit keeps its bottom frame plain.
    r.c.command(cmLesson212);
    TLessonViewer* narrow = Course::viewerOf(r.c.front());
    EXPECT_FALSE(narrow->Wider());
    EXPECT_FALSE(narrow->hScrollBar->GetState(sfVisible));
    EXPECT_FALSE(bar->GetState(sfVisible));  // nor is an inactive window's shown
}

} // namespace

namespace {

// The bottom frame of the front window, from column `from`.
std::string bottom(Course& c, int from = 0, int n = 80) { return c.text(23, from, n); }

} // namespace

TEST(LessonPosition, TheBottomFrameShowsTheTopLineAndFollowsTheText) {
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    Reading r;
    EXPECT_TRUE(endsWith(bottom(r.c), "═══ línea 1 de 61 ═─┘")) << bottom(r.c);
    r.c.keys({kbDown, kbDown});
    r.c.run();
    EXPECT_TRUE(endsWith(bottom(r.c), "═══ línea 3 de 61 ═─┘")) << bottom(r.c);
    r.c.keys({kbEnd});
    r.c.run();
    EXPECT_TRUE(endsWith(bottom(r.c), "══ línea 41 de 61, fin ═─┘")) << bottom(r.c);
    // The mouse on the bar moves it too.
    r.c.click({79, 2});  // the up arrow
    r.c.run();
    EXPECT_TRUE(endsWith(bottom(r.c), "══ línea 40 de 61 ═─┘")) << bottom(r.c);
    // Behind another window it keeps its place, drawn as the passive frame is.
    TLessonWindow* first = r.c.front();
    r.c.command(cmLesson212);
    TLessonViewer* v = Course::viewerOf(first);
    EXPECT_EQ(v->delta.y, 39);
    r.c.key(kbF6);
    r.c.run();
    EXPECT_EQ(r.c.front(), first);
    r.c.key(kbShiftF6);
    r.c.run();
    EXPECT_NE(r.c.front(), first);
    // Tiled, the first window (on the right, inactive) shows it on its single line.
    r.c.command(cmTile);
    EXPECT_EQ(first->origin.x, 40);
    EXPECT_TRUE(endsWith(bottom(r.c), "─ línea 40 de 61 ──┘")) << bottom(r.c);
}

TEST(LessonPosition, HiddenWhereTheFrameHasNoRoom) {
    Reading r;
    TLessonWindow* w = r.c.front();
    // Ctrl+F5, then narrower by Shift+Left: 34 columns still hold the bar
    // and "línea 1 de 61", 33 do not.
    r.c.key(kbCtrlF5);
    for (int i = 0; i < 47; ++i) r.c.key(kbLeft, kbShift);
    r.c.key(kbEnter);
    r.c.run();
    EXPECT_EQ(w->size.x, 33);
    EXPECT_EQ(r.c.text(23, 0, 33).find("línea"), std::string::npos) << r.c.text(23, 0, 33);
    // The sideways bar still shows, with the resize corner.
    EXPECT_EQ(r.c.text(23, 2, 12), "◄■▒▒▒▒▒▒▒▒▒►");
    EXPECT_EQ(r.c.text(23, 31, 2), "─┘");
    r.c.key(kbCtrlF5);
    r.c.key(kbRight, kbShift);
    r.c.key(kbEnter);
    r.c.run();
    EXPECT_EQ(r.c.text(23, 0, 34), "╚═◄■▒▒▒▒▒▒▒▒▒►══ línea 1 de 61 ═─┘") << r.c.text(23, 0, 34);
}
