// Menus, the status line and a dialog inside the real program loop on the
// headless platform: the single pending event, the idle pass and the status
// line's first look at keys all take part.
#include "Harness.h"

#include "framework/program/TApplication.h"
#include "framework/dialogs/TButton.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/menus/TMenuBar.h"
#include "framework/dialogs/TStaticText.h"
#include "framework/menus/TStatusLine.h"

#include <gtest/gtest.h>

namespace {

using Action = PlatformEvent::MouseAction;
// Columns 1-14 of a row (UTF-8: one code point per column).
std::string boxColumns(const std::string& utf8) {
    // The lead byte alone gives a code point's length, so i goes from lead byte to lead byte and a
    // box-drawing character of three bytes still counts as one column. The text must be valid
    // UTF-8.
    std::string out;
    int col = 0;
    for (std::size_t i = 0; i < utf8.size(); ++col) {
        // Where char is signed a lead byte such as 0xE2 is negative and would pass for a single
        // byte; hence the cast.
        auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (col >= 1 && col <= 14) out.append(utf8, i, len);
        i += len;
    }
    return out;
}

constexpr std::uint16_t cmOpen = 200, cmAlpha = 201, cmBeta = 202, cmShowBox = 210;

class App : public TApplication {
public:
    // Init runs here, once the base is built, because virtual calls reach the overrides below only
    // from this constructor's body on.
    explicit App(Platform& platform) : TApplication(platform) { Init(); }
    std::vector<std::uint16_t> seen;
    std::uint16_t boxResult = 0;

    void InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = r.a.y + 1;
        // Built from the innermost box outwards: each menu is moved into the item that opens it.
        auto sub = NewMenu(NewItem("~A~lpha", "", kbNoKey, cmAlpha, hcNoContext,
                                   NewItem("~B~eta", "", kbNoKey, cmBeta, hcNoContext)));
        auto file = NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, hcNoContext,
                                    NewSubMenu("~S~ub", hcNoContext, std::move(sub))));
        auto window = NewMenu(NewItem("~C~lose", "Esc", kbEsc, cmClose, hcNoContext));
        MenuBar = new TMenuBar(r, NewMenu(NewSubMenu("~F~ile", hcNoContext, std::move(file),
                                                     NewSubMenu("~W~indow", hcNoContext, std::move(window)))));
    }
    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        StatusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
                                                     NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                                     NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                                     NewStatusKey("~Esc~ Close", kbEsc, cmClose)))));
    }
    void HandleEvent(TEvent& e) override {
        // The base goes first, so seen holds only the commands it left unhandled; cmQuit, for one,
        // does not get here.
        TApplication::HandleEvent(e);
        if (e.what != evCommand) return;
        seen.push_back(e.message.command);
        if (e.message.command == cmShowBox) {
            // Built, run and destroyed as the program's message boxes are.
            auto* d = new TDialog(TRect(20, 7, 60, 16), "Aviso");
            // The hex escape ends at "H". Text starting with a hex digit, such as "A", would be
            // read as part of it.
            d->Insert(new TStaticText(TRect(3, 2, 38, 6), "\x03Hola"));
            d->Insert(new TButton(TRect(14, 6, 26, 8), "~S~eguir", cmOK, bfDefault));
            // Returns only when the dialog ends, with the command that ended it; input queued
            // meanwhile is read inside this call.
            boxResult = Desktop->ExecView(d);
            TView::destroy(d);
        }
        ClearEvent(e);
    }
};

TEST(MenuInProgram, KeyboardWalkPostsTheChosenCommand) {
    HeadlessScope s;
    App app(*s.platform);
    // F10 enters the bar, Down opens File at Open, Down goes to Sub, Enter opens it at Alpha, Down
    // goes to Beta and Enter chooses it.
    for (TKeyCode k : {kbF10, kbDown, kbDown, kbEnter, kbDown, kbEnter}) s.platform->pushKey(k);
    pump(app, s);
    EXPECT_EQ(app.seen, std::vector<std::uint16_t>{cmBeta});
    EXPECT_EQ(app.count(), 3);  // desktop, status line, bar: the boxes are gone
}

