// The built tivel in a real pty, abused: random bytes and escape sequences,
// every way a process is ended or stopped from outside or dies inside, the
// environments it may be started in, extreme screen sizes and a terminal
// that goes away. After each the terminal must be as it was before, and the
// exit status what a shell user expects.
#include "AbuseChecks.h"
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
using Clock = std::chrono::steady_clock;


long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

PtyOptions tivel(Env env = {}, int cols = 80, int rows = 25) {
    PtyOptions o;
    o.program = testBinary("tivel");
    o.env = std::move(env);
    o.cols = cols;
    o.rows = rows;
    return o;
}

// Esc alone, past the escape delay, so it is not the start of a sequence.
void esc(PtyTerminal& t) {
    t.send("\x1b");
    t.pump(80);
}

std::uint64_t childrenCpuNs() {
    rusage r{};
    ::getrusage(RUSAGE_CHILDREN, &r);
    return (static_cast<std::uint64_t>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1'000'000 +
            static_cast<std::uint64_t>(r.ru_utime.tv_usec + r.ru_stime.tv_usec)) *
           1000;
}

// The child starts in this directory: a shell that interpreted a name
// would leave its files here.
class InDirectory {
public:
    explicit InDirectory(const fs::path& dir) : saved_(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

// ---- Random bytes and escape sequences ----

// Bytes as C escapes, for a failure report.
std::string escaped(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char buf[8];
        if (c >= 0x20 && c < 0x7F && c != '\\') out += static_cast<char>(c);
        else std::snprintf(buf, sizeof buf, "\\x%02x", c), out += buf;
    }
    return out;
}

// What a terminal, a paste or line noise may send, except what would end
// the program (Alt-X, Alt-S, "S" and Enter in the Curso menu, a click on
// "Salir" or on the status line): that is the test's own last step. The
// shell escape (Alt-Z, "D" in the Curso menu) and Ctrl+Z are left out too:
// they hand the terminal to another program, which the noise would then
// drive (each has a test of its own). Bytes of no character in the locale
// stay in.
class RandomBytes {
public:
    RandomBytes(std::uint64_t seed, bool utf8) : rng_(seed), utf8_(utf8) {}

    std::string chunk(int cols, int rows) {
        std::string out;
        const int parts = between(1, 6);
        for (int i = 0; i < parts; ++i) out += part(cols, rows);
        // Bytes that could quit, wherever chance put them.
        std::string clean;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const char c = out[i];
            if (std::string_view("sSxXdDzZ\r\n\x1a").find(c) != std::string_view::npos) continue;
            if (c == '\x1b' && i + 2 < out.size() && out[i + 1] == 'O' && out[i + 2] == 'M') {
                i += 2;
                continue;
            }
            clean += c;
        }
        bytes += static_cast<long>(clean.size());
        return clean;
    }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    long bytes = 0, sequences = 0, mouseReports = 0;

private:
    std::string number() {
        switch (between(0, 5)) {
        case 0: return "";
        case 1: return std::to_string(between(0, 9));
        case 2: return std::to_string(between(0, 400));
        case 3: return "99999999999999999999";
        case 4: return "-1";
        default: return std::to_string(between(0, 65535));
        }
    }

    std::string part(int cols, int rows) {
        static const char* const kKeys[] = {
            "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1bOB", "\x1b[5~", "\x1b[6~", "\x1b[5;5~",
            "\x1b[6;5~", "\x1b[H", "\x1b[F", "\x1b[2~", "\x1b[3~", "\x1bOP", "\x1bOQ", "\x1b[15~", "\x1b[21~",
            "\x1b[15;5~", "\x1b[1;2P", "\x1b[1;5P", "\x1b[1;3P", "\x1b[24~", "\x1b[Z", "\t", "\x7f", "\x1b" "b",
            "\x1b" "c", "\x1b" "a", "\x1b" "v", "\x1b" "y", "\x1b" "1", "\x1b" "9", "\x03",
            "\x1c", "\xc3\xa9", "\xc3\xb1", "\xe2\x80\xbc", "\xf0\x9f\x98\x80"};
        ++sequences;
        switch (between(0, 11)) {
        case 0:
        case 1: {  // noise
            std::string s;
            for (int n = between(1, 24); n > 0; --n) s += static_cast<char>(between(0, 255));
            return s;
        }
        case 2:
        case 3: return kKeys[between(0, std::size(kKeys) - 1)];
        case 4: {  // a CSI sequence of any shape, perhaps cut short
            std::string s = "\x1b[";
            if (between(0, 3) == 0) s += "?<>="[between(0, 3)];
            for (int n = between(0, 4); n > 0; --n) s += number() + (between(0, 5) ? ";" : ":");
            if (between(0, 5)) s += static_cast<char>(between(0x40, 0x7E));
            return s;
        }
        case 5: {  // SS3 and other two-byte escapes
            std::string s = "\x1b";
            s += static_cast<char>(between(0x20, 0x7E));
            if (between(0, 1)) s += static_cast<char>(between(0x20, 0x7E));
            return s;
        }
        case 6:
        case 7: {  // mouse reports, SGR and the old form, kept off the top row,
                   // the status line and the left where the Curso menu drops
            if (cols < 42 || rows < 4) return "";
            ++mouseReports;
            const int x = between(40, cols + 3), y = between(1, rows - 2);
            const int b = std::array{0, 1, 2, 32, 33, 34, 35, 64, 65, 66, 67, 128, 3}[between(0, 12)];
            if (between(0, 3) == 0) {
                std::string s = "\x1b[M";
                s += static_cast<char>(32 + b);
                s += static_cast<char>(std::min(255, 33 + x));
                s += static_cast<char>(std::min(255, 33 + y));
                return s;
            }
            return "\x1b[<" + std::to_string(b) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
                   (between(0, 2) ? "M" : "m");
        }
        case 8: {  // OSC and DCS strings, terminated or not
            std::string s = between(0, 1) ? "\x1b]" : "\x1bP";
            for (int n = between(0, 40); n > 0; --n) s += static_cast<char>(between(0x20, 0x7E));
            if (between(0, 2)) s += between(0, 1) ? "\x07" : "\x1b\\";
            return s;
        }
        case 9: {  // a bracketed paste
            std::string s = "\x1b[200~";
            for (int n = between(0, 60); n > 0; --n) s += static_cast<char>(between(0x20, 0x7E));
            return s + "\x1b[201~";
        }
        case 10: {  // invalid and overlong UTF-8
            static const char* const kBad[] = {"\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xc0\xaf", "\xed\xa0\x80",
                                               "\xff", "\xfe\xfe", "\xf8\x88\x80\x80\x80"};
            return kBad[between(0, std::size(kBad) - 1)];
        }
        default: {  // printable text, the way a paste arrives
            std::string s;
            for (int n = between(1, 30); n > 0; --n) s += static_cast<char>(between(0x20, 0x7E));
            return s;
        }
        }
    }


    std::mt19937_64 rng_;
    bool utf8_;
};

