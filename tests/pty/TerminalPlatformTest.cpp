// The terminal platform in a real pty: what reaches the screen, the keys and
// the mouse as terminals send them, resizing, every way out, the shell
// escape and refusals. The probe program (tests/programs/platform_probe.cpp)
// reports each event on row 5 as "<n> key CODE/SHIFT" and so on.
#include "framework/views/Keys.h"
#include "framework/platform/Platform.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/GlyphMap.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"
#include "support/TerminalKeyBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs a probe program in a pty and checks both directions of the terminal back end: the cells and
// modes its output produces, and the events it makes of the bytes it reads. In a typical test
// probe builds the options, PtyTerminal starts the program, "ready" is waited for before anything
// is sent, and the result is read from the event row or the raw output. The probe numbers its
// events from 1, so a numbered report also shows that no unexpected event came earlier. Leaving is
// checked by comparing termios and modes with those from before the start. The first two tests
// need no pty and call the colour and glyph functions directly.
constexpr int kEventRow = 5;

// A variable paired with nullopt is removed from the program's environment, while one paired with
// an empty string is set and empty. The refusals for an unset and an empty TERM depend on that
// difference.
PtyOptions probe(std::vector<std::pair<std::string, std::optional<std::string>>> env = {},
                 std::vector<std::string> args = {}) {
    PtyOptions o;
    o.program = testBinary("platform_probe");
    o.env = std::move(env);
    o.args = std::move(args);
    return o;
}

// Code 2D78 without modifiers as the first event gives "1 key 2D78/00". The digits are upper case
// and padded with zeros because the result is compared as text with the probe's row.
std::string keyReport(int n, TKeyCode code, std::uint8_t shift) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d key %04X/%02X", n, code, shift);
    return buf;
}

// A file that cannot be opened reads as an empty string, so a marker that was not written shows up
// as a failed comparison and not as an exception.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// ---- Pure parts of the back end ----

TEST(CellStyle, ColourOrderAndDepths) {
    // PC colours keep blue in bit 0 and red in bit 2, ANSI the other way round, so the mapping
    // swaps those two bits and leaves green and brightness alone: 6 (0110) becomes 3 (0011), and 9
    // (1001) becomes 12 (1100).
    EXPECT_EQ(ansiColor(1), 4);   // PC blue is ANSI 4
    EXPECT_EQ(ansiColor(4), 1);   // PC red is ANSI 1
    EXPECT_EQ(ansiColor(6), 3);   // brown/yellow
    EXPECT_EQ(ansiColor(9), 12);  // bright blue
    // The low four bits of an attribute are the foreground, the next three the background. 0x1F is
    // 15 on 1, and 1 is ANSI 4; with eight colours the 15 becomes 7 plus bold. 0x9E drops its top
    // bit and gives 14 on 1, which is ANSI 11 on 4.
    const struct {
        std::uint8_t attr;
        ColorDepth depth;
        // Without colours a background other than 0 turns into reverse and a bright foreground
        // into bold. Equal foreground and background, as in 0x77 and 0x00, hide the text; 0x08
        // differs from its background and so stays readable.
        CellStyle style;
    } cases[] = {
        {0x1F, ColorDepth::Sixteen, {true, 15, 4, false, false, false}},
        {0x1F, ColorDepth::Eight, {true, 7, 4, true, false, false}},
        {0x9E, ColorDepth::Sixteen, {true, 11, 4, false, false, false}},  // blink ignored
        {0x07, ColorDepth::None, {false, 7, 0, false, false, false}},
        {0x0F, ColorDepth::None, {false, 7, 0, true, false, false}},
        {0x70, ColorDepth::None, {false, 7, 0, false, true, false}},
        {0x1F, ColorDepth::None, {false, 7, 0, true, true, false}},
        {0x77, ColorDepth::None, {false, 7, 0, false, false, true}},
        {0x00, ColorDepth::None, {false, 7, 0, false, false, true}},
        {0x08, ColorDepth::None, {false, 7, 0, true, false, false}},  // dark grey stays visible
    };
    // The cast to int makes the stream print a number; a std::uint8_t would be written as a
    // character, and std::hex would not apply.
    for (const auto& c : cases) EXPECT_EQ(styleFor(c.attr, c.depth), c.style) << std::hex << int(c.attr);
}

TEST(GlyphMap, EveryByteHasAReadableStandIn) {
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const char c = asciiStandIn(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
        const Glyph g = glyphFor(static_cast<std::uint8_t>(b), false);
        // Line drawing glyphs meet this bound too, since the VT100 line set is addressed with
        // ASCII letters.
        EXPECT_LT(g.ch, 0x80u) << b;
    }
    EXPECT_EQ(asciiStandIn(0x82), 'e');
    EXPECT_EQ(asciiStandIn(0xA4), 'n');
    EXPECT_EQ(asciiStandIn(0xB2), '#');
    EXPECT_EQ(glyphFor(0xCD, false).kind, Glyph::Kind::LineDrawing);  // ═ as a VT100 line
    EXPECT_EQ(glyphFor(0x13, true).ch, U'‼');
}

