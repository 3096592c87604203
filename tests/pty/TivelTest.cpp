// TIVEL itself in a real terminal: the start screen, lessons, windows, help
// pages, the shell and the way out.
#include "support/KeyPresses.h"
#include "TivelSession.h"
#include "support/PtyTerminal.h"
#include "support/TerminalInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

using namespace terminal_input;


class Tivel : public TivelSession {
protected:
    using TivelSession::TivelSession;
    int escColumn() const { return static_cast<int>(t.rowText(24).find("ESC")); }
};

} // namespace

TEST_F(Tivel, StartScreenRowByRow) {
    std::string top = t.rowText(0);
    EXPECT_EQ(top.substr(0, 47), "  Curso  B\xC3\xA1sico  Ampliaciones  Ventanas  Ayuda");
    // Date at 50, time at 60, free memory at 67: the cells, not the bytes.
    std::string gadgets;
    for (int x = 50; x < 80; ++x) gadgets += t.cell(x, 0).text;
    EXPECT_TRUE(std::regex_match(gadgets, std::regex(R"(\d{1,2}-\d{1,2}-\d{1,2} *\d\d:\d\d  Libre: \d+ [KMG] *)")))
        << gadgets;
    // The welcome window fills the desktop, inactive (single lines).
    EXPECT_EQ(t.rowText(1), "┌" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "─"; return s; }() + "┐");
    EXPECT_NE(t.rowText(3).find("TIVEL V2.15. Curso de Pascal, por "), std::string::npos);
    EXPECT_NE(t.rowText(5).find("Versión 2.15, de fecha 20-12-96."), std::string::npos);
    EXPECT_EQ(t.rowText(24), " Alt+S-Salir  F10-Menu  F1-Ayuda  Mays+F1-El autor  ESC-Cerrar ventana");
    // Colours: black on cyan bars, the "~" parts in white, the window's
    // interior light grey on blue; Esc is dimmed with no window selected.
    EXPECT_EQ(t.cell(3, 0).fg, ansi(0x0));
    EXPECT_EQ(t.cell(3, 0).bg, ansi(0x3));
    EXPECT_EQ(t.cell(2, 0).fg, ansi(0xF));
    EXPECT_EQ(t.cell(1, 24).fg, ansi(0xF));
    EXPECT_EQ(t.cell(7, 24).fg, ansi(0x0));
    EXPECT_EQ(t.cell(escColumn(), 24).fg, ansi(0x8));
    EXPECT_EQ(t.cell(40, 2).bg, ansi(0x1));
    EXPECT_EQ(t.cell(40, 2).fg, ansi(0x7));
}

TEST_F(Tivel, AltBThenCOpensUnidadesOverTheDesktopAndScrolls) {
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    key("c");
    EXPECT_NE(t.rowText(1).find(" Unidades "), std::string::npos);
    EXPECT_EQ(t.rowText(1).substr(0, std::string("╔═[■]").size()), "╔═[■]");
    EXPECT_EQ(t.cell(79, 23).text, "┘");
    EXPECT_NE(t.rowText(3).find("CURSO DE PASCAL"), std::string::npos);
    // Example lines in light cyan on blue, ordinary text light grey.
    EXPECT_EQ(t.cell(6, 3).fg, ansi(0xB));
    EXPECT_EQ(t.cell(6, 3).bg, ansi(0x1));
    std::string second = cells(3, 0, 79);
    key(kDown);
    EXPECT_EQ(cells(2, 0, 79), second);
    key(kPgDn);
    std::string afterPage = cells(2, 0, 79);
    EXPECT_NE(afterPage, second);
    key(kCtrlPgDn);
    EXPECT_EQ(t.cell(79, 21).text, "■");  // the marker at the end
    key(kCtrlPgUp);
    EXPECT_EQ(t.cell(79, 3).text, "■");
    // Mouse: the down arrow and the wheel.
    key(click(79, 22));
    EXPECT_EQ(cells(2, 0, 79), second);
    key(wheelDown(40, 10));
    EXPECT_NE(cells(2, 0, 79), second);
}

