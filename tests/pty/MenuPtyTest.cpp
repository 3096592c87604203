// The menus of TIVEL in a real terminal: a two-level tree driven with F10,
// Alt+letters, arrows, Enter and Esc, and with the mouse.
#include "TivelSession.h"
#include "support/PtyTerminal.h"
#include "support/TerminalInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace terminal_input;

class Menus : public TivelSession {};

} // namespace

TEST_F(Menus, BoxesSubmenusAndShadowsDrawnInTheirColours) {
    key("\x1b" "b");
    // The drop-down under its title: a blank margin, the frame, key texts,
    // markers on the items that open a submenu, a separator joined to the frame.
    EXPECT_EQ(cells(1, 8, 3), " ┌─");
    EXPECT_EQ(cells(1, 37, 3), "─┐ ");
    EXPECT_EQ(cells(2, 9, 20), "│ 0.- Introducción  ");
    EXPECT_EQ(cells(4, 35, 3), " ► ");
    EXPECT_EQ(cells(18, 9, 3), "├──");
    EXPECT_EQ(t.cell(38, 18).text, "┤");
    EXPECT_EQ(cells(23, 9, 2), "└─");
    // The first item selected (light grey on black), the others black on
    // cyan with their hot letter white.
    EXPECT_EQ(t.cell(13, 2).bg, ansi(0x0));
    EXPECT_EQ(t.cell(13, 3).bg, ansi(0x3));
    EXPECT_EQ(t.cell(11, 3).fg, ansi(0xF));
    // Its shadow darkens what lies behind, two columns right and a row below.
    EXPECT_EQ(t.cell(40, 5).fg, ansi(0x8));
    EXPECT_EQ(t.cell(40, 5).bg, ansi(0x0));
    EXPECT_EQ(t.cell(20, 24).bg, ansi(0x0));
    // Down to "2.- Variables", Enter opens the submenu beside it.
    key("\x1b[B\x1b[B");
    key("\r");
    EXPECT_NE(t.rowText(4).find("│ Texto de la lección         │"), std::string::npos);
    EXPECT_NE(t.rowText(5).find("│ Ejemplos                    │"), std::string::npos);
    // Esc closes one level; the first box stays open.
    key("\x1b");
    EXPECT_EQ(t.rowText(4).find("Texto de la lección"), std::string::npos);
    EXPECT_NE(t.rowText(4).find("2.- Variables"), std::string::npos);
    // Right opens the next title's box; Left comes back.
    key("\x1b[C");
    EXPECT_NE(t.screenText().find("Otras órdenes no vistas"), std::string::npos);
    key("\x1b[D");
    EXPECT_NE(t.screenText().find("0.- Introducción"), std::string::npos);
    key("\x1b");
    key("\x1b");
    EXPECT_EQ(t.screenText().find("0.- Introducción"), std::string::npos);
}

TEST_F(Menus, KeyboardThroughTwoLevelsChoosesALesson) {
    key("\x1b[21~");      // F10: the bar, at its first title
    key("\x1b[C");        // Básico
    key("\x1b[B");        // open its box
    key("\x1b[B\x1b[B");  // 2.- Variables
    key("\r");           // into the submenu
    key("\x1b[B");        // Ejemplos
    key("\r");
    EXPECT_NE(t.rowText(1).find(" Variables: ejemplos "), std::string::npos);
    // The hot letters of both levels: Alt+B, 8, P.
    key("\x1b" "b");
    key("8");
    key("p");
    EXPECT_NE(t.rowText(1).find(" Procedimientos y funciones (2) "), std::string::npos);
}

TEST_F(Menus, DisabledItemsAreDimmedAndCannotBeChosen) {
    key("\x1bv");
    int row = -1;
    for (int y = 1; y < 10; ++y)
        if (t.rowText(y).find("Tamaño/mover") != std::string::npos) row = y;
    ASSERT_GT(row, 0);
    // No window is selected: dark grey on cyan; "Mosaico" stays black.
    int col = 0;
    for (int i = 0; i < 80; ++i)
        if (t.cell(i, row).text == "a" && t.cell(i - 1, row).text == "T") col = i;
    ASSERT_GT(col, 0);
    EXPECT_EQ(t.cell(col, row).fg, ansi(0x8));
    EXPECT_EQ(t.cell(col + 2, row + 3).fg, ansi(0x0));  // "Mosaico"
    // Enter on it does nothing: the box stays.
    key("\r");
    EXPECT_NE(t.screenText().find("Tamaño/mover"), std::string::npos);
    key("\x1b");
    key("\x1b");
}

TEST_F(Menus, MouseOpensFollowsChoosesAndClosesOutside) {
    // A press on the title opens its box.
    key(press(10, 0));
    EXPECT_NE(t.screenText().find("0.- Introducción"), std::string::npos);
    // Dragging across titles follows the pointer.
    key(drag(20, 0));
    EXPECT_NE(t.screenText().find("Otras órdenes no vistas"), std::string::npos);
    key(drag(10, 0));
    // Down the items to "C.- Unidades" (row 14) and release there.
    key(drag(12, 5) + drag(12, 10));
    key(drag(12, 14));
    EXPECT_EQ(t.cell(13, 14).bg, ansi(0x0));
    key(release(12, 14));
    EXPECT_NE(t.rowText(1).find(" Unidades "), std::string::npos);
    // A click on a title, then a press outside any box closes it.
    key(press(33, 0) + release(33, 0));
    EXPECT_NE(t.screenText().find("Mosaico"), std::string::npos);
    key(press(60, 15) + release(60, 15));
    EXPECT_EQ(t.screenText().find("Mosaico"), std::string::npos);
    EXPECT_NE(t.rowText(1).find(" Unidades "), std::string::npos);
}

// Básico > 2.- Variables open at 80x25, then the terminal made 40x12: the
// submenu is on the new screen with its highlighted item, and Down, Enter
// open the item the reader sees.
TEST_F(Menus, AnOpenSubmenuSurvivesAResizeTo40x12) {
    key("\x1b" "b");
    key("2");
    ASSERT_TRUE(t.waitForText("Texto de la lecci")) << t.screenText();
    t.resize(40, 12);
    settle();
    int row = -1, col = -1;
    for (int y = 1; y < 12 && row < 0; ++y)
        if (const auto at = t.rowText(y).find("Texto de la lecci"); at != std::string::npos) row = y;
    ASSERT_GE(row, 0) << t.screenText();
    for (int x = 0; x < 40; ++x)
        if (t.cell(x, row).text == "T") {
            col = x;
            break;
        }
    ASSERT_GE(col, 0);
    // Highlighted: the selected item's black background, as at 80x25.
    EXPECT_EQ(t.cell(col, row).bg, ansi(0x0)) << t.screenText();
    key("\x1b[B");
    key("\r");
    EXPECT_TRUE(t.waitForText("Variables: ejemplos")) << t.screenText();
}