class AbuseInput : public ::testing::TestWithParam<const char*> {};

// In a UTF-8 locale and in the C locale, where every byte is a character.
TEST_P(AbuseInput, RandomBytesAndEscapeSequences) {
    const bool utf8 = std::string(GetParam()) != "C";
    const char* env = std::getenv("TIVEL_FUZZ_SEED");
    const std::uint64_t seed = env && *env ? std::strtoull(env, nullptr, 0) : std::random_device{}();
    std::printf("pty abuse seed %llu, LANG=%s (replay with TIVEL_FUZZ_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), GetParam(), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    PtyTerminal t(tivel({{"COMSPEC", "/bin/true"}, {"LANG", GetParam()}}));
    ASSERT_TRUE(drawn(t));
    RandomBytes input(seed, utf8);
    int cols = 80, rows = 25, resizes = 0, chunks = 0;
    std::string recent;  // the last bytes sent, for a report
    const auto start = Clock::now();
    for (; chunks < 1000 && msSince(start) < 15000; ++chunks) {
        const std::string bytes = input.chunk(cols, rows);
        recent = (recent + bytes).substr(std::max<std::size_t>(recent.size() + bytes.size(), 300) - 300);
        t.send(bytes);
        t.pump(input.between(0, 6));
        if (input.between(0, 40) == 0) {
            cols = input.between(1, 300);
            rows = input.between(1, 120);
            t.resize(cols, rows);
            ++resizes;
        }
        if (auto early = t.waitExit(0)) {
            FAIL() << "ended with status " << early->shellStatus() << " after chunk " << chunks << " of seed " << seed
                   << "; the last bytes: " << escaped(recent) << "\n" << t.screenText();
        }
    }
    t.resize(80, 25);
    t.pump(50);
    // Closes whatever is open, one level per Esc, then Alt-X; the partial
    // sequence the noise may have left is timed out first.
    std::optional<ExitStatus> st;
    for (int round = 0; round < 5 && !st; ++round) {
        // A button the noise pressed is let go, as the terminal would once
        // the hand leaves the mouse: while one is held a drag takes no keys.
        t.send("\x1b[<0;41;3m\x1b[<1;41;3m\x1b[<2;41;3m");
        for (int i = 0; i < 8; ++i) esc(t);
        t.send(kAltX);
        st = t.waitExit(2000);
    }
    std::printf("pty abuse: %ld bytes in %d chunks (%ld sequences, %ld mouse reports), %d resizes, %ld ms\n",
                input.bytes, chunks, input.sequences, input.mouseReports, resizes, msSince(start));
    ASSERT_TRUE(st) << "does not quit on Esc and Alt-X after seed " << seed << ":\n" << t.screenText();
    EXPECT_EQ(st->shellStatus(), 0) << "seed " << seed;
    EXPECT_TRUE(restored(t)) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Locales, AbuseInput, ::testing::Values("C.UTF-8", "C"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param) == "C" ? "C" : "UTF8";
                         });

// A byte that is no character in the locale (a Latin-1 paste into a UTF-8
// terminal, a terminal that sends Alt as the eighth bit, any byte above
// 0x7F in the C locale) decodes to nothing; it must not be taken for the
// end of the terminal, which would end TIVEL with status 129 and no banner.
TEST(AbuseInputBytes, BytesOfNoCharacterAreNotAHangUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"C.UTF-8", "\xff"}, {"C.UTF-8", "\xc3"}, {"C.UTF-8", "\x80"}, {"C.UTF-8", "\xed\xa0\x80"},
        {"C.UTF-8", "\xc0\xaf"}, {"C", "\xe9"}, {"C", "\xff"}};
    for (const auto& [lang, bytes] : cases) {
        PtyTerminal t(tivel({{"LANG", lang}}));
        ASSERT_TRUE(drawn(t));
        for (int i = 0; i < 4; ++i) {
            t.send(bytes);
            t.pump(20);
        }
        t.pump(200);
        auto st = t.waitExit(0);
        ASSERT_FALSE(st) << escaped(bytes) << " in " << lang << " ended it with status " << st->shellStatus();
        t.send(kAltX);
        EXPECT_TRUE(endsWith(t, 0));
    }
}

// ---- Ways out ----

struct Ending {
    const char* name;
    const char* program;  // "tivel" or "tivel_crash"
    Env env;
    std::function<void(PtyTerminal&)> act;
    int status;
};

class AbuseWaysOut : public ::testing::TestWithParam<Ending> {};

TEST_P(AbuseWaysOut, LeaveTheTerminalAsItWas) {
    const Ending& e = GetParam();
#if defined(TIVEL_SANITIZED)
    // Built with the sanitizers, a real fault is theirs to report: they
    // print it and exit with status 1 before any signal is raised.
    if (std::string(e.name) == "nullPointerStore") GTEST_SKIP() << "the sanitizers take real faults";
#endif
    PtyOptions o = tivel(e.env);
    o.program = testBinary(e.program);
    PtyTerminal t(o);
    ASSERT_TRUE(drawn(t));
    ASSERT_TRUE(t.modes().altScreen);
    ASSERT_NE(termiosDifference(t.initialTermios(), t.currentTermios()), "") << "raw while running";
    e.act(t);
    EXPECT_TRUE(endsWith(t, e.status)) << e.name;
    EXPECT_TRUE(restored(t)) << e.name;
}

