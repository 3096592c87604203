// The built tivel under valgrind's memcheck, in a pty, through a short
// session of what a reader does: start, a lesson, a search, a bookmark, F2,
// Alt+X. It must end with status 0, its state saved, and memcheck must have
// seen no invalid read or write, no use of an uninitialised value, no bad
// free. Leaks are not judged: the program leaves its memory to its end.
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string valgrindPath() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / "valgrind").c_str(), X_OK) == 0) return (fs::path(dir) / "valgrind").string();
    return {};
}

} // namespace

TEST(Valgrind, AShortSessionHasNoInvalidAccessAndSavesItsState) {
#if defined(TIVEL_SANITIZED) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "memcheck cannot run a program built with the sanitizers";
#endif
    const std::string valgrind = valgrindPath();
    if (valgrind.empty()) {
        // CI installs it with the tests' packages: there, its absence is a fault.
        if (std::getenv("CI")) FAIL() << "valgrind is not installed";
        GTEST_SKIP() << "valgrind is not installed";
    }
    TempDir home;
    const fs::path log = home.path() / "memcheck.log";
    PtyOptions o;
    o.program = valgrind;
    o.args = {"--tool=memcheck", "--error-exitcode=99", "--leak-check=no", "--log-file=" + log.string(),
              testBinary("tivel")};
    o.env = {{"HOME", home.path().string()}, {"XDG_STATE_HOME", (home.path() / "state").string()}};
    o.cwd = home.path().string();
    PtyTerminal t(o);
    // Everything is many times slower under memcheck.
    constexpr int kSlow = 60000;
    auto step = [&](const std::string& keys, const std::string& until) {
        t.send(keys);
        return t.waitForText(until, kSlow) && t.waitQuiet(300, kSlow);
    };
    ASSERT_TRUE(t.waitForRow(0, "Curso", kSlow)) << t.screenText() << fileText(log);
    t.waitQuiet(300, kSlow);
    ASSERT_TRUE(step(kF7, "Texto a buscar")) << t.screenText();
    ASSERT_TRUE(step("\x1b[200~writeln\x1b[201~\r", " resultados en ")) << t.screenText();
    ASSERT_TRUE(step("\r", "Alt+S-Salir")) << t.screenText();  // the first hit, in its lesson
    t.send("\x0b");  // Ctrl+K: a bookmark
    t.waitQuiet(300, kSlow);
    ASSERT_TRUE(step("\x1b" "b", "Unidades")) << t.screenText();
    ASSERT_TRUE(step("3", "Entrada y salida")) << t.screenText();  // a program at its top
    ASSERT_TRUE(step("\x1bOQ", "Nombre del fichero")) << t.screenText();
    ASSERT_TRUE(step("\r", "Guardado en")) << t.screenText();
    ASSERT_TRUE(step("\r", "Alt+S-Salir")) << t.screenText();
    t.send(kAltX);
    auto status = t.waitExit(kSlow);
    ASSERT_TRUE(status);
    const std::string report = fileText(log);
    EXPECT_EQ(status->shellStatus(), 0) << report;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
    for (const char* fault : {"Invalid read", "Invalid write", "uninitialised", "Invalid free", "Unsupported"})
        EXPECT_EQ(report.find(fault), std::string::npos) << fault << "\n" << report;
    const std::string state = fileText(home.path() / "state" / "tivel" / "state");
    EXPECT_NE(state.find("\nbookmark "), std::string::npos) << state;
    EXPECT_NE(state.find("\nhistory "), std::string::npos) << state;
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
}
