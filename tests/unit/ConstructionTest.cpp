// Construction in two phases: what a window or the desktop builds through a
// virtual is the most derived class's, however far down it is overridden.
#include "Harness.h"

#include "framework/program/TApplication.h"
#include "framework/program/TBackground.h"
#include "framework/program/TDeskTop.h"
#include "framework/windows/TFrame.h"
#include "framework/windows/TWindow.h"

#include <gtest/gtest.h>

namespace {

// A frame that marks its top left corner.
class MarkedFrame : public TFrame {
public:
    using TFrame::TFrame;
    void Draw() override {
        TFrame::Draw();
        WriteChar(0, 0, '@', 0x1F, 1);
    }
};

class MarkedWindow : public TWindow {
public:
    explicit MarkedWindow(const TRect& r) : TWindow(r, "W", wnNoNumber) {}
    TFrame* InitFrame(const TRect& bounds) override { return new MarkedFrame(bounds); }
};

// One class further down, the override of the class between still counts.
class DerivedMarkedWindow : public MarkedWindow {
public:
    using MarkedWindow::MarkedWindow;
};

class FramelessWindow : public TWindow {
public:
    explicit FramelessWindow(const TRect& r) : TWindow(r, "W", wnNoNumber) {}
    TFrame* InitFrame(const TRect&) override { return nullptr; }
};

class PlainDesktop : public TDeskTop {
public:
    using TDeskTop::TDeskTop;
    TBackground* InitBackground() override { return new TBackground(GetExtent(), '.'); }
};

class App : public TApplication {
public:
    explicit App(Platform& platform) : TApplication(platform) { Init(); }
    void InitDesktop() override {
        TRect r = GetExtent();
        r.Grow(0, -1);
        Desktop = new PlainDesktop(r);
    }
};

} // namespace

TEST(TwoPhaseConstruction, AnOverridingInitFrameGivesTheWindowItsFrame) {
    HeadlessScope s;
    App app(*s.platform);
    auto* w = app.Desktop->Insert(std::make_unique<DerivedMarkedWindow>(TRect(10, 5, 40, 15)));
    pump(app, s);
    ASSERT_NE(dynamic_cast<MarkedFrame*>(w->frame), nullptr);
    EXPECT_EQ(w->frame->owner, w);
    EXPECT_EQ(w->subviews().back(), w->frame);  // behind everything in the window
    EXPECT_EQ(cell(s, 10, 6).ch, '@');           // desktop row 5 is screen row 6
}

TEST(TwoPhaseConstruction, AWindowWithoutAFrameStillWorks) {
    HeadlessScope s;
    App app(*s.platform);
    auto* w = app.Desktop->Insert(std::make_unique<FramelessWindow>(TRect(10, 5, 40, 15)));
    pump(app, s);
    EXPECT_EQ(w->frame, nullptr);
    TEvent e = TEvent::command(cmZoom);
    w->HandleEvent(e);
    TEvent close = TEvent::command(cmClose);
    w->HandleEvent(close);
    pump(app, s);
    EXPECT_EQ(app.Desktop->current, nullptr);
}

TEST(TwoPhaseConstruction, AnOverridingInitBackgroundGivesTheDesktopItsPattern) {
    HeadlessScope s;
    App app(*s.platform);
    pump(app, s);
    ASSERT_NE(app.Desktop->background, nullptr);
    EXPECT_EQ(app.Desktop->subviews().back(), app.Desktop->background);
    EXPECT_EQ(cell(s, 0, 1).ch, '.');
    EXPECT_EQ(cell(s, 79, 23).ch, '.');
}
