// Finding one's way in a real terminal: what was read (its mark in the menu
// and the figure on the welcome window), going on after a restart, back and
// forward through the jumps, the letters a reader of less expects, F3 from
// lesson to lesson in one window and a pasted piece of a listing found.
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kF8 = "\x1b[19~";
constexpr const char* kShiftF8 = "\x1b[19;2~";
constexpr const char* kAltRight = "\x1b[1;3C";
constexpr const char* kAltI = "\x1bi";

class FindYourWay : public ::testing::Test {
protected:
    // A run on a state folder of the test's own, kept from one run to the next.
    std::unique_ptr<PtyTerminal> start(std::vector<std::string> args = {}) {
        PtyOptions o;
        o.program = testBinary("tivel");
        o.args = std::move(args);
        o.env = {{"XDG_STATE_HOME", stateHome.path().string()}};
        auto t = std::make_unique<PtyTerminal>(o);
        EXPECT_TRUE(t->waitForText("Alt+S-Salir")) << t->screenText();
        t->waitQuiet(120, 3000);
        return t;
    }
    static void quit(PtyTerminal& t) {
        t.send(kAltX);
        ASSERT_TRUE(t.waitExit());
    }
    // Sends keys and waits until the screen shows the text.
    static bool keysUntil(PtyTerminal& t, const std::string& keys, std::string_view text) {
        t.send(keys);
        const bool ok = t.waitForText(text, 10000);
        t.waitQuiet(120, 3000);
        return ok;
    }
    static void keys(PtyTerminal& t, const std::string& keys) {
        t.send(keys);
        t.waitQuiet(120, 3000);
    }
    // The lesson window in front fills the desktop: its top line is in the
    // "línea N de M" of its bottom frame, the title on its top one.
    static int topLine(const PtyTerminal& t) {
        const std::string row = t.rowText(23);
        const auto at = row.find("línea ");
        return at == std::string::npos ? -1 : std::atoi(row.c_str() + at + 7);
    }
    static bool at(PtyTerminal& t, std::string_view title, int line) {
        return t.waitUntil([&] { return t.rowText(1).find(title) != std::string::npos && topLine(t) == line; }, 10000);
    }
    static void search(PtyTerminal& t, const std::string& phrase) {
        ASSERT_TRUE(keysUntil(t, kF7, "Texto a buscar")) << t.screenText();
        // As a terminal pastes it, line breaks and all.
        t.send("\x1b[200~" + phrase + "\x1b[201~\r");
        ASSERT_TRUE(t.waitUntil([&] {
            return t.screenText().find(" en ") != std::string::npos && t.screenText().find("resultado") != std::string::npos;
        }, 15000)) << t.screenText();
        t.waitQuiet(120, 3000);
    }
    // After a jump away from line 41 of lesson 203: back returns to it,
    // forward to where the jump led, and back again.
    static void backAndForward(PtyTerminal& t) {
        ASSERT_TRUE(t.waitUntil([&] { return t.rowText(1).find("Entrada y salida") == std::string::npos; }, 10000));
        const std::string title = t.rowText(1);
        const int line = topLine(t);
        keys(t, kF8);
        EXPECT_TRUE(at(t, "Entrada y salida", 41)) << t.screenText();
        keys(t, kShiftF8);
        EXPECT_TRUE(t.waitUntil([&] { return t.rowText(1) == title && topLine(t) == line; }, 10000)) << t.screenText();
        keys(t, kF8);
        ASSERT_TRUE(at(t, "Entrada y salida", 41)) << t.screenText();
    }
    TempDir stateHome;
};