// ---- Output ----

TEST(TerminalPlatform, GlyphsAndColoursReachTheCells) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready 80x25")) << t.screenText();
    EXPECT_EQ(t.rowText(0), "probe color");
    EXPECT_EQ(t.rowText(1), "♥○‼╔═╗│░▒▓█éñß°►◄▲▼");
    EXPECT_EQ(t.cell(0, 0).fg, 15);
    EXPECT_EQ(t.cell(0, 0).bg, 4);
    // Column i of row 2 has PC foreground i, and column i of row 3 PC background i. The expected
    // values go through ansiColor, which the CellStyle test checks against literal numbers.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.cell(i, 2).fg, ansiColor(i)) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.cell(i, 3).bg, ansiColor(i)) << i;
    EXPECT_EQ(t.cell(8, 4).fg, 11);  // 0x9E: bright yellow on blue, no blink
    EXPECT_EQ(t.cell(8, 4).bg, 4);
    const auto cur = t.cursor();
    EXPECT_TRUE(cur.visible);
    EXPECT_EQ(cur.col, 2);
    EXPECT_EQ(cur.row, 5);
    EXPECT_TRUE(t.modes().altScreen);
}

TEST(TerminalPlatform, EightColoursShowBrightAsBold) {
    PtyTerminal t(probe({{"TERM", "xterm"}}));
    ASSERT_TRUE(t.waitForText("ready"));
    // Column 9 is bright blue, which eight colours can show as ANSI 4 plus bold. Column 1 is plain
    // blue, so bold there would make the two indistinguishable.
    EXPECT_EQ(t.cell(9, 2).fg, 4);
    EXPECT_TRUE(t.cell(9, 2).bold);
    EXPECT_FALSE(t.cell(1, 2).bold);
}

TEST(TerminalPlatform, NoColoursMeansMonochromeDrawnLegibly) {
    PtyTerminal t(probe({{"TERM", "vt100"}}));
    ASSERT_TRUE(t.waitForText("ready"));
    EXPECT_EQ(t.rowText(0), "probe monochrome");
    EXPECT_TRUE(t.cell(0, 0).reverse);   // 0x1F: blue background
    EXPECT_TRUE(t.cell(0, 0).bold);
    // Columns 0 and 1 of this row differ in background, 0 and 1, and that alone decides whether
    // the cell is reversed.
    EXPECT_EQ(t.cell(0, 3).reverse, false);  // 0x0F on black
    EXPECT_EQ(t.cell(1, 3).reverse, true);
    EXPECT_EQ(t.rowText(4).substr(0, 6), "      ");  // 0x77 stays invisible
    EXPECT_EQ(t.cell(0, 2).text, " ");         // 0x00 as well
    EXPECT_EQ(t.cell(0, 0).bg, -1);            // and no colour at all
}

TEST(TerminalPlatform, NoColorGivesBlackAndWhite) {
    {
        PtyTerminal t(probe({{"NO_COLOR", "1"}}));
        ASSERT_TRUE(t.waitForText("ready"));
        EXPECT_EQ(t.rowText(0), "probe blackwhite");
        EXPECT_EQ(t.cell(3, 2).fg, -1);
        EXPECT_TRUE(t.cell(0, 0).reverse);
    }
    // A NO_COLOR that is set but empty counts as absent, so the test covers the value as well as
    // the presence of the variable.
    PtyTerminal empty(probe({{"NO_COLOR", ""}}));
    ASSERT_TRUE(empty.waitForText("ready"));
    EXPECT_EQ(empty.rowText(0), "probe color");
}

TEST(TerminalPlatform, CLocaleUsesLineDrawingAndStandIns) {
    PtyTerminal t(probe({{"LANG", "C"}}));
    ASSERT_TRUE(t.waitForText("ready"));
    // The VT100 line set has single lines only; letters lose their accents.
    EXPECT_EQ(t.rowText(1), "*o!┌─┐│▒▒##enB°><^v");
    // The box characters in the row above are made by the emulator, which shows ASCII letters as
    // lines once the VT100 set is selected. The program's own bytes must therefore all stay below
    // 0x80, even though the row holds Unicode text.
    for (unsigned char c : t.output()) ASSERT_LT(c, 0x80) << "a byte of no encoding reached the terminal";
}

// ---- Keys ----

class Keys : public ::testing::TestWithParam<const char*> {};

TEST_P(Keys, ArriveAsFrameworkCodes) {
    PtyTerminal t(probe({{"TERM", GetParam()}}));
    ASSERT_TRUE(t.waitForText("ready"));
    int n = 0;
    for (const TerminalKeyBytes& k : kTerminalKeyBytes) {
        t.send(k.bytes);
        const std::string want = keyReport(++n, k.code, k.shift);
        // Each report is awaited before the next key goes out, so that an Esc and the bytes after
        // it cannot run together. A lost key would shift the numbers of those that follow, so the
        // test stops here. The failure message skips a leading Esc to keep it from acting on the
        // terminal that displays it.
        ASSERT_TRUE(t.waitForRow(kEventRow, want, 2000))
            << GetParam() << ": sent " << (k.bytes + (k.bytes[0] == '\x1b')) << ", want " << want << ", row shows "
            << t.rowText(kEventRow);
    }
}

