// One scripted session through the terminals users really have: tmux with
// each TERM inside it, GNU screen, and libvterm as xterm, as the Linux
// console and as a VT100. After every step each cell the terminal shows,
// text and colours, is the program's own screen for the same input on the
// headless platform.
#include "app/TCourseApp.h"
#include "framework/platform/HeadlessPlatform.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/InputParser.h"
#include "framework/platform/terminal/KeyTable.h"
#include "framework/platform/terminal/Terminfo.h"
#include "support/ExpectedCells.h"
#include "support/ProgramHarness.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Step {
    const char* name;
    std::string bytes;   // what the terminal sends
    TPoint resize{0, 0};  // else a new size for the terminal
};

// Keys as an xterm sends them; the multiplexers pass them on in their own
// terminal's words, and the Linux console's own function keys are not used.
std::vector<Step> session() {
    const std::string esc = "\x1b", up = "\x1b[A", down = "\x1b[B", right = "\x1b[C", left = "\x1b[D";
    const std::string pgDn = "\x1b[6~", shiftRight = "\x1b[1;2C", shiftDown = "\x1b[1;2B";
    return {
        {"the start", ""},
        {"Curso opened", "\x1b" "c"},
        {"Basico opened", esc + "\x1b" "b"},
        {"Ampliaciones opened", esc + "\x1b" "a"},
        {"Ventanas opened", esc + "\x1b" "v"},
        {"Ayuda opened", esc + "\x1b" "y"},
        {"a lesson opened", esc + "\x1b" "b" "c"},
        {"a line down", down},
        {"three lines down", down + down + down},
        {"a page down", pgDn},
        {"a line up", up},
        {"moved and sized", "\x1b" "vt" + left + left + down + shiftRight + shiftDown + shiftDown + "\r"},
        {"zoomed", "\x1b" "vz"},
        {"zoomed back", "\x1b" "vz"},
        {"a second lesson", "\x1b" "b" "0"},
        {"a third lesson", "\x1b" "a" "1"},
        {"Cascada", "\x1b" "va"},
        {"a page down in the front one", pgDn},
        {"a help page", "\x1b" "y" "a"},
        {"the help page closed", esc},
        {"at 100x40", "", {100, 40}},
        {"a page down at 100x40", pgDn},
        {"back at 80x25", "", {80, 25}},
        {"the front window closed", esc},
    };
}

// The headless screen after each step, the keys read from the same bytes
// by the parser the terminal back end uses.
std::vector<ScreenBuffer> headlessScreens(const std::vector<Step>& steps, PaletteKind palette) {
    KeyTable table;
    {
        terminfo::ScopedEntry entry("xterm-256color");
        table = KeyTable::fromTerminfo();
    }
    InputParser parser(table, true);
    auto platform = std::make_unique<HeadlessPlatform>(TPoint{80, 25}, palette);
    HeadlessPlatform& p = *platform;
    std::vector<ScreenBuffer> shots;
    std::size_t next = 0;
    p.onIdleWait = [&] {
        if (!p.inputEmpty()) return;
        if (next > 0) shots.push_back(p.screen);
        if (next == steps.size()) {
            p.pushKey(kbAltX, kbAltShift);
            return;
        }
        const Step& s = steps[next++];
        std::deque<PlatformEvent> events;
        parser.feed(s.bytes, 0, events);
        parser.expire(1000000, events);
        for (const PlatformEvent& ev : events) p.push(ev);
        if (s.resize.x > 0) p.pushResize(s.resize);
    };
    ProgramHarness<> program(std::move(platform));
    program.app->Run();
    return shots;
}

struct Terminal {
    const char* name;
    enum class Via { direct, tmux, screen } via;
    const char* term;  // the program's TERM
    ColorDepth depth;  // as its screen shows the program's colours
    bool silent = false;
};

class TerminalMatrix : public ::testing::TestWithParam<Terminal> {
protected:
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    PtyOptions options(const Terminal& t) {
        PtyOptions o;
        o.silent = t.silent;
        const std::string tivel = testBinary("tivel");
        switch (t.via) {
        case Terminal::Via::direct:
            o.program = tivel;
            o.env = {{"TERM", t.term}, {"TMUX", std::nullopt}, {"STY", std::nullopt}, {"TIVEL_TERMINAL", std::nullopt}};
            break;
        case Terminal::Via::tmux: {
            const std::string conf = dir.path().string() + "/tmux.conf";
            std::ofstream(conf) << "set -g default-terminal " << t.term << "\nset -g status off\n"
                                << "set -s escape-time 10\nset -g update-environment ''\n";
            o.program = "/usr/bin/tmux";
            o.args = {"-L", "tivel-matrix-" + std::to_string(::getpid()), "-f", conf, "new-session", tivel};
            o.env = {{"TMUX", std::nullopt}, {"STY", std::nullopt}, {"TIVEL_TERMINAL", std::nullopt}};
            tmuxSocket = o.args[1];
            break;
        }
        case Terminal::Via::screen: {
            const std::string rc = dir.path().string() + "/screenrc";
            std::ofstream(rc) << "startup_message off\nterm " << t.term << "\nmaptimeout 10\n";
            o.program = "/usr/bin/screen";
            o.args = {"-c", rc, "-S", "tivel-matrix-" + std::to_string(::getpid()), tivel};
            o.env = {{"TMUX", std::nullopt}, {"STY", std::nullopt}, {"TIVEL_TERMINAL", std::nullopt}, {"SCREENDIR", dir.path().string() + "/screens"}};
            screenSession = o.args[3];
            break;
        }
        }
        return o;
    }
    void TearDown() override {
        if (!tmuxSocket.empty()) std::system(("tmux -L " + tmuxSocket + " kill-server 2>/dev/null").c_str());
        // A session that failed half-way leaves screen's own process behind.
        if (!screenSession.empty())
            std::system(("SCREENDIR=" + dir.path().string() + "/screens screen -S " + screenSession + " -X quit >/dev/null 2>&1").c_str());
    }

