// The status line: drawing, hints, claimed keys, the help context and the mouse.
#include "ScriptedRoot.h"

#include "framework/menus/TMenuBar.h"
#include "framework/menus/TStatusLine.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t cmHelp101 = 101, hcHelp = 0xEFFF;

std::unique_ptr<TStatusDef> sampleDefs() {
    return NewStatusDef(0, 0xEFFE,
                        NewStatusKey("", kbAltX, cmQuit,
                        NewStatusKey("~Alt+S~-Salir", kbAltS, cmQuit,
                        NewStatusKey("~F1~-Ayuda", kbF1, cmHelp101,
                        NewStatusKey("~ESC~-Cerrar", kbEsc, cmClose)))),
           NewStatusDef(0xEFFF, 0xFFFF, NewStatusKey("AYUDA", kbNoKey, 0)));
}

class HintedStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string hint = "Pulsa ESC para volver.";
    std::string Hint(std::uint16_t ctx) override { return ctx == hcHelp ? hint : std::string(); }
};

// A selectable view whose help context the status line follows.
class Page : public TView {
public:
    Page() : TView(TRect(0, 1, 80, 24)) { options |= ofSelectable; }
};

class StatusLineTest : public ::testing::Test {
protected:
    explicit StatusLineTest(int width = 80) {
        line = new HintedStatusLine(TRect(0, 24, width, 25), sampleDefs());
        page = new Page;
        root.Insert(page);
        root.Insert(line);
        root.statusLine = line;
        page->Select();
        root.DisableCommand(cmClose);  // as while no window is selected
    }
    void enterHelp() {
        page->helpCtx = hcHelp;
        line->Update();
    }

    ScriptedRoot root;
    HintedStatusLine* line;
    Page* page;
};

TEST_F(StatusLineTest, DrawsItemsBetweenBlanksAndHidesTextlessOnes) {
    EXPECT_EQ(root.text(24, 0, 40), " Alt+S-Salir  F1-Ayuda  ESC-Cerrar      ");
    // Highlighted parts in entry 4, the rest in entry 2; cmClose is disabled, so dimmed.
    EXPECT_EQ(attrAt(root, 0, 24), 2);
    EXPECT_EQ(attrAt(root, 1, 24), 4);
    EXPECT_EQ(attrAt(root, 6, 24), 2);
    EXPECT_EQ(attrAt(root, 15, 24), 4);
    EXPECT_EQ(attrAt(root, 26, 24), 3);
    EXPECT_EQ(attrAt(root, 30, 24), 3);
    root.EnableCommand(cmClose);
    EXPECT_EQ(attrAt(root, 26, 24), 4);
    EXPECT_EQ(attrAt(root, 30, 24), 2);
}

TEST_F(StatusLineTest, FollowsTheHelpContextAndShowsTheHint) {
    enterHelp();
    EXPECT_EQ(line->Context(), hcHelp);
    EXPECT_EQ(root.text(24, 0, 33), " AYUDA │ Pulsa ESC para volver.  ");
    EXPECT_EQ(attrAt(root, 7, 24), 2);
    page->helpCtx = hcNoContext;
    root.screen.clean();
    line->Update();
    EXPECT_TRUE(root.screen.dirty());
    EXPECT_EQ(root.text(24, 0, 13), " Alt+S-Salir ");
    root.screen.clean();
    line->Update();  // unchanged: no redraw
    EXPECT_FALSE(root.screen.dirty());
}

TEST(StatusLineLayout, ItemsThatDoNotFitAreSkippedAndTheHintIsCut) {
    struct Case {
        int width;
        std::string text;   // the items, then what is left of the hint
        std::string hint;
    };
    const Case cases[] = {
        {30, " AYUDA │ Pulsa ESC para volver", "Pulsa ESC para volver."},
        {10, " AYUDA │ P", "Pulsa"},         // three columns left: line, blank, one letter
        {9, " AYUDA   ", "Pulsa"},           // two left: no hint at all
        {7, " AYUDA ", "Pulsa"},
        {6, "      ", "Pulsa"},              // the item does not fit whole
        {30, " AYUDA                        ", ""},
    };
    for (const Case& c : cases) {
        ScriptedRoot root;
        auto* l = new HintedStatusLine(TRect(0, 24, c.width, 25), sampleDefs());
        l->hint = c.hint;
        auto* p = new Page;
        p->helpCtx = hcHelp;
        root.Insert(p);
        root.Insert(l);
        p->Select();
        l->Update();
        EXPECT_EQ(root.text(24, 0, c.width), c.text) << "width " << c.width;
    }
}