TEST_F(Tivel, LessonWindowsMoveSizeZoomTileCascadeAndClose) {
    // Three lessons: Idea, Cambios, Unidades.
    for (const char* item : {"1", "2"}) {
        t.send("\x1b" "c");
        ASSERT_TRUE(t.waitForText("1.- Idea"));
        key(item);
    }
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    key("c");
    // F5 restores from the full desktop to the previous size, which here is
    // the same; move with Ctrl+F5 instead: shrink, then move.
    key(kCtrlF5);
    for (int i = 0; i < 10; ++i) t.send("\x1b[1;2D");
    for (int i = 0; i < 5; ++i) t.send("\x1b[1;2A");
    t.send("\x1b[C\x1b[C\x1b[B");
    key("\r");
    EXPECT_EQ(t.cell(2, 2).text, "╔");
    EXPECT_EQ(t.cell(71, 19).text, "┘");
    // Drag the title to move, the corner to size.
    key(press(30, 2) + drag(28, 3) + release(28, 3));
    EXPECT_EQ(t.cell(0, 3).text, "╔");
    key(press(69, 20) + drag(60, 18) + release(60, 18));
    EXPECT_EQ(t.cell(60, 18).text, "┘");
    // Zoom and back.
    key(kF5);
    EXPECT_EQ(t.cell(0, 1).text, "╔");
    EXPECT_EQ(t.cell(79, 23).text, "┘");
    key(kF5);
    EXPECT_EQ(t.cell(60, 18).text, "┘");
    // Tile: three windows, two on top and one across the bottom.
    t.send("\x1bv");
    ASSERT_TRUE(t.waitForText("Mosaico"));
    key("m");
    EXPECT_EQ(t.cell(0, 1).text, "╔");
    EXPECT_EQ(t.cell(40, 1).text, "┌");
    EXPECT_EQ(t.cell(0, 12).text, "┌");
    EXPECT_NE(t.rowText(1).find("Unidades"), std::string::npos);
    // Cascade: stacked from the top left.
    t.send("\x1bv");
    ASSERT_TRUE(t.waitForText("Cascada"));
    key("a");
    EXPECT_EQ(t.cell(0, 1).text, "┌");
    EXPECT_EQ(t.cell(1, 2).text, "┌");
    EXPECT_EQ(t.cell(2, 3).text, "╔");
    // Close all three with Esc; the welcome window is whole again and the
    // window keys are dimmed.
    esc();
    esc();
    esc();
    EXPECT_NE(t.rowText(3).find("TIVEL V2.15"), std::string::npos);
    EXPECT_EQ(t.cell(escColumn(), 24).fg, ansi(0x8));
}

TEST_F(Tivel, HelpPagesAndTheirStatusLine) {
    key(kF1);
    EXPECT_NE(t.rowText(1).find(" Ayuda "), std::string::npos);
    EXPECT_EQ(t.rowText(24), " AYUDA │ Estás en una ventana de ayuda.  Pulsa ESC para volver.");
    EXPECT_NE(t.screenText().find("símbolo ‼ a su derecha"), std::string::npos);
    // White on red.
    EXPECT_EQ(t.cell(20, 3).bg, ansi(0x4));
    // Enter does nothing here, Alt-X neither; Esc closes.
    key("\r");
    key("\x1bx");
    EXPECT_NE(t.rowText(1).find(" Ayuda "), std::string::npos);
    esc();
    EXPECT_EQ(t.rowText(24), " Alt+S-Salir  F10-Menu  F1-Ayuda  Mays+F1-El autor  ESC-Cerrar ventana");
    key(kShiftF1);
    EXPECT_NE(t.screenText().find("Ayuda: El autor"), std::string::npos);
    esc();
    // Alt-F1: the latest version, first page with its button; Esc stops.
    key(kAltF1);
    EXPECT_NE(t.screenText().find("Ayuda: Ultima versión (1/2)"), std::string::npos);
    EXPECT_NE(t.screenText().find("Pulsa Intro para Seguir"), std::string::npos);
    esc();
    EXPECT_EQ(t.screenText().find("Ultima versión"), std::string::npos);
    // Again, Enter goes on to the second page.
    key(kAltF1);
    key("\r");
    EXPECT_NE(t.screenText().find("Ayuda: Ultima versión (2/2)"), std::string::npos);
    esc();
    // Ctrl-F1: the extended edition, with the hot letter S.
    key(kCtrlF1);
    EXPECT_NE(t.screenText().find("Ayuda: Versión ampliada (1/2)"), std::string::npos);
    key("s");
    EXPECT_NE(t.screenText().find("Ayuda:  Versión ampliada (2/2)"), std::string::npos);
    esc();
    EXPECT_NE(t.rowText(3).find("TIVEL V2.15"), std::string::npos);
}

