// The windowing layer on the headless platform: drawing, palettes, events,
// windows, scrolling, the desktop.
#include "Harness.h"

#include "framework/program/TApplication.h"
#include "framework/program/TBackground.h"
#include "framework/program/TDeskTop.h"
#include "framework/windows/TFrame.h"
#include "framework/views/TScrollBar.h"
#include "framework/views/TScroller.h"
#include "framework/windows/TWindow.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

class TestApp : public TApplication {
public:
    explicit TestApp(Platform& platform) : TApplication(platform) { Init(); }
};

// A view that fills itself with one character in palette entry `index`.
class Fill : public TView {
public:
    Fill(const TRect& r, char c, std::uint16_t index = 1) : TView(r), ch(c), colorIndex(index) {}
    char ch;
    std::uint16_t colorIndex;
    std::string palette;
    std::vector<std::string>* log = nullptr;
    std::string name;
    TPalette GetPalette() const override { return palette; }
    void Draw() override {
        TDrawBuffer b(size.x);
        b.MoveChar(0, ch, static_cast<std::uint8_t>(GetColor(colorIndex)), size.x);
        WriteLine(0, 0, size.x, size.y, b);
    }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (log && e.what == evCommand) log->push_back(name);
    }
};

TWindow* addWindow(TProgram& app, const TRect& r, std::string_view title, int number = wnNoNumber) {
    auto* w = new TWindow(r, title, number);
    w->options |= ofTileable;
    app.Desktop->Insert(w);
    return w;
}

// A 30 by 12 window with a vertical scroll bar over 100 lines.
struct ScrollingWindow {
    TWindow* window;
    TScrollBar* bar;
    TScroller* scroller;
};
ScrollingWindow addScrollingWindow(TProgram& app) {
    TWindow* w = addWindow(app, TRect(0, 0, 30, 12), "W");
    TScrollBar* bar = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = w->GetExtent();
    r.Grow(-1, -1);
    auto* sc = new TScroller(r, nullptr, bar);
    w->Insert(sc);
    sc->SetLimit(28, 100);
    return {w, bar, sc};
}

// A scroller whose row i shows "line <delta.y + i>"; it notes the rows it draws.
class NumberedRows : public TScroller {
public:
    NumberedRows(const TRect& r, TScrollBar* bar) : TScroller(r, nullptr, bar) {}
    std::vector<int> drawn;
    void Draw() override {
        const TRect area = PaintArea();
        TDrawBuffer b(size.x);
        for (int i = area.a.y; i < area.b.y; ++i) {
            b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), size.x);
            b.MoveStr(0, "line " + std::to_string(delta.y + i), 0);
            WriteLine(0, i, size.x, 1, b);
            drawn.push_back(i);
        }
    }

protected:
    bool rowsFollowDelta() const override { return true; }
};

} // namespace

TEST(Palette, IndexMapsThroughEachOwnerUpToTheApplication) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(0, 0, 20, 8), "W");
    auto* v = new Fill(TRect(1, 1, 5, 2), 'x');
    v->palette = "\x06\x07";  // like a scroller: window entries 6 and 7
    w->Insert(v);
    // Blue window entry 6 is application entry 13.
    EXPECT_EQ(v->GetColor(1), static_cast<std::uint8_t>(app.GetPalette()[12]));
    EXPECT_EQ(v->GetColor(0x0201), (app.GetPalette()[13] << 8) | static_cast<std::uint8_t>(app.GetPalette()[12]));
    // Index 0 and one past the end give the error attribute.
    EXPECT_EQ(v->GetColor(0), TView::errorAttr);
    EXPECT_EQ(v->GetColor(3), TView::errorAttr);
    w->palette = wpGrayWindow;
    EXPECT_EQ(v->GetColor(1), static_cast<std::uint8_t>(app.GetPalette()[6 + 23 - 1]));
}

