// A lesson's programs compiled, run, edited and copied, on the headless
// platform: what is asked of the platform and of the compiler, and what the
// reader is told.
#include "CourseHarness.h"
#include "support/TempDir.h"

#include "LessonSource.h"
#include "course/CommandTable.h"
#include "examples/ExampleBuild.h"
#include "examples/ExampleFolder.h"
#include "app/TCourseStatusLine.h"
#include "lessons/LessonsComponent.h"
#include "framework/platform/terminal/ClipboardSequence.h"
#include "lessons/model/Lesson.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool haveFpc() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (::access((d + "/fpc").c_str(), X_OK) == 0) return true;
    return false;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A variable set for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A lesson block made from a source as the lessons are written.
std::string blockOf(const std::string& source) {
    const lessongen::BuildResult r = lessongen::buildBlock("x.txt", source);
    EXPECT_TRUE(r.errors.empty());
    return r.block;
}

} // namespace

TEST(ExampleBuild, CompilerMessagesAreKeptWithTheirPlaces) {
    const struct {
        const char* output;
        std::vector<std::string> expected;  // "file:line:column text"
    } cases[] = {
        // The count of errors that ends a failed compilation says nothing new.
        {"Free Pascal Compiler version 3.2.2\nCompiling roto.pas\nroto.pas(3,13) Error: Identifier not found \"x\"\n"
         "roto.pas(5) Fatal: There were 1 errors compiling module, stopping\nFatal: Compilation aborted\n",
         {"roto.pas:3:13 Error: Identifier not found \"x\""}},
        // A fatal of its own stays, and so does a warning before it.
        {"p.pas(2,5) Warning: Variable \"n\" does not seem to be initialized\np.pas(3,8) Fatal: Can't find unit Foo used by P\n",
         {"p.pas:2:5 Warning: Variable \"n\" does not seem to be initialized", "p.pas:3:8 Fatal: Can't find unit Foo used by P"}},
        // Spanish messages come in Latin-9: "módulo" in code page 437.
        {"p.pas(4) Error: m\xF3" "dulo\r\n", {"p.pas:4:0 Error: m\xA2" "dulo"}},
        // With no message that names a place (a link that failed), the errors that name none.
        {"Linking p\nError: Error while linking\nFatal: Compilation aborted\n",
         {":0:0 Error: Error while linking", ":0:0 Fatal: Compilation aborted"}},
        {"", {}},
    };
    for (const auto& k : cases) {
        std::vector<std::string> got;
        for (const auto& m : ExampleBuild::parse(k.output))
            got.push_back(m.file + ":" + std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.text);
        EXPECT_EQ(got, k.expected) << k.output;
    }
}

TEST(ExampleFolder, TypedNamesAreExpandedFromHomeAndTheFolder) {
    ScopedEnv home("HOME", "/home/ana");
    EXPECT_EQ(ExampleFolder::path(), fs::path("/home/ana/tivel-ejemplos"));
    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"hola.pas", "/home/ana/tivel-ejemplos/hola.pas"},
        {"sub/hola.pas", "/home/ana/tivel-ejemplos/sub/hola.pas"},
        {"~", "/home/ana"},
        {"~/hola.pas", "/home/ana/hola.pas"},
        {"/tmp/hola.pas", "/tmp/hola.pas"},
        {"~otro/hola.pas", "/home/ana/tivel-ejemplos/~otro/hola.pas"},  // no other user's home
    };
    for (const auto& k : cases) EXPECT_EQ(ExampleFolder::resolve(k.typed), fs::path(k.path)) << k.typed;
}

