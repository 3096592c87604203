// The framework's demo in a real terminal: two overlapping windows moved,
// sized, zoomed, tiled, cascaded, selected and closed with keys and mouse.
#include "support/PtyTerminal.h"
#include "support/TerminalInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace terminal_input;

class Demo : public ::testing::Test {
protected:
    Demo() : t({.program = testBinary("framework_demo")}) {}
    void SetUp() override {
        ASSERT_TRUE(t.waitForText("Linea 8"));
        ASSERT_TRUE(t.waitQuiet());
    }
    void TearDown() override {
        if (!t.waitExit(0)) {
            t.send("\x1bx");
            auto st = t.waitExit();
            ASSERT_TRUE(st);
            EXPECT_EQ(st->shellStatus(), 0);
            EXPECT_EQ(t.modes().leftOn(), "");
            EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
        }
    }
    void settle() { t.waitQuiet(120, 3000); }
    // The column where `text` starts on a row, or -1.
    int find(int row, const std::string& text) {
        std::string r = t.rowText(row);
        auto at = r.find(text);
        if (at == std::string::npos) return -1;
        // Count cells, not bytes.
        int cells = 0;
        for (std::size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80) ++cells;
        return cells;
    }
    PtyTerminal t;
};

} // namespace

TEST_F(Demo, StartScreenCellByCell) {
    EXPECT_EQ(t.rowText(0), "  Ventanas");
    // "Dos" in front, active: double lines, icons, number, zoom icon.
    EXPECT_EQ(t.rowText(7).substr(0, std::string("░░│Linea 5          ╔═[■]═").size()), "░░│Linea 5          ╔═[■]═");
    EXPECT_NE(t.rowText(7).find(" Dos "), std::string::npos);
    EXPECT_NE(t.rowText(7).find("2═[↑]═╗"), std::string::npos);
    EXPECT_EQ(t.cell(20, 20).text, "╚");
    EXPECT_EQ(t.cell(68, 20).text, "─");  // the resize corner
    EXPECT_EQ(t.cell(69, 20).text, "┘");
    // "Uno" behind, inactive: single lines, no icons.
    EXPECT_NE(t.rowText(2).find("┌──────────────── Uno ───────────1─────┐"), std::string::npos);
    // The desktop pattern in its colour; the shadow darkens it and keeps it.
    auto desk = t.cell(79, 1);
    EXPECT_EQ(desk.text, "░");
    EXPECT_EQ(desk.fg, ansi(0x1));
    EXPECT_EQ(desk.bg, ansi(0x7));
    auto shadow = t.cell(70, 8);
    EXPECT_EQ(shadow.text, "░");
    EXPECT_EQ(shadow.fg, ansi(0x8));
    EXPECT_EQ(shadow.bg, ansi(0x0));
    // The active window's scroll bar; the inactive one shows none.
    EXPECT_EQ(t.cell(69, 8).text, "▲");
    EXPECT_EQ(t.cell(69, 19).text, "▼");
    EXPECT_EQ(t.cell(41, 3).text, "│");
    EXPECT_EQ(t.rowText(24).substr(0, 12), " Alt-X Salir");
}