TEST(Drawing, WritesAreClippedToOwnersAndHiddenByViewsInFront) {
    HeadlessScope s({40, 12});
    TestApp app(*s.platform);
    TWindow* back = addWindow(app, TRect(0, 0, 20, 8), "Back");
    auto* inner = new Fill(TRect(-5, 1, 40, 3), '#');  // wider than its window
    back->Insert(inner);
    TWindow* front = addWindow(app, TRect(10, 2, 30, 10), "Front");
    (void)front;
    pump(app, s);
    // The fill runs across its window, frame included, and stops at the
    // window's edges; on the next row the front window covers its right part.
    EXPECT_EQ(cell(s, 0, 2).ch, '#');
    EXPECT_EQ(cell(s, 19, 2).ch, '#');
    EXPECT_EQ(cell(s, 20, 2).ch, 0xB0);  // the desktop beside the window
    EXPECT_EQ(cell(s, 9, 3).ch, '#');
    EXPECT_EQ(cell(s, 10, 3).ch, 0xC9);  // the front, active window's corner
}

TEST(Drawing, ShadowDarkensWhatLiesBehindAndKeepsItsCharacters) {
    HeadlessScope s({40, 12});
    TestApp app(*s.platform);
    addWindow(app, TRect(2, 2, 12, 7), "A");
    pump(app, s);
    // Shadow: two columns right of the window from its second row, one row
    // below from its third column; screen rows are desktop rows + 1.
    for (int y = 4; y <= 8; ++y)
        for (int x = 12; x <= 13; ++x) {
            EXPECT_EQ(cell(s, x, y).attr, 0x08) << x << "," << y;
            EXPECT_EQ(cell(s, x, y).ch, 0xB0);
        }
    EXPECT_EQ(cell(s, 4, 8).attr, 0x08);
    EXPECT_EQ(cell(s, 3, 8).attr, static_cast<std::uint8_t>(app.GetPalette()[0]));
    EXPECT_EQ(cell(s, 12, 3).attr, static_cast<std::uint8_t>(app.GetPalette()[0]));
}

TEST(Drawing, NoShadowOnAMonochromeScreen) {
    HeadlessScope s({40, 12}, PaletteKind::Monochrome);
    TestApp app(*s.platform);
    addWindow(app, TRect(2, 2, 12, 7), "A");
    pump(app, s);
    EXPECT_NE(cell(s, 12, 4).attr, 0x08);
}

TEST(Events, FocusedEventsPassPreProcessThenCurrentThenPostProcess) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(0, 0, 30, 10), "W");
    std::vector<std::string> log;
    auto add = [&](const char* name, std::uint16_t opts) {
        auto* v = new Fill(TRect(1, 1, 3, 2), ' ');
        v->name = name;
        v->log = &log;
        v->options |= opts;
        w->Insert(v);
        return v;
    };
    add("post", ofPostProcess);
    auto* focused = add("current", ofSelectable);
    add("pre", ofPreProcess);
    focused->Select();
    TEvent e = TEvent::command(999);
    app.HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "current", "post"}));
}

TEST(Events, MousePressSelectsAWindowBehindAndBringsItToTheFront) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* a = addWindow(app, TRect(0, 0, 30, 10), "A");
    TWindow* b = addWindow(app, TRect(20, 5, 50, 15), "B");
    ASSERT_EQ(app.Desktop->current, b);
    s.platform->pushMouse(PlatformEvent::MouseAction::Press, {5, 5});
    s.platform->pushMouse(PlatformEvent::MouseAction::Release, {5, 5});
    pump(app, s);
    EXPECT_EQ(app.Desktop->current, a);
    EXPECT_EQ(app.Desktop->First(), a);
    EXPECT_TRUE(a->GetState(sfActive));
    EXPECT_FALSE(b->GetState(sfActive));
}

TEST(Windows, WindowCommandsFollowTheSelectedWindow) {
    HeadlessScope s;
    TestApp app(*s.platform);
    for (auto c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) EXPECT_FALSE(app.CommandEnabled(c)) << c;
    EXPECT_TRUE(app.CommandEnabled(cmTile));
    TWindow* w = addWindow(app, TRect(0, 0, 30, 10), "W");
    for (auto c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) EXPECT_TRUE(app.CommandEnabled(c)) << c;
    TEvent close = TEvent::command(cmClose);
    app.HandleEvent(close);
    app.collectGarbage();
    (void)w;
    EXPECT_EQ(app.Desktop->current, nullptr);
    for (auto c : {cmClose, cmZoom, cmResize}) EXPECT_FALSE(app.CommandEnabled(c)) << c;
}

