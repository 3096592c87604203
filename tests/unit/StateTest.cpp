// The desktop kept between runs: the text it is kept in, the file and its
// bad forms, and the program giving back what it saved.
#include "CourseHarness.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "framework/dialogs/THistoryList.h"
#include "state/StateFile.h"
#include "BuildInfo.h"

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
    c.app.context().histories.add(7, "funci\xA2n con espacios \\ y barra");
    if (screen) *screen = shot(c);
    return c.app.CaptureState();
}

// A desktop state with its section, as a component registers one.
struct Desk {
    DesktopState state;
    StateSections sections;
    explicit Desk(DesktopState s = {}) : state(std::move(s)) { sections.add("desktop", state.section(courseLines)); }
    Desk(const Desk&) = delete;
    std::string text() const { return sections.compose(); }
    StateSections::Report read(std::string_view text) {
        state = {};
        return sections.read(text);
    }
};

} // namespace

TEST(DesktopStateText, RoundTripGivesTheSameDesktopBackOnTheSameScreen) {
    std::vector<std::string> before;
    std::string text;
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c, &before);
        text = Desk(saved).text();
    }
    Desk desk;
    const auto report = desk.read(text);
    ASSERT_TRUE(report.whole && report.dropped.empty()) << report.why << "\n" << text;
    const DesktopState parsed = desk.state;
    EXPECT_EQ(parsed, saved);
    ASSERT_EQ(parsed.windows.size(), 4u);
    EXPECT_TRUE(parsed.windows[2].zoomed);
    EXPECT_GT(parsed.windows[0].topLine, 1);

    Course c;
    c.app.RestoreState(parsed);
    c.run();
    EXPECT_EQ(shot(c), before);
    EXPECT_EQ(c.app.Places().bookmarks, saved.bookmarks);
    EXPECT_EQ(c.app.context().histories.entries(7), saved.histories.at(0).entries);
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
    const std::string text = Desk(saved).text();
    Desk read;
    const auto report = read.read(text);
    EXPECT_TRUE(report.whole && report.dropped.empty()) << report.why << "\n" << text;
    EXPECT_EQ(read.state, saved);
}

TEST(DesktopStateText, AFormerVersionsFileIsReadAndWrittenBackInTheNewOne) {
    const std::string v1 = "tivel-state 1\nwindow 212 -3 -1 77 22 80 23 0 0 0 80 23 5 0\n"
                           "window 151 0 0 80 23 80 23 0 0 0 80 23 1 0 0\nbookmark 212 3\nread 151\nread 212\n"
                           "place 212 4\nhistory 7 una\\x20b\\xA3squeda\nend\n";
    Desk desk;
    const auto report = desk.read(v1);
    ASSERT_TRUE(report.whole && report.dropped.empty() && report.skipped == 0) << report.why;
    EXPECT_EQ(desk.state.windows.at(0).bounds, TRect(-3, -1, 77, 22));
    EXPECT_TRUE(desk.state.windows.at(0).reflow);
    EXPECT_FALSE(desk.state.windows.at(1).reflow);
    EXPECT_EQ(desk.state.read, (std::vector<int>{151, 212}));
    EXPECT_EQ(desk.state.lastPlace, (DesktopState::Bookmark{212, 4}));
    EXPECT_EQ(desk.state.bookmarks, (std::vector<DesktopState::Bookmark>{{212, 3}}));
    EXPECT_EQ(desk.state.histories.at(0).entries, std::vector<std::string>{"una b\xA3squeda"});
    // Written back: the format and the version that wrote it first, then the section.
    EXPECT_EQ(desk.text(), "tivel-state 2 " TIVEL_VERSION "\nsection desktop\n"
                           "window 212 -3 -1 77 22 80 23 0 0 0 80 23 5 0\n"
                           "window 151 0 0 80 23 80 23 0 0 0 80 23 1 0 0\nbookmark 212 3\nread 151\nread 212\n"
                           "place 212 4\nhistory 7 una\\x20b\\xA3squeda\nend\n");
}