TEST_F(Tivel, MenuKeysReachEveryMenu) {
    // F10 starts at the first title, shown selected (light grey on black).
    key(kF10);
    EXPECT_EQ(t.cell(3, 0).bg, ansi(0x0));
    esc();
    for (auto [altKey, item] : {std::pair{"\x1b" "a", "Otras órdenes no vistas"}, {"\x1bv", "Tamaño/mover"},
                                {"\x1by", "Ayuda general"}, {"\x1b" "b", "Ventanas de texto"}}) {
        key(altKey);
        EXPECT_NE(t.screenText().find(item), std::string::npos) << item;
        esc();
    }
    // Window keys do nothing while no lesson window is there.
    key(kF5);
    key(kCtrlF5);
    EXPECT_NE(t.rowText(3).find("TIVEL V2.15"), std::string::npos);
}

TEST_F(Tivel, ShellAndBackToTheSameScreen) {
    char dir[] = "/tmp/tivel-shellXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string script = std::string(dir) + "/sh";
    std::ofstream(script) << "#!/bin/sh\necho dentro-del-shell\nsleep 0.3\n";
    ::chmod(script.c_str(), 0755);
    PtyTerminal s({.program = testBinary("tivel"), .env = {{"COMSPEC", script}}});
    ASSERT_TRUE(s.waitForText("TIVEL V2.15"));
    s.send("\x1b" "b");
    ASSERT_TRUE(s.waitForText("C.- Unidades"));
    s.send("c");
    ASSERT_TRUE(s.waitForText("Unidades"));
    s.waitQuiet();
    std::string before = s.screenText();
    s.send("\x1bz");
    ASSERT_TRUE(s.waitForText("Teclea EXIT para volver a TIVEL... dentro-del-shell"));
    ASSERT_TRUE(s.waitForText(" Unidades ", 5000));
    s.waitQuiet(300);
    std::string after = s.screenText();
    // The clock may have moved on; compare below the top row.
    EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));
    s.send("\x1bx");
    auto st = s.waitExit();
    ASSERT_TRUE(st);
    EXPECT_EQ(st->shellStatus(), 0);
    std::remove(script.c_str());
    ::rmdir(dir);
}

TEST_F(Tivel, QuitWithThreeWindowsWritesTheBannerAndEndsWithZero) {
    for (int i = 0; i < 3; ++i) {
        t.send("\x1b" "c");
        ASSERT_TRUE(t.waitForText("1.- Idea"));
        key("1");
    }
    t.send("\x1bs");  // Alt-S through the status line
    auto st = t.waitExit();
    ASSERT_TRUE(st);
    EXPECT_EQ(st->shellStatus(), 0);
    t.pump(50);
    EXPECT_EQ(t.rowText(0), "Saliendo de TIVEL, versión 2.15...");
    EXPECT_EQ(t.rowText(1), "");
    EXPECT_EQ(t.rowText(2), "Por Pepe Ficticio, 20-12-96.");
    EXPECT_EQ(t.rowText(3), "");
    EXPECT_EQ(t.cell(0, 0).fg, ansi(0xF));
    EXPECT_EQ(t.cell(0, 2).fg, ansi(0x7));
    EXPECT_EQ(t.modes().leftOn(), "");
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
}

