// The menu bar and its drop-down boxes, driven by scripted events on a
// small root group.
#include "ScriptedRoot.h"

#include "framework/menus/TMenuBar.h"
#include "framework/menus/TMenuBox.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t cmOpen = 200, cmAlpha = 201, cmBeta = 202, cmCut = 203, cmPaste = 204;

std::unique_ptr<TMenu> sampleTree() {
    return NewMenu(
        NewSubMenu("~F~ile", hcNoContext,
                   NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, hcNoContext,
                           NewLine(
                           NewSubMenu("~S~ub", hcNoContext,
                                      NewMenu(NewItem("~A~lpha", "", kbNoKey, cmAlpha, hcNoContext,
                                              NewItem("~B~eta", "", kbNoKey, cmBeta, 7))),
                           NewItem("~Q~uit", "Alt-X", kbAltX, cmQuit, hcNoContext))))),
        NewSubMenu("~E~dit", hcNoContext,
                   NewMenu(NewItem("~C~ut", "", kbNoKey, cmCut, hcNoContext,
                           NewItem("~P~aste", "Ctrl-V", 0x2F16, cmPaste, hcNoContext))))));
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        bar = new TMenuBar(TRect(0, 0, 80, 1), sampleTree());
        root.Insert(bar);
        root.DisableCommand(cmPaste);
    }

    // Views in the root besides the bar: the open boxes.
    int openBoxes() const { return root.count() - 1; }
    void expectOpen(int n) {
        root.then([this, n] { EXPECT_EQ(openBoxes(), n); });
    }

    ScriptedRoot root;
    TMenuBar* bar;
};

TEST_F(MenuTest, BarShowsTitlesFromColumnOneBetweenBlanks) {
    EXPECT_EQ(root.text(0, 0, 14), "  File  Edit  ");
    // Normal text entry 2, hot letters entry 4.
    EXPECT_EQ(attrAt(root, 0, 0), 2);
    EXPECT_EQ(attrAt(root, 2, 0), 4);
    EXPECT_EQ(attrAt(root, 3, 0), 2);
    EXPECT_EQ(attrAt(root, 8, 0), 4);
}

TEST_F(MenuTest, F10EntersAtTheFirstTitleAndEscLeaves) {
    root.command(cmMenu);
    root.then([&] {
        EXPECT_EQ(openBoxes(), 0);
        // " File " selected: entry 5, its hot letter entry 7; "Edit" as before.
        EXPECT_EQ(attrAt(root, 1, 0), 5);
        EXPECT_EQ(attrAt(root, 2, 0), 7);
        EXPECT_EQ(attrAt(root, 6, 0), 5);
        EXPECT_EQ(attrAt(root, 8, 0), 4);
    });
    root.key(kbRight);
    root.then([&] { EXPECT_EQ(attrAt(root, 8, 0), 7); });
    root.key(kbEsc);
    root.run();
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(attrAt(root, 2, 0), 4);
    EXPECT_EQ(bar->current, nullptr);
}

TEST_F(MenuTest, DropDownIsFramedWithKeyTextsSeparatorsMarkerAndShadow) {
    root.key(kbAltF);
    root.then([&] {
        ScreenBuffer s = root.paint();
        auto rows = [&](int y) { return ScriptedRoot::slice(s.rowText(y), 1, 17); };
        EXPECT_EQ(rows(1), " ┌─────────────┐ ");
        EXPECT_EQ(rows(2), " │ Open     F3 │ ");
        EXPECT_EQ(rows(3), " ├─────────────┤ ");
        EXPECT_EQ(rows(4), " │ Sub       ► │ ");
        EXPECT_EQ(rows(5), " │ Quit  Alt-X │ ");
        EXPECT_EQ(rows(6), " └─────────────┘ ");
        // The first item is selected from the blank after the frame to the one before it.
        EXPECT_EQ(s.at(2, 2).attr, 2);
        EXPECT_EQ(s.at(3, 2).attr, 5);
        EXPECT_EQ(s.at(4, 2).attr, 7);
        EXPECT_EQ(s.at(15, 2).attr, 5);
        EXPECT_EQ(s.at(16, 2).attr, 2);
        // Two columns of shadow on the right from the second row, one row below from the third column.
        EXPECT_EQ(s.at(18, 1).attr, 0x07);
        EXPECT_EQ(s.at(18, 2).attr, TView::shadowAttr);
        EXPECT_EQ(s.at(19, 7).attr, TView::shadowAttr);
        EXPECT_EQ(s.at(3, 7).attr, TView::shadowAttr);
        EXPECT_EQ(s.at(2, 7).attr, 0x07);
    });
    root.key(kbEsc);
    root.key(kbEsc);
    root.run();
}