// A report changes one row: the flush writes that, not the screen.
TEST(TerminalPlatform, FlushWritesOnlyWhatChanged) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready"));
    // The start's output must have finished before its size is taken, or late bytes of the first
    // frame would count against the key.
    t.waitQuiet();
    const std::size_t before = t.output().size();
    t.send("x");
    // A key code has the PC scan code in its high byte and the character in its low byte: 2D is
    // the X key and 78 is "x". In the same way 011B is Esc and 1F73 is "s".
    ASSERT_TRUE(t.waitForRow(kEventRow, "1 key 2D78"));
    t.waitQuiet();
    // The bound leaves room for cursor moves and attributes around one short report, but not for
    // writing out the 2000 cells of an 80x25 screen.
    EXPECT_LT(t.output().size() - before, 60u) << t.output().substr(before);
}

TEST_P(Keys, LoneEscActsAtOnce) {
    PtyTerminal t(probe({{"TERM", GetParam()}}));
    ASSERT_TRUE(t.waitForText("ready"));
    const auto start = std::chrono::steady_clock::now();
    t.send("\x1b");
    ASSERT_TRUE(t.waitForRow(kEventRow, "1 key 011B", 2000));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Esc is also the first byte of longer sequences, so the parser has to hold it briefly to see
    // whether more follows. This bounds that delay; the longer wait above lets a slow answer fail
    // here with its measured time.
    EXPECT_LT(ms, 200) << "Esc took " << ms << " ms";
}

TEST_P(Keys, MousePressDragReleaseAndWheel) {
    PtyTerminal t(probe({{"TERM", GetParam()}}));
    ASSERT_TRUE(t.waitForText("ready"));
    const std::set<int> asked{1000, 1002, 1006};
    // The whole set is compared, so a missing mode fails and so does an extra one. 1000 asks for
    // presses and releases, 1002 for motion with a button held, 1006 for the decimal form of the
    // reports sent below.
    EXPECT_EQ(t.modes().mouseModes, asked);
    // The fields are button, column and row, counted from 1, so 11;6 is reported as 10,5. A final
    // M is a press and m a release. Adding 32 to the button marks motion, and 64 and 65 are the
    // wheel. Buttons 0 and 2 come out as 1 and 2.
    const std::pair<const char*, const char*> steps[] = {
        {"\x1b[<0;11;6M", "1 mouse press 1 10,5"},   {"\x1b[<32;12;6M", "2 mouse move 1 11,5"},
        {"\x1b[<32;15;8M", "3 mouse move 1 14,7"},   {"\x1b[<0;15;8m", "4 mouse release 1 14,7"},
        {"\x1b[<2;80;25M", "5 mouse press 2 79,24"}, {"\x1b[<2;80;25m", "6 mouse release 2 79,24"},
        {"\x1b[<64;3;3M", "7 mouse wheelup 0 2,2"},  {"\x1b[<65;3;3M", "8 mouse wheeldown 0 2,2"},
    };
    for (const auto& [bytes, want] : steps) {
        t.send(bytes);
        ASSERT_TRUE(t.waitForRow(kEventRow, want, 2000)) << want << ", row shows " << t.rowText(kEventRow);
    }
}

// Pasted text comes bracketed and reaches the program as one paste, its
// keys and line ends text; then keys are keys again.
TEST_P(Keys, BracketedPasteIsTextNotKeys) {
    PtyTerminal t(probe({{"TERM", GetParam()}}));
    ASSERT_TRUE(t.waitForText("ready"));
    EXPECT_TRUE(t.modes().bracketedPaste);
    // The paste is 16 bytes, with the two-byte ñ counted as two, and the report shows a dot for
    // each control or non-ASCII byte. It contains a q, which as a key would end the probe; the q
    // sent after the paste does end it.
    t.send("\x1b[200~uno\r\ndos \x1b[A\x03q\xc3\xb1\x1b[201~");
    ASSERT_TRUE(t.waitForRow(kEventRow, "1 paste 16 uno..dos .[A.q..", 2000)) << t.rowText(kEventRow);
    t.send("q");
    ASSERT_TRUE(t.waitExit());
}

