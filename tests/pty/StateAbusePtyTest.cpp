// The built tivel in a pty, its kept state attacked: a container's first
// process, a file-size limit, kills around its save, a lock held elsewhere,
// states and folders that are not what they seem, bytes of the environment
// meant for the terminal, F2 with names at the limit and files with links.
// After each: the exit status, the terminal as it was, nothing lost, no
// stray file.
#include "AbuseChecks.h"
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
constexpr const char* kF2 = "\x1bOQ";

// A home whose state folder the test looks into.
struct Home {
    TempDir dir;
    fs::path stateHome() const { return dir.path() / "state"; }
    fs::path folder() const { return stateHome() / "tivel"; }
    fs::path file() const { return folder() / "state"; }
    std::string stateHomeGiven;  // XDG_STATE_HOME when not stateHome()
    PtyOptions tivel(Env env = {}) const {
        PtyOptions o;
        o.program = testBinary("tivel");
        o.env = {{"HOME", dir.path().string()},
                 {"XDG_STATE_HOME", stateHomeGiven.empty() ? stateHome().string() : stateHomeGiven}};
        o.env.insert(o.env.end(), env.begin(), env.end());
        o.cwd = dir.path().string();
        return o;
    }
    void state(const std::string& text) const {
        fs::create_directories(folder());
        ::chmod(folder().c_str(), 0700);
        dir.file("state/tivel/state", text, 0600);
    }
    // Files nobody asked for: temporaries of the state or of F2.
    std::vector<std::string> strays(std::set<std::string> expected = {}) const {
        expected.insert({"state", "state.bad"});
        return dir.strays(expected);
    }
};

void key(PtyTerminal& t, const std::string& k) {
    t.send(k);
    t.waitQuiet(100, 3000);
}

// What the program wrote after it gave the terminal back.
std::string afterTheScreen(const PtyTerminal& t) {
    const std::string& out = t.output();
    const auto left = out.rfind("\x1b[?1049l");
    return left == std::string::npos ? out : out.substr(left);
}

const std::string kOneMark = "tivel-state 2 x\nsection desktop\nbookmark 212 3\nend\n";

} // namespace

// As the first process of a pid namespace (a container without an init),
// nothing outlives it to finish a save: the save is its own.
TEST(AbuseState, AsTheFirstProcessOfAPidNamespaceTheStateIsSaved) {
    if (std::system("unshare --pid --fork true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no pid namespace can be made here (unshare --pid needs privileges this run lacks)";
    Home home;
    PtyOptions o = home.tivel();
    o.args = {"--pid", "--fork", o.program};
    o.program = "/usr/bin/unshare";
    PtyTerminal t(o);
    ASSERT_TRUE(drawn(t));
    key(t, "\x1b" "b");
    key(t, "c");  // Unidades
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
    EXPECT_NE(fileText(home.file()).find("\nwindow 212 "), std::string::npos) << fileText(home.file());
    EXPECT_EQ(home.strays(), std::vector<std::string>{});
}

// `ulimit -f 0`: F2 and the save at the end fail as writes fail, said with
// their reason, after the terminal is given back; the old state stays.
TEST(AbuseState, AFileSizeLimitIsAFailedWriteNotADeath) {
    Home home;
    home.state(kOneMark);
    PtyOptions o = home.tivel();
    o.fileSizeLimit = 0;
    PtyTerminal t(o);
    ASSERT_TRUE(drawn(t));
    key(t, "\x1b" "b");
    key(t, "3");  // E/S Básica: a program at its top
    t.send(kF2);
    ASSERT_TRUE(t.waitForText("Nombre del fichero"));
    key(t, "\r");
    EXPECT_TRUE(t.waitForText("ulimit -f")) << t.screenText();
    key(t, "\r");
    key(t, "\x1b");
    t.pump(100);
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 1));
    EXPECT_TRUE(restored(t));
    const std::string said = afterTheScreen(t);
    EXPECT_NE(said.find("tivel: no se pudo guardar el estado: "), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;
    EXPECT_EQ(fileText(home.file()), kOneMark);
    EXPECT_EQ(home.strays(), std::vector<std::string>{});
}

// Killed in the few milliseconds around its save, again and again: the
// state is always whole, and the temporary files left are gone after the
// next start.
TEST(AbuseState, KilledAroundItsSaveLeavesNothingTheNextStartKeeps) {
    Home home;
    std::mt19937 random(32);
    for (int round = 0; round < 30; ++round) {
        PtyTerminal t(home.tivel());
        ASSERT_TRUE(drawn(t)) << "round " << round;
        if (round == 0) key(t, "\x1b" "b"), key(t, "c");
        t.send(kAltX);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 4000)(random)));
        t.signal(SIGKILL);
        ASSERT_TRUE(t.waitExit());
    }
    PtyTerminal t(home.tivel());
    ASSERT_TRUE(drawn(t));
    EXPECT_EQ(t.screenText().find("state.bad"), std::string::npos) << t.screenText();
    EXPECT_EQ(home.strays(), std::vector<std::string>{});
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
    EXPECT_FALSE(fs::exists(home.folder() / "state.bad"));
    EXPECT_EQ(home.strays(), std::vector<std::string>{});
}