    TempDir dir;
    std::string tmuxSocket, screenSession;
};

bool available(const Terminal& t) {
    if (t.via == Terminal::Via::tmux) return ::access("/usr/bin/tmux", X_OK) == 0;
    if (t.via == Terminal::Via::screen) return ::access("/usr/bin/screen", X_OK) == 0;
    return true;
}

// The gadgets' row from the first figure on: the date, the clock and the
// free memory are the machine's, not the headless platform's fixed ones.
int gadgetsFrom(const PtyTerminal& term, const ScreenBuffer& want) {
    for (int x = 0; x < want.width(); ++x) {
        const std::string got = term.cell(x, 0).text;
        if (std::isdigit(want.at(x, 0).ch) || (got.size() == 1 && std::isdigit(static_cast<unsigned char>(got[0])))) return x;
    }
    return want.width();
}

TEST_P(TerminalMatrix, EveryStepShowsTheProgramsOwnScreen) {
    const Terminal t = GetParam();
    if (!available(t)) GTEST_SKIP() << "not installed";
    const std::vector<Step> steps = session();
    const PaletteKind palette = t.depth == ColorDepth::None ? PaletteKind::Monochrome : PaletteKind::Color;
    const std::vector<ScreenBuffer> expected = headlessScreens(steps, palette);
    ASSERT_EQ(expected.size(), steps.size());
    // Every step shows something new: none is a key the program ignored.
    for (std::size_t i = 1; i < steps.size(); ++i)
        ASSERT_NE(expected[i].text(), expected[i - 1].text()) << steps[i].name;

    PtyTerminal term(options(t));
    ASSERT_TRUE(term.started());
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.resize.x > 0) term.resize(s.resize.x, s.resize.y);
        if (!s.bytes.empty()) term.send(s.bytes);
        const ScreenBuffer& want = expected[i];
        std::string why;
        auto shows = [&] {
            if (term.cols() != want.width() || term.rows() != want.height()) {
                why = "size";
                return false;
            }
            const int gadgets = gadgetsFrom(term, want);
            why = screenDifference([&](int x, int y) { return term.cell(x, y); }, want, t.depth,
                                   [&](int x, int y) { return y == 0 && x >= gadgets; });
            return why.empty();
        };
        // Under load a frame (or the multiplexer's redraw) may come late:
        // waited for, never slept for.
        const bool shown = term.waitUntil(shows, i == 0 ? 15000 : 8000);
        ASSERT_TRUE(shown) << t.name << ", " << s.name << ": " << why << "\n" << term.screenText();
        if (i == 0 && t.silent) {
            // A terminal that answers nothing delays the start by the wait's bound at most.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
            RecordProperty("first_frame_ms", static_cast<int>(ms));
        }
    }
    term.send("\x1bx");
    EXPECT_TRUE(term.waitExit(10000)) << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalMatrix,
    ::testing::Values(Terminal{"tmux_tmux256", Terminal::Via::tmux, "tmux-256color", ColorDepth::Sixteen},
                      Terminal{"tmux_screen256", Terminal::Via::tmux, "screen-256color", ColorDepth::Sixteen},
                      Terminal{"tmux_xterm256", Terminal::Via::tmux, "xterm-256color", ColorDepth::Sixteen},
                      Terminal{"screen", Terminal::Via::screen, "screen-256color", ColorDepth::Sixteen},
                      Terminal{"libvterm_xterm", Terminal::Via::direct, "xterm-256color", ColorDepth::Sixteen},
                      Terminal{"libvterm_linux", Terminal::Via::direct, "linux", ColorDepth::Eight},
                      Terminal{"libvterm_vt100", Terminal::Via::direct, "vt100", ColorDepth::None},
                      Terminal{"silent_xterm", Terminal::Via::direct, "xterm-256color", ColorDepth::Sixteen, true}),
    [](const ::testing::TestParamInfo<Terminal>& p) { return std::string(p.param.name); });

} // namespace