TEST(ProgramListing, WhatKeepsAProgramFromRunningHereByKind) {
    using O = ProgramListing::Obstacle;
    const struct {
        const char* source;
        O obstacle;
        const char* detail;
    } cases[] = {
        {".ej  program A;\n.ej  uses Graph, Crt;\n.ej  begin\n.ej  end.\n", O::graph, "graph"},
        {".ej  program A;\n.ej  uses Objects, App;\n.ej  begin\n.ej  end.\n", O::textWindows, "objects"},
        {".ej  program A;\n.ej  uses Rara;\n.ej  begin\n.ej  end.\n", O::unit, "rara"},
        {".ej  program A;\n.ej  begin\n.ej    Mem[$B800:0] := 65;\n.ej  end.\n", O::machine, "Mem"},
        {".ej  program A;\n.ej  var v: byte absolute $0040;\n.ej  begin\n.ej  end.\n", O::machine, "absolute"},
        {".ej  program A;\n.ej  uses Dos;\n.ej  var r: Registers;\n.ej  begin\n.ej    Intr($10, r);\n.ej  end.\n", O::machine, "Intr"},
        // Over another variable "absolute" is plain Pascal; Crt and Dos are there.
        {".ej  program A;\n.ej  uses Crt, Dos;\n.ej  var a: word; b: byte absolute a;\n.ej  begin\n.ej  end.\n", O::none, ""},
    };
    for (const auto& k : cases) {
        const std::string block = blockOf(k.source);
        const auto scan = ProgramListing::find(Lesson::fromBlock(999, "Prueba", block.c_str()).lines);
        ASSERT_EQ(scan.listings.size(), 1u) << k.source;
        EXPECT_EQ(scan.listings[0].obstacle, k.obstacle) << k.source;
        EXPECT_EQ(scan.listings[0].obstacleDetail, k.detail) << k.source;
    }
    // A unit the lesson itself defines is no obstacle.
    const std::string block = blockOf(".ej  unit Propia;\n.ej  interface\n.ej  implementation\n.ej  end.\n\n"
                                      ".ej  program A;\n.ej  uses Propia;\n.ej  begin\n.ej  end.\n");
    const auto scan = ProgramListing::find(Lesson::fromBlock(999, "Prueba", block.c_str()).lines);
    ASSERT_EQ(scan.listings.size(), 2u);
    EXPECT_EQ(scan.listings[1].obstacle, ProgramListing::Obstacle::none);
}

TEST(Clipboard, TheTextGoesInBase64) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xC3\xB1\n", "w7EK"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(clipboard::base64(in), out) << in;
    EXPECT_EQ(clipboard::osc52("hola"), "\x1b]52;c;aG9sYQ==\x07");
}

// A program that compiles: built and run in a private folder (0700) that is
// gone once it ended; what it shows at the end names a status that is not 0.
TEST(RunExample, TheProgramRunsFromAPrivateFolderThatGoesAfterwards) {
    if (!haveFpc()) GTEST_SKIP() << "fpc is not installed (scripts/install-deps installs fp-compiler)";
    const struct {
        int exitCode;
        int signal;
        const char* said;  // besides the way back
    } cases[] = {
        {0, 0, ""},
        {3, 0, "El programa terminó con el código 3."},
        {0, SIGINT, "El programa se interrumpió con Ctrl+C (señal 2)."},
        {0, SIGSEGV, "El programa terminó por la señal 11."},
    };
    for (const auto& k : cases) {
        Course c;
        c.command(cmLesson161);
        fs::path folder;
        mode_t mode = 0;
        c.platform().jobOutcome.exitCode = k.exitCode;
        c.platform().jobOutcome.signal = k.signal;
        c.platform().onJob = [&](const JobRequest& job) {
            folder = fs::path(job.program).parent_path();
            struct stat st {};
            if (::stat(folder.c_str(), &st) == 0) mode = st.st_mode & 07777;
            EXPECT_TRUE(job.arguments.empty());
            EXPECT_EQ(fs::path(job.program).filename(), "ejemplogoto");
            EXPECT_EQ(::access(job.program.c_str(), X_OK), 0);
        };
        c.key(kbF9);
        c.run();
        ASSERT_EQ(c.platform().jobs.size(), 1u);
        EXPECT_EQ(mode, 0700u);
        EXPECT_FALSE(fs::exists(folder)) << folder;
        const std::string& shown = c.platform().jobs[0].shownAtEnd;
        EXPECT_EQ(shown, (*k.said ? cp437::fromUtf8(k.said) + "\n" : "") + "Pulsa una tecla para volver a TIVEL");
    }
}

