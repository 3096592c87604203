// The desktop kept between runs: the text it is kept in, the file and its
// bad forms, and the program giving back what it saved.
#include "CourseHarness.h"
#include "support/TempDir.h"

#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "framework/dialogs/THistoryList.h"
#include "state/StateFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const DesktopState::LineCount courseLines = [](int n) { return lessonLineCount(n); };

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every row's text and colours.
std::vector<std::string> shot(Course& c) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.platform().screen.height(); ++y) rows.push_back(c.row(y) + "|" + c.rowAttrs(y));
    return rows;
}

// A desktop as a reader leaves it: a lesson scrolled, one moved and sized,
// one zoomed in front, a bookmark and a search typed before.
DesktopState usedDesktop(Course& c, std::vector<std::string>* screen = nullptr) {
    c.command(cmLesson234);
    c.keys({kbPgDn, kbPgDn, kbDown});
    c.run();
    c.command(cmLesson212);
    c.front()->Place(TRect(3, 2, 60, 18));
    c.keys({kbDown, kbDown, kbDown});
    c.run();
    c.command(cmLesson151);
    c.front()->Place(TRect(5, 3, 50, 15));
    c.key(kbF5);
    c.run();
    c.command(cmLesson203);
    c.front()->Place(TRect(10, 4, 70, 20));
    c.run();
    c.app.Places().bookmarks.push_back({212, 40});
    THistoryList::add(7, "funci\xA2n con espacios \\ y barra");
    if (screen) *screen = shot(c);
    return c.app.CaptureState();
}

struct ClearHistories {
    ~ClearHistories() { THistoryList::clearAll(); }
};

} // namespace

TEST(DesktopStateText, RoundTripGivesTheSameDesktopBackOnTheSameScreen) {
    ClearHistories clear;
    std::vector<std::string> before;
    std::string text;
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c, &before);
        text = saved.toText();
    }
    THistoryList::clearAll();
    DesktopState parsed;
    std::string why;
    ASSERT_TRUE(DesktopState::parse(text, courseLines, parsed, why)) << why << "\n" << text;
    EXPECT_EQ(parsed, saved);
    ASSERT_EQ(parsed.windows.size(), 4u);
    EXPECT_TRUE(parsed.windows[2].zoomed);
    EXPECT_GT(parsed.windows[0].topLine, 1);

    Course c;
    c.app.RestoreState(parsed);
    c.run();
    EXPECT_EQ(shot(c), before);
    EXPECT_EQ(c.app.Places().bookmarks, saved.bookmarks);
    EXPECT_EQ(THistoryList::entries(7), saved.histories.at(0).entries);
    // The welcome window stays behind them all; the front one is selected.
    EXPECT_EQ(c.windows().back(), c.welcome());
    EXPECT_EQ(c.front()->lesson(), cmLesson203);
    // Zoomed back, the zoomed one has the bounds it had before its zoom.
    c.key(kbEsc);
    c.run();
    c.key(kbF5);
    c.run();
    EXPECT_EQ(c.front()->lesson(), cmLesson151);
    EXPECT_FALSE(c.front()->fillsOwner());
    EXPECT_EQ(c.front()->ownBounds(), TRect(5, 3, 50, 15));
}

// Restored on a smaller screen, the windows are fitted to it; the screen
// grown back, they are as they were saved.
TEST(DesktopStateText, RestoredOnASmallScreenAndGrownBackIsTheSame) {
    ClearHistories clear;
    std::vector<std::string> before;
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c, &before);
    }
    Course c({50, 16});
    c.app.RestoreState(saved);
    c.run();
    for (TLessonWindow* w : c.lessons()) {
        EXPECT_LE(w->size.x, 50);
        EXPECT_LE(w->size.y, 14);
    }
    c.platform().pushResize({80, 25});
    c.run();
    // The clock and the free memory may have moved on; the rest is the same.
    auto after = shot(c);
    for (std::size_t y = 1; y < before.size(); ++y) EXPECT_EQ(after[y], before[y]) << "row " << y;
}

// Ended on a screen with no room for a desktop, what it saves is still read.
TEST(DesktopStateText, SavedFromAScreenTooSmallForTheDesktopIsReadBack) {
    Course c({20, 2});
    c.command(cmLesson212);
    c.key(kbF5);
    c.run();
    c.command(cmLesson151);
    const DesktopState saved = c.app.CaptureState();
    ASSERT_EQ(saved.windows.size(), 2u);
    DesktopState parsed;
    std::string why;
    EXPECT_TRUE(DesktopState::parse(saved.toText(), courseLines, parsed, why)) << why << "\n" << saved.toText();
}

