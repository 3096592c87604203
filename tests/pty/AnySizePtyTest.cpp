// TIVEL in terminals of other sizes: what the user made survives a trip to
// any size and back, cell for cell, and at the size itself every frame, menu
// and gadget is on screen.
#include "support/KeyPresses.h"
#include "TivelSession.h"
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {


struct Size {
    int cols, rows;
};

// Every cell with its colours (a blank's foreground cannot be seen, and the
// screen writer may erase rather than write it); the clock's digits left
// out, as a minute may turn during the trip.
std::string snapshot(const PtyTerminal& t) {
    std::string s;
    for (int y = 0; y < t.rows(); ++y) {
        for (int x = 0; x < t.cols(); ++x) {
            CellInfo c = t.cell(x, y);
            bool digit = y == 0 && c.text.size() == 1 && std::isdigit(static_cast<unsigned char>(c.text[0]));
            s += digit ? "#" : c.text;
            s += c.text == " " ? '.' : static_cast<char>('A' + (c.fg & 0x0F));
            s += static_cast<char>('a' + (c.bg & 0x0F));
        }
        s += '\n';
    }
    return s;
}

// The rows where two snapshots differ, as text, or "" when they are the same.
std::string differences(const std::string& a, const std::string& b) {
    std::string out;
    std::size_t pa = 0, pb = 0;
    for (int row = 0; pa < a.size() || pb < b.size(); ++row) {
        std::size_t ea = a.find('\n', pa), eb = b.find('\n', pb);
        std::string ra = a.substr(pa, ea - pa), rb = b.substr(pb, eb - pb);
        if (ra != rb) out += "row " + std::to_string(row) + ":\n  " + ra + "\n  " + rb + "\n";
        if (ea == std::string::npos || eb == std::string::npos) break;
        pa = ea + 1;
        pb = eb + 1;
    }
    return out;
}

class AnySize : public TivelSession, public ::testing::WithParamInterface<Size> {
protected:
    void resizeTo(int cols, int rows) {
        t.resize(cols, rows);
        settle();
    }
    void open(const char* item) {
        t.send("\x1b" "b");
        ASSERT_TRUE(t.waitForText("C.- Unidades"));
        key(item);
    }
    // Welcome window; two lessons cascaded; a lesson moved and sized from
    // the keyboard; a lesson sized, then zoomed.
    void makeDesktop() {
        open("1");
        open("3");
        t.send("\x1bv");
        ASSERT_TRUE(t.waitForText("Cascada"));
        key("a");
        open("4");
        key(kCtrlF5);
        for (int i = 0; i < 5; ++i) t.send("\x1b[C");
        for (int i = 0; i < 2; ++i) t.send("\x1b[B");
        for (int i = 0; i < 20; ++i) t.send("\x1b[1;2D");
        for (int i = 0; i < 8; ++i) t.send("\x1b[1;2A");
        key("\r");
        ASSERT_EQ(t.cell(5, 3).text, "╔");
        ASSERT_EQ(t.cell(64, 17).text, "┘");
        open("5");
        key(kCtrlF5);
        for (int i = 0; i < 30; ++i) t.send("\x1b[1;2D");
        key("\r");
        key(kF5);
        ASSERT_EQ(t.cell(79, 23).text, "┘");
    }
    // The active window's four corners (a window that can be sized has its
    // resize corner at the bottom right).
    void expectFrame(int x, int y, int w, int h, bool sizable) {
        SCOPED_TRACE(t.screenText());
        EXPECT_EQ(t.cell(x, y).text, "╔");
        EXPECT_EQ(t.cell(x + w - 1, y).text, "╗");
        EXPECT_EQ(t.cell(x, y + h - 1).text, "╚");
        EXPECT_EQ(t.cell(x + w - 1, y + h - 1).text, sizable ? "┘" : "╝");
    }
    // The menu titles whole, from column 0 or 1, and the gadgets that have
    // room after them flush with the right edge.
    void expectTopRow() {
        const int w = t.cols();
        const std::string row = t.rowText(0);
        if (w >= 47) {
            EXPECT_EQ(row.rfind("  Curso  Básico  Ampliaciones  Ventanas  Ayuda ", 0), 0u) << row;
        } else {
            EXPECT_EQ(row.rfind("Curso Básico Ampliaciones Ventanas Ayuda", 0), 0u) << row;
        }
        // Date (10 columns), time (7), free memory (13), as many as fit.
        const int dateColumn = w - 10 - (w >= 64 ? 7 : 0) - (w >= 77 ? 13 : 0);
        if (w >= 57) {
            EXPECT_NE(t.cell(dateColumn, 0).text, " ") << row;
        }
        if (w >= 64) {
            EXPECT_EQ(t.cell(w - (w >= 77 ? 20 : 7) + 2, 0).text, ":") << row;
        }
        if (w >= 77) {
            EXPECT_EQ(t.cell(w - 13, 0).text + t.cell(w - 8, 0).text, "L:") << row;
        }
    }
};

} // namespace