TEST_F(MenuTest, DisabledItemsAreDimmedAndCannotBeChosen) {
    root.key(kbAltE);
    root.then([&] {
        // "Paste" (row 3) in the disabled colour, selected disabled once highlighted.
        EXPECT_EQ(attrAt(root, 11, 3), 3);
        EXPECT_EQ(attrAt(root, 10, 3), 3);
    });
    root.key(kbDown);
    root.then([&] { EXPECT_EQ(attrAt(root, 11, 3), 6); });
    root.key(kbEnter);
    root.key(kbCtrlC);  // nothing
    expectOpen(1);
    root.key(kbEsc);
    root.key(kbEsc);
    root.run();
    EXPECT_TRUE(root.commands.empty());
}

TEST_F(MenuTest, ArrowsSkipSeparatorsAndWrap) {
    struct Case {
        std::vector<TKeyCode> keys;
        std::uint16_t chosen;
    };
    const Case cases[] = {
        {{kbDown, kbDown, kbEnter}, cmQuit},  // Open, (line), Sub, Quit
        {{kbUp, kbEnter}, cmQuit},             // from Open up round to Quit
        {{kbDown, kbUp, kbEnter}, cmOpen},
        {{kbEnd, kbEnter}, cmQuit},
        {{kbDown, kbEnter, kbDown, kbEnter}, cmBeta},  // into the submenu
    };
    for (const Case& c : cases) {
        ScriptedRoot r;
        auto* b = new TMenuBar(TRect(0, 0, 80, 1), sampleTree());
        r.Insert(b);
        r.key(kbAltF);
        for (TKeyCode k : c.keys) r.key(k);
        r.run();
        EXPECT_EQ(r.commands, std::vector<std::uint16_t>{c.chosen}) << c.keys.size() << " keys";
    }
}

TEST_F(MenuTest, SubmenuOpensBesideItsItemAndEscClosesOneLevel) {
    root.key(kbAltF);
    root.key(kbDown);
    root.key(kbEnter);
    root.then([&] {
        EXPECT_EQ(openBoxes(), 2);
        // The File box spans columns 1-17 and shows "Sub" on row 4; the
        // submenu starts at column 18 with its first item on that row.
        EXPECT_EQ(root.text(3, 18, 11), " ┌───────┐ ");
        EXPECT_EQ(root.text(4, 18, 11), " │ Alpha │ ");
        EXPECT_EQ(root.text(5, 18, 11), " │ Beta  │ ");
    });
    root.key(kbEsc);
    expectOpen(1);
    root.key(kbEsc);
    root.then([&] {
        EXPECT_EQ(openBoxes(), 0);
        EXPECT_EQ(attrAt(root, 2, 0), 7);  // the bar still has the title
    });
    root.key(kbEsc);
    root.run();
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(openBoxes(), 0);
}

TEST_F(MenuTest, LeftAndRightMoveBetweenTitlesFromAnOpenBox) {
    root.key(kbAltF);
    root.key(kbRight);
    root.then([&] {
        EXPECT_EQ(openBoxes(), 1);
        EXPECT_EQ(root.text(2, 7, 9), " │ Cut   ");  // the Edit box, below "Edit"
    });
    root.key(kbLeft);
    root.then([&] { EXPECT_EQ(root.text(2, 1, 9), " │ Open  "); });
    root.key(kbDown);
    root.key(kbEnter);  // the submenu
    root.key(kbRight);  // from the submenu as well
    root.then([&] {
        EXPECT_EQ(openBoxes(), 1);
        EXPECT_EQ(root.text(2, 7, 9), " │ Cut   ");
    });
    root.key(kbEnter);
    root.run();
    EXPECT_EQ(root.commands, std::vector<std::uint16_t>{cmCut});
}