TEST(DesktopStateText, AnythingButAWholeStateOfThisVersionAndCourseIsRefused) {
    const std::string good = "tivel-state 1\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 5 0\nbookmark 212 3\nend\n";
    DesktopState s;
    std::string why;
    ASSERT_TRUE(DesktopState::parse(good, courseLines, s, why)) << why;
    // Written back, it is the same text, negative places and a history too:
    // files written before read the same.
    EXPECT_EQ(s.toText(), good);
    s.windows[0].bounds = TRect(-3, -1, 77, 22);
    s.histories.push_back({7, {"una b\xA3squeda"}});
    EXPECT_EQ(s.toText(), "tivel-state 1\nwindow 212 -3 -1 77 22 80 23 0 0 0 80 23 5 0\nbookmark 212 3\n"
                          "history 7 una\\x20b\\xA3squeda\nend\n");
    std::string huge = "tivel-state 1\n";
    while (huge.size() <= DesktopState::kMaxBytes) huge += "bookmark 212 3\n";
    huge += "end\n";
    std::string manyMarks = "tivel-state 1\n";
    for (int i = 0; i < 101; ++i) manyMarks += "bookmark 212 3\n";
    manyMarks += "end\n";
    const int lines212 = lessonLineCount(212);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe\n\x00\x13", 13)},
        {"another program's", "[state]\nwindows=3\n"},
        {"a newer version", "tivel-state 2\nend\n"},
        {"an older version", "tivel-state 0\nend\n"},
        {"an unknown lesson", "tivel-state 1\nwindow 999 0 0 80 23 80 23 0 0 0 80 23 1 0\nend\n"},
        {"an unknown lesson marked", "tivel-state 1\nbookmark 155 1\nend\n"},
        {"a line past the end",
         "tivel-state 1\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 " + std::to_string(lines212 + 1) + " 0\nend\n"},
        {"a mark past the end", "tivel-state 1\nbookmark 212 " + std::to_string(lines212 + 1) + "\nend\n"},
        {"line zero", "tivel-state 1\nbookmark 212 0\nend\n"},
        {"an empty window", "tivel-state 1\nwindow 212 5 5 5 9 80 23 0 0 0 80 23 1 0\nend\n"},
        {"a field short", "tivel-state 1\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 1\nend\n"},
        {"a number with a sign in it", "tivel-state 1\nbookmark 212 +3\nend\n"},
        {"two blanks", "tivel-state 1\nbookmark 212  3\nend\n"},
        {"a carriage return", "tivel-state 1\r\nend\r\n"},
        {"a bad escape", "tivel-state 1\nhistory 3 a\\x4\nend\n"},
        {"no end", "tivel-state 1\nbookmark 212 3\n"},
        {"text after the end", "tivel-state 1\nend\nbookmark 212 3\n"},
        {"an unknown line", "tivel-state 1\ncolour blue\nend\n"},
        {"too large", huge},
        {"too many bookmarks", manyMarks},
    };
    for (const auto& c : cases) {
        DesktopState out;
        why.clear();
        EXPECT_FALSE(DesktopState::parse(c.text, courseLines, out, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(StateFile, SavedWholeAndReadBackWithNothingElseLeftInItsFolder) {
    ClearHistories clear;
    TempDir home;
    const StateFile file(home.path() / "deep" / "er" / "tivel");  // made as needed
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c);
    }
    EXPECT_EQ(file.save(saved), "");
    auto loaded = file.load(courseLines);
    ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::ok) << loaded.why;
    EXPECT_EQ(loaded.state, saved);
    EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"});
    EXPECT_EQ(std::filesystem::status(file.folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // A second program ending after the first: its state wins, whole.
    DesktopState other;
    other.bookmarks = {{151, 2}};
    EXPECT_EQ(file.save(other), "");
    EXPECT_EQ(file.load(courseLines).state, other);
    EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"});
    // The folder taken away meanwhile is made again, for its owner alone.
    std::filesystem::remove_all(home.path() / "deep" / "er");
    EXPECT_EQ(file.save(saved), "");
    EXPECT_EQ(file.load(courseLines).state, saved);
    EXPECT_EQ(std::filesystem::status(file.folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(StateFile, NoFileIsTheFirstRun) {
    TempDir home;
    EXPECT_EQ(StateFile(home.path() / "tivel").load(courseLines).kind, StateFile::Loaded::Kind::none);
    EXPECT_EQ(StateFile({}).load(courseLines).kind, StateFile::Loaded::Kind::none);
}

TEST(StateFile, ABadFileIsPutAsideAsTheOneBadCopy) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    std::string big(DesktopState::kMaxBytes + 1, 'x');
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"garbled", "tivel-state 1\nwindow x\nend\n"},
        {"newer", "tivel-state 9\nend\n"},
        {"unknown lesson", "tivel-state 1\nbookmark 4242 1\nend\n"},
        {"huge", big},
    };
    for (const auto& c : cases) {
        home.file("tivel/state", c.body, 0600);
        auto loaded = file.load(courseLines);
        EXPECT_EQ(loaded.kind, StateFile::Loaded::Kind::bad) << c.what;
        EXPECT_FALSE(loaded.why.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file.path())) << c.what;
        EXPECT_EQ(readFile(file.badPath()), c.body) << c.what;
        // Put aside, it is not met again.
        EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::none) << c.what;
    }
    // A directory where the file should be goes aside too, and the next save
    // writes the file.
    std::filesystem::create_directories(file.path() / "inside");
    EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::bad);
    EXPECT_TRUE(std::filesystem::is_directory(file.badPath()));
    EXPECT_EQ(file.save(DesktopState{}), "");
    EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::ok);
    // A later bad file replaces the directory kept aside.
    home.file("tivel/state", "nonsense", 0600);
    EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::bad);
    EXPECT_EQ(readFile(file.badPath()), "nonsense");
}