TEST_F(FindYourWay, ReadToTheEndMarksTheLessonAndContinuarGoesOnAfterARestart) {
    {
        auto t = start();
        EXPECT_EQ(t->screenText().find("Leídas"), std::string::npos);  // nothing read yet
        ASSERT_TRUE(keysUntil(*t, "\x1b" "b" "3", "Tema 3")) << t->screenText();
        ASSERT_TRUE(at(*t, "Entrada y salida", 1)) << t->screenText();
        keys(*t, "G");  // its last line on screen
        keys(*t, "q");
        ASSERT_TRUE(t->waitForText("Leídas 1 de ")) << t->screenText();
        EXPECT_NE(t->rowText(1).find("Leídas 1 de "), std::string::npos);  // on the welcome window's frame
        ASSERT_TRUE(keysUntil(*t, "\x1b" "b", "E/S Básica √")) << t->screenText();
        EXPECT_EQ(t->screenText().find("Operadores √"), std::string::npos);
        keys(*t, "\x1b");
        t->pump(120);
        keys(*t, "\x1b");
        // Read on in another lesson, then leave it: the place is kept.
        ASSERT_TRUE(keysUntil(*t, "\x1b" "b" "4", "Tema 4")) << t->screenText();
        keys(*t, "jjjjj");
        ASSERT_TRUE(at(*t, "Operadores", 6)) << t->screenText();
        keys(*t, "q");
        quit(*t);
    }
    {
        // No window to read in: the offer to go on.
        auto t = start();
        ASSERT_TRUE(t->waitForText("¿Seguir leyendo donde se dejó?")) << t->screenText();
        EXPECT_NE(t->screenText().find("línea 6"), std::string::npos) << t->screenText();
        keys(*t, "s");
        EXPECT_TRUE(at(*t, "Operadores", 6)) << t->screenText();
        keys(*t, "q");
        EXPECT_TRUE(t->waitForText("Leídas 1 de ")) << t->screenText();
        quit(*t);
    }
    {
        // Declined, then asked for in "Curso".
        auto t = start();
        ASSERT_TRUE(t->waitForText("¿Seguir leyendo donde se dejó?")) << t->screenText();
        keys(*t, "n");
        t->send("\x1b" "c");
        ASSERT_TRUE(t->waitForText("Continuar")) << t->screenText();
        t->waitQuiet(120, 3000);
        keys(*t, "c");
        EXPECT_TRUE(at(*t, "Operadores", 6)) << t->screenText();
        quit(*t);
    }
}

TEST_F(FindYourWay, BackAndForwardReturnToTheExactLine) {
    auto t = start();
    ASSERT_TRUE(keysUntil(*t, "\x1b" "b" "3", "Tema 3")) << t->screenText();
    keys(*t, std::string(40, 'j'));
    ASSERT_TRUE(at(*t, "Entrada y salida", 41)) << t->screenText();

    // A search jump, to another lesson's window.
    search(*t, "listas enlazadas");
    keys(*t, "\r");
    backAndForward(*t);

    // The next lesson, in the same window.
    keys(*t, kAltRight);
    ASSERT_TRUE(at(*t, "Operadores", 1)) << t->screenText();
    keys(*t, "jjj");
    keys(*t, kF8);
    EXPECT_TRUE(at(*t, "Entrada y salida", 41)) << t->screenText();
    keys(*t, kShiftF8);
    EXPECT_TRUE(at(*t, "Operadores", 4)) << t->screenText();

    // The index: its term's line, and back.
    keys(*t, kF8);
    ASSERT_TRUE(at(*t, "Entrada y salida", 41)) << t->screenText();
    ASSERT_TRUE(keysUntil(*t, kAltI, "Indice de términos")) << t->screenText();
    t->send("assi");
    ASSERT_TRUE(t->waitForText("ssign  ", 10000)) << t->screenText();
    t->waitQuiet(120, 3000);
    keys(*t, "\r");
    backAndForward(*t);
    quit(*t);
}

TEST_F(FindYourWay, TheIndexNarrowsAsOneTypesAndOpensTheTermsLine) {
    auto t = start();
    ASSERT_TRUE(keysUntil(*t, kAltI, "Indice de términos")) << t->screenText();
    t->send("ASSí");  // case and accents as one likes
    ASSERT_TRUE(t->waitForText("ssign  ", 10000)) << t->screenText();
    t->waitQuiet(120, 3000);
    // Every row of the list is the term, with its lesson and line.
    int rows = 0, line = -1;
    std::string lesson;
    for (int y = 0; y < t->rows(); ++y) {
        const std::string row = t->rowText(y);
        const auto term = row.find("ssign  ");
        if (term == std::string::npos) continue;
        ++rows;
        if (line < 0) {
            const auto l = row.find("línea ");
            ASSERT_NE(l, std::string::npos) << row;
            line = std::atoi(row.c_str() + l + 7);
        }
    }
    EXPECT_GE(rows, 1) << t->screenText();
    keys(*t, "\r");
    // The lesson, with the term's line in sight.
    ASSERT_TRUE(t->waitUntil([&] { return topLine(*t) > 0; }, 10000)) << t->screenText();
    EXPECT_TRUE(topLine(*t) <= line && line < topLine(*t) + 21) << line << "\n" << t->screenText();
    EXPECT_TRUE(t->screenText().find("ssign") != std::string::npos) << t->screenText();
    quit(*t);
}