TEST_F(MenuTest, HotLettersOpenTitlesAndChooseItems) {
    struct Case {
        std::vector<TKeyCode> keys;
        std::vector<std::uint16_t> posted;
    };
    const Case cases[] = {
        {{kbAltF, charKey('o')}, {cmOpen}},
        {{kbAltF, charKey('S'), charKey('b')}, {cmBeta}},
        {{kbAltF, kbAltE, charKey('c')}, {cmCut}},         // Alt from a box goes to the bar
        {{kbAltE, charKey('p'), kbEsc, kbEsc}, {}},          // disabled: stays open
        {{kbAltF, charKey('x'), kbEsc, kbEsc}, {}},          // no such letter
        {{kbAltF, kbF3}, {cmOpen}},                          // a hot key inside the menu
    };
    for (const Case& c : cases) {
        ScriptedRoot r;
        r.Insert(new TMenuBar(TRect(0, 0, 80, 1), sampleTree()));
        r.DisableCommand(cmPaste);
        for (TKeyCode k : c.keys) r.key(k);
        r.run();
        EXPECT_EQ(r.commands, c.posted) << "first keys " << std::hex << c.keys[0] << " " << c.keys[1];
        EXPECT_EQ(r.count(), 1);
        EXPECT_EQ(r.dryReads, 0);
    }
}

TEST_F(MenuTest, HotKeysOfItemsPostTheirCommandWhileEnabled) {
    struct Case {
        TKeyCode key;
        std::vector<std::uint16_t> posted;
    };
    const Case cases[] = {
        {kbF3, {cmOpen}},
        {kbAltX, {cmQuit}},
        {0x2F16, {}},  // Paste is disabled
        {kbF4, {}},
    };
    for (const Case& c : cases) {
        ScriptedRoot r;
        r.Insert(new TMenuBar(TRect(0, 0, 80, 1), sampleTree()));
        r.DisableCommand(cmPaste);
        r.key(c.key);
        r.run();
        EXPECT_EQ(r.commands, c.posted) << std::hex << c.key;
    }
}

TEST(MenuHotKeyTable, FollowsTheTreeOnceToldOfAChange) {
    std::unique_ptr<TMenu> menu = sampleTree();
    TMenu& file = *menu->items->subMenu;
    TMenuItem* open = file.items.get();
    TMenuItem* quit = open->next->next->next.get();
    // Where two items share a key the first in menu order has it.
    quit->keyCode = kbF3;
    menu->Changed();
    EXPECT_EQ(menu->FindHotKey(kbF3), open);
    EXPECT_EQ(menu->FindHotKey(kbNoKey), nullptr);
    EXPECT_EQ(menu->FindHotKey(kbAltX), nullptr);

    // Another key for an item, an item added deep in a submenu, one taken away.
    open->keyCode = kbF2;
    TMenu& sub = *open->next->next->subMenu;
    sub.items->next->next = NewItem("~G~amma", "F9", kbF9, 205, hcNoContext);
    std::unique_ptr<TMenuItem> edit = std::move(menu->items->next);
    menu->Changed();
    struct Case {
        TKeyCode key;
        const TMenuItem* found;
    };
    const Case cases[] = {
        {kbF2, open},
        {kbF3, quit},
        {kbF9, sub.items->next->next.get()},
        {0x2F16, nullptr},  // Paste went with its menu
    };
    for (const Case& c : cases) EXPECT_EQ(menu->FindHotKey(c.key), c.found) << std::hex << c.key;
}

