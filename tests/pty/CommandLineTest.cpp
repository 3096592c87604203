// The arguments on the built program: answered on standard output or error
// (pipes here), with the terminal on standard input left untouched.
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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
    for (const char* part : {"Uso: tivel [LECCIÓN | --lista | --leer LECCIÓN | --buscar TEXTO | --help | --version]", "F10", "Alt+X", "TERM", "NO_COLOR", "COMSPEC",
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

// The course from the command line: its table of contents, a lesson as
// text, where a word stands; all on standard output, the terminal untouched.
TEST(CommandLine, ListReadAndFindAnswerWithoutTheTerminal) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string contains;  // in standard output, or in standard error for a failure
    };
    const Case cases[] = {
        {{"--lista"}, 0, "203\tEntrada y salida básica\n"},
        {{"--leer", "203"}, 0, "1. Escribir en pantalla: Write y WriteLn\n"},
        {{"--leer", "unidades"}, 0, "Tema C: Unidades"},
        {{"--buscar", "Assign"}, 0, ": "},
        {{"--leer", "999"}, 2, "tivel: no hay ninguna lección «999»"},
        {{"999"}, 2, "tivel: no hay ninguna lección «999»"},
        {{"--buscar", "xyzzy"}, 1, "tivel: no se ha encontrado «xyzzy»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Answer a = ask(c.args, {{"TERM", std::nullopt}});
        EXPECT_EQ(a.status.shellStatus(), c.status);
        EXPECT_EQ(a.terminal, "");
        EXPECT_EQ(a.termiosChange, "");
        EXPECT_NE((c.status == 0 ? a.out : a.err).find(c.contains), std::string::npos) << a.out << a.err;
        EXPECT_EQ(c.status == 0 ? a.err : a.out, "");
    }
    // Lines "lesson:line: text", one a hit (their form is the unit tests').
    Answer found = ask({"--buscar", "Assign"});
    EXPECT_GE(std::count(found.out.begin(), found.out.end(), '\n'), 3) << found.out;
    EXPECT_NE(found.out.find(":"), std::string::npos) << found.out;
}

// A lesson as text is the lesson as its source file makes it, line for
// line: the build tool's plain view of data/lessons/203.txt, without the
// viewer's two-blank margin.
TEST(CommandLine, ALessonAsTextIsTheLessonsPlainText) {
    Answer read = ask({"--leer", "203"});
    ASSERT_EQ(read.status.shellStatus(), 0);
    PtyTerminal tool({.program = testBinary("lessongen"),
                      .args = {"plain", std::string(TIVEL_SOURCE_DIR) + "/data/lessons/203.txt"},
                      .capture = true});
    ASSERT_TRUE(tool.waitExit());
    std::string expected;
    const std::string plain = tool.capturedOut();
    for (std::size_t at = 0; at < plain.size();) {
        const std::size_t end = plain.find('\n', at);
        std::string line = plain.substr(at, end - at);
        expected += (line.rfind("  ", 0) == 0 ? line.substr(2) : line) + "\n";
        at = end == std::string::npos ? plain.size() : end + 1;
    }
    EXPECT_EQ(read.out, expected);
}

// `tivel 203` starts with that lesson in front; a title does too.
TEST(CommandLine, ALessonNamedStartsOnIt) {
    for (const char* name : {"203", "Entrada y salida"}) {
        SCOPED_TRACE(name);
        PtyTerminal t({.program = testBinary("tivel"), .args = {name}});
        ASSERT_TRUE(t.waitForText("Tema 3: Entrada y salida", 10000)) << t.screenText();
        EXPECT_NE(t.rowText(1).find("Entrada y salida básica"), std::string::npos) << t.screenText();
        t.send("\x1bx");
        auto status = t.waitExit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->shellStatus(), 0);
    }
}

} // namespace