TEST(StateFile, AnUnreadableFileIsPutAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir home;
    const StateFile file(home.path() / "tivel");
    home.file("tivel/state", "tivel-state 1\nend\n", 0000);
    EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::bad);
    EXPECT_TRUE(std::filesystem::exists(file.badPath()));
}

TEST(StateFile, CutShortAtEveryByteItIsRefusedAndNeverTakenForAnother) {
    ClearHistories clear;
    TempDir home;
    const StateFile file(home.path() / "tivel");
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c);
    }
    const std::string text = saved.toText();
    for (std::size_t n = 0; n < text.size(); ++n) {
        home.file("tivel/state", text.substr(0, n), 0600);
        auto loaded = file.load(courseLines);
        ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::bad) << "cut at " << n;
        ASSERT_EQ(readFile(file.badPath()), text.substr(0, n));
    }
    home.file("tivel/state", text, 0600);
    EXPECT_EQ(file.load(courseLines).kind, StateFile::Loaded::Kind::ok);
}

TEST(StateFile, AFolderThatCannotBeMadeOrWrittenSaysWhy) {
    TempDir home;
    home.file("file", "x");
    std::string error = StateFile(home.path() / "file" / "tivel").save(DesktopState{});
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_NE(StateFile("/proc/tivel-state").save(DesktopState{}), "");
    EXPECT_NE(StateFile({}).save(DesktopState{}), "");
    if (::geteuid() != 0) {
        std::filesystem::create_directories(home.path() / "ro" / "tivel");
        ::chmod((home.path() / "ro" / "tivel").c_str(), 0500);
        EXPECT_NE(StateFile(home.path() / "ro" / "tivel").save(DesktopState{}).find("Permission denied"), std::string::npos);
        ::chmod((home.path() / "ro" / "tivel").c_str(), 0700);
    }
}

namespace {

// Two states unlike each other: a hundred bookmarks; twenty windows.
std::pair<DesktopState, DesktopState> twoStates() {
    DesktopState a, b;
    for (int i = 0; i < 100; ++i) a.bookmarks.push_back({234, 1 + i});
    for (int i = 0; i < 20; ++i)
        b.windows.push_back({212, TRect(i, i, 60 + i, 20), {80, 23}, false, TRect(0, 0, 80, 23), 1 + i, 0});
    return {a, b};
}

} // namespace

