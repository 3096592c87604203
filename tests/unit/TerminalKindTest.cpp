// Which kind a terminal is taken for, from the setting, its own answers, the
// environment and TERM; and what the writer may then use.
#include "framework/platform/terminal/TerminalKind.h"

#include "framework/platform/terminal/TerminalAnswers.h"
#include "framework/platform/terminal/TerminalCapabilities.h"
#include "framework/platform/terminal/Terminfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

TerminalEnvironment environment(const char* term, const char* setting = "", bool tmux = false, bool screen = false) {
    TerminalEnvironment env;
    env.term = term;
    env.setting = setting;
    env.tmux = tmux;
    env.screen = screen;
    return env;
}

TerminalAnswers answered(std::optional<int> deviceClass, const char* version = "") {
    TerminalAnswers a;
    a.deviceClass = deviceClass;
    a.version = version;
    return a;
}

// The entry's capabilities as the platform reads them, then amended.
TerminalCapabilities amended(const char* term, const TerminalEnvironment& env, const TerminalAnswers& answers) {
    terminfo::ScopedEntry entry(term);
    EXPECT_TRUE(entry.ok()) << term;
    TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
    TerminalKind::identify(env, answers).amend(caps, answers);
    return caps;
}

} // namespace

TEST(TerminalKind, FoundBySettingThenAnswerThenEnvironmentThenTerm) {
    const struct {
        TerminalEnvironment env;
        TerminalAnswers answers;
        const char* kind;
    } cases[] = {
        // TERM claims xterm; only xterm's own answer makes it xterm.
        {environment("xterm-256color"), answered(64, "XTerm(388)"), "xterm"},
        {environment("xterm-256color"), answered(65, "VTE(7600)"), "basic"},
        {environment("xterm-256color"), answered(std::nullopt), "basic"},
        // Inside tmux or GNU screen whatever TERM says; tmux's answer over an inherited $STY.
        {environment("xterm-256color", "", true), answered(1), "tmux"},
        {environment("screen-256color", "", false, true), answered(1), "screen"},
        {environment("screen-256color", "", false, true), answered(1, "tmux 3.3a"), "tmux"},
        {environment("tmux-256color"), answered(std::nullopt), "tmux"},
        {environment("screen.xterm-256color"), answered(1), "screen"},
        {environment("linux"), answered(6), "linux"},
        {environment("vt100"), answered(1), "vt100"},
        {environment("dumb-but-addressable"), answered(std::nullopt), "basic"},
        // The setting overrides a terminal that lies; a name it does not know is no setting.
        {environment("xterm-256color", "tmux"), answered(64, "XTerm(388)"), "tmux"},
        {environment("xterm-256color", "basic", true), answered(1), "basic"},
        {environment("tmux-256color", "kitty"), answered(1), "tmux"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalKind::identify(c.env, c.answers).name, c.kind)
            << c.env.term << " setting " << c.env.setting << " version " << c.answers.version;
}

TEST(TerminalKind, MouseBeforeAnyAnswer) {
    const struct {
        TerminalEnvironment env;
        bool entryHasMouse, wanted;
    } cases[] = {
        {environment("xterm-256color"), false, true},  // xterm's entries have no kmous
        {environment("xterm-256color", "", true), false, true},
        {environment("tmux-256color"), true, true},
        {environment("linux"), false, false},
        {environment("vt100"), false, false},
        {environment("some-terminal"), true, true},
        // GNU screen holds a lone Esc while reports are on: Esc matters more.
        {environment("screen-256color"), true, false},
        {environment("xterm-256color", "", false, true), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalKind::wantsMouse(c.env, c.entryHasMouse), c.wanted) << c.env.term << " " << c.env.screen;
}

// Each optimisation from a known kind's row or a positive answer, never from
// the entry alone: xterm-256color's entry lists REP and bce for every
// terminal that borrows its name.
TEST(TerminalKind, OptimisationsOnlyWhereProven) {
    const struct {
        const char* term;
        TerminalEnvironment env;
        TerminalAnswers answers;
        bool rep, repWide, bce, ech, cnl, regions, wrapOff;
    } cases[] = {
        {"xterm-256color", environment("xterm-256color"), answered(64, "XTerm(388)"), true, true, true, true, true, true, true},
        {"xterm-256color", environment("xterm-256color", "", true), answered(1, "tmux 3.3a"), true, false, true, true, true, true, true},
        {"tmux-256color", environment("tmux-256color", "", true), answered(1), true, false, true, true, true, true, true},
        {"screen-256color", environment("screen-256color", "", false, true), answered(1), false, false, false, false, false, true, true},
        {"linux", environment("linux"), answered(6), false, false, true, true, false, true, true},
        {"vt100", environment("vt100"), answered(1), false, false, false, false, false, true, true},
        // Unknown, answering as a VT500 (VTE does), as a VT100, or not at all.
        {"xterm-256color", environment("xterm-256color"), answered(65, "VTE(7600)"), false, false, false, true, false, true, true},
        {"xterm-256color", environment("xterm-256color"), answered(1), false, false, false, false, false, true, true},
        {"xterm-256color", environment("xterm-256color"), answered(std::nullopt), false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const TerminalCapabilities caps = amended(c.term, c.env, c.answers);
        const std::string what = std::string(c.term) + " " + c.answers.version + " class " +
                                 std::to_string(c.answers.deviceClass.value_or(0));
        EXPECT_EQ(!caps.repeatLast(2).empty(), c.rep) << what;
        if (c.rep) {
            EXPECT_EQ(caps.repeatsWide, c.repWide) << what;
        }
        EXPECT_EQ(caps.bce, c.bce) << what;
        EXPECT_EQ(caps.eraseChars(5), c.ech ? "\x1b[5X" : "") << what;
        EXPECT_EQ(caps.cnl, c.cnl ? "\x1b[E" : "") << what;
        EXPECT_EQ(caps.scrollRegion(2, 22), c.regions ? "\x1b[3;23r" : "") << what;
        EXPECT_EQ(caps.rmam, c.wrapOff ? "\x1b[?7l" : "") << what;
        EXPECT_EQ(caps.smam, c.wrapOff ? "\x1b[?7h" : "") << what;
    }
}

// A terminal that answered its autowrap mode can have it turned off, with
// no other proof of its family.
TEST(TerminalKind, AutowrapFromItsModeAnswer) {
    TerminalAnswers a;
    a.modes = {{7, 1}};
    const TerminalCapabilities caps = amended("xterm-256color", environment("xterm-256color"), a);
    EXPECT_EQ(caps.rmam, "\x1b[?7l");
    EXPECT_TRUE(caps.csr.empty());
}

// The man pages name every kind TIVEL_TERMINAL takes.
TEST(TerminalKind, EveryKindInTheManPages) {
    for (const char* page : {"/man/tivel.1.scd", "/man/en/tivel.1.scd"}) {
        std::ifstream in(std::string(TIVEL_SOURCE_DIR) + page);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const std::size_t at = s.find("*TIVEL_TERMINAL*");
        ASSERT_NE(at, std::string::npos) << page;
        const std::string entry = s.substr(at, s.find("\n\n", at) - at);
        for (const TerminalKind& k : TerminalKind::all())
            EXPECT_NE(entry.find("*" + std::string(k.name) + "*"), std::string::npos) << page << " " << k.name;
    }
}

// A terminal of no known kind that repeated what it was asked to gets REP:
// of one-byte characters when only that one was repeated (as tmux does).
TEST(TerminalKind, RepeatFromWhereTheCursorWasReported) {
    const struct {
        std::vector<TerminalAnswers::Position> positions;
        bool rep, wide;
    } cases[] = {
        {{{2, 4}, {3, 4}}, true, true},   // libvterm
        {{{2, 4}, {3, 2}}, true, false},  // tmux
        {{{2, 2}, {3, 2}}, false, false}, // GNU screen
        {{{3, 4}}, false, false},         // a wide repeat alone proves nothing of the narrow
        {{}, false, false},
    };
    for (const auto& c : cases) {
        TerminalAnswers a = answered(1);
        a.positions = c.positions;
        const TerminalCapabilities caps = amended("xterm-256color", environment("xterm-256color"), a);
        EXPECT_EQ(!caps.repeatLast(2).empty(), c.rep) << ::testing::PrintToString(c.positions.size());
        EXPECT_EQ(c.rep && caps.repeatsWide, c.wide);
    }
}