TEST(Windows, ZoomTogglesBetweenTheDesktopAndThePreviousBounds) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(5, 3, 30, 12), "W");
    TEvent zoom = TEvent::command(cmZoom);
    app.HandleEvent(zoom);
    EXPECT_EQ(w->GetBounds(), app.Desktop->GetExtent());
    app.HandleEvent(zoom = TEvent::command(cmZoom));
    EXPECT_EQ(w->GetBounds(), TRect(5, 3, 30, 12));
}

TEST(Windows, DragTheTitleToMoveAndTheCornerToResize) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(5, 3, 30, 12), "W");
    pump(app, s);
    using A = PlatformEvent::MouseAction;
    // Title row is screen row 4 (desktop row 3).
    s.platform->pushMouse(A::Press, {15, 4});
    s.platform->pushMouse(A::Move, {20, 8});
    s.platform->pushMouse(A::Release, {20, 8});
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), TRect(10, 7, 35, 16));
    // Bottom-right corner at (34, 16) on screen.
    s.platform->pushMouse(A::Press, {34, 16});
    s.platform->pushMouse(A::Move, {40, 18});
    s.platform->pushMouse(A::Release, {40, 18});
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), TRect(10, 7, 41, 18));
    // Never smaller than 16 by 6.
    s.platform->pushMouse(A::Press, {40, 18});
    s.platform->pushMouse(A::Move, {0, 0});
    s.platform->pushMouse(A::Release, {0, 0});
    pump(app, s);
    EXPECT_EQ(w->size, (TPoint{16, 6}));
}

// A release that never comes must not hold the program: a key ends a drag
// with the mouse, Esc putting the window back, and reaches no other view.
TEST(Windows, AKeyEndsAMouseDragEscPutsTheWindowBack) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(5, 3, 30, 12), "W");
    pump(app, s);
    using A = PlatformEvent::MouseAction;
    s.platform->pushMouse(A::Press, {15, 4});
    s.platform->pushMouse(A::Move, {20, 8}, 1);
    s.platform->pushKey(kbEsc);
    s.platform->pushMouse(A::Release, {25, 10});  // late, after the drag
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), TRect(5, 3, 30, 12));
    EXPECT_EQ(app.context().dragDepth, 0);
    s.platform->pushMouse(A::Press, {15, 4});
    s.platform->pushMouse(A::Move, {20, 8}, 1);
    s.platform->pushKey(charKey('a'));
    s.platform->pushMouse(A::Release, {25, 10});
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), TRect(10, 7, 35, 16));
    EXPECT_EQ(app.Desktop->count(), 2);  // the window is still open
}

TEST(Windows, KeyboardResizeMovesWithArrowsSizesWithShiftAndEscRestores) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(5, 3, 30, 12), "W");
    s.platform->pushKey(kbRight);
    s.platform->pushKey(kbDown);
    s.platform->pushKey(kbRight, kbShift);
    s.platform->pushKey(kbEnter);
    TEvent r = TEvent::command(cmResize);
    app.HandleEvent(r);
    EXPECT_EQ(w->GetBounds(), TRect(6, 4, 32, 13));
    s.platform->pushKey(kbLeft);
    s.platform->pushKey(kbEsc);
    r = TEvent::command(cmResize);
    app.HandleEvent(r);
    EXPECT_EQ(w->GetBounds(), TRect(6, 4, 32, 13));
}

TEST(Windows, CloseIconAndDoubleClickOnTheTitle) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(0, 0, 30, 10), "W");
    using A = PlatformEvent::MouseAction;
    // Double click on the title row zooms.
    s.platform->pushMouse(A::Press, {15, 1});
    s.platform->pushMouse(A::Release, {15, 1});
    s.platform->pushMouse(A::Press, {15, 1});
    s.platform->pushMouse(A::Release, {15, 1});
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), app.Desktop->GetExtent());
    // The close icon "[■]" at columns 2 to 4.
    s.platform->pushMouse(A::Press, {3, 1});
    s.platform->pushMouse(A::Release, {3, 1});
    pump(app, s);
    EXPECT_EQ(app.Desktop->current, nullptr);
}