TEST(MenuInProgram, DrawsTheOpenBoxWithItsShadowOnTheScreen) {
    HeadlessScope s;
    App app(*s.platform);
    s.platform->pushKey(kbAltF);
    s.platform->onIdleWait = [&] {
        // The box as the platform got it, then leave.
        EXPECT_EQ(boxColumns(row(s, 1)), " ┌──────────┐ ");
        // The widest item sets the width: 4 for "Open", 2 blanks, 2 for "F3", and 3 on either side
        // for blank, frame and blank make 14.
        EXPECT_EQ(boxColumns(row(s, 2)), " │ Open  F3 │ ");
        EXPECT_EQ(boxColumns(row(s, 3)), " │ Sub    ► │ ");
        // The box ends at column 14, and its shadow starts one row below its top, row 1.
        EXPECT_EQ(cell(s, 15, 2).attr, TView::shadowAttr);
        s.platform->onIdleWait = nullptr;
        s.platform->pushKey(kbEsc);
        s.platform->pushKey(kbEsc);
    };
    pump(app, s);
    EXPECT_TRUE(app.seen.empty());
}

TEST(MenuInProgram, EscInsideTheMenuIsNotTheStatusLinesClose) {
    HeadlessScope s;
    App app(*s.platform);
    // With cmClose disabled, seen would stay empty whoever took the Esc, and the first check would
    // prove nothing.
    app.EnableCommand(cmClose);
    // The first Esc closes the box, the second leaves the bar.
    for (TKeyCode k : {kbAltW, kbEsc, kbEsc}) s.platform->pushKey(k);
    pump(app, s);
    EXPECT_TRUE(app.seen.empty());
    s.platform->pushKey(kbEsc);
    pump(app, s);
    EXPECT_EQ(app.seen, std::vector<std::uint16_t>{cmClose});
}

TEST(MenuInProgram, MouseDragAcrossTitlesAndRelease) {
    HeadlessScope s;
    App app(*s.platform);
    s.platform->pushMouse(Action::Press, {10, 0});  // "Window"
    s.platform->pushMouse(Action::Move, {3, 0});    // back to "File"
    s.platform->pushMouse(Action::Move, {4, 2});    // "Open"
    // Only the release chooses; row 2 is the first item, since row 1 is the frame.
    s.platform->pushMouse(Action::Release, {4, 2});
    pump(app, s);
    EXPECT_EQ(app.seen, std::vector<std::uint16_t>{cmOpen});
}

TEST(MenuInProgram, StatusLineKeysAndClicksBecomeCommands) {
    HeadlessScope s;
    App app(*s.platform);
    s.platform->pushKey(kbAltX);
    s.platform->pushMouse(Action::Press, {15, 24});  // " F10 Menu " at 13-22
    s.platform->pushMouse(Action::Release, {15, 24});
    s.platform->pushKey(kbEsc);  // leaves the bar the click entered
    pump(app, s);
    // cmQuit is handled by the program itself; cmMenu entered the bar.
    EXPECT_TRUE(app.seen.empty());
    EXPECT_EQ(app.endState, cmQuit);
}

TEST(MenuInProgram, DialogEndsWithEnterAndTheIdlePassKeepsRunning) {
    HeadlessScope s;
    App app(*s.platform);
    TEvent e = TEvent::command(cmShowBox);
    // The command is taken before the queued Enter, so the box is already open when the key is
    // read.
    app.PutEvent(e);
    s.platform->pushKey(kbEnter);
    pump(app, s);
    EXPECT_EQ(app.boxResult, cmOK);
    // Cleared so that a box that never ran shows as 0, not as the earlier cmOK.
    app.boxResult = 0;
    app.PutEvent(e);
    // The menu bar takes row 0, so desktop row 7 is screen row 8; column 23 is 3 into the frame
    // that starts at 20.
    s.platform->pushMouse(Action::Press, {23, 8});  // the close icon (desktop row 7)
    s.platform->pushMouse(Action::Release, {23, 8});
    pump(app, s);
    EXPECT_EQ(app.boxResult, cmCancel);
}

} // namespace