TEST_P(AnySize, ATripThereAndBackGivesTheScreenBackAndEverythingIsOnScreenThere) {
    const Size s = GetParam();
    makeDesktop();
    key(kF1);
    ASSERT_TRUE(t.waitForText("Bienvenido"));
    const std::string withHelp = snapshot(t);

    resizeTo(s.cols, s.rows);
    {
        // The help page centred, shrunk to the desktop where it must be,
        // its title and close icon on screen.
        const int dw = s.cols, dh = s.rows - 2;
        const int w = std::min(60, dw), h = std::min(23, dh);
        const int x = (dw - w) / 2, y = 1 + (dh - h) / 2;
        expectFrame(x, y, w, h, false);
        EXPECT_EQ(t.cell(x + 3, y).text, "■");
        EXPECT_NE(t.rowText(y).find(" Ayuda "), std::string::npos);
        expectTopRow();
    }
    resizeTo(80, 25);
    EXPECT_EQ(differences(snapshot(t), withHelp), "");

    esc();
    const std::string desktop = snapshot(t);
    resizeTo(s.cols, s.rows);
    // The zoomed window fills the desktop; the menus open whole, below the
    // bar, and their last items can be reached.
    expectFrame(0, 1, s.cols, s.rows - 2, true);
    EXPECT_EQ(t.cell(3, 1).text, "■");
    expectTopRow();
    struct Menu {
        const char* key;
        const char* first;
        const char* last;
    };
    const Menu menus[] = {{"\x1b" "c", "1.- Idea", "Salir"},
                          {"\x1b" "b", "0.- Introducción", "H.- Ventanas de texto"},
                          {"\x1b" "a", "1.- Otras órdenes no vistas", "Palabras reservadas de TP"},
                          {"\x1bv", "Tamaño/mover", "Cerrar"},
                          {"\x1by", "Ayuda general", "Ultima versión"}};
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.first);
        t.send(m.key);
        ASSERT_TRUE(t.waitForText(m.first)) << t.screenText();
        settle();
        int top = -1, left = -1;
        for (int y = 1; y < s.rows && top < 0; ++y)
            for (int x = 0; x < s.cols; ++x)
                if (t.cell(x, y).text == "┌" && t.rowText(y + 1).find(m.first) != std::string::npos) {
                    top = y;
                    left = x;
                    break;
                }
        ASSERT_GE(top, 1) << t.screenText();
        int right = left + 1;
        while (right < s.cols && t.cell(right, top).text != "┐") ++right;
        int bottom = top + 1;
        while (bottom < s.rows && t.cell(left, bottom).text != "└") ++bottom;
        EXPECT_LT(right, s.cols) << t.screenText();
        EXPECT_LT(bottom, s.rows) << t.screenText();
        key(kEnd);
        EXPECT_TRUE(t.waitForText(m.last)) << t.screenText();
        esc();
        esc();
    }
    resizeTo(80, 25);
    EXPECT_EQ(differences(snapshot(t), desktop), "");
}

INSTANTIATE_TEST_SUITE_P(Tivel, AnySize,
                         ::testing::Values(Size{40, 12}, Size{60, 20}, Size{80, 25}, Size{100, 40}, Size{200, 60}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             return std::to_string(p.param.cols) + "x" + std::to_string(p.param.rows);
                         });

class StartedSmall : public TivelSession {
protected:
    StartedSmall() : TivelSession(PtyOptions{.cols = 60, .rows = 20}) {}
};

// On a 60x20 terminal a lesson takes the whole desktop: its frame, close and
// zoom icons and scroll bar are on screen; it goes on filling the desktop as
// the terminal grows.
TEST_F(StartedSmall, LessonsOpenWholeAndFollowTheDesktop) {
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    key("c");
    EXPECT_EQ(t.cell(0, 1).text, "╔");
    EXPECT_EQ(t.cell(3, 1).text, "■");
    EXPECT_EQ(t.cell(56, 1).text, "↕");
    EXPECT_EQ(t.cell(59, 1).text, "╗");
    EXPECT_EQ(t.cell(59, 2).text, "▲");
    EXPECT_EQ(t.cell(59, 17).text, "▼");
    EXPECT_EQ(t.cell(59, 18).text, "┘");
    EXPECT_NE(t.rowText(1).find("Unidades"), std::string::npos);
    t.resize(100, 30);
    settle();
    EXPECT_EQ(t.cell(99, 1).text, "╗");
    EXPECT_EQ(t.cell(99, 28).text, "┘");
    // The gadgets moved to the new right edge.
    EXPECT_EQ(t.cell(87, 0).text, "L");
}