TEST(Frame, ActiveWindowHasDoubleLinesIconsAndTheResizeCorner) {
    HeadlessScope s({40, 12});
    TestApp app(*s.platform);
    addWindow(app, TRect(0, 0, 20, 6), "Hola", 3);
    pump(app, s);
    std::string top = row(s, 1).substr(0, std::string("╔═[■]").size());
    EXPECT_EQ(top, "╔═[■]");
    EXPECT_NE(row(s, 1).find(" Hola "), std::string::npos);
    EXPECT_NE(row(s, 1).find("[↑]═╗"), std::string::npos);
    EXPECT_NE(row(s, 6).find("─┘"), std::string::npos);
    EXPECT_EQ(row(s, 6).substr(0, std::string("╚").size()), "╚");
}

// A title too long for a narrow window is cut, and a stretch of the frame
// still parts it from the window's number, so that the number does not read
// as part of the title.
TEST(Frame, ACutTitleKeepsItsDistanceFromTheNumber) {
    HeadlessScope s({80, 12});
    TestApp app(*s.platform);
    addWindow(app, TRect(40, 0, 80, 6), "Corto", 2);
    addWindow(app, TRect(0, 0, 40, 6), "Variables dinamicas (1/4) y algo mas", 1);
    pump(app, s);
    const std::string top = row(s, 1);
    EXPECT_EQ(top.find("(1/4) y algo mas"), std::string::npos) << top;
    EXPECT_NE(top.find("Variables"), std::string::npos) << top;
    EXPECT_NE(top.find(" ═1═"), std::string::npos) << top;
    EXPECT_NE(top.find(" Corto ─"), std::string::npos) << top;
}

TEST(Desktop, TileMakesAGridAndCascadeStacks) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* a = addWindow(app, TRect(0, 0, 30, 10), "A");
    TWindow* b = addWindow(app, TRect(0, 0, 30, 10), "B");
    TWindow* c = addWindow(app, TRect(0, 0, 30, 10), "C");
    auto* fixed = new TWindow(TRect(0, 0, 80, 23), "", 0);  // not tileable
    app.Desktop->InsertBefore(fixed, app.Desktop->background);
    TEvent t = TEvent::command(cmTile);
    app.HandleEvent(t);
    // Front first: C, B on top, A across the bottom.
    EXPECT_EQ(c->GetBounds(), TRect(0, 0, 40, 11));
    EXPECT_EQ(b->GetBounds(), TRect(40, 0, 80, 11));
    EXPECT_EQ(a->GetBounds(), TRect(0, 11, 80, 23));
    EXPECT_EQ(fixed->GetBounds(), TRect(0, 0, 80, 23));
    t = TEvent::command(cmCascade);
    app.HandleEvent(t);
    EXPECT_EQ(a->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(b->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(c->GetBounds(), TRect(2, 2, 80, 23));
}

TEST(Desktop, TileCellsCoverTheAreaWithoutGaps) {
    TRect r(0, 0, 80, 23);
    for (int n = 1; n <= 12; ++n) {
        int area = 0;
        for (int i = 0; i < n; ++i) {
            TRect t = tileRect(r, n, i);
            area += t.width() * t.height();
            EXPECT_FALSE(t.Empty()) << n << " " << i;
        }
        EXPECT_EQ(area, 80 * 23) << n;
    }
}

TEST(ScrollBar, ArithmeticOfValueRangeAndMarker) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TScrollBar bar(TRect(0, 0, 1, 12));
    struct Case { int value, min, max, expectValue, expectPos; };
    for (Case c : {Case{0, 0, 100, 0, 1}, Case{100, 0, 100, 100, 10}, Case{50, 0, 100, 50, 6},
                   Case{200, 0, 100, 100, 10}, Case{-5, 0, 100, 0, 1}, Case{7, 0, -3, 0, 1}}) {
        bar.SetParams(c.value, c.min, c.max, 10, 1);
        EXPECT_EQ(bar.value, c.expectValue);
        EXPECT_EQ(bar.GetPos(), c.expectPos) << c.value << " " << c.max;
        EXPECT_GE(bar.maxVal, bar.minVal);
    }
    EXPECT_EQ(bar.partAt({0, 0}), sbUpArrow);
    EXPECT_EQ(bar.partAt({0, 11}), sbDownArrow);
}