TEST(StatusLineLayout, PositionAdvancesPastAnItemThatDoesNotFit) {
    ScriptedRoot root;
    auto* l = new TStatusLine(TRect(0, 24, 20, 25),
                              NewStatusDef(0, 0xFFFF,
                                           NewStatusKey("~A~aaaa", kbF2, 250,
                                           NewStatusKey("~B~bbbbbbbbbbb", kbF3, 251,
                                           NewStatusKey("~C~", kbF4, 252)))));
    root.Insert(l);
    // "Aaaaa" takes 0-6; "Bbb..." would need 7-20 and is left out; "C" then
    // starts at 21 and does not fit either, though it would have at 7.
    EXPECT_EQ(root.text(24, 0, 20), " Aaaaa              ");
}

TEST_F(StatusLineTest, ClaimsTheKeysOfItsDefinitionWhileEnabled) {
    struct Case {
        TKeyCode key;
        bool help;
        bool closeEnabled;
        std::uint16_t what;
        std::uint16_t command;
    };
    const Case cases[] = {
        {kbAltX, false, false, evCommand, cmQuit},  // hidden keys count as well
        {kbAltS, false, false, evCommand, cmQuit},
        {kbF1, false, false, evCommand, cmHelp101},
        {kbEsc, false, false, evKeyDown, 0},       // cmClose disabled
        {kbEsc, false, true, evCommand, cmClose},
        {kbF2, false, false, evKeyDown, 0},
        {kbAltX, true, false, evKeyDown, 0},       // the help definition has no keys
        {kbNoKey, true, false, evKeyDown, 0},
    };
    for (const Case& c : cases) {
        page->helpCtx = c.help ? hcHelp : hcNoContext;
        line->Update();
        if (c.closeEnabled) root.EnableCommand(cmClose);
        else root.DisableCommand(cmClose);
        TEvent e = TEvent::key(c.key);
        root.HandleEvent(e);  // as a pre-process view it sees the key first
        EXPECT_EQ(e.what, c.what) << std::hex << c.key;
        if (e.what == evCommand) {
            EXPECT_EQ(e.message.command, c.command) << std::hex << c.key;
        }
    }
}

TEST_F(StatusLineTest, LeavesEscToARunningMenu) {
    root.EnableCommand(cmClose);
    auto* bar = new TMenuBar(TRect(0, 0, 80, 1),
                             NewMenu(NewSubMenu("~F~ile", hcNoContext,
                                                NewMenu(NewItem("~O~pen", "", kbNoKey, 200, hcNoContext)))));
    root.Insert(bar);
    root.key(kbAltF);
    root.key(kbEsc);  // closes the box
    root.key(kbEsc);  // leaves the bar
    root.key(kbEsc);  // now the status line's again
    root.run();
    EXPECT_EQ(root.commands, std::vector<std::uint16_t>{cmClose});
}

TEST_F(StatusLineTest, PressShowsTheItemSelectedAndReleaseOnItPosts) {
    root.mouse(evMouseDown, {3, 24});
    root.then([&] {
        EXPECT_EQ(attrAt(root, 7, 24), 5);
        EXPECT_EQ(attrAt(root, 1, 24), 7);
    });
    root.mouse(evMouseMove, {16, 24});
    root.then([&] {
        EXPECT_EQ(attrAt(root, 7, 24), 2);
        EXPECT_EQ(attrAt(root, 16, 24), 5);
    });
    root.mouse(evMouseUp, {16, 24}, 0);
    root.mouse(evMouseDown, {3, 24});
    root.mouse(evMouseUp, {50, 24}, 0);  // released off the items: nothing
    root.mouse(evMouseDown, {28, 24});   // cmClose is disabled
    root.then([&] { EXPECT_EQ(attrAt(root, 28, 24), 6); });
    root.mouse(evMouseUp, {28, 24}, 0);
    root.run();
    EXPECT_EQ(root.commands, std::vector<std::uint16_t>{cmHelp101});
    EXPECT_EQ(attrAt(root, 16, 24), 2);
}

} // namespace