void inHelpPage(PtyTerminal& t) {
    t.send(kF1);
    t.waitForText("Bienvenido");
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseWaysOut,
    ::testing::Values(
        Ending{"quit", "tivel", {}, [](PtyTerminal& pty) { pty.send(kAltX); }, 0},
        Ending{"quitFromTheMenu", "tivel", {}, [](PtyTerminal& pty) {
                   pty.send("\x1b" "c");
                   pty.waitForText("Salir");
                   pty.send("s");
               }, 0},
        Ending{"SIGTERM", "tivel", {}, [](PtyTerminal& pty) { pty.signal(SIGTERM); }, 128 + SIGTERM},
        Ending{"SIGHUP", "tivel", {}, [](PtyTerminal& pty) { pty.signal(SIGHUP); }, 128 + SIGHUP},
        Ending{"SIGINT", "tivel", {}, [](PtyTerminal& pty) { pty.signal(SIGINT); }, 128 + SIGINT},
        Ending{"SIGQUIT", "tivel", {}, [](PtyTerminal& pty) { pty.signal(SIGQUIT); }, 128 + SIGQUIT},
        Ending{"SIGTERMInAHelpPage", "tivel", {}, [](PtyTerminal& pty) {
                   inHelpPage(pty);
                   pty.signal(SIGTERM);
               }, 128 + SIGTERM},
        Ending{"SIGINTInAMenu", "tivel", {}, [](PtyTerminal& pty) {
                   pty.send("\x1b" "b");
                   pty.waitForText("Unidades");
                   pty.signal(SIGINT);
               }, 128 + SIGINT},
        Ending{"raisedSIGSEGV", "tivel_crash", {{"TIVEL_CRASH", "segv"}}, [](PtyTerminal& pty) { pty.send(kF12); },
               128 + SIGSEGV},
        Ending{"nullPointerStore", "tivel_crash", {{"TIVEL_CRASH", "null"}}, [](PtyTerminal& pty) { pty.send(kF12); },
               128 + SIGSEGV},
        Ending{"abort", "tivel_crash", {{"TIVEL_CRASH", "abort"}}, [](PtyTerminal& pty) { pty.send(kF12); },
               128 + SIGABRT},
        Ending{"abortInAHelpPage", "tivel_crash", {{"TIVEL_CRASH", "abort"}}, [](PtyTerminal& pty) {
                   inHelpPage(pty);
                   pty.send(kF12);
               }, 128 + SIGABRT},
        Ending{"raisedSIGSEGVInAMenu", "tivel_crash", {{"TIVEL_CRASH", "segv"}}, [](PtyTerminal& pty) {
                   pty.send("\x1b" "b");
                   pty.waitForText("Unidades");
                   pty.send(kF12);
               }, 128 + SIGSEGV}),
    [](const ::testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

// Under a shell with job control.
PtyOptions tivelAsAJob(Env env = {}) {
    PtyOptions o = tivel(std::move(env));
    o.jobControl = true;
    return o;
}

// Ctrl+Z stops it like a job, with the terminal the shell's; SIGCONT brings
// the screen back whole, and it goes on and quits normally.
TEST(AbuseSuspend, CtrlZThenSigcont) {
    PtyTerminal t(tivelAsAJob());
    ASSERT_TRUE(drawn(t));
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("Unidades"));
    t.send("c");
    ASSERT_TRUE(t.waitForRow(1, "Unidades"));
    t.waitQuiet();
    const std::string before = t.screenText();
    t.send("\x1a");
    ASSERT_TRUE(t.waitStopped());
    t.pump(50);
    EXPECT_TRUE(restored(t)) << "while stopped";
    t.signal(SIGCONT);
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(1).find("Unidades") != std::string::npos; }));
    t.waitQuiet();
    const std::string after = t.screenText();
    EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n'))) << "the clock may differ, not the rest";
    EXPECT_FALSE(t.modes().mouseModes.empty()) << "mouse reporting back on";
    t.send("\x1b[6~");  // still reading keys
    EXPECT_TRUE(t.waitUntil([&] { return t.screenText() != after; }));
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// With nothing above it that does job control (`xterm -e tivel`, `ssh -t`,
// `script -c`) a stop would never be continued: Ctrl+Z gives the terminal
// back for a moment and the program goes on at once, screen and all.
TEST(AbuseSuspend, CtrlZWithoutJobControlGoesOnAtOnce) {
    PtyTerminal t(tivel());
    ASSERT_TRUE(drawn(t));
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("Unidades"));
    t.send("c");
    ASSERT_TRUE(t.waitForRow(1, "Unidades"));
    t.waitQuiet();
    const std::string before = t.screenText();
    const std::size_t sent = t.output().size();
    const std::uint64_t cpuBefore = t.cpuNanoseconds();
    t.send("\x1a");
    ASSERT_TRUE(t.waitUntil([&] {
        const std::size_t left = t.output().find("\x1b[?1049l", sent);
        return left != std::string::npos && t.output().find("\x1b[?1049h", left) != std::string::npos;
    })) << "the terminal was not given back and taken again";
    EXPECT_FALSE(t.waitStopped(300)) << "stopped with nobody to continue it";
    t.waitQuiet();
    EXPECT_TRUE(t.modes().altScreen);
    const std::string after = t.screenText();
    EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));
    t.send("\x1b[6~");
    EXPECT_TRUE(t.waitUntil([&] { return t.screenText() != after; })) << "no longer reading keys";
    EXPECT_LT(t.cpuNanoseconds() - cpuBefore, 500'000'000u);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// Stop and continue requests sent faster than it handles them: stops count
// as one, and none older than the last SIGCONT; it ends up running.
TEST(AbuseSuspend, StopContinueStormEndsRunning) {
    PtyTerminal t(tivelAsAJob());
    ASSERT_TRUE(drawn(t));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i) t.offer("\x1b[6~\x1b[5~");  // keep it busy meanwhile
        for (int i = 0; i < 20; ++i) {
            t.signal(SIGTSTP);
            t.signal(SIGCONT);
        }
        t.pump(300);
        ASSERT_FALSE(t.waitStopped(200)) << "left stopped after round " << round;
    }
    t.waitQuiet();
    EXPECT_TRUE(t.modes().altScreen);
    EXPECT_NE(t.rowText(0).find("Curso"), std::string::npos) << t.screenText();
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// A stop request sent while the shell escape runs was not the program's:
// the shell's end brings the screen back, it does not stop the program.
TEST(AbuseSuspend, StopRequestDuringTheShellIsDropped) {
    TempDir dir;
    const fs::path started = dir.path() / "started";
    const fs::path sh = dir.file("sh", "#!/bin/sh\necho > '" + started.string() + "'\nsleep 1\n", 0755);
    PtyTerminal t(tivelAsAJob({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return fs::exists(started); }));
    t.signal(SIGTSTP);
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0).find("Curso") != std::string::npos; }));
    EXPECT_FALSE(t.waitStopped(500)) << "stopped by a request the shell had";
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// ---- The shell escape's child and the terminal ----