// One item that cannot be used costs that item alone: the rest of the
// desktop comes back and the item is named.
TEST(DesktopStateText, EachBadItemIsDroppedAloneAndNamed) {
    const std::string good = "window 212 0 0 80 23 80 23 0 0 0 80 23 5 0\nbookmark 151 2\nhistory 3 abc\n";
    const int lines212 = lessonLineCount(212);
    const struct {
        const char* what;
        std::string line;
        std::string named;  // a word the naming holds
    } cases[] = {
        {"a window of an unknown lesson", "window 999 0 0 80 23 80 23 0 0 0 80 23 1 0", "999"},
        {"a window past its lesson's end", "window 212 0 0 80 23 80 23 0 0 0 80 23 " + std::to_string(lines212 + 1) + " 0", "212"},
        {"a window no screen holds", "window 212 5 5 5 9 80 23 0 0 0 80 23 1 0", "212"},
        {"a window out of any range", "window 212 0 0 99999 23 80 23 0 0 0 80 23 1 0", "ventana"},
        {"a window a field short", "window 212 0 0 80 23 80 23 0 0 0 80 23 1", "ventana"},
        {"a window's wrapping neither on nor off", "window 212 0 0 80 23 80 23 0 0 0 80 23 1 0 1", "ventana"},
        {"a bookmark of an unknown lesson", "bookmark 155 1", "155"},
        {"a bookmark past its end", "bookmark 212 " + std::to_string(lines212 + 1), std::to_string(lines212 + 1)},
        {"a bookmark at line zero", "bookmark 212 0", "marcador"},
        {"a number with a plus", "bookmark 212 +3", "marcador"},
        {"two blanks", "bookmark 212  3", "marcador"},
        {"a bad escape", "history 3 a\\x4", "historia"},
        {"an empty history entry", "history 3", "historia"},
        {"a lesson read that no longer exists", "read 999", "999"},
        {"a last place past its lesson's end", "place 212 99999", "sitio"},
        {"an unknown kind", "colour blue", "colour"},
        {"an end too early", "end", "end"},
    };
    for (const auto& c : cases) {
        for (const std::string& text : {"tivel-state 1\n" + c.line + "\n" + good + "end\n",
                                        "tivel-state 2 x\nsection desktop\n" + good + c.line + "\nend\n"}) {
            Desk desk;
            const auto report = desk.read(text);
            ASSERT_TRUE(report.whole) << c.what << ": " << report.why;
            ASSERT_EQ(report.dropped.size(), 1u) << c.what;
            EXPECT_NE(report.dropped[0].find(c.named), std::string::npos) << c.what << ": " << report.dropped[0];
            EXPECT_EQ(desk.state.windows.size(), 1u) << c.what;
            EXPECT_EQ(desk.state.bookmarks, (std::vector<DesktopState::Bookmark>{{151, 2}})) << c.what;
            EXPECT_EQ(desk.state.histories.size(), 1u) << c.what;
        }
    }
}

// Only what is not a state at all is refused whole, and then no item of it
// reaches a component.
TEST(DesktopStateText, WhatIsNotAStateAtAllGivesNothing) {
    std::string huge = "tivel-state 2 x\n";
    while (huge.size() <= StateSections::kMaxBytes) huge += "bookmark 212 3\n";
    huge += "end\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe\n\x00\x13", 13)},
        {"a byte not ASCII", "tivel-state 1\nhistory 3 b\xA3squeda\nend\n"},
        {"another program's", "[state]\nwindows=3\n"},
        {"no version", "tivel-state\nend\n"},
        {"version zero", "tivel-state 0\nend\n"},
        {"a carriage return", "tivel-state 1\r\nend\r\n"},
        {"cut before its end", "tivel-state 1\nbookmark 212 3\n"},
        {"cut inside its end", "tivel-state 1\nbookmark 212 3\nen"},
        {"text after the end", "tivel-state 1\nend\nbookmark 212 3\n"},
        {"the header alone", "tivel-state 1\n"},
        {"too large", huge},
    };
    for (const auto& c : cases) {
        Desk desk;
        const auto report = desk.read(c.text);
        EXPECT_FALSE(report.whole) << c.what;
        EXPECT_FALSE(report.why.empty()) << c.what;
        EXPECT_TRUE(desk.state.empty()) << c.what;
    }
}

