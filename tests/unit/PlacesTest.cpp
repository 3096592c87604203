// Keeping one's place in the course: bookmarks, and a lesson's program
// saved to a file of the reader's.
#include "CourseHarness.h"
#include "support/TempDir.h"

#include "LessonSource.h"
#include "course/CommandTable.h"
#include "examples/ExampleFile.h"
#include "places/TBookmarkList.h"
#include "framework/dialogs/TInputLine.h"
#include "lessons/model/Lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test runs in a folder of its own, as the reader's current folder and
// home; `examples` is the examples folder in it.
class InFolder {
public:
    InFolder() : old_(fs::current_path()), oldHome_(std::getenv("HOME") ? std::getenv("HOME") : "") {
        fs::current_path(dir.path());
        ::setenv("HOME", dir.path().c_str(), 1);
    }
    ~InFolder() {
        fs::current_path(old_);
        ::setenv("HOME", oldHome_.c_str(), 1);
    }
    TempDir dir;
    const fs::path examples = dir.path() / "tivel-ejemplos";

private:
    fs::path old_;
    std::string oldHome_;
};

int topLine(TLessonWindow* w) { return Course::viewerOf(w)->delta.y + 1; }

// The input line of the dialog in front, if that is what is focused.
TInputLine* focusedInput(TProgram& app) {
    TView* v = &app;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->current) break;
        v = g->current;
    }
    return dynamic_cast<TInputLine*>(v);
}

} // namespace

TEST(Bookmarks, MarkListGoRemoveAndTheOldestDropped) {
    Course c;
    c.command(cmLesson212);
    c.keys({kbPgDn, kbDown});
    c.run();
    const int marked = topLine(c.front());
    c.key(kbCtrlK);
    c.run();
    ASSERT_EQ(c.app.Places().bookmarks.size(), 1u);
    EXPECT_EQ(c.app.Places().bookmarks[0], (DesktopState::Bookmark{212, marked}));
    // The same line again is one mark, moved to the end.
    c.command(cmLesson151);
    c.key(kbCtrlK);
    c.run();
    c.command(cmLesson212);
    c.key(kbCtrlK);
    c.run();
    ASSERT_EQ(c.app.Places().bookmarks.size(), 3u);  // a second 212 window, at its first line
    // The list: title, line number and text; Enter goes to the focused one
    // in the window that shows its lesson.
    EXPECT_NE(TBookmarkList::describe(c.app.Places().bookmarks[0]).find(", l\xA1nea " + std::to_string(marked) + ": "),
              std::string::npos);
    c.key(kbEsc);  // the second 212 window
    c.key(kbEsc);  // 151
    c.run();
    ASSERT_EQ(c.lessons().size(), 1u);
    c.keys({kbCtrlPgUp});
    c.run();
    EXPECT_EQ(topLine(c.front()), 1);
    bool listed = false;
    c.then([&] {
        listed = c.screen().find("Marcadores") != std::string::npos &&
                 c.screen().find(cp437::toUtf8(TBookmarkList::describe(c.app.Places().bookmarks[0])).substr(0, 40)) != std::string::npos;
        c.key(kbEnter);
    });
    c.key(kbAltM);
    c.run();
    EXPECT_TRUE(listed) << c.screen();
    ASSERT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(topLine(c.front()), marked);
    // Del removes the focused one (the first), Esc leaves the list.
    c.then([&] { c.keys({kbDel, kbEsc}); });
    c.key(kbAltM);
    c.run();
    ASSERT_EQ(c.app.Places().bookmarks.size(), 2u);
    EXPECT_EQ(c.app.Places().bookmarks[0].lesson, 151);
    // A mark of a lesson not open opens it.
    c.then([&] { c.keys({kbEnter}); });
    c.key(kbAltM);
    c.run();
    EXPECT_EQ(c.front()->lesson(), 151);
    EXPECT_EQ(c.lessons().size(), 2u);
    // At most 100: the oldest go.
    c.command(cmLesson234);
    for (int i = 0; i < 105; ++i) {
        c.key(kbCtrlK);
        c.key(kbDown);
    }
    c.run();
    ASSERT_EQ(c.app.Places().bookmarks.size(), DesktopState::kMaxBookmarks);
    EXPECT_EQ(c.app.Places().bookmarks.front(), (DesktopState::Bookmark{234, 6}));
    EXPECT_EQ(c.app.Places().bookmarks.back(), (DesktopState::Bookmark{234, 105}));
}

TEST(Bookmarks, NoneSaysHowToMakeOne) {
    Course c;
    bool said = false;
    c.then([&] {
        said = c.screen().find("No hay marcadores") != std::string::npos;
        c.key(kbEnter);
    });
    c.key(kbAltM);
    c.run();
    EXPECT_TRUE(said);
}

// Every complete program of the course, saved with F2 from its first line,
// is the file the lesson-programs test compiles: the listing of the same
// lesson source.
TEST(SaveExample, EveryProgramOfTheCourseIsSavedAsTheCompiledListing) {
    InFolder here;
    int saved = 0, clamped = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TIVEL_SOURCE_DIR) / "data" / "lessons")) {
        const auto source = readFile(entry.path());
        const lessongen::BuildResult built = lessongen::buildLesson(entry.path().filename().string(), source);
        ASSERT_TRUE(built.errors.empty()) << entry.path();
        const int number = std::stoi(entry.path().stem().string());
        const Lesson lesson = Lesson::fromBlock(number, built.title, built.block.c_str());
        const auto scan = ProgramListing::find(lesson.lines);
        if (scan.listings.empty()) continue;
        Course c;
        c.command(static_cast<std::uint16_t>(number));
        c.key(kbF5);  // as many rows as there are, so that the last programs come to the top
        c.run();
        for (const ProgramListing& p : scan.listings) {
            Course::viewerOf(c.front())->ScrollTo(0, p.firstLine - 1);
            c.run();
            if (topLine(c.front()) != p.firstLine) {
                ++clamped;
                continue;
            }
            fs::remove(here.examples / (p.name + ".pas"));
            c.then([&] { c.key(kbEnter); });  // the name offered
            c.then([&] { c.key(kbEnter); });  // "Guardado en ..."
            c.key(kbF2);
            c.run();
            ASSERT_EQ(readFile(here.examples / (p.name + ".pas")), p.text) << number << ": " << p.name;
            ++saved;
        }
    }
    EXPECT_GT(saved, 100);
    EXPECT_LT(clamped, 5);
    // Nothing but the programs was written, all in the examples folder.
    for (const auto& e : fs::recursive_directory_iterator(here.dir.path()))
        EXPECT_TRUE(e.path() == here.examples || (e.path().extension() == ".pas" && e.path().parent_path() == here.examples))
            << e.path();
}