// An interpreter without job control (python3, a script) shares our process
// group: Ctrl+Z stops it, and only we can continue it.
TEST(AbuseShellChild, StoppedChildIsContinued) {
    TempDir dir;
    const fs::path started = dir.path() / "started", done = dir.path() / "done";
    const fs::path sh = dir.file("sh",
                                 "#!/bin/sh\necho > '" + started.string() + "'\nsleep 1\necho > '" + done.string() + "'\n",
                                 0755);
    PtyTerminal t(tivelAsAJob({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return fs::exists(started); }));
    t.pump(100);
    t.send("\x1a");  // the terminal's, in its normal modes: SIGTSTP to the foreground group
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0).find("Curso") != std::string::npos; },
                            6000))
        << "waiting for a stopped interpreter";
    EXPECT_TRUE(fs::exists(done)) << "the interpreter did not finish";
    EXPECT_FALSE(t.waitStopped(300));
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// Modes the interpreter's programs leave set (a scroll region with origin
// mode, insert mode, autowrap, new-line mode, a reversed screen, the
// line-drawing set shifted in, cursor keys, any-motion mouse and paste
// reports, an attribute): reset on return, before the whole screen is
// painted again exactly as it was.
TEST(AbuseShellChild, ModesTheChildLeftAreReset) {
    TempDir dir;
    const fs::path sh = dir.file("sh",
                                 "#!/bin/sh\nprintf '\\033[5;10r\\033[?6h\\033[4h\\033[?7h\\033[20h\\033[?5h"
                                 "\\033(0\\033)0\\016\\033[?1l\\033>\\033[?1003h\\033[?1005h\\033[?2004h\\033[7;5;1m'\n",
                                 0755);
    PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("Unidades"));
    t.send("c");
    ASSERT_TRUE(t.waitForRow(1, "Unidades"));
    t.waitQuiet();
    const std::string before = t.screenText();
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(1).find("Unidades") != std::string::npos; }));
    t.waitQuiet();
    const std::string after = t.screenText();
    EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));
    EXPECT_EQ(t.modes().mouseModes, (std::set<int>{1000, 1002, 1006}));
    for (int x = 0; x < t.cols(); ++x) ASSERT_FALSE(t.cell(x, 24).reverse) << "attributes left on, column " << x;
    t.send("\x1b[6~");  // keys still arrive as keys
    EXPECT_TRUE(t.waitUntil([&] { return t.screenText() != after; }));
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// An interpreter that took the terminal's foreground for a process group of
// its own and died without giving it back: the program takes it back, reads
// keys again and can set its modes.
TEST(AbuseShellChild, ForegroundTakenBack) {
    TempDir dir;
    const fs::path sh = dir.file("sh",
                                 "#!/usr/bin/perl\nuse POSIX;\n$SIG{TTOU} = 'IGNORE';\nsetpgid(0, 0);\n"
                                 "tcsetpgrp(0, getpgrp()) or die;\nkill 'KILL', $$;\n",
                                 0755);
    PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0).find("Curso") != std::string::npos; }));
    t.waitQuiet();
    EXPECT_EQ(termiosDifference(t.currentTermios(), t.initialTermios()).empty(), false) << "raw modes are back";
    t.send(kF1);
    ASSERT_TRUE(t.waitForText("Bienvenido")) << "keys are read again";
    EXPECT_EQ(t.screenText().find("OP"), std::string::npos) << "keys echoed over the screen";
    esc(t);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// Ended by a signal while the interpreter runs: the terminal's modes are
// the interpreter's then (a raw one, an editor), and stay as it set them.
TEST(AbuseShellChild, EndingSignalLeavesTheChildsModes) {
    for (int sig : {SIGTERM, SIGHUP}) {
        TempDir dir;
        const fs::path started = dir.path() / "started";
        const fs::path sh = dir.file(
            "sh", "#!/bin/sh\nstty raw -echo\necho > '" + started.string() + "'\nsleep 3\n", 0755);
        PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
        ASSERT_TRUE(drawn(t));
        t.send("\x1bz");
        ASSERT_TRUE(t.waitUntil([&] { return fs::exists(started); }));
        t.pump(100);
        const termios childs = t.currentTermios();
        ASSERT_NE(termiosDifference(childs, t.initialTermios()), "");
        const std::size_t before = t.output().size();
        t.signal(sig);
        EXPECT_TRUE(endsWith(t, 128 + sig)) << sig;
        EXPECT_EQ(termiosDifference(childs, t.currentTermios()), "") << sig;
        EXPECT_EQ(t.output().find('\x1b', before), std::string::npos) << "wrote over the interpreter's screen";
    }
}

// A process group that takes the terminal's foreground after the shell
// escape has ended (a job the interpreter left behind): reading now fails
// with EIO, again and again, while poll keeps saying input waits. That is a
// hang-up: the modes put back, status 129, no spinning.
TEST(AbuseShellChild, ReadErrorAfterTheShellIsAHangUp) {
    TempDir dir;
    const fs::path took = dir.path() / "took";
    const fs::path sh = dir.file("sh",
                                 "#!/usr/bin/perl\nuse POSIX;\nif (fork() == 0) {\n  $SIG{TTOU} = 'IGNORE';\n"
                                 "  select(undef, undef, undef, 0.5);\n  setpgid(0, 0);\n"
                                 "  tcsetpgrp(0, getpgrp()) or die;\n  open(F, '>', '" + took.string() +
                                     "');\n  close(F);\n  sleep 4;\n  exit 0;\n}\nexit 0;\n",
                                 0755);
    PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0).find("Curso") != std::string::npos; }));
    ASSERT_TRUE(t.waitUntil([&] { return fs::exists(took); }));
    const std::uint64_t cpuBefore = t.cpuNanoseconds();
    const std::uint64_t childrenBefore = childrenCpuNs();
    const auto start = Clock::now();
    t.send(kF1);
    auto st = t.waitExit(3000);
    const long ms = msSince(start);
    ASSERT_TRUE(st) << "still running with a terminal it cannot read";
    EXPECT_EQ(st->shellStatus(), 129);
    EXPECT_LT(ms, 1000);
    EXPECT_TRUE(restored(t));
    const std::uint64_t after = childrenCpuNs() - childrenBefore;
    const double spentMs = after > cpuBefore ? static_cast<double>(after - cpuBefore) / 1e6 : 0.0;
    std::printf("ended %ld ms after the key, %.1f ms of CPU after it\n", ms, spentMs);
    EXPECT_LT(spentMs, 300.0);
}

// ---- A terminal that stopped reading ----

// Over a stalled link the program's output stops at the kernel's buffer and
// every write blocks. An ending signal must still end it at once: its
// restore is tried without waiting, the modes set without draining.
TEST(AbuseStalledTerminal, EndingSignalsEndItWithinASecond) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        PtyTerminal t(tivel({}, 200, 60));
        ASSERT_TRUE(drawn(t));
        t.send("\x1b" "b");
        ASSERT_TRUE(t.waitForText("Unidades"));
        t.send("c");
        t.waitQuiet();
        t.send("\x1b[15~");  // F5: zoomed to the whole screen
        t.waitQuiet();
        // Whole pages that change, and nobody reading them.
        int last = -1;
        const auto start = Clock::now();
        for (int i = 0; i < 400 && msSince(start) < 4000; ++i) {
            t.offer(i % 2 ? "\x1b[6~\x1b[6~\x1b[6~" : "\x1b[5~\x1b[5~");
            ::usleep(5000);
            const int now = t.unread();
            if (now == last && now > 0 && i > 40) break;
            last = now;
        }
        ASSERT_GT(t.unread(), 0);
        const auto signalled = Clock::now();
        t.signal(sig);
        auto st = t.waitExit(3000, false);
        const long ms = msSince(signalled);
        ASSERT_TRUE(st) << "signal " << sig << " did not end it while the terminal was not read";
        EXPECT_EQ(st->shellStatus(), 128 + sig);
        EXPECT_LT(ms, 1000) << sig;
        EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "") << sig;
        std::printf("signal %d: ended %ld ms after it, %d bytes left unread\n", sig, ms, t.unread());
    }
}

// ---- Terminfo entries ----