class TivelMonochrome : public Tivel {
protected:
    TivelMonochrome() : Tivel(PtyOptions{.env = {{"TERM", "vt100"}}}) {}
};

TEST_F(TivelMonochrome, DrawsWithReverseAndBoldOnly) {
    // Menu bar: 0x07 normal text, not reversed; the status line the same.
    EXPECT_FALSE(t.cell(3, 0).reverse);
    // The desktop and window interior: 0x70 desktop entry is reverse, the
    // window text 0x07 plain.
    EXPECT_FALSE(t.cell(40, 2).reverse);
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    EXPECT_TRUE(t.cell(10, 2).reverse);  // the selected item, 0x70
    key("c");
    EXPECT_NE(t.rowText(1).find("Unidades"), std::string::npos);
    EXPECT_EQ(t.cell(2, 3).fg, -1);  // no colours at all
}

class TivelNoColor : public Tivel {
protected:
    TivelNoColor() : Tivel(PtyOptions{.env = {{"NO_COLOR", "1"}}}) {}
};

TEST_F(TivelNoColor, BlackAndWhitePalette) {
    // Black-and-white: the bars are 0x70, reverse video, and no colour is sent.
    EXPECT_TRUE(t.cell(3, 0).reverse);
    EXPECT_EQ(t.cell(3, 0).fg, -1);
    EXPECT_TRUE(t.cell(3, 24).reverse || t.cell(5, 24).reverse);
}

// A terminal that answers it has left and right margins gets one line down
// as a scroll between the window's edges: the frame and the scroll bar stay,
// one new row of text is written, and the margins mode is off again at the end.
TEST_F(Tivel, LineDownScrollsBetweenTheTerminalsMargins) {
    EXPECT_NE(t.output().find("\x1b[?69$p"), std::string::npos) << "the terminal is asked";
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    key("c");
    const std::size_t first = t.output().size();
    key(kDown);  // past the thumb's first move
    // Columns 1 to 78: inside the frame, left of the scroll bar.
    std::vector<std::string> before;
    for (int row = 2; row <= 22; ++row) before.push_back(cells(row, 1, 78));
    const std::size_t from = t.output().size();
    key(kDown);
    const std::string press = t.output().substr(from);
    EXPECT_NE(t.output().find("\x1b[?69h"), std::string::npos);
    EXPECT_NE(t.output().find("s\x1b[3;23r", first), std::string::npos)
        << ::testing::PrintToString(t.output().substr(first));
    // The second press finds the margins and the region as the first left them.
    EXPECT_NE(press.find("\x1b[S"), std::string::npos) << ::testing::PrintToString(press);
    EXPECT_EQ(press.find("\x1b[3;23r"), std::string::npos) << ::testing::PrintToString(press);
    EXPECT_LT(press.size(), 120u) << ::testing::PrintToString(press);
    for (int row = 2; row <= 21; ++row) {
        EXPECT_EQ(cells(row, 1, 78), before[static_cast<std::size_t>(row - 1)]) << "row " << row;
        EXPECT_EQ(t.cell(0, row).text, "║");
    }
    t.send("\x1bx");
    ASSERT_TRUE(t.waitExit());
    const std::string& out = t.output();
    EXPECT_GT(out.rfind("\x1b[?69l"), out.rfind("\x1b[?69h"));
}

namespace {
class TivelInTmux : public TivelSession {
protected:
    TivelInTmux() : TivelSession(PtyOptions{.env = {{"TERM", "tmux-256color"}}}) {}
};
} // namespace

