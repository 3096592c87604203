// A lesson's programs compiled with Free Pascal and run on the terminal's
// normal screen, refused where they cannot run, edited, copied.
#include "pty/TivelSession.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <vector>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kShiftF2 = "\x1b[1;2Q";

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t at = 0;
    while (at <= dirs.size()) {
        std::size_t colon = dirs.find(':', at);
        if (colon == std::string::npos) colon = dirs.size();
        if (::access((dirs.substr(at, colon - at) + "/" + name).c_str(), X_OK) == 0) return true;
        at = colon + 1;
    }
    return false;
}

#define NEED_FPC()                                                                      \
    if (!onPath("fpc")) {                                                               \
        GTEST_SKIP() << "fpc is not installed (scripts/install-deps installs fp-compiler)"; \
    }

std::string decodeBase64(const std::string& in) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : in) {
        int d;
        if (c >= 'A' && c <= 'Z') d = c - 'A';
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
        else if (c >= '0' && c <= '9') d = c - '0' + 52;
        else if (c == '+') d = 62;
        else if (c == '/') d = 63;
        else break;
        value = value << 6 | d;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// A shell script standing in for the editor: it is given the file's path.
std::string editorScript(const std::string& body) {
    static TempDir dir;
    static int made = 0;
    const std::string path = (dir.path() / ("editor" + std::to_string(++made))).string();
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
}

// A session whose home (and so the examples folder) is a new folder.
class Examples : public TivelSession {
protected:
    explicit Examples(PtyOptions o = {}) : TivelSession(withHome(std::move(o))), home(*homes().back()) {}
    static std::vector<std::unique_ptr<TempDir>>& homes() {
        static std::vector<std::unique_ptr<TempDir>> made;
        return made;
    }
    static PtyOptions withHome(PtyOptions o) {
        homes().push_back(std::make_unique<TempDir>());
        o.env.push_back({"HOME", homes().back()->path().string()});
        return o;
    }
    // Ampliaciones, 1.- Otras órdenes no vistas: its first program reads a
    // number and writes its double.
    void openLesson161() {
        key("\x1b" "a");
        key("1");
        ASSERT_TRUE(t.waitForRow(1, "Ordenes no vistas"));
    }
    // F9, and once the program asks for its number, the answer.
    void runAnswering(const std::string& answer) {
        t.send(kF9);
        ASSERT_TRUE(t.waitForText("Dame un numero positivo:", 20000)) << t.screenText();
        t.send(answer);
    }
    // What the program wrote, the way back said, a key, the lesson again.
    void backToTivel(const std::string& written, const std::string& title) {
        ASSERT_TRUE(t.waitForText(written)) << t.screenText();
        ASSERT_TRUE(t.waitForText("Pulsa una tecla para volver a TIVEL"));
        t.send("x");
        ASSERT_TRUE(t.waitForRow(1, title)) << t.screenText();
    }
    std::string below(const std::string& screen) const { return screen.substr(screen.find('\n')); }
    // Pages down, then lines down, until the text is on the window's first
    // row or the lesson's end is.
    bool scrollToTop(const std::string& text) {
        for (int i = 0; i < 30 && t.screenText().find(text) == std::string::npos; ++i) key("\x1b[6~");
        for (int i = 0; i < 25; ++i) {
            if (t.rowText(2).find(text) != std::string::npos) return true;
            const std::string before = t.screenText();
            key("\x1b[B");
            if (t.screenText() == before) break;
        }
        return t.screenText().find(text) != std::string::npos;
    }
    const TempDir& home;
};

} // namespace

TEST_F(Examples, F9CompilesAndRunsTheProgramOnTheNormalScreenAndAKeyComesBack) {
    NEED_FPC();
    openLesson161();
    const std::string before = t.screenText();
    const auto start = std::chrono::steady_clock::now();
    t.send(kF9);
    ASSERT_TRUE(t.waitForText("Dame un numero positivo:", 20000)) << t.screenText();
    const auto firstOutput = std::chrono::steady_clock::now();
    std::cout << "[ figure   ] F9 to the program's first output: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(firstOutput - start).count() << " ms\n";
    // Not the alternate screen: the program's lines are the terminal's own.
    EXPECT_FALSE(t.modes().altScreen);
    t.send("21\r");
    ASSERT_TRUE(t.waitForText("Su doble es 42"));
    ASSERT_TRUE(t.waitForText("Pulsa una tecla para volver a TIVEL"));
    EXPECT_EQ(t.screenText().find("terminó"), std::string::npos);  // status 0 goes unsaid
    t.send("x");
    ASSERT_TRUE(t.waitForRow(1, "Ordenes no vistas"));
    settle();
    EXPECT_EQ(below(t.screenText()), below(before));
    EXPECT_TRUE(t.modes().altScreen);
}

TEST_F(Examples, CtrlCStopsTheProgramNotTivel) {
    NEED_FPC();
    openLesson161();
    runAnswering("\x03");
    backToTivel("El programa se interrumpió con Ctrl+C", "Ordenes no vistas");
    // TIVEL still answers: the menu opens.
    key("\x1b" "c");
    EXPECT_NE(t.screenText().find("1.- Idea"), std::string::npos);
    esc();
}

