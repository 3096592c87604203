// The arguments on the built program: answered on standard output or error
// (pipes here), with the terminal on standard input left untouched.
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

namespace {

// What one run of the program left behind, each stream kept apart so that a test can tell where a
// message went. termiosChange is empty when the terminal's settings at the end equal those at the
// start.
struct Answer {
    ExitStatus status;
    std::string out, err, terminal, termiosChange;
};

Answer ask(std::vector<std::string> args, std::vector<std::pair<std::string, std::optional<std::string>>> env = {}) {
    PtyTerminal t({.program = testBinary("tivel"), .args = std::move(args), .env = std::move(env), .capture = true});
    // The texts and the terminal's settings are read only after this wait. If it fails, the
    // failure is recorded and a default ExitStatus fills the Answer, so the caller's checks still
    // run.
    auto status = t.waitExit();
    EXPECT_TRUE(status);
    return {status.value_or(ExitStatus{}), t.capturedOut(), t.capturedErr(), t.output(),
            termiosDifference(t.initialTermios(), t.currentTermios())};
}

TEST(CommandLine, HelpIsSpanishUsageOnStandardOutput) {
    Answer a = ask({"--help"});
    EXPECT_EQ(a.status.shellStatus(), 0);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.terminal, "");
    EXPECT_EQ(a.termiosChange, "");
    for (const char* part : {"Uso: tivel [--help | --version]", "F10", "Alt+X", "TERM", "NO_COLOR", "COMSPEC",
                             "SHELL", "LANG", "XDG_STATE_HOME", "man tivel", "lección"})
        EXPECT_NE(a.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, HelpInAnAsciiLocaleHasNoOtherBytes) {
    Answer a = ask({"--help"}, {{"LANG", "C"}});
    EXPECT_EQ(a.status.shellStatus(), 0);
    EXPECT_NE(a.out.find("leccion"), std::string::npos);
    // Taken as unsigned char because a plain char may be signed: a byte such as 0xC3 would then be
    // negative and pass the comparison.
    for (unsigned char c : a.out) ASSERT_LT(c, 0x80) << a.out;
}

TEST(CommandLine, VersionIsTwoLines) {
    Answer a = ask({"--version"});
    EXPECT_EQ(a.status.shellStatus(), 0);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.terminal, "");
    // rfind with position 0 can match only at the very start. The prefix holds the first of the
    // two newlines counted next, so just one more may follow the build text.
    ASSERT_EQ(a.out.rfind("tivel 2.15\ncompilación ", 0), 0u) << a.out;
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 2) << a.out;
}

TEST(CommandLine, AnythingElseIsRefusedBeforeTheTerminal) {
    // Even without a usable TERM: the terminal is never reached.
    Answer a = ask({"--colour"}, {{"TERM", std::nullopt}});
    EXPECT_EQ(a.status.shellStatus(), 2);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "tivel: argumento no válido: «--colour»; la ayuda, con «tivel --help»\n");
    EXPECT_EQ(a.terminal, "");
    EXPECT_EQ(a.termiosChange, "");
}

} // namespace