INSTANTIATE_TEST_SUITE_P(Terms, Keys, ::testing::Values("xterm-256color", "tmux-256color"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphens of the TERM values are replaced.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The probe inside a real tmux, the harness playing the outer xterm: keys
// and mouse reports go through tmux's own parsing and re-encoding.
TEST(InsideTmux, KeysAndMouseComeThrough) {
    if (::access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "no tmux";
    // The process id keeps test processes running at the same time off one another's tmux server.
    const std::string socket = "tivel-test-" + std::to_string(::getpid());
    PtyOptions o;
    o.program = "/usr/bin/tmux";
    // A lone ";" argument separates tmux commands. /dev/null keeps the user's configuration out,
    // and the status line is turned off because it would take one of the 25 rows from the pane.
    // The short escape-time makes tmux pass a lone Esc on soon.
    o.args = {"-L", socket, "-f", "/dev/null", "new-session", testBinary("platform_probe"), ";",
              "set", "-g", "status", "off", ";", "set", "-g", "mouse", "on", ";", "set", "-s", "escape-time", "10"};
    // With TMUX set, as when the tests are themselves run inside tmux, new-session would refuse to
    // nest.
    o.env = {{"TMUX", std::nullopt}};
    // Declared before the terminal and so destroyed after it, also when an assertion leaves the
    // test early; otherwise the detached server could stay behind.
    struct ServerGuard {
        std::string socket;
        ~ServerGuard() { std::system(("tmux -L " + socket + " kill-server 2>/dev/null").c_str()); }
    } guard{socket};
    PtyTerminal t(o);
    // tmux may start the pane at another size and resize it as the client
    // attaches: then the probe's first event is that resize.
    ASSERT_TRUE(t.waitUntil(
        [&] {
            const std::string row = t.rowText(kEventRow);
            return row.find("ready 80x25") != std::string::npos || row.find("resize 80x25") != std::string::npos;
        },
        10000))
        << t.screenText();
    t.waitQuiet(100, 2000);
    // A row "1 resize 80x25" makes n 1, because atoi reads the leading number; a row still showing
    // "ready" makes it 0. The reports expected below are counted on from there.
    const int n = t.rowText(kEventRow).find("resize") != std::string::npos ? std::atoi(t.rowText(kEventRow).c_str()) : 0;
    auto mouse = [&](int i, const char* what) { return std::to_string(n + i) + " mouse " + what; };
    // The number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so 1;5P is
    // Ctrl+F1 and 1;3P is Alt+F1. The lone Esc is followed by a wait for its report, which keeps
    // it apart from the mouse sequence after it.
    const std::pair<const char*, std::string> steps[] = {
        {"\x1b[1;5P", keyReport(n + 1, kbCtrlF1, kbCtrlShift)},
        {"\x1b[1;2P", keyReport(n + 2, kbShiftF1, kbShift)},
        {"\x1b[1;3P", keyReport(n + 3, kbAltF1, kbAltShift)},
        {"\x1b[15;5~", keyReport(n + 4, kbCtrlF5, kbCtrlShift)},
        {"\x1b[6;5~", keyReport(n + 5, kbCtrlPgDn, kbCtrlShift)},
        {"\x1b[5;5~", keyReport(n + 6, kbCtrlPgUp, kbCtrlShift)},
        {"\x1bx", keyReport(n + 7, kbAltX, kbAltShift)},
        {"\x1b", keyReport(n + 8, kbEsc, 0)},
        {"\x1b[<0;11;6M", mouse(9, "press 1 10,5")},
        {"\x1b[<32;14;8M", mouse(10, "move 1 13,7")},
        {"\x1b[<0;14;8m", mouse(11, "release 1 13,7")},
        {"\x1b[<65;3;3M", mouse(12, "wheeldown 0 2,2")},
    };
    for (const auto& [bytes, want] : steps) {
        t.send(bytes);
        EXPECT_TRUE(t.waitForRow(kEventRow, want, 3000)) << want << ", row shows " << t.rowText(kEventRow);
    }
    t.send("q");
    ASSERT_TRUE(t.waitExit(10000));  // tmux ends with its only pane
    EXPECT_EQ(t.modes().leftOn(), "");
}

// ---- Resize ----

TEST(TerminalPlatform, ResizeIsReportedAndDrawn) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready 80x25"));
    t.resize(100, 30);
    ASSERT_TRUE(t.waitForRow(kEventRow, "1 resize 100x30")) << t.screenText();
    EXPECT_EQ(t.rowText(0), "probe color");
    // Ten rows still include row 5, where the report is read.
    t.resize(40, 10);
    ASSERT_TRUE(t.waitForRow(kEventRow, "2 resize 40x10")) << t.screenText();
    t.send("q");
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->shellStatus(), 0);
}

// ---- Every way out leaves the terminal as it was ----

struct Ending {
    const char* name;
    std::vector<std::string> args;
    std::function<void(PtyTerminal&)> act;
    int status;
};

class WaysOut : public ::testing::TestWithParam<Ending> {};

TEST_P(WaysOut, RestoreTheTerminal) {
    const Ending& e = GetParam();
    PtyTerminal t(probe({}, e.args));
    ASSERT_TRUE(t.waitForText("ready"));
    ASSERT_TRUE(t.modes().altScreen);
    // Without this check, equal settings at the end would prove nothing, since the program might
    // not have changed them at all.
    ASSERT_NE(termiosDifference(t.initialTermios(), t.currentTermios()), "");  // raw while running
    e.act(t);
    auto status = t.waitExit();
    ASSERT_TRUE(status) << e.name << " did not end";
    EXPECT_EQ(status->shellStatus(), e.status) << e.name;
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "") << e.name;
    EXPECT_EQ(t.modes().leftOn(), "") << e.name;
}

void sendKey(PtyTerminal& t, const char* k) { t.send(k); }