// A terminfo entry compiled into a scratch directory; TERMINFO names it.
class CustomTerminfo {
public:
    CustomTerminfo(const std::string& name, const std::string& body) {
        const fs::path src = dir_.file(name + ".ti", name + "|a test entry,\n" + body, 0644);
        const std::string cmd = "tic -x -o '" + (dir_.path() / "db").string() + "' '" + src.string() + "' 2>&1";
        ok_ = std::system(cmd.c_str()) == 0;
    }
    bool ok() const { return ok_; }
    Env env(const std::string& name) const {
        return {{"TERM", name}, {"TERMINFO", (dir_.path() / "db").string()}};
    }

private:
    TempDir dir_;
    bool ok_ = false;
};

// Restore strings of any length are kept: a 666-byte rmcup (padding of
// harmless resets before the real one) still leaves the alternate screen,
// after Alt-X and after a signal.
TEST(AbuseTerminfo, LongRestoreStringsAreKept) {
    std::string rmcup;
    while (rmcup.size() < 650) rmcup += "\\E[0m";
    rmcup += "\\E[?1049l";
    CustomTerminfo ti("tivel-long-rmcup", "  rmcup=" + rmcup + ",\n  use=xterm-256color,\n");
    ASSERT_TRUE(ti.ok()) << "tic failed";
    for (bool bySignal : {false, true}) {
        PtyTerminal t(tivel(ti.env("tivel-long-rmcup")));
        ASSERT_TRUE(drawn(t));
        if (bySignal) t.signal(SIGTERM);
        else t.send(kAltX);
        EXPECT_TRUE(endsWith(t, bySignal ? 128 + SIGTERM : 0));
        EXPECT_TRUE(restored(t)) << (bySignal ? "SIGTERM" : "Alt-X");
    }
}

// ---- Environments ----

struct Refusal {
    const char* name;
    Env env;
    bool stdinNotTty = false;
    bool stdoutNotTty = false;
    std::function<void(PtyOptions&)> adjust = {};
    const char* says = "";  // the cause the line must name
    const char* notUnderSanitizers = nullptr;  // why the case cannot run built with them
};

class AbuseRefused : public ::testing::TestWithParam<Refusal> {};