// Another program holding a lock on the folder (an older build's save
// stuck on a slow disk) delays neither the start nor the end.
TEST(AbuseState, ALockHeldElsewhereDelaysNothing) {
    Home home;
    home.state(kOneMark);
    const int held = ::open(home.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    PtyTerminal t(home.tivel());
    ASSERT_TRUE(drawn(t));
    key(t, "\x1b" "b");
    key(t, "c");
    const auto before = std::chrono::steady_clock::now();
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_TRUE(restored(t));
    EXPECT_NE(fileText(home.file()).find("\nwindow 212 "), std::string::npos);
    ::close(held);
}

namespace {

struct Notice {
    const char* name;
    std::function<void(Home&)> make;
    std::vector<std::string> says, saysNot;
    int status;
    std::function<void(const Home&)> check = {};
};

class AbuseStateNotice : public ::testing::TestWithParam<Notice> {};

} // namespace

// The box at the start says what really happened to the state, and the
// end's status agrees with what could be saved.
TEST_P(AbuseStateNotice, SaysWhatHappened) {
    const Notice& n = GetParam();
    Home home;
    n.make(home);
    PtyTerminal t(home.tivel());
    ASSERT_TRUE(t.waitForText(n.says.at(0), 10000)) << t.screenText();
    t.waitQuiet(100, 3000);
    const std::string box = t.screenText();
    for (const std::string& s : n.says) EXPECT_NE(box.find(s), std::string::npos) << s << "\n" << box;
    for (const std::string& s : n.saysNot) EXPECT_EQ(box.find(s), std::string::npos) << s << "\n" << box;
    key(t, "\r");
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, n.status));
    EXPECT_TRUE(restored(t));
    if (n.check) n.check(home);
}

INSTANTIATE_TEST_SUITE_P(
    Tivel, AbuseStateNotice,
    ::testing::Values(
        Notice{"notAState", [](Home& h) { h.state("nonsense\n"); }, {"Se ha apartado como state.bad"}, {}, 0,
               [](const Home& h) {
                   EXPECT_EQ(fileText(h.folder() / "state.bad"), "nonsense\n");
                   EXPECT_EQ(fileText(h.file()).substr(0, 14), "tivel-state 2 ");
               }},
        Notice{"oneBadItem",
               [](Home& h) {
                   h.state("tivel-state 2 x\nsection desktop\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 1 0\n"
                           "bookmark 212 99999\nend\n");
               },
               {"descartado", "99999", "Unidades"}, {"state.bad"}, 0,
               [](const Home& h) {
                   const std::string kept = fileText(h.file());
                   EXPECT_NE(kept.find("\nwindow 212 "), std::string::npos) << kept;
                   EXPECT_EQ(kept.find("99999"), std::string::npos) << kept;
                   EXPECT_FALSE(fs::exists(h.folder() / "state.bad"));
               }},
        Notice{"aSymlinkLoop",
               [](Home& h) {
                   fs::create_directories(h.stateHome());
                   fs::create_symlink(h.folder(), h.folder());
               },
               {"carpeta del estado", "guardar"}, {"state.bad"}, 1},
        Notice{"othersMayWrite",
               [](Home& h) {
                   h.state(kOneMark);
                   ::chmod(h.folder().c_str(), 0777);
               },
               {"carpeta del estado", "otros usuarios"}, {"state.bad"}, 1,
               [](const Home& h) { EXPECT_EQ(fileText(h.file()), kOneMark); }},
        Notice{"cannotBeSetAside",
               [](Home& h) {
                   // So long a path that ".../tivel/state" fits in one and ".../tivel/state.bad" does not.
                   std::string deep = h.stateHome().string();
                   const std::size_t want = PATH_MAX - 1 - std::string("/tivel/state.bad").size() + 2;
                   while (deep.size() + 201 < want) deep += "/" + std::string(199, 'd');
                   deep += "/" + std::string(want - deep.size() - 1, 'e');
                   fs::create_directories(fs::path(deep) / "tivel");
                   std::ofstream(fs::path(deep) / "tivel" / "state") << "nonsense\n";
                   h.stateHomeGiven = deep;
               },
               {"apartar"}, {"Se ha apartado"}, 1}),
    [](const ::testing::TestParamInfo<Notice>& p) { return std::string(p.param.name); });