// A newer version's file: what this one knows is read, its new kinds are
// skipped and counted, and sections no component here owns are kept and
// written back as they were.
TEST(DesktopStateText, ANewerVersionsFileIsReadAsFarAsItIsUnderstood) {
    const std::string newer = "tivel-state 7 9.1.0\nsection desktop\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 5 0\n"
                              "sparkle 3 4\nbookmark 151 2\nbookmark 151 2 extra\nsection places\nlast 212 40\n"
                              "progress 212 1\nsection desktop\nglow\nend\n";
    Desk desk;
    const auto report = desk.read(newer);
    ASSERT_TRUE(report.whole) << report.why;
    EXPECT_EQ(report.skipped, 2);
    EXPECT_EQ(report.writer, "9.1.0");
    EXPECT_EQ(report.dropped.size(), 1u);  // a known kind badly written is named whatever wrote it
    EXPECT_EQ(desk.state.windows.size(), 1u);
    EXPECT_EQ(desk.state.bookmarks.size(), 1u);
    const std::string back = desk.text();
    EXPECT_NE(back.find("\nsection places\nlast 212 40\nprogress 212 1\nend\n"), std::string::npos) << back;
    EXPECT_EQ(back.find("sparkle"), std::string::npos) << back;
    // Read again by a program that owns the section, its items reach it.
    Desk again;
    std::vector<std::string> got;
    again.sections.add("places", {[](StateWriter&) {},
                                  [&](const StateItem& item) {
                                      got.emplace_back(item.kind());
                                      return StateItem::Verdict::used();
                                  },
                                  {}});
    EXPECT_TRUE(again.read(back).dropped.empty());
    EXPECT_EQ(got, (std::vector<std::string>{"last", "progress"}));
    EXPECT_EQ(again.text().find("section places"), again.text().rfind("section places"));
}

// However much the program holds, it writes no more than it reads back:
// the largest section loses its first items, the others stay whole.
TEST(DesktopStateText, AStateTooLargeForItsFileIsCutToWhatIsReadBack) {
    DesktopState big;
    const int lines = lessonLineCount(212);
    for (int i = 0; i < 30000; ++i) big.windows.push_back({212, TRect(i % 50, 0, 60, 20), {80, 23}, false, TRect(0, 0, 80, 23), 1 + i % lines, 0});
    big.bookmarks = {{151, 2}};
    const std::string text = Desk(big).text();
    EXPECT_LE(text.size(), StateSections::kMaxBytes);
    EXPECT_GT(text.size(), StateSections::kMaxBytes - 100);
    Desk back;
    const auto report = back.read(text);
    ASSERT_TRUE(report.whole && report.dropped.empty()) << report.why;
    EXPECT_EQ(back.state.bookmarks, big.bookmarks);
    ASSERT_LT(back.state.windows.size(), big.windows.size());
    // The front windows, last in order, are the ones kept.
    EXPECT_EQ(back.state.windows.back(), big.windows.back());
    EXPECT_EQ(back.state.windows.front(), big.windows[big.windows.size() - back.state.windows.size()]);
}

namespace {

StateFile::Loaded loadInto(const StateFile& file, DesktopState* into = nullptr) {
    Desk desk;
    StateFile::Loaded loaded = file.load(desk.sections);
    if (into) *into = desk.state;
    return loaded;
}

std::string saveOf(const StateFile& file, const DesktopState& s) { return file.save(Desk(s).sections); }

} // namespace