// A new value repaints the cells the marker leaves and reaches; a new range the bar.
TEST(ScrollBar, ANewValueAsksForTheCellsTheMarkerCrosses) {
    struct Case {
        const char* what;
        int value, max;
        TRect cells;  // in the window (at 0,0 on the desktop, itself a row down)
    };
    const Case cases[] = {
        {"the marker stays", 1, 90, TRect()},
        {"a row down", 11, 90, TRect(29, 3, 30, 5)},
        {"to the end", 90, 90, TRect(29, 3, 30, 11)},
        {"a new range", 0, 50, TRect(29, 2, 30, 12)},
    };
    for (const Case& c : cases) {
        HeadlessScope s;
        TestApp app(*s.platform);
        TWindow* w = addWindow(app, TRect(0, 0, 30, 12), "W");
        TScrollBar* bar = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
        bar->SetParams(0, 0, 90, 9, 1);
        app.flushScreen();
        bar->SetParams(c.value, 0, c.max, bar->pgStep, bar->arStep);
        EXPECT_EQ(app.repaint()->area(app.GetExtent()), c.cells) << c.what;
        pump(app, s);
        const ScreenBuffer shown = s.platform->screen;
        app.repaint()->invalidate();
        app.flushScreen();
        EXPECT_EQ(s.platform->screen, shown) << c.what;
    }
}

TEST(Scroller, KeysMoveTheViewThroughItsScrollBar) {
    HeadlessScope s;
    TestApp app(*s.platform);
    auto [w, bar, sc] = addScrollingWindow(app);
    EXPECT_EQ(bar->maxVal, 90);
    EXPECT_EQ(bar->pgStep, 9);
    EXPECT_TRUE(bar->GetState(sfVisible));
    for (auto [key, expect] : {std::pair{kbDown, 1}, {kbPgDn, 10}, {kbCtrlPgDn, 90}, {kbUp, 89}, {kbCtrlPgUp, 0}}) {
        s.platform->pushKey(key);
        pump(app, s);
        EXPECT_EQ(sc->delta.y, expect) << key;
    }
    // The bar hides when its window is no longer the active one.
    addWindow(app, TRect(0, 0, 30, 12), "Other");
    EXPECT_FALSE(bar->GetState(sfVisible));
}

TEST(Program, ResizeFollowsTheTerminalAndAZoomedWindowFollowsTheDesktop) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* zoomed = addWindow(app, TRect(0, 0, 20, 10), "Z");
    TEvent z = TEvent::command(cmZoom);
    app.HandleEvent(z);
    TWindow* plain = addWindow(app, TRect(3, 4, 23, 14), "P");
    s.platform->pushResize({100, 40});
    pump(app, s);
    EXPECT_EQ(app.size, (TPoint{100, 40}));
    EXPECT_EQ(app.Desktop->GetBounds(), TRect(0, 1, 100, 39));
    EXPECT_EQ(zoomed->GetBounds(), TRect(0, 0, 100, 38));
    EXPECT_EQ(plain->GetBounds(), TRect(3, 4, 23, 14));
    EXPECT_EQ(s.platform->screen.width(), 100);
    // Down to a single cell and back: nothing breaks.
    s.platform->pushResize({1, 1});
    s.platform->pushResize({80, 25});
    pump(app, s);
    EXPECT_EQ(app.Desktop->GetBounds(), TRect(0, 1, 80, 24));
}

TEST(Program, QuitAsksEveryViewAndEndsTheLoop) {
    HeadlessScope s;
    TestApp app(*s.platform);
    addWindow(app, TRect(0, 0, 20, 10), "A");
    s.platform->onIdleWait = [&] {
        TEvent q = TEvent::command(cmQuit);
        app.PutEvent(q);
    };
    app.Run();
    EXPECT_EQ(app.endState, cmQuit);
}

TEST(Windows, AltNumberSelectsTheNumberedWindow) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* one = addWindow(app, TRect(0, 0, 30, 10), "Uno", 1);
    addWindow(app, TRect(5, 5, 35, 15), "Dos", 2);
    s.platform->pushKey(kbAlt1);
    pump(app, s);
    EXPECT_EQ(app.Desktop->current, one);
    EXPECT_EQ(app.Desktop->First(), one);
    // A number no window has changes nothing.
    s.platform->pushKey(static_cast<TKeyCode>(kbAlt1 + (4 << 8)));
    pump(app, s);
    EXPECT_EQ(app.Desktop->current, one);
}

