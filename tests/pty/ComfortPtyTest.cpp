// Reading comfort in a real terminal: windows brought to the front by
// keyboard and through the window list, the reading keys, lines scrolled
// sideways, TABs and highlights as the lessons mean them, black and white
// without bars, the key reference page.
#include "support/KeyPresses.h"
#include "TivelSession.h"
#include "support/TerminalInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace terminal_input;

const char* kAlt0 = "\x1b" "0";

// Six lessons straight from "Básico", by their hot letters, and their titles.
struct Lesson {
    const char* letter;
    const char* title;
};
const Lesson kBasic[] = {
    {"0", "Introducción"}, {"1", "Generalidades"}, {"3", "Entrada y salida básica"},
    {"4", "Operadores matemáticos y lógicos"}, {"5", "Condiciones"}, {"c", "Unidades"},
};

class Comfort : public TivelSession {
protected:
    using TivelSession::TivelSession;
    // Opens lessons kBasic[i % 6] for i < n, all in one go; their titles.
    std::vector<std::string> open(int n) {
        std::vector<std::string> titles;
        std::string keys;
        for (int i = 0; i < n; ++i) {
            keys += std::string("\x1b" "b") + kBasic[i % 6].letter;
            titles.emplace_back(kBasic[i % 6].title);
        }
        t.send(keys);
        settle();
        return titles;
    }
    // The title on the front window's frame.
    bool frontIs(const std::string& title) { return t.rowText(1).find(" " + title + " ") != std::string::npos; }
    bool waitFront(const std::string& title) {
        return t.waitUntil([&] { return frontIs(title); }, 3000);
    }
};

TEST_F(Comfort, F6AndShiftF6BringEachWindowInTurn) {
    for (int n : {3, 30}) {
        if (n == 30) {
            // Close the three of the first round.
            for (int i = 0; i < 3; ++i) esc();
        }
        std::vector<std::string> titles = open(n);
        ASSERT_TRUE(waitFront(titles.back())) << t.screenText();
        for (int k = 0; k < n; ++k) {
            t.send(kF6);
            ASSERT_TRUE(waitFront(titles[static_cast<std::size_t>(k)])) << n << " windows, F6 number " << k + 1;
        }
        t.send(kShiftF6);
        ASSERT_TRUE(waitFront(titles[static_cast<std::size_t>(n - 2)])) << t.screenText();
        t.send(kF6);
        ASSERT_TRUE(waitFront(titles.back()));
    }
}

TEST_F(Comfort, TheWindowListBringsAndCloses) {
    std::vector<std::string> titles = open(3);
    ASSERT_TRUE(waitFront(titles.back()));
    EXPECT_EQ(t.cell(73, 1).text, "3");
    key(kAlt0);
    ASSERT_TRUE(t.waitForText("Ventanas")) << t.screenText();
    // Front to back, each with its number.
    const std::string screen = t.screenText();
    const auto first = screen.find("3  " + titles[2]);
    const auto last = screen.find("1  " + titles[0]);
    ASSERT_NE(first, std::string::npos) << screen;
    ASSERT_NE(last, std::string::npos) << screen;
    EXPECT_LT(first, last);
    key(kDown);
    key(kDown);
    key("\r");
    EXPECT_TRUE(waitFront(titles[0])) << t.screenText();
    // Supr closes the focused window, the list stays open.
    key(kAlt0);
    key(kDel);
    EXPECT_TRUE(t.waitUntil([&] { return t.screenText().find("1  " + titles[0]) == std::string::npos; }));
    EXPECT_NE(t.screenText().find("3  " + titles[2]), std::string::npos) << t.screenText();
    // A double click on an entry brings its window.
    const int row = [&] {
        for (int y = 0; y < 25; ++y)
            if (t.rowText(y).find("2  " + titles[1]) != std::string::npos) return y;
        return -1;
    }();
    ASSERT_GE(row, 0) << t.screenText();
    int col = 0;
    while (col < 78 && !(t.cell(col, row).text == "2" && t.cell(col + 1, row).text == " ")) ++col;
    t.send(click(col + 4, row) + click(col + 4, row));
    EXPECT_TRUE(waitFront(titles[1])) << t.screenText();
    EXPECT_EQ(t.screenText().find("1  " + titles[0]), std::string::npos);
}

TEST_F(Comfort, TheWindowListOfThirtyScrolls) {
    std::vector<std::string> titles = open(30);
    key(kAlt0);
    ASSERT_TRUE(t.waitForText("Ventanas"));
    key(kEnd);
    // The last entry, the window at the back, is in view and chosen.
    key("\r");
    EXPECT_TRUE(waitFront(titles[0])) << t.screenText();
}

TEST_F(Comfort, ReadingKeysAndThePositionOnTheFrame) {
    t.send("\x1b" "bc");
    ASSERT_TRUE(t.waitForText("línea 1 de 244")) << t.screenText();
    key(kEnd);
    EXPECT_NE(t.rowText(23).find("línea 224 de 244"), std::string::npos) << t.rowText(23);
    key(kHome);
    EXPECT_NE(t.rowText(23).find("línea 1 de 244"), std::string::npos);
    key(" ");
    EXPECT_NE(t.rowText(23).find("línea 21 de 244"), std::string::npos);
    key("\x7f");
    EXPECT_NE(t.rowText(23).find("línea 1 de 244"), std::string::npos);
    // Ctrl+F5 says its keys on the status line while it lasts.
    key(kCtrlF5);
    EXPECT_NE(t.rowText(24).find("Mover  Mays+←↑→↓ Tamaño  Intro Aceptar  Esc Cancelar"), std::string::npos)
        << t.rowText(24);
    esc();
    EXPECT_NE(t.rowText(24).find("Alt+S-Salir"), std::string::npos);
}