// One line on standard error, status 1, and the terminal never touched.
TEST_P(AbuseRefused, OneLineAndStatusOne) {
    const Refusal& r = GetParam();
#if defined(TIVEL_SANITIZED)
    if (r.notUnderSanitizers) GTEST_SKIP() << r.notUnderSanitizers;
#endif
    PtyOptions o = tivel(r.env);
    o.stdinNotTty = r.stdinNotTty;
    o.stdoutNotTty = r.stdoutNotTty;
    if (r.adjust) r.adjust(o);
    PtyTerminal t(o);
    EXPECT_TRUE(endsWith(t, 1));
    const std::string out = t.output();
    EXPECT_TRUE(std::regex_match(out, std::regex("tivel: [^\n]+\r?\n"))) << out;
    EXPECT_NE(out.find(r.says), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
    if (o.stdinOtherPty) {
        EXPECT_EQ(termiosDifference(t.otherInitialTermios(), t.otherTermios()), "");
    }
    std::printf("%s: %s", r.name, out.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseRefused,
    ::testing::Values(Refusal{"TERMunset", {{"TERM", std::nullopt}}}, Refusal{"TERMempty", {{"TERM", ""}}},
                      Refusal{"TERMunknown", {{"TERM", "no-such-terminal-anywhere"}}},
                      Refusal{"TERMdumb", {{"TERM", "dumb"}}}, Refusal{"stdinNotATerminal", {}, true, false},
                      Refusal{"stdoutNotATerminal", {}, false, true},
                      Refusal{"stdinWriteOnly", {}, false, false, [](PtyOptions& o) { o.stdinWriteOnly = true; },
                              "no está abierta para leer"},
                      // ulimit -n 4: one descriptor free beyond 0, 1 and 2.
                      Refusal{"noFreeFileDescriptors", {}, false, false, [](PtyOptions& o) { o.openFilesLimit = 4; },
                              "descriptores de fichero",
                              "the sanitizers' own run-time needs descriptors too, and with none left it reports a "
                              "fault of its own"},
                      Refusal{"stdinAnotherTerminal", {}, false, false, [](PtyOptions& o) { o.stdinOtherPty = true; },
                              "terminales distintos"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// No colours: the monochrome palette, drawn legibly, and no colour sent.
TEST(AbuseEnvironment, Vt100HasNoColoursButEverythingDrawn) {
    PtyTerminal t(tivel({{"TERM", "vt100"}}));
    ASSERT_TRUE(drawn(t));
    EXPECT_NE(t.rowText(24).find("Alt+S-Salir"), std::string::npos);
    t.send(kF1);
    ASSERT_TRUE(t.waitForText("Bienvenido a este curso de Pascal."));
    t.waitQuiet();
    for (int y = 0; y < t.rows(); ++y)
        for (int x = 0; x < t.cols(); ++x) {
            ASSERT_EQ(t.cell(x, y).fg, -1) << x << "," << y;
            ASSERT_EQ(t.cell(x, y).bg, -1) << x << "," << y;
        }
    EXPECT_FALSE(std::regex_search(t.output(), std::regex("\x1b\\[[0-9;]*(3[0-9]|4[0-9]|9[0-7])m")))
        << "a colour reached the terminal";
    esc(t);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// The C locale: no UTF-8 at all; accented letters lose their accents, lines
// come from the terminal's line-drawing set, and the texts stay readable.
TEST(AbuseEnvironment, CLocaleUsesStandInsAndStaysReadable) {
    PtyTerminal t(tivel({{"LANG", "C"}, {"LC_ALL", "C"}}));
    ASSERT_TRUE(drawn(t));
    EXPECT_NE(t.rowText(0).find("Curso  Basico  Ampliaciones  Ventanas  Ayuda"), std::string::npos) << t.rowText(0);
    EXPECT_EQ(t.rowText(1).substr(0, 6), "┌─");  // the welcome window's frame, as line drawing
    EXPECT_NE(t.screenText().find("Version 2.15, de fecha 20-12-96."), std::string::npos) << t.screenText();
    t.send(kF1);
    ASSERT_TRUE(t.waitForText("sulte minimamente util a alguien."));
    esc(t);
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    t.send("c");
    ASSERT_TRUE(t.waitForRow(1, "Unidades"));
    t.waitQuiet();
    for (unsigned char c : t.output()) ASSERT_LT(c, 0x80) << "a byte of no encoding reached the terminal";
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// The shell escape (Alt-Z) with the interpreter's name unset, wrong or
// hostile: never handed to a shell, the screen back at once, no error, and
// the program still working.
struct ShellCase {
    const char* name;
    std::function<Env(const TempDir&)> env;
    const char* ran;  // what the interpreter writes to its marker, "" when it must not run
};

class AbuseShellEscape : public ::testing::TestWithParam<ShellCase> {};

TEST_P(AbuseShellEscape, NeverInterpretedAndBackAtOnce) {
    const ShellCase& c = GetParam();
    TempDir dir;
    const fs::path marker = dir.path() / "marker";
    Env env = c.env(dir);
    std::optional<PtyTerminal> t;
    {
        InDirectory here(dir.path());
        t.emplace(tivel(env));
    }
    ASSERT_TRUE(drawn(*t));
    const std::size_t before = t->output().size();
    const auto start = Clock::now();
    t->send("\x1bz");
    if (*c.ran) {
        ASSERT_TRUE(t->waitUntil([&] { return t->output().find("Teclea EXIT para volver a TIVEL... ", before) !=
                                              std::string::npos; }));
        ASSERT_TRUE(
            t->waitUntil([&] { return t->modes().altScreen && t->rowText(0).find("Curso") != std::string::npos; }));
    } else {
        // An interpreter that cannot start: a message box says so at once,
        // and the normal screen is never shown nor written to.
        ASSERT_TRUE(t->waitUntil([&] {
            const std::string screen = t->screenText();
            return screen.find("No se puede abrir") != std::string::npos ||
                   screen.find("No hay int") != std::string::npos;
        })) << t->screenText();
        // The box names the program and the reason.
        const std::string name = c.name;
        const char* reason = name == "bothUnset"                           ? "ni COMSPEC ni SHELL tienen valor"
                             : name.find("NotExecutable") != std::string::npos ? "no es ejecutable"
                             : name.find("Directory") != std::string::npos     ? "es un directorio"
                                                                                : "no se encuentra";
        EXPECT_TRUE(t->waitForText(reason, 1000)) << name << "\n" << t->screenText();
        if (name.find("Missing") != std::string::npos && name.find("Metacharacters") == std::string::npos) {
            EXPECT_TRUE(t->waitForText("no-such-shell", 1000)) << t->screenText();
        }
    }
    const long ms = msSince(start);
    t->waitQuiet();
    const std::string during = t->output().substr(before);
    if (!*c.ran) {
        EXPECT_EQ(during.find("Teclea EXIT"), std::string::npos);
        EXPECT_EQ(during.find("\x1b[?1049l"), std::string::npos) << "the normal screen came up";
        EXPECT_TRUE(t->modes().altScreen);
        t->send("\r");  // the box's button
        ASSERT_TRUE(t->waitUntil([&] { return t->screenText().find("No se puede abrir") == std::string::npos &&
                                              t->screenText().find("No hay int") == std::string::npos; }));
    }
    // No word of a shell's complaint; the box's own title is "Error".
    const std::string complaint = *c.ran ? during : std::regex_replace(during, std::regex(" Error "), "");
    for (const char* error : {"No such", "denied", "not found", "rror", "sh:"})
        EXPECT_EQ(complaint.find(error), std::string::npos) << during;
    std::ifstream in(marker);
    const std::string ran((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(ran, c.ran);
    if (!*c.ran) {
        EXPECT_LT(ms, 1500) << "an interpreter that cannot start is no reason to wait";
    }
    std::set<std::string> expected{"marker"};
    for (const auto& [name, value] : env)
        if (value) expected.insert(fs::path(*value).filename().string());
    EXPECT_EQ(dir.strays(expected), std::vector<std::string>{}) << "a shell read the name";
    // Still the program: a help page opens and closes, Alt-X quits.
    t->send(kF1);
    EXPECT_TRUE(t->waitForText("Bienvenido"));
    esc(*t);
    t->send(kAltX);
    EXPECT_TRUE(endsWith(*t, 0));
    EXPECT_TRUE(restored(*t));
}

std::string writesMarker(const TempDir& d) {
    return "#!/bin/sh\necho exact > '" + (d.path() / "marker").string() + "'\n";
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseShellEscape,
    ::testing::Values(
        ShellCase{"bothUnset", [](const TempDir&) { return Env{{"COMSPEC", std::nullopt}, {"SHELL", std::nullopt}}; },
                  ""},
        ShellCase{"comspecMissing",
                  [](const TempDir& d) { return Env{{"COMSPEC", (d.path() / "no-such-shell").string()}}; }, ""},
        ShellCase{"shellMissing",
                  [](const TempDir& d) {
                      return Env{{"COMSPEC", std::nullopt}, {"SHELL", (d.path() / "no-such-shell").string()}};
                  },
                  ""},
        ShellCase{"comspecNotExecutable",
                  [](const TempDir& d) { return Env{{"COMSPEC", d.file("plain", writesMarker(d), 0644).string()}}; },
                  ""},
        ShellCase{"shellNotExecutable",
                  [](const TempDir& d) {
                      return Env{{"COMSPEC", std::nullopt}, {"SHELL", d.file("plain", writesMarker(d), 0644).string()}};
                  },
                  ""},
        ShellCase{"comspecADirectory", [](const TempDir& d) { return Env{{"COMSPEC", d.path().string()}}; }, ""},
        ShellCase{"comspecACommandLine",
                  [](const TempDir&) { return Env{{"COMSPEC", "/bin/sh -c 'touch pwned; echo x > marker'"}}; }, ""},
        ShellCase{"comspecMissingWithMetacharacters",
                  [](const TempDir& d) {
                      return Env{{"COMSPEC", (d.path() / "nope; touch pwned & touch pwned2 | $(touch pwned3)").string()}};
                  },
                  ""},
        ShellCase{"comspecWithSpacesAndMetacharacters",
                  [](const TempDir& d) {
                      return Env{{"COMSPEC",
                                  d.file("dir with space/run me;touch pwned `touch pwned2` $(touch pwned3) >x",
                                         writesMarker(d), 0755)
                                      .string()}};
                  },
                  "exact\n"},
        ShellCase{"shellWithSpacesAndMetacharacters",
                  [](const TempDir& d) {
                      return Env{{"COMSPEC", std::nullopt},
                                 {"SHELL", d.file("a b/sh & touch pwned|touch pwned2", writesMarker(d), 0755).string()}};
                  },
                  "exact\n"}),
    [](const ::testing::TestParamInfo<ShellCase>& p) { return std::string(p.param.name); });

// Ctrl+C and Ctrl+\\ typed while the interpreter runs are the interpreter's:
// it dies of them, TIVEL does not, and comes back working.
TEST(AbuseShellInterrupts, WhileTheInterpreterRunsTheyAreItsOwn) {
    TempDir dir;
    const fs::path started = dir.path() / "started";
    const fs::path sh = dir.file("sh", "#!/bin/sh\necho > '" + started.string() + "'\nsleep 5\n", 0755);
    PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    t.send("\x1bz");
    ASSERT_TRUE(t.waitUntil([&] { return fs::exists(started); }));
    t.pump(100);
    const auto start = Clock::now();
    t.send("\x03\x1c");
    ASSERT_TRUE(t.waitUntil([&] { return t.modes().altScreen && t.rowText(0).find("Curso") != std::string::npos; }));
    EXPECT_LT(msSince(start), 3000) << "the interpreter outlived Ctrl+C";
    t.waitQuiet();
    ASSERT_FALSE(t.waitExit(0));
    t.send("\x03");  // a key again
    t.send(kF1);
    EXPECT_TRUE(t.waitForText("Bienvenido"));
    esc(t);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// Around the interpreter (from leaving full screen until it starts, and
// from its end until full screen is back, the whole time when none can be
// started) the terminal is in its normal modes: a Ctrl+C typed then must not
// end TIVEL.
TEST(AbuseShellInterrupts, AroundTheInterpreterTheyDoNotEndTheProgram) {
    for (const char* comspec : {"", "/bin/true"}) {
        PtyTerminal t(tivel({{"COMSPEC", *comspec ? std::optional<std::string>(comspec) : std::nullopt},
                             {"SHELL", std::nullopt}}));
        ASSERT_TRUE(drawn(t));
        for (int i = 0; i < 150; ++i) {
            t.send("\x1bz");
            for (int k = 0; k < 30; ++k) {
                t.send("\x03");
                t.pump(0);
            }
            t.pump(5);
            auto st = t.waitExit(0);
            ASSERT_FALSE(st) << "ended with status " << st->shellStatus() << " at shell escape " << i
                             << " with COMSPEC=" << comspec;
        }
        // Without an interpreter the first escape left a message box up.
        if (!*comspec) {
            ASSERT_TRUE(t.waitForText("No hay int")) << t.screenText();
            esc(t);
        }
        t.send(kAltX);
        EXPECT_TRUE(endsWith(t, 0));
    }
}

// ---- Screen sizes ----

struct ScreenSize {
    int cols, rows;
};

class AbuseScreens : public ::testing::TestWithParam<ScreenSize> {};

// Started at the size, every part of the program used, resized to the other
// extreme and back: still drawn, still answering, and it quits.
TEST_P(AbuseScreens, StartUseResizeAndQuit) {
    const ScreenSize s = GetParam();
    PtyTerminal t(tivel({}, s.cols, s.rows));
    ASSERT_TRUE(t.waitQuiet(200, 10000));
    ASSERT_TRUE(t.modes().altScreen) << t.screenText();
    // The top row is painted (on a narrow screen the gadgets cover the menu
    // titles), and the status line shows where its first item fits.
    EXPECT_NE(t.cell(0, 0).bg, -1) << t.screenText();
    if (s.rows >= 3 && s.cols >= 13) {
        EXPECT_NE(t.rowText(s.rows - 1).find("Alt+S-Salir"), std::string::npos) << t.screenText();
    }
    const char* const steps[] = {kF1, nullptr, "\x1b" "b", "c", "\x1b[6~", "\x1b[15~", "\x1b[15;5~", "\x1b[D",
                                 "\x1b[1;2B", nullptr, nullptr, "\x1b[1;3P", "\r", nullptr, "\x1b[21~", nullptr};
    for (const char* k : steps) {
        if (k) t.send(k);
        else esc(t);
        t.waitQuiet(50, 3000);
    }
    t.resize(300, 120);
    ASSERT_TRUE(t.waitForRow(119, "Alt+S-Salir")) << "redrawn at 300x120";
    t.resize(10, 5);
    t.waitQuiet(100, 3000);
    t.resize(s.cols, s.rows);
    t.waitQuiet(100, 3000);
    t.send(kF1);
    t.waitQuiet(50, 3000);
    esc(t);
    ASSERT_FALSE(t.waitExit(0));
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0)) << s.cols << "x" << s.rows;
    EXPECT_TRUE(restored(t));
}

INSTANTIATE_TEST_SUITE_P(Tivel, AbuseScreens,
                         ::testing::Values(ScreenSize{10, 5}, ScreenSize{300, 120}, ScreenSize{1, 1}, ScreenSize{2, 3},
                                           ScreenSize{16, 6}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return std::to_string(p.param.cols) + "x" + std::to_string(p.param.rows);
                         });

TEST(AbuseScreens300x120, EveryPartWhereItBelongs) {
    PtyTerminal t(tivel({}, 300, 120));
    ASSERT_TRUE(drawn(t));
    EXPECT_NE(t.rowText(0).find("Libre:"), std::string::npos) << "the gadgets at the right end of the top row";
    EXPECT_NE(t.rowText(119).find("Alt+S-Salir"), std::string::npos);
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("C.- Unidades"));
    t.send("c");
    // The 80x23 window, centred on the 300x118 desktop.
    ASSERT_TRUE(t.waitUntil([&] { return t.rowText(48).find("Unidades") != std::string::npos; })) << t.screenText();
    EXPECT_EQ(t.cell(109, 48).text, "░");
    EXPECT_EQ(t.cell(110, 48).text, "╔");
    EXPECT_EQ(t.cell(189, 48).text, "╗");
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// ---- Input that keeps coming ----

// A flood of keys (a paste, a key held down, a program writing into the
// terminal): the screen must keep up while it lasts, a frame at least every
// 50 ms, not one frame after the flood has ended.
TEST(AbuseFlood, FramesKeepComingWhileInputFloods) {
    PtyTerminal t(tivel());
    ASSERT_TRUE(drawn(t));
    t.send("\x1b" "b");
    ASSERT_TRUE(t.waitForText("Unidades"));
    t.send("c");
    ASSERT_TRUE(t.waitForRow(1, "Unidades"));
    t.waitQuiet();
    // Down and Up, 37 of each: two frames apart hardly ever look the same.
    std::string cycle;
    for (int i = 0; i < 37; ++i) cycle += "\x1b[B";
    for (int i = 0; i < 37; ++i) cycle += "\x1b[A";
    std::string flood;
    while (flood.size() < 64 * 1024) flood += cycle;
    const auto start = Clock::now();
    std::size_t sent = 0, offset = 0, seen = t.output().size();
    long lastOutput = 0, longestGap = 0;
    int bursts = 0;
    while (msSince(start) < 2000) {
        const std::size_t n = t.offer(std::string_view(flood).substr(offset));
        sent += n;
        offset = (offset + n) % cycle.size();
        t.pump(0);
        if (t.output().size() != seen) {
            seen = t.output().size();
            const long now = msSince(start);
            if (now > 200) longestGap = std::max(longestGap, now - lastOutput);
            lastOutput = now;
            ++bursts;
        }
    }
    longestGap = std::max(longestGap, msSince(start) - lastOutput);
    std::printf("flood: %zu bytes in 2 s, %d bursts of output, longest gap %ld ms\n", sent, bursts, longestGap);
    EXPECT_LT(longestGap, 250) << "the screen froze while the input kept coming";
    t.waitQuiet(200, 20000);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0, 20000));
    EXPECT_TRUE(restored(t));
}

// ---- Memory ----

// A size no screen has (65535x65535), whichever way it comes: the program
// draws the top-left part of it, stays small and goes on; back at a real
// size it is whole again.
struct HugeSize {
    const char* name;
    std::function<void(PtyTerminal&, const fs::path& started)> claim;
};

class AbuseHugeSize : public ::testing::TestWithParam<HugeSize> {};

TEST_P(AbuseHugeSize, DrawsTheTopLeftPartAndStaysSmall) {
    TempDir dir;
    const fs::path started = dir.path() / "started";
    const fs::path sh = dir.file("sh", "#!/bin/sh\nstty cols 65535 rows 65535\necho > '" + started.string() + "'\n",
                                 0755);
    PtyTerminal t(tivel({{"COMSPEC", sh.string()}}));
    ASSERT_TRUE(drawn(t));
    GetParam().claim(t, started);
    t.waitQuiet(300, 10000);
    ASSERT_FALSE(t.waitExit(0)) << "ended with status " << t.waitExit(0)->shellStatus();
    const long peakKb = t.statusKb("VmHWM");
    std::printf("%s: peak RSS %ld kB\n", GetParam().name, peakKb);
    EXPECT_LT(peakKb, 256 * 1024);
    EXPECT_NE(t.rowText(0).find("Curso"), std::string::npos) << t.screenText();
    t.resize(80, 25);
    ASSERT_TRUE(t.waitForRow(24, "Alt+S-Salir")) << t.screenText();
    t.send(kF1);
    EXPECT_TRUE(t.waitForRow(24, "AYUDA")) << "a help page opens:\n" << t.screenText();
    esc(t);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseHugeSize,
    ::testing::Values(HugeSize{"bySigwinch", [](PtyTerminal& pty, const fs::path&) { pty.claimSize(65535, 65535); }},
                      HugeSize{"bySttyInTheShell",
                               [](PtyTerminal& pty, const fs::path& started) {
                                   pty.send("\x1bz");
                                   pty.waitUntil([&] { return fs::exists(started); });
                               }}),
    [](const ::testing::TestParamInfo<HugeSize>& p) { return std::string(p.param.name); });

// 65535x65535 from the start: the pty's own size, or a terminfo entry's on a
// pty that gives none.
TEST(AbuseHugeSizeAtStart, DrawsTheTopLeftPartAndStaysSmall) {
    CustomTerminfo ti("tivel-huge", "  cols#65535, lines#65535,\n  use=xterm-256color,\n");
    ASSERT_TRUE(ti.ok()) << "tic failed";
    for (const bool fromTerminfo : {false, true}) {
        PtyOptions o = tivel(fromTerminfo ? ti.env("tivel-huge") : Env{});
        o.claimedCols = o.claimedRows = fromTerminfo ? 0 : 65535;
        PtyTerminal t(o);
        ASSERT_TRUE(drawn(t)) << fromTerminfo;
        EXPECT_LT(t.statusKb("VmHWM"), 256 * 1024) << fromTerminfo;
        t.send(kAltX);
        EXPECT_TRUE(endsWith(t, 0)) << fromTerminfo;
        EXPECT_TRUE(restored(t)) << fromTerminfo;
    }
}

// `ulimit -v` a little above what the program takes at start, and lessons
// opened one after the other: they open shorter and shorter, the help page
// is refused with the program's own box, and it never aborts.
TEST(AbuseMemory, AddressSpaceLimitBringsTheBoxNotAnAbort) {
#if defined(TIVEL_SANITIZED)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory: under an "
                    "address-space limit it cannot start at all";
#endif
    long startKb = 0;
    {
        PtyTerminal probe(tivel());
        ASSERT_TRUE(drawn(probe));
        startKb = probe.statusKb("VmSize");
    }
    ASSERT_GT(startKb, 0);
    PtyOptions o = tivel();
    o.addressSpaceLimit = (startKb + 1024) * 1024;
    PtyTerminal t(o);
    ASSERT_TRUE(drawn(t));
    bool refused = false;
    int opened = 0;
    while (opened < 100 && !refused) {
        for (int i = 0; i < 5; ++i, ++opened) {
            t.send("\x1b" "b");
            t.waitForText("Unidades", 2000);
            t.send("c");
            t.waitQuiet(30, 3000);
        }
        t.send(kF1);
        t.waitQuiet(80, 3000);
        refused = t.screenText().find("No hay memoria suficiente.") != std::string::npos;
        esc(t);
        if (auto st = t.waitExit(0)) FAIL() << "ended with status " << st->shellStatus() << " at lesson " << opened;
    }
    std::printf("address space %ld kB at start, limit %ld kB: the box after %d lessons\n", startKb,
                o.addressSpaceLimit / 1024, opened);
    EXPECT_TRUE(refused) << t.screenText();
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
}

// ---- The terminal closed while the program runs ----

struct Closing {
    const char* name;
    bool ignoreHangupSignal;  // as under nohup: only the read fails
    std::function<void(PtyTerminal&)> before;
    int status;
};

class AbuseClosedTerminal : public ::testing::TestWithParam<Closing> {};

TEST_P(AbuseClosedTerminal, EndsAtOnceWithoutSpinning) {
    const Closing& c = GetParam();
    PtyOptions o = tivel();
    if (c.ignoreHangupSignal) o.ignoredSignals = {SIGHUP};
    PtyTerminal t(o);
    ASSERT_TRUE(drawn(t));
    c.before(t);
    t.waitQuiet();
    const std::uint64_t cpuBefore = t.cpuNanoseconds();
    const std::uint64_t childrenBefore = childrenCpuNs();
    const auto start = Clock::now();
    t.hangup();
    auto st = t.waitExit(3000);
    const long ms = msSince(start);
    ASSERT_TRUE(st) << "still running after the terminal closed";
    EXPECT_EQ(st->shellStatus(), c.status);
    EXPECT_LT(ms, 1000);
    const std::uint64_t after = childrenCpuNs() - childrenBefore;
    const double spentMs = after > cpuBefore ? static_cast<double>(after - cpuBefore) / 1e6 : 0.0;
    std::printf("%s: ended %ld ms after the hang-up, %.1f ms of CPU after it\n", c.name, ms, spentMs);
    EXPECT_LT(spentMs, 300.0);
}

void openHelp(PtyTerminal& t) {
    t.send(kF1);
    t.waitForText("Bienvenido");
}
void openMenu(PtyTerminal& t) {
    t.send("\x1b" "b");
    t.waitForText("Unidades");
}
void moveAWindowByKeys(PtyTerminal& t) {
    t.send("\x1b" "b");
    t.waitForText("Unidades");
    t.send("c");
    t.waitForRow(1, "Unidades");
    t.send("\x1b[15;5~\x1b[D");
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseClosedTerminal,
    ::testing::Values(Closing{"hangupSignal", false, [](PtyTerminal&) {}, 128 + SIGHUP},
                      Closing{"hangupSignalInAHelpPage", false, openHelp, 128 + SIGHUP},
                      Closing{"readErrorOnly", true, [](PtyTerminal&) {}, 129},
                      Closing{"readErrorInAHelpPage", true, openHelp, 129},
                      Closing{"readErrorInAMenu", true, openMenu, 129},
                      Closing{"readErrorWhileMovingAWindow", true, moveAWindowByKeys, 129}),
    [](const ::testing::TestParamInfo<Closing>& p) { return std::string(p.param.name); });

} // namespace