TEST_F(MenuTest, MousePressOpensDragFollowsReleaseChooses) {
    root.mouse(evMouseDown, {9, 0});  // on "Edit"
    root.then([&] {
        EXPECT_EQ(openBoxes(), 1);
        EXPECT_EQ(root.text(2, 7, 9), " │ Cut   ");
    });
    root.mouse(evMouseMove, {3, 0});  // across to "File"
    root.then([&] {
        EXPECT_EQ(openBoxes(), 1);
        EXPECT_EQ(root.text(2, 1, 9), " │ Open  ");
    });
    root.mouse(evMouseMove, {5, 2});  // down onto "Open"
    root.mouse(evMouseMove, {5, 5});  // and on to "Quit"
    root.then([&] { EXPECT_EQ(attrAt(root, 5, 5), 5); });
    root.mouse(evMouseUp, {5, 2}, 0);
    root.run();
    EXPECT_EQ(root.commands, std::vector<std::uint16_t>{cmOpen});
    EXPECT_EQ(openBoxes(), 0);
}

TEST_F(MenuTest, ClickOnTitleLeavesBoxOpenAndClicksWalkIntoSubmenus) {
    root.click({3, 0});
    expectOpen(1);
    root.click({5, 4});  // "Sub"
    expectOpen(2);
    root.click({20, 5});  // "Beta" in the submenu
    root.run();
    EXPECT_EQ(root.commands, std::vector<std::uint16_t>{cmBeta});
    EXPECT_EQ(openBoxes(), 0);
}

TEST_F(MenuTest, ReleaseOnSeparatorOrDisabledItemKeepsTheBoxOpen) {
    root.mouse(evMouseDown, {3, 0});
    root.mouse(evMouseMove, {5, 3});
    root.mouse(evMouseUp, {5, 3}, 0);  // the separator
    expectOpen(1);
    root.click({9, 0});  // "Edit"
    root.click({10, 3});  // "Paste", disabled
    expectOpen(1);
    root.mouse(evMouseDown, {60, 20});  // outside: all close
    root.then([&] { EXPECT_EQ(openBoxes(), 0); });
    root.run();
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(bar->current, nullptr);
    EXPECT_EQ(root.dryReads, 0);
}

TEST_F(MenuTest, PressOutsideClosesEveryLevel) {
    root.key(kbAltF);
    root.key(kbDown);
    root.key(kbEnter);
    expectOpen(2);
    root.mouse(evMouseDown, {70, 20});
    root.then([&] { EXPECT_EQ(openBoxes(), 0); });
    root.mouse(evMouseUp, {70, 20}, 0);
    root.run();
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(root.dryReads, 0);
}

TEST_F(MenuTest, HelpContextIsTheHighlightedItems) {
    root.key(kbAltF);
    root.key(kbDown);
    root.key(kbEnter);
    root.key(kbDown);  // "Beta", help context 7
    root.then([&] { EXPECT_EQ(root.context().topView->GetHelpCtx(), 7); });
    root.key(kbUp);
    root.then([&] { EXPECT_EQ(root.context().topView->GetHelpCtx(), hcNoContext); });
    root.key(kbEsc);
    root.key(kbEsc);
    root.key(kbEsc);
    root.run();
}

TEST_F(MenuTest, CommandSetChangeRedraws) {
    root.paint();
    root.screen.clean();
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmCommandSetChanged;
    root.HandleEvent(e);
    EXPECT_TRUE(root.screen.dirty());
    root.EnableCommand(cmPaste);
    root.key(kbAltE);
    root.then([&] { EXPECT_EQ(attrAt(root, 11, 3), 2); });
    root.key(kbEsc);
    root.key(kbEsc);
    root.run();
}

TEST(MenuBox, StaysOnScreenNearTheRightEdge) {
    auto menu = NewMenu(NewItem("~L~ong item name", "Ctrl-F9", kbNoKey, 250, hcNoContext));
    TMenuBox box(TRect(70, 1, 80, 25), menu.get(), nullptr);
    EXPECT_EQ(box.size.x, 14 + 6 + 7 + 2);
    EXPECT_EQ(box.origin.x + box.size.x, 80);
    EXPECT_EQ(box.size.y, 3);
}

} // namespace