TEST_F(FindYourWay, TheLettersOfAReader) {
    auto t = start();
    ASSERT_TRUE(keysUntil(*t, "\x1b" "b" "3", "Tema 3")) << t->screenText();
    keys(*t, "G");
    ASSERT_TRUE(t->waitUntil([&] { return topLine(*t) > 100; })) << t->screenText();
    const int last = topLine(*t);
    keys(*t, "b");
    EXPECT_TRUE(at(*t, "Entrada y salida", last - 20)) << t->screenText();
    keys(*t, "k");
    EXPECT_TRUE(at(*t, "Entrada y salida", last - 21)) << t->screenText();
    keys(*t, "g");
    EXPECT_TRUE(at(*t, "Entrada y salida", 1)) << t->screenText();
    keys(*t, " ");
    EXPECT_TRUE(at(*t, "Entrada y salida", 21)) << t->screenText();
    // q closes the window, as Esc.
    keys(*t, "q");
    EXPECT_TRUE(t->waitUntil([&] { return topLine(*t) < 0; })) << t->screenText();
    // / is F7; n and N the next and the previous hit.
    ASSERT_TRUE(keysUntil(*t, "\x1b" "b" "3", "Tema 3")) << t->screenText();
    ASSERT_TRUE(keysUntil(*t, "/", "Texto a buscar")) << t->screenText();
    t->send("\x19" "readln\r");  // Ctrl+Y empties the line first
    ASSERT_TRUE(t->waitForText("resultados en", 10000)) << t->screenText();
    t->waitQuiet(120, 3000);
    keys(*t, "\r");
    ASSERT_TRUE(t->waitUntil([&] { return topLine(*t) > 0; }, 10000));
    const std::string first = t->rowText(1) + std::to_string(topLine(*t));
    keys(*t, "n");
    ASSERT_TRUE(t->waitUntil([&] { return t->rowText(1) + std::to_string(topLine(*t)) != first; }, 10000))
        << t->screenText();
    keys(*t, "N");
    EXPECT_TRUE(t->waitUntil([&] { return t->rowText(1) + std::to_string(topLine(*t)) == first; }, 10000))
        << t->screenText();
    quit(*t);
}

TEST_F(FindYourWay, F3AcrossThreeLessonsLeavesOneWindow) {
    auto t = start();
    search(*t, "puntero");
    keys(*t, "\r");
    ASSERT_TRUE(t->waitUntil([&] { return topLine(*t) > 0; }, 10000));
    std::vector<std::string> titles{t->rowText(1)};
    for (int presses = 0; titles.size() < 3 && presses < 60; ++presses) {
        keys(*t, kF3);
        if (t->rowText(1) != titles.back()) titles.push_back(t->rowText(1));
    }
    ASSERT_EQ(titles.size(), 3u) << t->screenText();
    // One window: once it is closed, no lesson is left.
    keys(*t, "q");
    EXPECT_TRUE(t->waitUntil([&] { return topLine(*t) < 0; })) << t->screenText();
    EXPECT_NE(t->screenText().find("TIVEL"), std::string::npos) << t->screenText();
    quit(*t);
}

TEST_F(FindYourWay, APastedPieceOfAListingIsFound) {
    auto t = start();
    // Two lines of lesson 203's first example, as they are copied from the
    // screen: the margin, the indentation and the line break.
    search(*t, "  Write('Hola, ');\n    WriteLn('mundo');");
    EXPECT_NE(t->screenText().find("1 resultado en 1 lección"), std::string::npos) << t->screenText();
    EXPECT_NE(t->screenText().find("Entrada y salida"), std::string::npos) << t->screenText();
    keys(*t, "\x1b");
    t->pump(120);
    quit(*t);
}

} // namespace
