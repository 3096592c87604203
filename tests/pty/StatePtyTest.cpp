// The built tivel in a pty with a home of its own: the desktop it leaves,
// however it ends, is the one it starts with next time.
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <sstream>

namespace {


// Runs the real program in a pty on a throwaway home and checks what it remembers from one run to
// the next. A test builds its options from a TempDir, starts one or two programs, drives them with
// keys, ends them, and then reads the state file or starts again on the same home and compares
// rows. The TempDir has to outlive the programs that use it, and a program must have exited before
// its file is read or a successor starts. With no state folder passed in, XDG_STATE_HOME has no
// value and the file is found under .local/state in the home.
PtyOptions inHome(const TempDir& home, std::optional<std::string> stateHome = std::nullopt) {
    PtyOptions o;
    o.program = testBinary("tivel");
    o.env = {{"HOME", home.path().string()}, {"XDG_STATE_HOME", std::move(stateHome)}};
    return o;
}

// Started and quiet; the welcome window may be behind restored windows.
void started(PtyTerminal& t) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
    // checks still run.
    ASSERT_TRUE(t.waitForText("Alt+S-Salir"));
    t.waitQuiet(150, 3000);
}

void key(PtyTerminal& t, const std::string& k) {
    t.send(k);
    t.waitQuiet(150, 3000);
}

// Rows below the menu bar, whose clock moves on.
std::vector<std::string> desktopRows(const PtyTerminal& t) {
    std::vector<std::string> rows;
    for (int y = 1; y < t.rows(); ++y) rows.push_back(t.rowText(y));
    return rows;
}

struct Ending {
    const char* name;
    std::function<void(PtyTerminal&)> end;
    // Exit status as a shell shows it: 0 for an orderly end, 128 plus the signal number for the
    // others, so 143 for SIGTERM, which is 15.
    int status;
};

class StateKept : public ::testing::TestWithParam<Ending> {};

} // namespace

TEST_P(StateKept, TheNextStartShowsTheSameDesktop) {
    TempDir home;
    // Outlives the block below, whose end destroys the first terminal before the second program
    // starts on the same home.
    std::vector<std::string> before;
    {
        PtyTerminal t(inHome(home));
        started(t);
        key(t, "\x1b" "b");
        key(t, "c");  // Unidades
        key(t, kPgDn);
        key(t, kPgDn);
        key(t, "\x1b" "b");
        key(t, "1");  // Generalidades, in front
        key(t, kF5);
        key(t, "\x1b" "b");
        key(t, "3");  // E/S Básica, unzoomed in front of it
        key(t, kPgDn);
        // Taken before the ending, which may itself draw: the salir case opens a menu over these
        // rows.
        before = desktopRows(t);
        GetParam().end(t);
        auto status = t.waitExit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->shellStatus(), GetParam().status);
    }
    const auto file = home.path() / ".local" / "state" / "tivel" / "state";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The 14 characters include the space after the 2, so a longer number beginning with 2 would
    // not match.
    EXPECT_EQ(fileText(file).substr(0, 14), "tivel-state 2 ");
    PtyTerminal t(inHome(home));
    started(t);
    EXPECT_EQ(desktopRows(t), before);
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, StateKept,
    ::testing::Values(Ending{"altX", [](PtyTerminal& term) { term.send(kAltX); }, 0},
                      Ending{"salir", [](PtyTerminal& term) {
                                 key(term, "\x1b" "c");
                                 term.send("s");
                             }, 0},
                      Ending{"SIGTERM", [](PtyTerminal& term) { term.signal(SIGTERM); }, 128 + SIGTERM},
                      Ending{"SIGHUP", [](PtyTerminal& term) { term.signal(SIGHUP); }, 128 + SIGHUP}),
    [](const ::testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

TEST(StatePty, TheFirstRunAndABadStateGiveTheStartScreen) {
    TempDir home;
    std::vector<std::string> first;
    {
        PtyTerminal t(inHome(home));
        started(t);
        first = desktopRows(t);
        t.send(kAltX);
        ASSERT_TRUE(t.waitExit());
    }
    // The length 30 covers the whole literal: a header with 1 where the program writes 2, then a
    // window line that stops with no newline and no closing "end".
    home.file(".local/state/tivel/state", std::string("tivel-state 1\nwindow 212 0 0 8", 30));
    PtyTerminal t(inHome(home));
    ASSERT_TRUE(t.waitForText("state.bad"));
    // Enter closes the message, which would otherwise cover part of the rows compared next.
    key(t, "\r");
    EXPECT_EQ(desktopRows(t), first);
    EXPECT_TRUE(std::filesystem::exists(home.path() / ".local" / "state" / "tivel" / "state.bad"));
}

// Said at the start, in the box, and at the end, on standard error, with
// the exit status of a failure.
TEST(StatePty, AnUnusableFolderIsSaidAtTheStartAndTheEndFails) {
    TempDir home;
    // A regular file stands where a folder is needed, so lookups below it fail with "Not a
    // directory", the reason expected at the end of the output.
    home.file("state-home", "a file, not a folder");
    PtyTerminal t(inHome(home, (home.path() / "state-home").string()));
    ASSERT_TRUE(t.waitForText("carpeta del estado"));
    key(t, "\r");
    t.send(kAltX);
    auto status = t.waitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->shellStatus(), 1);
    const std::string& out = t.output();
    const auto banner = out.find("TIVEL");
    const auto said = out.find("tivel: no se pudo guardar el estado: ");
    ASSERT_NE(said, std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
    // A missing banner gives npos, the largest value, so it fails this check as well.
    EXPECT_LT(banner, said);
    EXPECT_NE(out.find("Not a directory", said), std::string::npos);
}

TEST(StatePty, TwoAtOnceLeaveTheStateOfTheLastToEnd) {
    TempDir home;
    PtyTerminal a(inHome(home));
    PtyTerminal b(inHome(home));
    started(a);
    started(b);
    key(a, "\x1b" "b");
    key(a, "c");  // Unidades: 212
    key(b, "\x1b" "b");
    key(b, "1");  // Generalidades: 201
    a.send(kAltX);
    // Waiting here settles the order: a has exited before b is told to end.
    ASSERT_TRUE(a.waitExit());
    b.send(kAltX);
    ASSERT_TRUE(b.waitExit());
    const std::string text = fileText(home.path() / ".local" / "state" / "tivel" / "state");
    EXPECT_NE(text.find("\nwindow 201 "), std::string::npos) << text;
    // The absence of 212 shows that b's state replaced a's and was not merged with it.
    EXPECT_EQ(text.find("\nwindow 212 "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
    EXPECT_EQ(home.strays({"state"}), std::vector<std::string>{});
}