TEST_F(Examples, ProgramsThatCannotRunHereAreRefusedWithTheirReasons) {
    // Refused before any compiler is asked for: these hold without one.
    const struct {
        const char* menu;
        const char* keys;
        const char* title;
        const char* program;  // scrolled to the top, when not the first
        const char* said;
    } cases[] = {
        {"\x1b" "b", "eg", "Gráficos en TP: BGI", nullptr, "usa la unidad Graph"},
        {"\x1b" "b", "a", "Pantalla de texto", "program Directo", "(Mem)"},
        {"\x1b" "a", "2i", "Gráficos sin BGI (1/3)", nullptr, "(Intr)"},
        {"\x1b" "b", "hi", "Introducción a Ventanas de Texto", nullptr, "unidades de Ventanas de Texto (App)"},
    };
    for (const auto& k : cases) {
        key(k.menu);
        for (const char* c = k.keys; *c; ++c) key(std::string(1, *c));
        ASSERT_TRUE(t.waitForRow(1, k.title)) << k.title << "\n" << t.screenText();
        if (k.program) {
            ASSERT_TRUE(scrollToTop(k.program)) << t.screenText();
        }
        key(kF9);
        EXPECT_TRUE(t.waitForText(k.said)) << k.title << "\n" << t.screenText();
        key("\r");
        esc();  // the lesson window
    }
}

class ExamplesWithoutCompiler : public Examples {
protected:
    ExamplesWithoutCompiler() : Examples(PtyOptions{.env = {{"PATH", "/nonexistent"}}}) {}
};

TEST_F(ExamplesWithoutCompiler, TheMessageNamesThePackageAndHowToInstallIt) {
    openLesson161();
    key(kF9);
    EXPECT_TRUE(t.waitForText("fp-compiler")) << t.screenText();
    EXPECT_TRUE(t.waitForText("sudo apt install fp-compiler"));
    key("\r");
}

// The editor a script that changes the program; F9 then runs the change,
// and the window's title says it is the edited copy that runs.
class ExamplesEdited : public Examples {
protected:
    ExamplesEdited()
        : Examples(PtyOptions{.env = {{"VISUAL", editorScript("echo editando \"$1\"\n"
                                                              "sed -i 's/Su doble es/El doble vale/' \"$1\"\n"
                                                              // What an editor may leave behind: no echo,
                                                              // insert mode, a scroll region.
                                                              "stty -echo -icanon\n"
                                                              "printf '\\033[4h\\033[5;10r'\n")}}}) {}
};

TEST_F(ExamplesEdited, TheEditedCopyIsWhatF9Runs) {
    NEED_FPC();
    openLesson161();
    const std::string before = t.screenText();
    t.send(kF4);
    ASSERT_TRUE(t.waitForRow(1, "F9 ejecuta ejemplogoto.pas editado")) << t.screenText();
    settle();
    // Drawn whole and in place, whatever the editor left set.
    const std::string after = t.screenText();
    EXPECT_EQ(after.substr(after.find('\n', after.find('\n') + 1)), before.substr(before.find('\n', before.find('\n') + 1)));
    std::ifstream in(home.path() / "tivel-ejemplos" / "ejemplogoto.pas");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("WriteLn('El doble vale ', 2 * n);"), std::string::npos) << text;
    runAnswering("4\r");
    backToTivel("El doble vale 8", "F9 ejecuta ejemplogoto.pas editado");
    t.send("\x1bx");
    ASSERT_TRUE(t.waitExit());
    EXPECT_EQ(termiosDifference(t.initialTermios(), t.currentTermios()), "");
}

TEST_F(Examples, CopySendsTheProgramInAnOsc52Sequence) {
    openLesson161();
    key(kShiftF2);
    const std::string& out = t.output();
    const std::size_t at = out.find("\x1b]52;c;");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = out.find('\x07', at);
    ASSERT_NE(end, std::string::npos);
    const std::string text = decodeBase64(out.substr(at + 7, end - at - 7));
    EXPECT_EQ(text.rfind("  program EjemploGoto;\n", 0), 0u) << text;
    EXPECT_NE(text.find("  WriteLn('Su doble es ', 2 * n);\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 5), "end.\n");
    EXPECT_TRUE(t.waitForRow(24, "enviado al portapapeles")) << t.rowText(24);
}

// An edit that breaks the program: its error on the lesson's line (the copy
// keeps the lesson's lines), and Enter brings that line to the top.
class ExamplesBroken : public Examples {
protected:
    ExamplesBroken() : Examples(PtyOptions{.env = {{"VISUAL", editorScript("sed -i 's/2 \\* n/2 * x/' \"$1\"\n")}}}) {}
};

TEST_F(ExamplesBroken, TheCompilersErrorIsListedOnTheLessonsLine) {
    NEED_FPC();
    openLesson161();
    key(kF4);
    ASSERT_TRUE(t.waitForRow(1, "editado")) << t.screenText();
    t.send(kF9);
    ASSERT_TRUE(t.waitForText("ejemplogoto.pas (editado) no compila", 20000)) << t.screenText();
    // Lesson line 27 is the program's ninth, where the unknown x now stands.
    EXPECT_TRUE(t.waitForText("Línea 27: Error:")) << t.screenText();
    key("\r");
    EXPECT_TRUE(t.waitForText("línea 27 de ")) << t.screenText();
    EXPECT_NE(t.rowText(2).find("WriteLn('Su doble es ', 2 * n);"), std::string::npos) << t.rowText(2);
}