// Every terminal that speaks ANSI is asked what it is, whatever TERM says;
// one line down is still the terminal's scroll.
TEST_F(TivelInTmux, IsAskedAsAnyTerminalAndStillScrolls) {
    EXPECT_NE(t.output().find("\x1b[?69$p"), std::string::npos);
    EXPECT_NE(t.output().find("\x1b[c"), std::string::npos);
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    key("c");
    const std::string second = cells(3, 1, 78);
    const std::size_t from = t.output().size();
    key(kDown);
    EXPECT_EQ(cells(2, 1, 78), second);
    EXPECT_EQ(t.cell(0, 2).text, "║");
    EXPECT_NE(t.output().find("\x1b[3;23r", from), std::string::npos);
}

// Inside a real tmux (the harness plays the outer terminal) the screen is
// cell for cell the one shown straight on xterm: what tmux does beyond its
// entry (erases in colour, ECH, REP of one-byte characters, no autowrap)
// is used, and the scroll region the writer leaves set between frames is
// kept straight.
TEST(TivelThroughTmux, ShowsWhatXtermShows) {
    if (::access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "no tmux";
    const std::string socket = "tivel-test-" + std::to_string(::getpid());
    struct ServerGuard {
        std::string socket;
        ~ServerGuard() { std::system(("tmux -L " + socket + " kill-server 2>/dev/null").c_str()); }
    } guard{socket};
    PtyOptions viaTmux;
    viaTmux.program = "/usr/bin/tmux";
    viaTmux.args = {"-L", socket, "-f", "/dev/null", "new-session", testBinary("tivel"), ";", "set", "-g",
                    "status", "off", ";", "set", "-s", "escape-time", "10"};
    viaTmux.env = {{"TMUX", std::nullopt}};
    PtyOptions direct;
    direct.program = testBinary("tivel");
    PtyTerminal a(direct), b(viaTmux);
    ASSERT_TRUE(a.waitForText("TIVEL V2.15"));
    ASSERT_TRUE(b.waitForText("TIVEL V2.15", 10000)) << b.screenText();
    // Everything but the gadgets' row, whose clock may turn between the two.
    auto difference = [&]() -> std::string {
        for (int y = 1; y < 25; ++y)
            for (int x = 0; x < 80; ++x) {
                const CellInfo p = a.cell(x, y), q = b.cell(x, y);
                if (p.text != q.text || p.bg != q.bg || (p.text != " " && p.fg != q.fg))
                    return "cell " + std::to_string(x) + "," + std::to_string(y) + ": '" + p.text + "' " +
                           std::to_string(p.fg) + "/" + std::to_string(p.bg) + " against '" + q.text + "' " +
                           std::to_string(q.fg) + "/" + std::to_string(q.bg) + "\n" + b.screenText();
            }
        return "";
    };
    auto press = [&](const std::string& k, int times = 1) {
        for (int i = 0; i < times; ++i) {
            a.send(k);
            b.send(k);
            a.waitQuiet(60, 3000);
            b.waitQuiet(60, 3000);
        }
    };
    ASSERT_EQ(difference(), "");
    press("\x1b" "b");
    press("g");
    press("v");
    EXPECT_EQ(difference(), "") << "opened";
    press(kDown, 12);
    EXPECT_EQ(difference(), "") << "line by line";
    press(kPgDn, 2);
    press("\x1b[A", 5);
    EXPECT_EQ(difference(), "") << "paged and back";
    // Moved and narrowed: now only part of the width scrolls.
    press(kCtrlF5);
    press(kRight, 6);
    press("\x1b[1;2D", 20);  // Shift+Left narrows it
    press("\r");
    press(kDown, 6);
    press(kEnd);
    EXPECT_EQ(difference(), "") << "a narrower window";
    press(kF5);
    press(kDown, 4);
    EXPECT_EQ(difference(), "") << "zoomed";
}