TEST(StateFile, SavedWholeAndReadBackWithNothingElseLeftInItsFolder) {
    TempDir home;
    const StateFile file(home.path() / "deep" / "er" / "tivel");  // made as needed
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c);
    }
    EXPECT_EQ(saveOf(file, saved), "");
    DesktopState back;
    auto loaded = loadInto(file, &back);
    ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::ok) << loaded.why;
    EXPECT_EQ(back, saved);
    EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"});
    EXPECT_EQ(std::filesystem::status(file.folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // A second program ending after the first: its state wins, whole.
    DesktopState other;
    other.bookmarks = {{151, 2}};
    EXPECT_EQ(saveOf(file, other), "");
    loadInto(file, &back);
    EXPECT_EQ(back, other);
    EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"});
    // The folder taken away meanwhile is made again, for its owner alone.
    std::filesystem::remove_all(home.path() / "deep" / "er");
    EXPECT_EQ(saveOf(file, saved), "");
    loadInto(file, &back);
    EXPECT_EQ(back, saved);
    EXPECT_EQ(std::filesystem::status(file.folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(StateFile, NoFileIsTheFirstRun) {
    TempDir home;
    EXPECT_EQ(loadInto(StateFile(home.path() / "tivel")).kind, StateFile::Loaded::Kind::none);
    EXPECT_EQ(loadInto(StateFile({})).kind, StateFile::Loaded::Kind::none);
}

TEST(StateFile, NotAStateAtAllIsPutAsideAsTheOneBadCopy) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    std::string big(StateSections::kMaxBytes + 1, 'x');
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"garbled", "tivel-state 1\nwindow x\n"},
        {"binary", std::string("tivel-state 1\n\0\0\0end\n", 19)},
        {"huge", big},
    };
    for (const auto& c : cases) {
        home.file("tivel/state", c.body, 0600);
        auto loaded = loadInto(file);
        EXPECT_EQ(loaded.kind, StateFile::Loaded::Kind::bad) << c.what;
        EXPECT_TRUE(loaded.setAside) << c.what;
        EXPECT_NE(loaded.notice(file.folder()).find("state.bad"), std::string::npos) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file.path())) << c.what;
        EXPECT_EQ(fileText(file.badPath()), c.body) << c.what;
        // Put aside, it is not met again.
        EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::none) << c.what;
    }
    // A directory where the file should be goes aside too, and the next save
    // writes the file.
    std::filesystem::create_directories(file.path() / "inside");
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::bad);
    EXPECT_TRUE(std::filesystem::is_directory(file.badPath()));
    EXPECT_EQ(saveOf(file, {}), "");
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::ok);
    // A later bad file replaces the directory kept aside.
    home.file("tivel/state", "nonsense", 0600);
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::bad);
    EXPECT_EQ(fileText(file.badPath()), "nonsense");
}

// The start's box says what happened, each case in its own words.
TEST(StateFile, TheNoticeSaysWhatReallyHappened) {
    using K = StateFile::Loaded::Kind;
    const std::filesystem::path folder = "/home/ana/.local/state/\x1b]0;x\x07tivel";
    StateFile::Loaded none, fine, partial, newer, aside, kept, unusable;
    fine.kind = partial.kind = newer.kind = K::ok;
    partial.report.dropped = {"la ventana del tema 999, que ya no existe", "un marcador mal escrito", "otra", "otra"};
    newer.report.skipped = 3;
    newer.report.writer = "9.1";
    aside.kind = kept.kind = K::bad;
    aside.why = kept.why = "no es un estado de TIVEL";
    aside.setAside = true;
    kept.setAsideWhy = "Read-only file system";
    unusable.kind = K::unusable;
    unusable.why = "es de otro usuario";
    EXPECT_EQ(none.notice(folder), "");
    EXPECT_EQ(fine.notice(folder), "");
    const struct {
        const StateFile::Loaded& loaded;
        std::vector<std::string> holds, lacks;
    } cases[] = {
        {partial, {"descartado", "tema 999", "mal escrito", "y 2 cosas m", "Lo dem"}, {"otra", "state.bad"}},
        {newer, {"3 datos de una versi", "(9.1)"}, {"state.bad"}},
        {aside, {"no es un estado de TIVEL", "Se ha apartado como state.bad"}, {}},
        {kept, {"no es un estado de TIVEL", "no se ha podido apartar (Read-only file system)"}, {"Se ha apartado"}},
        {unusable, {"carpeta del estado", "\\x1B]0;x\\x07tivel", "es de otro usuario", "no se guardar"}, {"\x1b"}},
    };
    for (const auto& c : cases) {
        const std::string text = cp437::toUtf8(c.loaded.notice(folder));
        for (const std::string& h : c.holds) EXPECT_NE(text.find(h), std::string::npos) << h << " in: " << text;
        for (const std::string& l : c.lacks) EXPECT_EQ(text.find(l), std::string::npos) << l << " in: " << text;
    }
}