TEST(Events, AHeldButtonRepeatsTheScrollBarArrow) {
    HeadlessScope s;
    TestApp app(*s.platform);
    auto [w, bar, sc] = addScrollingWindow(app);
    // The down arrow sits at the window's column 29, row 10: screen row 11.
    // While the button stays down, time passes and the arrow repeats.
    int pressedPolls = 0;
    s.platform->onIdleWait = [&] {
        if (++pressedPolls == 12) s.platform->pushMouse(PlatformEvent::MouseAction::Release, {29, 11});
    };
    s.platform->pushMouse(PlatformEvent::MouseAction::Press, {29, 11});
    pump(app, s);
    EXPECT_GT(sc->delta.y, 3);
    EXPECT_EQ(sc->delta.y, bar->value);
}

// A scroll moves the rows already on the screen and draws only those it
// brings into view, unless something else owns some of the view's cells;
// either way the screen is what a whole repaint would make.
TEST(Scroller, AScrollDrawsOnlyTheRowsItBringsIntoViewWhereTheViewShowsWhole) {
    struct Case {
        const char* what;
        std::function<void(TWindow* w)> setup;
        TKeyCode key;
        std::vector<int> drawn;  // rows of the scroller drawn by the key
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto none = [](TWindow*) {};
    const Case cases[] = {
        {"a line down", none, kbDown, {9}},
        {"a page down keeps the row that was last", none, kbPgDn, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"to the end is more than the view", none, kbCtrlPgDn, all},
        {"a window in front over a corner", [](TWindow* w) { w->owner->Insert(new TView(TRect(25, 8, 40, 12))); }, kbDown, all},
        {"the shadow of a view in front over the frame's corner",
         [](TWindow* w) {
             auto* v = new Fill(TRect(0, 0, 1, 1), '*');
             v->SetState(sfShadow, true);
             w->owner->Insert(v);
         },
         kbDown, all},
        {"the window half off the desktop", [](TWindow* w) { w->MoveTo(60, 2); }, kbDown, all},
    };
    for (const Case& c : cases) {
        HeadlessScope s;
        TestApp app(*s.platform);
        TWindow* w = addWindow(app, TRect(0, 0, 30, 12), "W");
        TScrollBar* bar = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
        TRect r = w->GetExtent();
        r.Grow(-1, -1);
        auto* sc = new NumberedRows(r, bar);
        w->Insert(sc);
        sc->SetLimit(28, 100);
        c.setup(w);
        s.platform->pushKey(kbDown);  // from line 1: up and down both move
        pump(app, s);
        sc->drawn.clear();
        s.platform->pushKey(c.key);
        pump(app, s);
        EXPECT_EQ(sc->drawn, c.drawn) << c.what;
        const ScreenBuffer scrolled = s.platform->screen;
        app.repaint()->invalidate();
        app.flushScreen();
        EXPECT_EQ(s.platform->screen, scrolled) << c.what;
    }
}

// What a change asks to repaint: the cells it changed, not the screen.
TEST(Repaint, AChangeAsksForItsOwnCellsAndAMovedCursorForNone) {
    HeadlessScope s;
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(5, 3, 30, 12), "W");  // desktop row 0 is screen row 1
    app.flushScreen();
    TRepaint& r = *app.repaint();
    const TRect screen = app.GetExtent();
    ASSERT_FALSE(r.dirty());

    w->SetCursor(2, 2);
    w->ShowCursor();
    EXPECT_TRUE(r.dirty());
    EXPECT_TRUE(r.area(screen).Empty()) << "a cursor is no cell";
    app.flushScreen();

    // A move uncovers where the window was and covers where it goes, shadow
    // included (two columns right, one row down).
    TRect to(10, 5, 35, 14);
    w->Locate(to);
    EXPECT_EQ(r.area(screen), TRect(5, 4, 37, 16));
    app.flushScreen();

    // Hiding a window that is not the selected one: its cells alone.
    addWindow(app, TRect(40, 2, 60, 8), "Otra");
    app.flushScreen();
    w->Hide();
    EXPECT_EQ(r.area(screen), TRect(10, 6, 37, 16));
    app.flushScreen();
    EXPECT_EQ(cell(s, 10, 6).ch, 0xB0) << "the desktop shows again where it was";

    // Whole screen only for a new size.
    app.SetScreenSize({70, 20});
    EXPECT_EQ(r.area(app.GetExtent()), app.GetExtent());
}