// The key c sets off the crash chosen on the command line. Those cases expect the status of the
// signal itself, 139 for SIGSEGV (11) and 134 for SIGABRT (6), so restoring the terminal must not
// hide how the program died.
INSTANTIATE_TEST_SUITE_P(
    Probe, WaysOut,
    ::testing::Values(Ending{"quit", {}, [](PtyTerminal& pty) { sendKey(pty, "q"); }, 0},
                      Ending{"SIGTERM", {}, [](PtyTerminal& pty) { pty.signal(SIGTERM); }, 128 + SIGTERM},
                      Ending{"SIGHUP", {}, [](PtyTerminal& pty) { pty.signal(SIGHUP); }, 128 + SIGHUP},
                      Ending{"SIGINT", {}, [](PtyTerminal& pty) { pty.signal(SIGINT); }, 128 + SIGINT},
                      Ending{"SIGQUIT", {}, [](PtyTerminal& pty) { pty.signal(SIGQUIT); }, 128 + SIGQUIT},
                      Ending{"segv", {"--crash=segv"}, [](PtyTerminal& pty) { sendKey(pty, "c"); }, 128 + SIGSEGV},
                      Ending{"abort", {"--crash=abort"}, [](PtyTerminal& pty) { sendKey(pty, "c"); }, 128 + SIGABRT},
                      Ending{"ctrl-c is a key", {}, [](PtyTerminal& pty) {
                                 // In raw mode the kernel does not turn byte 3 into SIGINT, so it
                                 // arrives as a key, and the q after it gives status 0 where a
                                 // SIGINT would give 130.
                                 sendKey(pty, "\x03");
                                 pty.waitForRow(kEventRow, "key 2E03");
                                 sendKey(pty, "q");
                             }, 0}),
    [](const ::testing::TestParamInfo<Ending>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(TerminalPlatform, BannerGoesToTheNormalScreenAfterQuit) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready"));
    t.send("q");
    ASSERT_TRUE(t.waitExit());
    // Text written before leaving the alternate screen would disappear with it, so the banner rows
    // are looked for once the normal screen is back.
    EXPECT_FALSE(t.modes().altScreen);
    EXPECT_EQ(t.rowText(0), "Goodbye from the probe");
    EXPECT_EQ(t.cell(0, 0).fg, 15);
    EXPECT_EQ(t.cell(0, 0).bg, 4);
    EXPECT_EQ(t.rowText(1), "second line é──");
    EXPECT_EQ(t.cell(0, 1).bg, 0);
    EXPECT_EQ(t.cell(0, 2).bg, -1);  // normal attributes after the last line
}

// True sends Ctrl+Z as a byte for the program to act on; false sends SIGTSTP to the process.
class Suspension : public ::testing::TestWithParam<bool> {};

// Ctrl+Z (a key in raw mode) or SIGTSTP from outside, under a shell with job
// control: the terminal is the shell's while stopped; on SIGCONT the screen
// comes back whole and working.
TEST_P(Suspension, StopsLikeAJobAndComesBackWhole) {
    PtyOptions o = probe();
    // The kernel does not let SIGTSTP stop a process whose group is orphaned, so the probe needs a
    // parent with job control for the stop to happen.
    o.jobControl = true;
    PtyTerminal t(o);
    ASSERT_TRUE(t.waitForText("ready"));
    if (GetParam()) t.send("\x1a");
    else t.signal(SIGTSTP);
    ASSERT_TRUE(t.waitStopped());
    // Takes in what the program wrote just before it stopped; the modes are known only from output
    // that has been read.
    t.pump(50);
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
    EXPECT_EQ(t.modes().leftOn(), "");
    t.signal(SIGCONT);
    // Both conditions are needed, since the alternate screen comes on before the rows have been
    // painted.
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0) == "probe color"; }));
    EXPECT_EQ(t.rowText(1), "♥○‼╔═╗│░▒▓█éñß°►◄▲▼");
    EXPECT_EQ(t.modes().mouseModes, (std::set<int>{1000, 1002, 1006}));
    t.send("\x1b[<0;3;4M");
    // Number 1 shows that neither the Ctrl+Z nor the stop was reported as an event.
    EXPECT_TRUE(t.waitForRow(kEventRow, "1 mouse press 1 2,3"));
    t.send("q");
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->shellStatus(), 0);
    EXPECT_EQ(t.modes().leftOn(), "");
}

INSTANTIATE_TEST_SUITE_P(Probe, Suspension, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "CtrlZ" : "SIGTSTP"; });

// Stopped and continued by someone else (SIGSTOP cannot be caught): the
// modes are asserted again and the screen repainted.
TEST(TerminalPlatform, ForeignStopAndContinueKeepsWorking) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready"));
    t.signal(SIGSTOP);
    // Nothing is checked about the modes while stopped, because SIGSTOP gives the program no
    // chance to put them back.
    ASSERT_TRUE(t.waitStopped());
    t.signal(SIGCONT);
    t.send("x");
    ASSERT_TRUE(t.waitForRow(kEventRow, keyReport(1, charKey('x'), 0)));
    EXPECT_EQ(t.rowText(0), "probe color");
    t.send("q");
    ASSERT_TRUE(t.waitExit());
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
    EXPECT_EQ(t.modes().leftOn(), "");
}