// A folder another user owns, or others may write in, is not used: nothing
// is read from it or written to it.
TEST(StateFile, AFolderOthersControlIsNotUsed) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    const std::string planted = "tivel-state 1\nbookmark 151 2\nend\n";
    home.file("tivel/state", planted, 0600);
    const auto refused = [&](const char* what) {
        const auto loaded = loadInto(file);
        EXPECT_EQ(loaded.kind, StateFile::Loaded::Kind::unusable) << what;
        EXPECT_NE(saveOf(file, {}), "") << what;
        EXPECT_EQ(fileText(file.path()), planted) << what;
        EXPECT_FALSE(std::filesystem::exists(file.badPath())) << what;
    };
    ::chmod(file.folder().c_str(), 0777);
    refused("writable by all");
    ::chmod(file.folder().c_str(), 0770);
    refused("writable by the group");
    ::chmod(file.folder().c_str(), 0700);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.folder().c_str(), 65534, 65534), 0);
        refused("another user's");
        ASSERT_EQ(::chown(file.folder().c_str(), 0, 0), 0);
    }
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::ok);
    // A file where the folder should be: no state, said so; no state.bad.
    TempDir other;
    other.file("tivel", "x");
    const auto loaded = loadInto(StateFile(other.path() / "tivel"));
    EXPECT_EQ(loaded.kind, StateFile::Loaded::Kind::unusable);
    EXPECT_EQ(other.strays({}), std::vector<std::string>{"tivel"});
}

TEST(StateFile, AnUnreadableFileIsPutAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir home;
    const StateFile file(home.path() / "tivel");
    home.file("tivel/state", "tivel-state 1\nend\n", 0000);
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::bad);
    EXPECT_TRUE(std::filesystem::exists(file.badPath()));
}

TEST(StateFile, CutShortAtEveryByteItIsRefusedAndNeverTakenForAnother) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    DesktopState saved;
    {
        Course c;
        saved = usedDesktop(c);
    }
    const std::string text = Desk(saved).text();
    for (std::size_t n = 0; n < text.size(); ++n) {
        home.file("tivel/state", text.substr(0, n), 0600);
        auto loaded = loadInto(file);
        ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::bad) << "cut at " << n;
        ASSERT_EQ(fileText(file.badPath()), text.substr(0, n));
    }
    home.file("tivel/state", text, 0600);
    DesktopState back;
    EXPECT_EQ(loadInto(file, &back).kind, StateFile::Loaded::Kind::ok);
    EXPECT_EQ(back, saved);
}