// A program killed while it saves, again and again: what it leaves is one of
// the states it was writing, whole.
TEST(StateFile, KilledWhileSavingNeverLeavesATornFile) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    const auto [a, b] = twoStates();
    ASSERT_EQ(file.save(a), "");
    std::mt19937 random(16);
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) file.save(i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(200, 8000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto loaded = file.load(courseLines);
        ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::ok) << "round " << round << ": " << loaded.why;
        EXPECT_TRUE(loaded.state == a || loaded.state == b);
    }
}

// A program that saves as it ends and is gone at once: the next one, started
// the moment it is gone, reads the state whole, never the one before it.
TEST(StateFile, LeftToFinishAfterItsProgramTheNextStartStillReadsIt) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    const auto [a, b] = twoStates();
    for (int round = 0; round < 12; ++round) {
        const DesktopState& next = round % 2 ? a : b;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(file.saveLeaving(next).empty() ? 0 : 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        auto loaded = file.load(courseLines);
        ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::ok) << "round " << round << ": " << loaded.why;
        EXPECT_TRUE(loaded.state == next) << "round " << round;
    }
    file.awaitSaves();
    EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"});
    // What fails before the file is written is said as by save().
    home.file("file", "x");
    EXPECT_NE(StateFile(home.path() / "file" / "tivel").saveLeaving(a).find("Not a directory"), std::string::npos);
}

// While a save holds the folder, a load waits for it, and another save too.
TEST(StateFile, LoadsAndSavesWaitForASaveStillFinishing) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    DesktopState a, b;
    a.bookmarks = {{151, 2}};
    b.bookmarks = {{212, 7}};
    ASSERT_EQ(file.save(a), "");
    const int held = ::open(file.folder().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::atomic<bool> loaded{false}, saved{false};
    std::thread loader([&] {
        const DesktopState got = file.load(courseLines).state;
        EXPECT_TRUE(got == a || got == b);  // whole, whichever went first once it was let go
        loaded = true;
    });
    std::thread saver([&] {
        EXPECT_EQ(file.save(b), "");
        saved = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(saved);
    ::close(held);  // the saver that held it is done
    loader.join();
    saver.join();
    EXPECT_EQ(file.load(courseLines).state, b);
}

TEST(CourseState, ABadStateStartsTheStartScreenWithAMessageBoxOnce) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    std::vector<std::string> fresh;
    {
        Course c;
        fresh = shot(c);
    }
    home.file("tivel/state", "tivel-state 1\nwindow 212 0 0 80 23\nend\n", 0600);
    Course c;
    c.app.RestoreFrom(file);
    bool shown = false;
    c.then([&] {
        shown = c.screen().find("state.bad") != std::string::npos;
        c.key(kbEnter);
    });
    c.run();
    EXPECT_TRUE(shown) << c.screen();
    EXPECT_TRUE(c.lessons().empty());
    auto after = shot(c);
    for (std::size_t y = 1; y < fresh.size(); ++y) EXPECT_EQ(after[y], fresh[y]) << "row " << y;
    EXPECT_TRUE(std::filesystem::exists(file.badPath()));
    // The next start finds no state and says nothing.
    c.app.RestoreFrom(file);
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.screen().find("state.bad"), std::string::npos);
}

TEST(CourseState, NextAndPreviousLessonInTheSameWindowStopAtBothEnds) {
    const std::vector<std::uint16_t> order = courseLessonOrder();
    ASSERT_EQ(order.size(), lessonTable().size());
    Course c;
    c.command(order.front());
    TLessonWindow* w = c.front();
    c.key(kbPgDn);
    c.key(kbAltLeft);
    c.run();
    EXPECT_EQ(w->lesson(), order.front());
    c.key(kbAltRight);
    c.run();
    ASSERT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(c.front(), w);
    EXPECT_EQ(w->lesson(), order[1]);
    EXPECT_EQ(w->title, findLesson(order[1])->title);
    EXPECT_EQ(Course::viewerOf(w)->delta.y, 0);
    EXPECT_NE(c.row(1).find(cp437::toUtf8(findLesson(order[1])->title)), std::string::npos) << c.row(1);
    c.key(kbAltLeft);
    c.run();
    EXPECT_EQ(w->lesson(), order.front());

    c.command(order.back());
    c.key(kbAltRight);
    c.run();
    EXPECT_EQ(c.front()->lesson(), order.back());
    c.key(kbAltLeft);
    c.run();
    EXPECT_EQ(c.front()->lesson(), order[order.size() - 2]);
}