TEST(TerminalPlatform, ClosedTerminalEndsTheProgram) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready"));
    t.hangup();
    auto status = t.waitExit(2000);
    ASSERT_TRUE(status);
    // Closing the pty makes the kernel send SIGHUP to the session, so the status is 129.
    EXPECT_EQ(status->shellStatus(), 128 + SIGHUP);
}

// With SIGHUP ignored (nohup) only the read fails: the Hangup event ends it.
TEST(TerminalPlatform, ReadErrorEndsTheProgramWithoutSpinning) {
    PtyOptions o = probe();
    // An ignored signal stays ignored across exec, so the probe starts with SIGHUP already without
    // effect.
    o.ignoredSignals = {SIGHUP};
    PtyTerminal t(o);
    ASSERT_TRUE(t.waitForText("ready"));
    t.hangup();
    auto status = t.waitExit(2000);
    ASSERT_TRUE(status) << "still running after the terminal closed";
    // Status 3 and not 129 tells the two paths apart: the end came through the event loop and not
    // through the signal.
    EXPECT_EQ(status->shellStatus(), 3);  // the probe's answer to Hangup
}

// ---- Refusals ----

struct Refusal {
    const char* name;
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    bool stdinNotTty = false;
    bool stdoutNotTty = false;
    // A part of the expected line; the test checks the program name in front of it separately.
    const char* says;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, OneLineAndStatusOne) {
    const Refusal& r = GetParam();
    PtyOptions o = probe(r.env);
    o.stdinNotTty = r.stdinNotTty;
    o.stdoutNotTty = r.stdoutNotTty;
    PtyTerminal t(o);
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->shellStatus(), 1);
    const std::string out = t.output();
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the program's name.
    EXPECT_EQ(out.rfind("platform_probe: ", 0), 0u) << out;
    EXPECT_NE(out.find(r.says), std::string::npos) << out;
    // The first newline must be the last character, which allows exactly one line. Empty output
    // would give npos on both sides, but the checks above have failed by then.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "the terminal was touched: " << out;
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Probe, Refusals,
    ::testing::Values(Refusal{"unset", {{"TERM", std::nullopt}}, false, false, "TERM no tiene valor"},
                      Refusal{"empty", {{"TERM", ""}}, false, false, "TERM está vacía"},
                      Refusal{"unknown", {{"TERM", "no-such-terminal"}}, false, false, "terminfo no conoce"},
                      Refusal{"dumb", {{"TERM", "dumb"}}, false, false, "no puede mover el cursor"},
                      Refusal{"stdin", {}, true, false, "la entrada estándar no es un terminal"},
                      Refusal{"stdout", {}, false, true, "la salida estándar no es un terminal"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// ---- The shell escape ----

// Presses 's' and waits until the probe is back with its screen whole.
void shellAndBack(PtyTerminal& t) {
    t.send("s");
    // The number is fixed at 1, so this helper has to be called before the probe has reported
    // anything else, and once per probe. The report appears when the interpreter has ended, so
    // files it wrote can be read afterwards.
    ASSERT_TRUE(t.waitForRow(kEventRow, "1 key 1F73", 5000)) << t.screenText();
    EXPECT_TRUE(t.modes().altScreen);
    EXPECT_EQ(t.rowText(0), "probe color");
}

TEST(Shell, RunsComspecWithNoArgumentsOnANormalTerminal) {
    TempDir dir;
    const fs::path marker = dir.path() / "marker";
    // The script records its argument count, then adds "cooked" if stty lists icanon. A raw
    // terminal lists -icanon, which the whole-line match of grep -x rejects.
    const fs::path sh = dir.script("shell.sh", "echo \"ran with $# arguments\" > '" + marker.string() +
                                                   "'\nstty -a | tr ' ' '\\n' | grep -qx icanon && echo cooked >> '" +
                                                   marker.string() + "'\n");
    // SHELL names a program that writes nothing, so the marker also proves that COMSPEC is
    // preferred when both are set.
    PtyTerminal t(probe({{"COMSPEC", sh.string()}, {"SHELL", "/bin/false"}}));
    ASSERT_TRUE(t.waitForText("ready"));
    shellAndBack(t);
    EXPECT_EQ(slurp(marker), "ran with 0 arguments\ncooked\n");
    EXPECT_NE(t.output().find("shell message:"), std::string::npos);
    t.send("\x1b[<0;3;4M");  // the mouse works again
    EXPECT_TRUE(t.waitForRow(kEventRow, "2 mouse press 1 2,3"));
    t.send("q");
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->shellStatus(), 0);
    EXPECT_EQ(t.modes().leftOn(), "");
}

// A terminal with no alternate screen (the Linux console, a vt100): the
// program's screen is cleared before the interpreter starts, so the message
// and the prompt are not written over whatever the cursor was next to.
TEST(Shell, OnATerminalWithoutAlternateScreenStartsOnACleanScreen) {
    for (const char* term : {"linux", "vt100"}) {
        TempDir dir;
        // Waiting for a line keeps the interpreter running, so the screen can be looked at before
        // the probe paints over it; the Enter sent below lets it finish.
        const fs::path sh = dir.script("shell.sh", "read answer\n");
        PtyTerminal t(probe({{"TERM", term}, {"COMSPEC", sh.string()}}));
        ASSERT_TRUE(t.waitForText("ready")) << term;
        t.send("s");
        ASSERT_TRUE(t.waitForText("shell message:")) << term << "\n" << t.screenText();
        t.pump(100);
        EXPECT_EQ(t.rowText(0), "shell message:") << term;
        for (int y = 1; y < 25; ++y) EXPECT_EQ(t.rowText(y), "") << term << " row " << y;
        t.send("\r");
        ASSERT_TRUE(t.waitForRow(kEventRow, "1 key 1F73", 5000)) << term << "\n" << t.screenText();
        // The word after "probe" names the palette, and a vt100 shows monochrome there, so the
        // part that does not depend on TERM is compared.
        EXPECT_EQ(t.rowText(0).substr(0, 5), "probe") << term;
    }
}

TEST(Shell, ShellIsUsedWhenComspecIsUnset) {
    TempDir dir;
    const fs::path marker = dir.path() / "marker";
    const fs::path sh = dir.script("shell.sh", "echo shell > '" + marker.string() + "'\n");
    PtyTerminal t(probe({{"COMSPEC", std::nullopt}, {"SHELL", sh.string()}}));
    ASSERT_TRUE(t.waitForText("ready"));
    shellAndBack(t);
    EXPECT_EQ(slurp(marker), "shell\n");
}

TEST(Shell, MetacharactersInTheNameAreNeverInterpreted) {
    TempDir dir;
    const fs::path marker = dir.path() / "marker";
    // The path holds spaces, a semicolon and a command substitution. A shell given it as a command
    // line would split it and run the touch commands; as a file name it is a single script.
    const fs::path sh = dir.script("dir with space/run me;touch pwned $(touch pwned2)",
                                   "echo exact > '" + marker.string() + "'\n");
    PtyOptions o = probe({{"COMSPEC", sh.string()}});
    // The touch commands use relative names, so their files would appear in the working directory,
    // which is where the checks below look.
    o.cwd = dir.path().string();
    PtyTerminal t(o);
    ASSERT_TRUE(t.waitForText("ready"));
    shellAndBack(t);
    EXPECT_EQ(slurp(marker), "exact\n");
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned2"));
}

struct Unstartable {
    const char* name;
    // A function and not a string, because the cases are made before the test creates the folder
    // that their paths lie in.
    std::function<std::string(const TempDir&)> comspec;  // nullopt-like "" to unset both
    ShellFailure failure;
};

class ShellUnstartable : public ::testing::TestWithParam<Unstartable> {};

// An unusable interpreter is reported without the screen ever being left;
// one that exec refuses after all is reported too, its message taken back.
TEST_P(ShellUnstartable, ReportedAtOnceWithNothingOnTheNormalScreen) {
    TempDir dir;
    const std::string comspec = GetParam().comspec(dir);
    PtyOptions o = comspec.empty() ? probe({{"COMSPEC", std::nullopt}, {"SHELL", std::nullopt}})
                                   : probe({{"COMSPEC", comspec}});
    o.cwd = dir.path().string();
    PtyTerminal t(o);
    ASSERT_TRUE(t.waitForText("ready"));
    // Splits off the output of the start, so the searches below see just what the shell attempt
    // wrote.
    const std::size_t before = t.output().size();
    const auto start = std::chrono::steady_clock::now();
    shellAndBack(t);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 1000);
    EXPECT_NE(t.rowText(kEventRow).find("shell failed " + std::to_string(static_cast<int>(GetParam().failure))),
              std::string::npos)
        << t.rowText(kEventRow);
    const std::string during = t.output().substr(before);
    if (GetParam().failure == ShellFailure::ExecFailed) {
        // The message had already been printed when exec failed, so the program returns to the
        // start of the line and erases it, which is the sequence looked for. The other failures
        // are found beforehand, so neither the message nor the switch away from the alternate
        // screen may appear.
        EXPECT_NE(during.find("shell message:\r\x1b[K"), std::string::npos) << during;
    } else {
        EXPECT_EQ(during.find("shell message:"), std::string::npos);
        EXPECT_EQ(during.find("\x1b[?1049l"), std::string::npos) << "the screen was left";
    }
    // Texts a shell or the system would print; "rror" matches both Error and error.
    for (const char* error : {"No such", "denied", "not found", "rror"})
        EXPECT_EQ(during.find(error), std::string::npos) << during;
    // In the commandString case the whole value is looked up as a file name and is not run as a
    // command, so its touch must leave nothing.
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(
    Probe, ShellUnstartable,
    ::testing::Values(
        Unstartable{"unset", [](const TempDir&) { return std::string(); }, ShellFailure::NoneNamed},
        Unstartable{"missing", [](const TempDir& d) { return (d.path() / "no-such-shell").string(); },
                    ShellFailure::NotFound},
        Unstartable{"notExecutable",
                    [](const TempDir& d) { return d.script("plain.sh", "echo x\n", 0644).string(); },
                    ShellFailure::NotExecutable},
        Unstartable{"directory", [](const TempDir& d) { return d.path().string(); }, ShellFailure::IsDirectory},
        Unstartable{"commandString",
                    [](const TempDir& d) { return "/bin/sh -c 'touch " + (d.path() / "pwned").string() + "'"; },
                    ShellFailure::NotFound},
        Unstartable{"missingInterpreterLine",
                    [](const TempDir& d) {
                        const fs::path p = d.path() / "badline";
                        // The temporary stream is destroyed at the end of this statement, so the
                        // file is written and closed before it is made executable and run. The
                        // file exists and may be executed, so it passes the early checks, and exec
                        // fails on the interpreter its first line names.
                        std::ofstream(p) << "#!/no/such/interpreter\n";
                        ::chmod(p.c_str(), 0755);
                        return p.string();
                    },
                    ShellFailure::ExecFailed}),
    [](const ::testing::TestParamInfo<Unstartable>& p) { return std::string(p.param.name); });

// ---- Idle ----

TEST(TerminalPlatform, IdleUsesNoMeasurableCpu) {
    PtyTerminal t(probe());
    ASSERT_TRUE(t.waitForText("ready"));
    // The start has to settle first, or its work and output would be charged to the idle time.
    t.waitQuiet(200);
    const std::uint64_t before = t.cpuNanoseconds();
    const std::size_t written = t.output().size();
    t.pump(3000);
    const std::uint64_t used = t.cpuNanoseconds() - before;
    EXPECT_EQ(t.output().size(), written) << "an unchanged screen was written again";
    std::printf("idle probe: %.3f ms CPU in 3 s\n", static_cast<double>(used) / 1e6);
    RecordProperty("idle_cpu_us_per_3s", std::to_string(used / 1000));
    // Ten milliseconds in three seconds is about a third of one percent, which a loop that polls
    // without sleeping would far exceed.
    EXPECT_LT(used, 10'000'000u);
}

// A terminal that says it has synchronized output (DECRQM 2026, set or
// reset) gets every frame inside it, and the mode off on every way out,
// orderly or cut short; one that does not know the mode (libvterm) never
// sees it.
TEST(SynchronizedOutput, EveryFrameInsideItAndOffOnEveryWayOut) {
    const struct {
        // The 2 after the mode number means known and currently off, which is enough for the
        // program to use it. The empty string is a terminal that says nothing about the mode.
        const char* answer;
        bool crash;
        bool synced;
    } cases[] = {{"\x1b[?2026;2$y", false, true}, {"\x1b[?2026;2$y", true, true}, {"", false, false}};
    for (const auto& c : cases) {
        PtyOptions o;
        o.program = testBinary("platform_probe");
        if (c.crash) o.args = {"--crash=segv"};
        // The test answers the questions, as such a terminal would.
        o.silent = true;
        PtyTerminal t(o);
        ASSERT_TRUE(t.waitUntil([&] { return t.output().find("\x1b[c") != std::string::npos; }));
        // The second part answers the device attributes question just awaited. It goes out in all
        // the cases, so in the last one the program gets a reply to that question and none about
        // the mode.
        t.send(std::string(c.answer) + "\x1b[?62;22c");
        ASSERT_TRUE(t.waitForText("ready"));
        sendKey(t, "x");
        // The report needs a second frame after the first one, which is why at least two are
        // expected below.
        ASSERT_TRUE(t.waitForRow(kEventRow, "1 key"));
        sendKey(t, c.crash ? "c" : "q");
        ASSERT_TRUE(t.waitExit());
        const std::string& out = t.output();
        const std::string on = "\x1b[?2026h", off = "\x1b[?2026l";
        if (!c.synced) {
            EXPECT_EQ(out.find("2026h"), std::string::npos);
            continue;
        }
        // Each frame begins it and ends it; the two frames drawn, at least.
        int frames = 0;
        for (std::size_t at = out.find(on); at != std::string::npos; at = out.find(on, at + 1)) {
            const std::size_t end = out.find(off, at);
            ASSERT_NE(end, std::string::npos) << c.crash;
            // For the last frame there is no further start, and npos is not less than end, so the
            // check holds there too.
            EXPECT_EQ(out.find(on, at + 1) < end, false) << "a frame inside another";
            ++frames;
        }
        EXPECT_GE(frames, 2) << c.crash;
        // And once more by the way out, after the last frame.
        int offs = 0;
        for (std::size_t at = out.find(off); at != std::string::npos; at = out.find(off, at + 1)) ++offs;
        // The extra one is the way out switching the mode off again, in the crash as in the
        // orderly end, so a program cut short inside a frame does not leave the terminal holding
        // back its output.
        EXPECT_EQ(offs, frames + 1) << c.crash;
    }
}

} // namespace