TEST(SaveExample, TheProgramAtOrAfterTheTopRowOrAMessage) {
    Course c;
    c.command(cmLesson212);
    const Lesson lesson = Lesson::fromBlock(212, findLesson(212)->title, findLesson(212)->text);
    const auto listings = ProgramListing::find(lesson.lines).listings;
    ASSERT_GE(listings.size(), 2u);
    EXPECT_EQ(ExampleFile::find(listings, 1), &listings[0]);
    EXPECT_EQ(ExampleFile::find(listings, listings[0].lastLine), &listings[0]);
    EXPECT_EQ(ExampleFile::find(listings, listings[0].lastLine + 1), &listings[1]);
    EXPECT_EQ(ExampleFile::find(listings, listings.back().lastLine + 1), nullptr);
    // Past the last program, and with no lesson in front.
    c.command(cmLesson151);
    bool said = false;
    c.then([&] {
        said = c.screen().find("No hay ning\xC3\xBAn programa completo") != std::string::npos;
        c.key(kbEnter);
    });
    c.key(kbF2);
    c.run();
    EXPECT_TRUE(said) << c.screen();
}

TEST(SaveExample, AnExistingFileIsReplacedOnlyAfterAYes) {
    InFolder here;
    Course c;
    c.command(cmLesson203);
    const Lesson lesson = Lesson::fromBlock(203, findLesson(203)->title, findLesson(203)->text);
    const auto listings = ProgramListing::find(lesson.lines).listings;
    ASSERT_FALSE(listings.empty());
    const fs::path name = here.dir.file("tivel-ejemplos/" + listings[0].name + ".pas", "mine");
    bool asked = false;
    c.then([&] { c.key(kbEnter); });
    c.then([&] {
        asked = c.screen().find("ya existe") != std::string::npos;
        c.platform().pushKey(charKey('n'));  // No: back to the name
    });
    c.then([&] { c.key(kbEsc); });
    c.key(kbF2);
    c.run();
    EXPECT_TRUE(asked);
    EXPECT_EQ(readFile(name), "mine");
    c.then([&] { c.key(kbEnter); });
    c.then([&] { c.platform().pushKey(charKey('s')); });  // Sí
    c.then([&] { c.key(kbEnter); });
    c.key(kbF2);
    c.run();
    EXPECT_EQ(readFile(name), listings[0].text);
}

// Each failure is said with its reason, and leaves nothing behind.
TEST(SaveExample, EveryFailureIsShownWithItsReason) {
    InFolder here;
    fs::create_directories(here.examples / "carpeta");
    here.dir.file("tivel-ejemplos/fichero", "x");
    const std::string folder = here.examples.string();
    const struct {
        std::string name;
        std::string said;
    } cases[] = {
        {"no/existe/x.pas", "la carpeta no existe"},
        {"fichero/x.pas", "la carpeta no existe"},
        {"carpeta", "es una carpeta"},
        {"carpeta", "No se puede guardar «" + folder + "/carpeta»:"},
        {"~/no/x.pas", "No se pudo guardar «" + here.dir.path().string() + "/no/x.pas»:"},
        {"/dev/null", "no es un fichero corriente"},
        {"/proc/x.pas", "No se pudo guardar «/proc/x.pas»:"},
        {"   ", "Falta el nombre"},
    };
    Course c;
    c.command(cmLesson203);
    for (const auto& k : cases) {
        bool said = false;
        std::string shown;
        c.then([&] {
            TInputLine* input = focusedInput(c.app);
            ASSERT_NE(input, nullptr);
            input->setText(k.name);
            c.key(kbEnter);
        });
        c.then([&] {
            shown = c.screen();
            said = shown.find(k.said) != std::string::npos;
            c.key(kbEnter);
        });
        c.then([&] { c.key(kbEsc); });  // the name again: given up
        c.key(kbF2);
        c.run();
        EXPECT_TRUE(said) << k.name << "\n" << shown;
    }
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(here.dir.path())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"carpeta", "fichero", "tivel-ejemplos"}));
}

TEST(SaveExample, AWriteThatFailsLeavesTheOldFileAndNoTemporaryOne) {
    InFolder here;
    here.dir.file("p.pas", "old");
    // No room for the text: a file size limit in a child of our own.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &r);
        const std::string why = ExampleFile::write("p.pas", "program p; begin end.\n");
        ::_exit(why == ExampleFile::reason(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile("p.pas"), "old");
    EXPECT_EQ(here.dir.strays({"p.pas"}), std::vector<std::string>{});
    EXPECT_EQ(ExampleFile::write("p.pas", "new\n"), "");
    EXPECT_EQ(readFile("p.pas"), "new\n");
    EXPECT_EQ(fs::status("p.pas").permissions() & fs::perms::owner_read, fs::perms::owner_read);
}