// Lesson 164 has an example line of 83 characters: the window scrolls
// sideways, by keys and by the wheel with Shift, a column or eight at a time.
TEST_F(Comfort, WideLinesScrollSideways) {
    t.send("\x1b" "a2c");
    ASSERT_TRUE(t.waitForText("Gráficos sin BGI (3/3)")) << t.screenText();
    EXPECT_EQ(t.cell(2, 23).text, "◄");  // the sideways bar on the bottom frame
    auto interior = [&] {
        std::vector<std::vector<std::string>> rows;
        for (int y = 2; y < 23; ++y) {
            std::vector<std::string> row;
            for (int x = 1; x < 79; ++x) row.push_back(t.cell(x, y).text);
            rows.push_back(row);
        }
        return rows;
    };
    // Every row shows what it showed `by` columns further right.
    auto shiftedBy = [](const auto& before, const auto& after, int by) {
        for (std::size_t y = 0; y < before.size(); ++y)
            for (std::size_t x = 0; x + static_cast<std::size_t>(by) < before[y].size(); ++x)
                if (after[y][x] != before[y][x + static_cast<std::size_t>(by)]) return false;
        return true;
    };
    const auto before = interior();
    key(kRight);
    key(kRight);
    EXPECT_TRUE(shiftedBy(before, interior(), 2)) << t.screenText();
    key(kLeft);
    EXPECT_TRUE(shiftedBy(before, interior(), 1));
    key(mouseReport(64 + 4, 40, 10, 'M'));  // Shift+wheel up: back to the margin
    EXPECT_EQ(interior(), before);
    // Ctrl+Right and Shift+wheel down go as far as the widest row needs.
    key(kCtrlRight);
    const auto far = interior();
    int by = 0;
    for (int k = 2; k <= 8 && !by; ++k)
        if (shiftedBy(before, far, k)) by = k;
    EXPECT_GT(by, 1) << t.screenText();
    key(kLeft);
    key(mouseReport(65 + 4, 40, 10, 'M'));
    EXPECT_EQ(interior(), far);
}

TEST_F(Comfort, TabsShowAsBlanksAndHighlightsAcrossLines) {
    // 213: no control glyph on any page.
    t.send("\x1b" "bdi");
    ASSERT_TRUE(t.waitForText("Variables dinámicas (1/4)"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.screenText().find("○"), std::string::npos) << t.screenText();
        key(kPgDn);
    }
    esc();
    // 234: "el compilador decide / a qué método se llama; con uno virtual," lit.
    t.send("\x1b" "bgv");
    ASSERT_TRUE(t.waitForText("Introducción a OOP (3)"));
    int row = -1;
    for (int page = 0; page < 30 && row < 0; ++page) {
        for (int y = 2; y < 23; ++y)
            if (t.rowText(y).find("a qué método se llama; con uno virtual,") != std::string::npos) row = y;
        if (row < 0 || row == 2) {
            key(kPgDn);
            row = -1;
        }
    }
    ASSERT_GT(row, 2) << t.screenText();
    // The first cell of the row's text and the word after the closing mark.
    int first = -1, after = -1;
    for (int x = 0; x < 80; ++x) {
        if (first < 0 && t.cell(x, row).text == "a") first = x;
        if (t.cell(x, row).text == "l" && x > 0 && t.cell(x - 1, row).text == " " && t.cell(x + 1, row).text == "o")
            after = x;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(after, 0);
    EXPECT_EQ(t.cell(first, row).fg, 15) << "carried into the row";
    EXPECT_NE(t.cell(after, row).fg, 15) << "closed by the mark";
}

class ComfortNoColor : public Comfort {
protected:
    ComfortNoColor() : Comfort(PtyOptions{.env = {{"NO_COLOR", "1"}}}) {}
};

// Black and white: no row of a lesson carries a reverse bar.
TEST_F(ComfortNoColor, LessonRowsHaveNoReverseBars) {
    t.send("\x1b" "bc");
    ASSERT_TRUE(t.waitForText("Unidades"));
    for (int page = 0; page < 3; ++page) {
        for (int y = 2; y < 23; ++y)
            for (int x = 1; x < 79; ++x) ASSERT_FALSE(t.cell(x, y).reverse) << "row " << y << " column " << x;
        key(kPgDn);
    }
}

TEST_F(Comfort, TheKeyReferencePage) {
    // Named on the general help page.
    key("\x1bOP");
    ASSERT_TRUE(t.waitForText("Teclas")) << t.screenText();
    esc();
    t.send("\x1b" "y");
    ASSERT_TRUE(t.waitForText("Teclas"));
    key("t");
    ASSERT_TRUE(t.waitForText("Ayuda: Teclas")) << t.screenText();
    std::string all = t.screenText();
    for (int page = 0; page < 12 && t.screenText().find("Seguir") != std::string::npos; ++page) {
        key("\r");
        all += t.screenText();
    }
    for (const char* k : {"F10", "F6", "Mays+F6", "Alt+0", "Ctrl+F5", "Espacio Retroceso", "Alt+Z", "Alt+X, Alt+S"})
        EXPECT_NE(all.find(k), std::string::npos) << k;
    esc();
}

} // namespace