TEST(StateFile, AFolderThatCannotBeMadeOrWrittenSaysWhy) {
    TempDir home;
    home.file("file", "x");
    std::string error = saveOf(StateFile(home.path() / "file" / "tivel"), {});
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_NE(saveOf(StateFile("/proc/tivel-state"), {}), "");
    EXPECT_NE(saveOf(StateFile({}), {}), "");
    // Bytes of the environment in the path are shown, not sent.
    error = saveOf(StateFile(home.path() / "file" / "\x1b[2Jtivel"), {});
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_NE(error.find("\\x1B[2Jtivel"), std::string::npos) << error;
    if (::geteuid() != 0) {
        std::filesystem::create_directories(home.path() / "ro" / "tivel");
        ::chmod((home.path() / "ro" / "tivel").c_str(), 0500);
        EXPECT_NE(saveOf(StateFile(home.path() / "ro" / "tivel"), {}).find("Permission denied"), std::string::npos);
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
// the states it was writing, whole, and the next start sweeps away the
// temporary files it left.
TEST(StateFile, KilledWhileSavingNeverLeavesATornFileNorATemporaryOne) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    const auto [a, b] = twoStates();
    ASSERT_EQ(saveOf(file, a), "");
    std::mt19937 random(16);
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const Desk da(a), db(b);
            for (int i = 0;; ++i) file.save((i % 2 ? da : db).sections);
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(200, 8000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        DesktopState got;
        auto loaded = loadInto(file, &got);
        ASSERT_EQ(loaded.kind, StateFile::Loaded::Kind::ok) << "round " << round << ": " << loaded.why;
        EXPECT_TRUE(got == a || got == b);
        EXPECT_EQ(home.strays({}), std::vector<std::string>{"state"}) << "round " << round;
    }
}

// A temporary file a save still holds is another program's, under way: the
// sweep leaves it; a lock on the folder (an older program's) delays nothing.
TEST(StateFile, ASaveUnderWayIsLeftAloneAndNoLockIsWaitedFor) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    ASSERT_EQ(saveOf(file, {}), "");
    const auto held = home.file("tivel/state.Ab12Cd", "tivel-state 2 x\n", 0600);
    const auto left = home.file("tivel/state.Zz99zz", "tivel-state 2 x\n", 0600);
    const auto notOurs = home.file("tivel/state.notes", "mine", 0600);
    const int heldFd = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
    const int folderFd = ::open(file.folder().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(folderFd, LOCK_EX), 0);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::ok);
    EXPECT_EQ(saveOf(file, {}), "");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(notOurs));
    ::close(heldFd);
    ::close(folderFd);
    EXPECT_EQ(loadInto(file).kind, StateFile::Loaded::Kind::ok);
    EXPECT_FALSE(std::filesystem::exists(held));
}

TEST(CourseState, ABadStateStartsTheStartScreenWithAMessageBoxOnce) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    std::vector<std::string> fresh;
    {
        Course c;
        fresh = shot(c);
    }
    home.file("tivel/state", "tivel-state 1\nwindow 212 0 0 80 23\n", 0600);  // cut short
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

// A state with one bad item of each kind: every good window and bookmark
// comes back, the box names what was dropped, and the next save writes the
// file without it.
TEST(CourseState, BadItemsAreNamedAndTheGoodOnesRestored) {
    TempDir home;
    const StateFile file(home.path() / "tivel");
    home.file("tivel/state",
              "tivel-state 2 x\nsection desktop\nwindow 212 3 2 60 18 80 23 0 3 2 60 18 4 0\n"
              "window 999 0 0 80 23 80 23 0 0 0 80 23 1 0\nwindow 151 5 3 50 15 80 23 0 5 3 50 15 2 0\n"
              "bookmark 212 5\nbookmark 212 99999\nbookmark 4242 1\ncolour blue\nend\n",
              0600);
    Course c;
    c.app.RestoreFrom(file);
    std::string box;
    c.then([&] {
        box = c.screen();
        c.key(kbEnter);
    });
    c.run();
    EXPECT_NE(box.find("descartado"), std::string::npos) << box;
    EXPECT_NE(box.find("999"), std::string::npos) << box;
    ASSERT_EQ(c.lessons().size(), 2u);
    EXPECT_EQ(c.front()->lesson(), 151);
    EXPECT_EQ(c.app.Places().bookmarks, (std::vector<DesktopState::Bookmark>{{212, 5}}));
    EXPECT_FALSE(std::filesystem::exists(file.badPath()));
    ASSERT_EQ(file.save(c.app.KeptState().Sections()), "");
    const std::string rewritten = fileText(file.path());
    EXPECT_EQ(rewritten.find("999"), std::string::npos) << rewritten;
    EXPECT_EQ(rewritten.find("colour"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("bookmark 212 5\n"), std::string::npos) << rewritten;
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
