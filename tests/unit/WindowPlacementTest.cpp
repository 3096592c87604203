// Windows keep the bounds they were given whatever the screen does: shown
// fitted to a smaller desktop, given back exactly when it grows again.
#include "Harness.h"

#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TStaticText.h"
#include "framework/windows/TWindow.h"

#include <gtest/gtest.h>

namespace {

class TestApp : public TApplication {
public:
    explicit TestApp(Platform& platform) : TApplication(platform) { Init(); }
};

void resize(TestApp& app, HeadlessScope& s, TPoint size) {
    s.platform->pushResize(size);
    pump(app, s);
}

TWindow* addWindow(TProgram& app, const TRect& r, std::uint16_t extraOptions = 0) {
    auto* w = new TWindow(r, "W", wnNoNumber);
    w->options |= ofTileable | extraOptions;
    app.Desktop->Insert(w);
    return w;
}

} // namespace

// Each window alone on an 80x23 desktop, the screen shrunk to 40x12 (a 40x10
// desktop): what it shows there, and its own bounds back at 80x25.
TEST(WindowPlacement, ShownFittedToASmallerDesktopAndGivenBackWhole) {
    struct Case {
        const char* what;
        TRect given;
        std::uint16_t options;
        TRect at40x10;
    };
    const Case cases[] = {
        {"fits: stays", TRect(2, 1, 30, 9), 0, TRect(2, 1, 30, 9)},
        {"past the right edge: moved in", TRect(30, 2, 60, 8), 0, TRect(10, 2, 40, 8)},
        {"wider and taller: moved and shrunk", TRect(5, 3, 75, 20), 0, TRect(0, 0, 40, 10)},
        {"fills the desktop: fills it", TRect(0, 0, 80, 23), 0, TRect(0, 0, 40, 10)},
        {"centred: stays centred", TRect(0, 0, 20, 7), ofCentered, TRect(10, 1, 30, 8)},
        {"given partly off the right: keeps that much off", TRect(70, 2, 90, 8), 0, TRect(30, 2, 50, 8)},
        {"smaller than the minimum: never grown", TRect(0, 5, 10, 9), 0, TRect(0, 5, 10, 9)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HeadlessScope s({80, 25});
        TestApp app(*s.platform);
        TWindow* w = addWindow(app, k.given, k.options);
        pump(app, s);
        const TRect shown = w->GetBounds();
        resize(app, s, {40, 12});
        EXPECT_EQ(w->GetBounds(), k.at40x10);
        resize(app, s, {25, 9});  // below the minimum window size on the way
        resize(app, s, {80, 25});
        EXPECT_EQ(w->GetBounds(), shown);
    }
}

TEST(WindowPlacement, AWindowFillingTheDesktopOrZoomedFollowsItAndUnzoomsToItsOwnBounds) {
    HeadlessScope s({80, 25});
    TestApp app(*s.platform);
    TWindow* full = addWindow(app, TRect(0, 0, 80, 23));
    TWindow* w = addWindow(app, TRect(10, 5, 40, 15));
    w->Zoom();
    pump(app, s);
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    resize(app, s, {120, 40});
    EXPECT_EQ(full->GetBounds(), TRect(0, 0, 120, 38));
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 120, 38));
    w->Zoom();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 40, 15));
    EXPECT_FALSE(w->fillsOwner());
}

// What the user does at a small size is what the window is from then on.
TEST(WindowPlacement, MovingOrSizingAtASmallSizeMakesNewOwnBounds) {
    HeadlessScope s({80, 25});
    TestApp app(*s.platform);
    TWindow* w = addWindow(app, TRect(10, 2, 70, 20));
    pump(app, s);
    resize(app, s, {40, 12});
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 10));
    w->MoveTo(5, 1);
    resize(app, s, {80, 25});
    EXPECT_EQ(w->GetBounds(), TRect(5, 1, 45, 11));
    // Tiling on the small desktop: the tiled bounds are kept as they are.
    resize(app, s, {40, 12});
    TWindow* v = addWindow(app, TRect(0, 0, 20, 8));
    app.Desktop->Tile(app.Desktop->GetExtent());
    const TRect tiledW = w->GetBounds(), tiledV = v->GetBounds();
    resize(app, s, {80, 25});
    EXPECT_EQ(w->GetBounds(), tiledW);
    EXPECT_EQ(v->GetBounds(), tiledV);
}

// A dialog larger than the desktop: shrunk to it with its title row and
// close icon on screen, the views inside kept off its frame.
TEST(WindowPlacement, ADialogLargerThanTheDesktopKeepsItsFrameOnScreenAndItsTextInside) {
    HeadlessScope s({40, 12});
    TestApp app(*s.platform);
    auto* d = new TDialog(TRect(0, 0, 60, 20), "Grande");
    d->options |= ofCentered;
    d->Insert(new TStaticText(TRect(3, 2, 57, 19), std::string(54 * 17, 'x')));
    app.Desktop->Insert(d);
    d->Select();
    pump(app, s);
    EXPECT_EQ(d->GetBounds(), TRect(0, 0, 40, 10));
    EXPECT_EQ(row(s, 1), "╔═[■]═══════════ Grande ═══════════════╗");
    EXPECT_EQ(row(s, 3), "║  xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx║");
    EXPECT_EQ(row(s, 10), "╚══════════════════════════════════════╝");
    resize(app, s, {80, 25});
    EXPECT_EQ(d->GetBounds(), TRect(10, 1, 70, 21));
    EXPECT_EQ(cell(s, 10, 2).ch, 0xC9);  // ╔ of the re-centred dialog
    // The text whole again, columns 3 to 56 of the dialog.
    EXPECT_EQ(cell(s, 12, 4).ch, ' ');
    EXPECT_EQ(cell(s, 13, 4).ch, 'x');
    EXPECT_EQ(cell(s, 66, 4).ch, 'x');
    EXPECT_EQ(cell(s, 67, 4).ch, ' ');
    EXPECT_EQ(cell(s, 69, 4).ch, 0xBA);  // ║
}