// A program that does not compile: its errors on the lesson's lines, and
// Enter on one brings that line to the top of the window.
TEST(RunExample, CompilerErrorsAreListedOnTheLessonsLines) {
    if (!haveFpc()) GTEST_SKIP() << "fpc is not installed (scripts/install-deps installs fp-compiler)";
    std::string source = "Un programa con un error:\n\n.ej  program Roto;\n.ej  begin\n.ej    WriteLn(x);\n.ej  end.\n";
    for (int i = 0; i < 40; ++i) source += "Una línea más.\n";
    const std::string block = blockOf(source);
    Course c;
    TLessonWindow* w = c.app.Lessons().OpenLesson("Prueba", block.c_str());
    c.run();
    bool listed = false;
    c.then([&] {
        listed = c.screen().find("roto.pas no compila") != std::string::npos &&
                 c.screen().find("Línea 5: Error:") != std::string::npos;
        c.key(kbEnter);
    });
    c.key(kbF9);
    c.run();
    EXPECT_TRUE(listed) << c.screen();
    EXPECT_TRUE(c.platform().jobs.empty());
    EXPECT_EQ(Course::viewerOf(w)->TopLine(), 5);
}

TEST(RunExample, NoCompilerNamesThePackageAndTivelFpcNamesItsOwn) {
    TempDir empty;
    ScopedEnv path("PATH", empty.path().c_str());
    for (const char* named : {static_cast<const char*>(nullptr), "/no/such/pc"}) {
        ScopedEnv fpc("TIVEL_FPC", named);
        Course c;
        c.command(cmLesson161);
        bool said = false;
        c.then([&] {
            said = c.screen().find(named ? "/no/such/pc" : "sudo apt install fp-compiler") != std::string::npos;
            c.key(kbEnter);
        });
        c.key(kbF9);
        c.run();
        EXPECT_TRUE(said) << c.screen();
        EXPECT_TRUE(c.platform().jobs.empty());
    }
}

// The editor is VISUAL, else EDITOR, split into words without a shell, else
// the first of editor, nano and vi on PATH; the copy is made once and kept.
TEST(EditExample, TheEditorChosenAndTheLearnersCopyKept) {
    TempDir bin;
    bin.file("nano", "#!/bin/sh\n", 0755);
    ScopedEnv path("PATH", bin.path().c_str());
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    const fs::path copy = home.path() / "tivel-ejemplos" / "ejemplogoto.pas";
    const struct {
        const char* visual;
        const char* editor;
        std::vector<std::string> command;  // the file's path last
    } cases[] = {
        {"emacs -nw", "vi", {"emacs", "-nw", copy.string()}},
        {nullptr, "ed", {"ed", copy.string()}},
        {"", "  ", {"nano", copy.string()}},
    };
    for (const auto& k : cases) {
        ScopedEnv visual("VISUAL", k.visual);
        ScopedEnv editor("EDITOR", k.editor);
        Course c;
        c.command(cmLesson161);
        c.platform().onJob = [&](const JobRequest& job) {
            std::vector<std::string> command{job.program};
            command.insert(command.end(), job.arguments.begin(), job.arguments.end());
            EXPECT_EQ(command, k.command);
            std::ofstream(copy) << "  program EjemploGoto;\n  begin\n  end.\n";
        };
        c.key(kbF4);
        c.run();
        EXPECT_EQ(c.platform().jobs.size(), 1u);
        // Back in TIVEL, the window says F9 runs the edited copy.
        EXPECT_NE(c.front()->title.find("F9 ejecuta ejemplogoto.pas editado"), std::string::npos) << c.front()->title;
    }
    // The learner's copy was never written over.
    EXPECT_EQ(readFile(copy), "  program EjemploGoto;\n  begin\n  end.\n");
}

TEST(CopyExample, TheProgramGoesToTheTerminalAndTheStatusLineSaysSo) {
    for (bool taken : {true, false}) {
        Course c;
        c.command(cmLesson161);
        c.platform().clipboardTaken = taken;
        c.key(kbShiftF2);
        c.run();
        ASSERT_EQ(c.platform().clipboard.size(), 1u);
        EXPECT_EQ(c.platform().clipboard[0].rfind("  program EjemploGoto;\n", 0), 0u);
        EXPECT_NE(c.row(24).find(taken ? "enviado al portapapeles" : "no puede recibir"), std::string::npos) << c.row(24);
        // The next key gives the status line its keys back.
        c.key(kbDown);
        c.run();
        EXPECT_NE(c.row(24).find("F10"), std::string::npos) << c.row(24);
    }
}