TEST_F(Demo, KeysSelectZoomMoveSizeAndClose) {
    t.send("\x1b[17~");  // F6: the next window, Uno, comes to the front
    settle();
    EXPECT_NE(t.rowText(2).find("╔═[■]"), std::string::npos);
    EXPECT_EQ(t.cell(41, 3).text, "▲");  // its scroll bar now; Dos lost its double lines
    EXPECT_EQ(t.cell(60, 7).text, "─");
    t.send("\x1b[15~");  // F5: zoom to the whole desktop
    settle();
    EXPECT_EQ(t.rowText(1).substr(0, std::string("╔═[■]").size()), "╔═[■]");
    EXPECT_NE(t.rowText(1).find("[↕]═╗"), std::string::npos);
    EXPECT_EQ(t.cell(0, 23).text, "╚");
    t.send("\x1b[15~");  // and back
    settle();
    EXPECT_EQ(find(2, "╔"), 2);
    // Ctrl+F5: arrows move, Shift+arrows size, Enter keeps.
    t.send("\x1b[15;5~");
    t.send("\x1b[C\x1b[C\x1b[B");
    t.send("\x1b[1;2C\x1b[1;2B");
    t.send("\r");
    settle();
    EXPECT_EQ(find(3, "╔"), 4);
    EXPECT_EQ(t.cell(44, 15).text, "┘");
    // Ctrl+F5 then Esc puts it back where it was.
    t.send("\x1b[15;5~\x1b[C\x1b[C");
    t.pump(60);
    t.send("\x1b");
    t.pump(120);
    settle();
    EXPECT_EQ(find(3, "╔"), 4);
    // Esc closes the front window; the other becomes active.
    t.send("\x1b");
    settle();
    EXPECT_EQ(t.rowText(3).find("Uno"), std::string::npos);
    EXPECT_NE(t.rowText(7).find("╔═[■]"), std::string::npos);
}

TEST_F(Demo, MouseSelectsDragsSizesScrollsAndCloses) {
    // A press on the window behind selects it and brings it forward.
    t.send(press(5, 9) + release(5, 9));
    settle();
    EXPECT_NE(t.rowText(2).find("╔═[■]"), std::string::npos);
    // Drag its title row to move it.
    t.send(press(20, 2) + drag(25, 4) + drag(30, 5) + release(30, 5));
    settle();
    EXPECT_EQ(find(5, "╔"), 12);
    // Drag the bottom-right corner to size it (now at column 51, row 16).
    ASSERT_EQ(t.cell(51, 16).text, "┘");
    t.send(press(51, 16) + drag(55, 18) + release(55, 18));
    settle();
    EXPECT_EQ(t.cell(55, 18).text, "┘");
    // The down arrow of its scroll bar scrolls one line, the wheel three.
    t.send(press(55, 17) + release(55, 17));
    settle();
    EXPECT_NE(t.rowText(6).find("Linea 2 "), std::string::npos);
    t.send(wheelDown(30, 10));
    settle();
    EXPECT_NE(t.rowText(6).find("Linea 5 "), std::string::npos);
    // A double click on the title zooms; the close icon closes.
    t.send(press(30, 5) + release(30, 5) + press(30, 5) + release(30, 5));
    settle();
    EXPECT_EQ(t.rowText(1).substr(0, std::string("╔═[■]").size()), "╔═[■]");
    t.send(press(3, 1) + release(3, 1));
    settle();
    EXPECT_EQ(t.screenText().find("Uno"), std::string::npos);
    EXPECT_NE(t.screenText().find("Dos"), std::string::npos);
}

TEST_F(Demo, MenuTilesAndCascades) {
    t.send("\x1bv");
    ASSERT_TRUE(t.waitForText("Mosaico"));
    t.send("m");
    settle();
    // Two windows side by side over the whole desktop.
    EXPECT_EQ(t.cell(0, 1).text, "╔");
    EXPECT_EQ(t.cell(39, 1).text, "╗");
    EXPECT_EQ(t.cell(40, 1).text, "┌");
    EXPECT_EQ(t.cell(79, 23).text, "┘");
    t.send("\x1bv");
    ASSERT_TRUE(t.waitForText("Cascada"));
    t.send("c");
    settle();
    EXPECT_EQ(t.cell(0, 1).text, "┌");
    EXPECT_EQ(t.cell(1, 2).text, "╔");
    EXPECT_EQ(t.cell(79, 23).text, "┘");
}

TEST_F(Demo, FollowsATerminalResize) {
    t.resize(100, 30);
    settle();
    EXPECT_EQ(t.cell(99, 1).text, "░");
    EXPECT_EQ(t.rowText(29).substr(0, 12), " Alt-X Salir");
    // Windows keep their place.
    EXPECT_NE(t.rowText(7).find("╔═[■]"), std::string::npos);
}