// A byte of the environment meant for the terminal (a title, a clear
// screen) is shown as \xHH in the box and on standard error, never sent.
TEST(AbuseState, BytesOfTheEnvironmentAreShownNotSent) {
    Home home;
    home.dir.file("file", "not a folder");
    const std::string sneaky = "\x1b]0;pwned\x07\x1b[2J";
    PtyTerminal t(home.tivel({{"XDG_STATE_HOME", (home.dir.path() / "file" / sneaky).string()}}));
    ASSERT_TRUE(t.waitForText("carpeta del estado")) << t.screenText();
    EXPECT_TRUE(t.waitForText("\\x1B]0;pwned\\x07\\x1B[2J")) << t.screenText();
    key(t, "\r");
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 1));
    EXPECT_TRUE(restored(t));
    EXPECT_EQ(t.output().find(sneaky), std::string::npos);
    EXPECT_NE(afterTheScreen(t).find("\\x1B]0;pwned\\x07\\x1B[2J"), std::string::npos) << afterTheScreen(t);

    PtyTerminal term(home.tivel({{"TERM", sneaky}}));
    EXPECT_TRUE(endsWith(term, 1));
    EXPECT_EQ(term.output().find(sneaky), std::string::npos);
    EXPECT_NE(term.output().find("\\x1B]0;pwned"), std::string::npos) << term.output();
}

// As many windows as a held-down key opens: what the program writes it
// reads back, whole, at the next start.
TEST(AbuseState, AStateOfThousandsOfWindowsIsReadBackWhole) {
    Home home;
    std::string text = "tivel-state 2 x\nsection desktop\n";
    for (int i = 0; i < 1600; ++i) text += "window 212 " + std::to_string(i % 40) + " 0 60 20 80 23 0 0 0 80 23 1 0\n";
    text += "end\n";
    home.state(text);
    for (int run = 0; run < 2; ++run) {
        PtyTerminal t(home.tivel());
        ASSERT_TRUE(drawn(t, 30000)) << "run " << run;
        EXPECT_EQ(t.screenText().find("state.bad"), std::string::npos) << t.screenText();
        EXPECT_EQ(t.screenText().find("descartado"), std::string::npos) << t.screenText();
        t.send(kAltX);
        EXPECT_TRUE(endsWith(t, 0, 20000));
        EXPECT_TRUE(restored(t));
        const std::string saved = fileText(home.file());
        std::size_t windows = 0;
        for (std::size_t at = 0; (at = saved.find("\nwindow ", at)) != std::string::npos; ++at) ++windows;
        EXPECT_EQ(windows, 1600u) << "run " << run;
    }
    EXPECT_EQ(home.strays(), std::vector<std::string>{});
}

// F2 with a name as long as a name may be: saved beside a temporary file
// whose name still fits, or refused with the reason in sight.
TEST(AbuseExampleFile, NamesAtTheLimitAreSavedOrRefusedWithTheReasonShown) {
    Home home;
    PtyTerminal t(home.tivel());
    ASSERT_TRUE(drawn(t));
    key(t, "\x1b" "b");
    key(t, "3");
    const std::string long248 = std::string(244, 'p') + ".pas", long255 = std::string(251, 'q') + ".pas";
    const auto save = [&](const std::string& name) {
        t.send(kF2);
        ASSERT_TRUE(t.waitForText("Nombre del fichero"));
        t.send(name);  // typed over the name offered
        key(t, "\r");
    };
    for (const std::string& name : {long248, long255}) {
        save(name);
        EXPECT_TRUE(t.waitForText("Guardado en")) << t.screenText();
        key(t, "\r");
        EXPECT_TRUE(fs::exists(home.dir.path() / "tivel-ejemplos" / name)) << name.size();
    }
    save("no/" + long248);
    EXPECT_TRUE(t.waitForText("la carpeta no existe")) << t.screenText();
    key(t, "\r");
    key(t, "\x1b");
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
    EXPECT_EQ(home.strays({long248, long255}), std::vector<std::string>{});
}

// F2 over a file of the reader's keeps what it was: its mode, and its other
// names, which show the new text too.
TEST(AbuseExampleFile, AReplacedFileKeepsItsModeAndItsLinks) {
    Home home;
    const fs::path mine = home.dir.file("mine.pas", "old\n", 0600);
    const fs::path linked = home.dir.file("linked.pas", "old too\n", 0640);
    fs::create_hard_link(linked, home.dir.path() / "other-name.pas");
    PtyTerminal t(home.tivel());
    ASSERT_TRUE(drawn(t));
    key(t, "\x1b" "b");
    key(t, "3");
    for (const fs::path& name : {mine, linked}) {
        t.send(kF2);
        ASSERT_TRUE(t.waitForText("Nombre del fichero"));
        t.send(name.string());
        key(t, "\r");
        ASSERT_TRUE(t.waitForText("ya existe")) << t.screenText();
        key(t, "s");
        EXPECT_TRUE(t.waitForText("Guardado en")) << t.screenText();
        key(t, "\r");
    }
    t.send(kAltX);
    EXPECT_TRUE(endsWith(t, 0));
    EXPECT_TRUE(restored(t));
    struct stat st {};
    ASSERT_EQ(::stat(mine.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_NE(fileText(mine), "old\n");
    ASSERT_EQ(::stat(linked.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_NE(fileText(linked), "old too\n");
    EXPECT_EQ(fileText(home.dir.path() / "other-name.pas"), fileText(linked));
    EXPECT_EQ(home.strays({"mine.pas", "linked.pas", "other-name.pas"}), std::vector<std::string>{});
}
