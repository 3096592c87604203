/*
 * Saves, runs, edits and copies the complete program in the front lesson window, one command each
 * through Run(). Each command starts with target(), which picks the program from the window's top
 * line. Saving and copying take the lesson's own text; editing opens the copy in the examples
 * folder, and running compiles that copy when editedText() finds it newer than the lessons and
 * different. Idle() shows the same choice in the window's title. The scans of lessons are kept in
 * scans_ for all of them, and changes_ tells Idle() that a command may have changed a file.
 */
#include "examples/ExamplesComponent.h"

#include "course/CommandTable.h"
#include "course/StatusNotice.h"
#include "examples/ExampleBuild.h"
#include "examples/ExampleFile.h"
#include "examples/ExampleFolder.h"
#include "examples/TCompilerMessagesDialog.h"
#include "examples/TExampleNameDialog.h"
#include "framework/program/TApplication.h"
#include "lessons/LessonsComponent.h"
#include "framework/base/Cp437.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/dialogs/TButton.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "framework/dialogs/TListBox.h"
#include "framework/dialogs/TStaticText.h"
#include "framework/platform/ProgramPath.h"
#include "info/MessageBox.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "lessons/model/Lesson.h"
#include "messages/Messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace cp437::literals;

// What a command works on. It owns nothing: `program` points into `scan`, which scans_ holds, so
// neither may be used after that entry goes. The whole scan comes along because the units a
// program uses are looked up in it.
struct ExamplesComponent::Target {
    TLessonWindow* window;
    const ProgramListing::Scan* scan;
    const ProgramListing* program;
};

namespace {

// A compiler's message as the list shows it, and the lesson's line it is on.
struct Row {
    std::string text;  // code page 437
    // 0 when the message is on no line of the lesson; choosing it then scrolls nowhere.
    int lessonLine = 0;
};

// A path as a box names it: a long one cut in its middle, so that the
// reason or the question after it is always in sight.
std::string boxed(std::string path) {
    // A cut path is 58 + 3 + 58 = 119 bytes long, within the limit of 120. The text is in code
    // page 437, one byte to a character, so the cut splits none.
    constexpr std::size_t kMost = 120, kEnds = 58;
    if (path.size() <= kMost) return path;
    return path.substr(0, kEnds) + "..." + path.substr(path.size() - kEnds);
}

// A message box as large as its text needs, centred on the desktop.
std::uint16_t say(TApplication& app, std::string_view format, std::initializer_list<FormatArg> args, std::uint16_t options) {
    const std::string text = FormatStr(format, args);
    const TPoint d = app.Desktop->size;
    std::size_t longest = 0;
    // Lines are parted by '\r'. This pass finds the longest one, which sets the width; the rows
    // can be counted only once the width is known.
    for (std::size_t at = 0;;) {
        const std::size_t cr = text.find('\r', at);
        longest = std::max(longest, (cr == std::string::npos ? text.size() : cr) - at);
        if (cr == std::string::npos) break;
        at = cr + 1;
    }
    // A longest line of 50 on a desktop 80 wide gives 56, and one of 100 gives 76. The upper bound
    // is never let below 40, because std::clamp needs its bounds in order even on a tiny desktop.
    const int w = std::clamp(static_cast<int>(longest) + 6, 40, std::max(std::min(d.x, 76), 40));
    int rows = 0;
    for (std::size_t at = 0;;) {
        const std::size_t cr = text.find('\r', at);
        const int len = static_cast<int>((cr == std::string::npos ? text.size() : cr) - at);
        // This is len / (w - 5) rounded up, and at least 1 so that an empty line takes its row.
        // With w = 76 a line of 71 takes (71 + 70) / 71 = 1 row and one of 72 takes 2.
        rows += std::max(1, (len + w - 6) / (w - 5));
        if (cr == std::string::npos) break;
        at = cr + 1;
    }
    const int h = std::clamp(rows + 5, 9, std::max(d.y, 9));
    TRect r(0, 0, w, h);
    r.Move((d.x - w) / 2, (d.y - h) / 2);
    // The text is formatted already: a "%" in a name is no directive.
    const FormatArg whole[] = {std::string_view(text)};
    // The span points at `whole`, which points at `text`; both are locals that last until the box
    // is closed.
    const std::span<const FormatArg> span(whole);
    return MessageBoxRect(app, r, "%s", &span, options);
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// When the lessons were made: they are part of the program.
std::int64_t lessonsTime() {
    // Read once and kept, since the program's own file stands for the age of all its lessons.
    static const std::int64_t t = [] {
        struct stat st {};
        // The stat follows the link to the running executable. When it fails the time is 0, and
        // any copy dated after 1970 counts as newer than the lessons.
        if (::stat("/proc/self/exe", &st) != 0) return std::int64_t{0};
        // Nanoseconds, the same unit as in editedText(), so that two times within one second can
        // still be told apart.
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }();
    return t;
}

// The first program a text lists (an edited copy), read as the lessons are.
std::optional<ProgramListing> listingOf(const std::string& utf8) {
    std::string text;
    try {
        text = cp437::fromUtf8(utf8);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    std::vector<LessonLine> lines;
    std::size_t at = 0;
    // The test is <= so that the text after the last newline is a line too, even an empty one:
    // "a\nb" and "a\n" both give two lines. After the last line `at` is size() + 1, which ends the
    // loop.
    while (at <= text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        LessonLine l;
        l.number = static_cast<int>(lines.size()) + 1;
        // The file is all program text, so each line is given the kind of a lesson's example line.
        l.kind = LessonLine::Kind::example;
        l.text = text.substr(at, nl - at);
        if (!l.text.empty() && l.text.back() == '\r') l.text.pop_back();
        lines.push_back(std::move(l));
        at = nl + 1;
    }
    auto scan = ProgramListing::find(lines);
    // Units are passed over, since only a program can be run. Moving out of `scan` is fine because
    // it is a local that ends here.
    for (ProgramListing& p : scan.listings)
        if (!p.isUnit) return std::move(p);
    return std::nullopt;
}

// Whether Free Pascal here has the Graph unit (Debian's fp-units-gfx).
bool graphUnitInstalled() {
    std::error_code ec;
    std::vector<fs::path> roots;
    // Two layouts are searched, <lib>/fpc and <lib>/<any>/fpc, and below them
    // <version>/units/<target>/graph/graph.ppu. Folders that are missing set `ec` and give empty
    // loops.
    for (const fs::path lib : {"/usr/lib", "/usr/local/lib"}) {
        roots.push_back(lib / "fpc");
        for (const auto& e : fs::directory_iterator(lib, ec))
            if (e.is_directory(ec)) roots.push_back(e.path() / "fpc");
    }
    for (const fs::path& root : roots)
        for (const auto& version : fs::directory_iterator(root, ec))
            for (const auto& target : fs::directory_iterator(version.path() / "units", ec))
                if (fs::exists(target.path() / "graph" / "graph.ppu", ec)) return true;
    return false;
}

// Joins the names that `keep` accepts, each with its first letter in upper case: "crt" and "dos"
// come out as "Crt, Dos". With none accepted the result is empty.
std::string joined(const std::vector<std::string>& names, bool (*keep)(const std::string&)) {
    std::string out;
    for (const std::string& n : names) {
        if (!keep(n)) continue;
        if (!out.empty()) out += ", ";
        std::string shown = n;
        if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
        out += shown;
    }
    return out;
}

// What the learner sees once the program ended, before a key brings TIVEL
// back: a row for a status that is not 0, then the way back (code page 437).
std::string endText(const ShellOutcome& o) {
    // The signal is looked at before the exit status, which counts only for a program that ended
    // by itself. A plain end with status 0 leaves this empty and shows just the way back.
    std::string status;
    if (o.signal == SIGINT) status = messages::exampleInterrupted(o.signal);
    else if (o.signal != 0) status = messages::exampleEndedBySignal(o.signal);
    else if (o.exitCode != 0) status = messages::exampleExitStatus(o.exitCode);
    const std::string back = cp437::fromUtf8(messages::kKeyBackToTivel);
    return status.empty() ? back : cp437::fromUtf8(status) + "\n" + back;
}

// The editor to open: VISUAL, else EDITOR (split at blanks into the name
// and its options, never given to a shell), else the first of editor, nano
// and vi found on PATH.
std::vector<std::string> editorCommand() {
    // "code --wait" gives the program "code" and the option "--wait"; quotes mean nothing special
    // here. A variable that is unset, empty or all blanks passes the turn to the next one.
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::vector<std::string> words;
        std::istringstream in(value);
        for (std::string w; in >> w;) words.push_back(w);
        if (!words.empty()) return words;
    }
    // Only these fallback names are checked here. An editor named by a variable is returned
    // unchecked, and EditExample() reports it if it does not start.
    for (const char* name : {"editor", "nano", "vi"})
        if (programpath::check(name) == ShellFailure::None) return {name};
    return {};
}

std::string_view startFailure(const ShellOutcome& o) {
    switch (o.failure) {
    case ShellFailure::NotFound: return "no se encuentra"_cp;
    case ShellFailure::IsDirectory: return "es una carpeta"_cp;
    case ShellFailure::NotExecutable: return "no es ejecutable"_cp;
    default: return "no se pudo ejecutar"_cp;
    }
}

// Asks for the name of the file, in the examples folder unless it says
// otherwise; false when the reader cancels.
bool askFileName(TApplication& app, std::string& name) {
    // `name` goes in as the proposed text and is changed only on OK, so a cancelled dialog leaves
    // it as it was. A dialog that ValidView() turns down counts as cancelled.
    auto dialog = app.ValidView(
        std::make_unique<TExampleNameDialog>(app.Desktop->size, name, ExampleFolder::shown(ExampleFolder::path())));
    if (!dialog) return false;
    if (app.Desktop->ExecView(dialog.get()) != cmOK) return false;
    name = dialog->input->data;
    return true;
}

// A program on the terminal's normal screen, the screen whole again after.
const std::array kCommands = {
    ComponentCommand{cmSaveExample, "~G~uardar el ejemplo..."_cp, "F2", kbF2},
    ComponentCommand{cmRunExample, "~E~jecutar el ejemplo"_cp, "F9", kbF9},
    ComponentCommand{cmEditExample, "E~d~itar el ejemplo"_cp, "F4", kbF4},
    ComponentCommand{cmCopyExample, "~C~opiar el ejemplo"_cp, "Mays+F2", kbShiftF2},
};

} // namespace

// Table() is static, so it can be called here for the base class, before any member of this one
// exists.
ExamplesComponent::ExamplesComponent(TApplication& app, LessonsComponent& lessons)
    : Component(Table()), app_(app), lessons_(lessons) {}

std::span<const ComponentCommand> ExamplesComponent::Table() { return kCommands; }

// The result tells whether the command was one of these four, not whether it succeeded; failures
// are shown to the reader where they happen.
bool ExamplesComponent::Run(std::uint16_t command) {
    switch (command) {
    case cmSaveExample: SaveExample(); return true;
    case cmRunExample: RunExample(); return true;
    case cmEditExample: EditExample(); return true;
    case cmCopyExample: CopyExample(); return true;
    default: return false;
    }
}

ExamplesComponent::~ExamplesComponent() = default;

const ProgramListing::Scan& ExamplesComponent::scanOf(const TLessonWindow& w) {
    // The lookup makes an empty entry the first time a block is asked for, and the lesson is
    // scanned then. Later calls for that block get the same scan, whose address stays put on the
    // heap; the pointers in Target rely on that.
    auto& kept = scans_[w.block];
    if (!kept) {
        kept = std::make_unique<ProgramListing::Scan>(ProgramListing::find(w.viewer->lesson().lines));
    }
    return *kept;
}

std::optional<ExamplesComponent::Target> ExamplesComponent::target() {
    TLessonWindow* w = lessons_.FrontLesson();
    // The block is the key of scans_, so a window without one is treated as no lesson at all.
    if (!w || !w->block) {
        say(app_, "\x03" "No hay ninguna lección delante."_cp, {}, mfInformation | mfOKButton);
        return std::nullopt;
    }
    const ProgramListing::Scan& scan = scanOf(*w);
    const ProgramListing* program = ExampleFile::find(scan.listings, w->viewer->TopLine());
    if (!program) {
        say(app_, "\x03" "No hay ningún programa completo desde la primera línea de la ventana hasta el final de la lección."_cp,
                {}, mfInformation | mfOKButton);
        return std::nullopt;
    }
    return Target{w, &scan, program};
}

std::optional<std::string> ExamplesComponent::editedText(const ProgramListing& program) {
    // EditExample() writes to this same name, which is how a copy made there is found when the
    // program is run.
    const fs::path p = ExampleFolder::path() / (program.name + ".pas");
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const std::int64_t t = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    // A copy no newer than the executable is left out, as the lessons may have been renewed since
    // it was made. Equal times count as not newer.
    if (t <= lessonsTime()) return std::nullopt;
    std::string text = fileText(p);
    // EditExample() first writes the lesson's text as it is; a copy left that way is no edited
    // one.
    if (text == program.text) return std::nullopt;
    return text;
}

void ExamplesComponent::SaveExample() {
    const auto t = target();
    if (!t) return;
    const ProgramListing& program = *t->program;
    std::string name = program.name + ".pas";
    // Each failure shows its box and asks again with the name as last typed, so that it can be
    // corrected. The loop ends only when the reader cancels or the file is saved.
    for (;;) {
        if (!askFileName(app_, name)) return;
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        // Blanks at both ends go: in "  a.pas " first is 2 and last is 6, so 5 characters are
        // kept. A name of blanks alone becomes empty and is refused below.
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        if (name.empty()) {
            say(app_, "\x03" "Falta el nombre del fichero."_cp, {}, mfError | mfOKButton);
            continue;
        }
        // The dialog's text is in code page 437 while resolve() takes UTF-8; without the
        // conversion an accented name would make a file with the wrong bytes.
        const fs::path path = ExampleFolder::resolve(cp437::toUtf8(name));
        const std::string shown = boxed(ExampleFolder::shown(path));
        // The examples folder is made on first use; no other folder is.
        if (path.parent_path() == ExampleFolder::path()) {
            if (const std::string why = ExampleFolder::make(); !why.empty()) {
                say(app_, "No se pudo crear la carpeta de ejemplos «%s»: %s."_cp,
                    {std::string_view(ExampleFolder::shown(ExampleFolder::path())), std::string_view(why)},
                    mfError | mfOKButton);
                continue;
            }
        }
        // Looked at after the examples folder is made and before anything is written, so that
        // folders and special files are refused and a regular file is replaced only after a yes.
        const ExampleFile::Found found = ExampleFile::at(path);
        if (found == ExampleFile::Found::folder || found == ExampleFile::Found::other) {
            say(app_, found == ExampleFile::Found::folder ? "No se puede guardar «%s»:\res una carpeta."_cp
                                                    : "No se puede guardar «%s»:\rno es un fichero corriente."_cp,
                {std::string_view(shown)}, mfError | mfOKButton);
            continue;
        }
        // Any answer but yes, a closed box included, goes back to the name and not out of the
        // command.
        if (found == ExampleFile::Found::file &&
            say(app_, "«%s» ya existe. ¿Reemplazarlo?"_cp, {std::string_view(shown)},
                mfConfirmation | mfYesButton | mfNoButton) != cmYes)
            continue;
        const std::string why = ExampleFile::write(path, program.text);
        if (!why.empty()) {
            say(app_, "No se pudo guardar «%s»:\r%s."_cp, {std::string_view(shown), std::string_view(why)}, mfError | mfOKButton);
            continue;
        }
        // The file may be the very copy that RunExample() would take, so Idle() has to look at it
        // again although the window has not moved.
        ++changes_;
        say(app_, "Guardado en «%s»."_cp, {std::string_view(shown)}, mfInformation | mfOKButton);
        return;
    }
}

// Tells the reader why the program cannot run here and returns true, or returns false with no box
// when nothing stands in its way. RunExample() calls it before it looks for the compiler, so the
// reader is not told to install one for a program that could not run anyway.
bool ExamplesComponent::refused(const ProgramListing& program, const Target& t) {
    const std::string name = program.name + ".pas";
    const std::string_view n(name);
    switch (program.obstacle) {
    case ProgramListing::Obstacle::none: return false;
    case ProgramListing::Obstacle::graph:
        // The disk is searched only for a program with this obstacle. The first text is for a
        // Graph unit that is installed, the second adds the package that brings it.
        if (graphUnitInstalled())
            say(app_, "«%s» usa la unidad Graph, que dibuja en la pantalla gráfica del PC: en un terminal no puede funcionar."_cp,
                {n}, mfInformation | mfOKButton);
        else
            say(app_, "«%s» usa la unidad Graph, que dibuja en la pantalla gráfica del PC: en un terminal no puede "
                "funcionar.\rAdemás, Free Pascal trae esa unidad en el paquete fp-units-gfx, que aquí no está instalado."_cp,
                {n}, mfInformation | mfOKButton);
        return true;
    case ProgramListing::Obstacle::textWindows: {
        const std::string units = joined(program.uses, ProgramListing::textWindowsUnit);
        say(app_, "«%s» usa las unidades de Ventanas de Texto (%s): sus programas se leen aquí, pero no se ejecutan."_cp,
            {n, std::string_view(units)}, mfInformation | mfOKButton);
        return true;
    }
    case ProgramListing::Obstacle::unit: {
        // The unit may be in the lesson and still be an obstacle, so the two cases get different
        // words: one that cannot be compiled here, and one that is nowhere to be found.
        const bool inLesson = std::any_of(t.scan->listings.begin(), t.scan->listings.end(), [&](const ProgramListing& l) {
            return l.isUnit && l.name == program.obstacleDetail;
        });
        say(app_, inLesson ? "«%s» usa la unidad %s, que esta lección tiene pero no se puede compilar aquí."_cp
                     : "«%s» usa la unidad %s, que ni Free Pascal ni esta lección tienen."_cp,
            {n, std::string_view(program.obstacleDetail)}, mfInformation | mfOKButton);
        return true;
    }
    case ProgramListing::Obstacle::machine:
        say(app_, "«%s» usa el acceso directo a la máquina de MS-DOS (%s): memoria, puertos o interrupciones del PC "
            "que Linux no deja tocar a los programas."_cp,
            {n, std::string_view(program.obstacleDetail)}, mfInformation | mfOKButton);
        return true;
    }
    return false;
}

void ExamplesComponent::RunExample() {
    const auto t = target();
    if (!t) return;
    const ProgramListing& lessonProgram = *t->program;
    const std::string name = lessonProgram.name + ".pas";
    if (lessonProgram.isUnit) {
        say(app_, "«%s» es una unidad: no se ejecuta sola, sino desde los programas que la usan."_cp, {std::string_view(name)},
            mfInformation | mfOKButton);
        return;
    }
    const std::optional<std::string> edited = editedText(lessonProgram);
    // What is compiled decides: an edited copy may have left Graph out, or taken it in.
    ProgramListing program = lessonProgram;
    if (edited) {
        // Only what decides whether it can run is taken from the copy; name and first line stay
        // the lesson's. When the copy cannot be read as a program the lesson's values stand, and
        // the compiler has the last word on the text.
        if (auto own = listingOf(*edited)) {
            program.uses = own->uses;
            program.obstacle = own->obstacle;
            program.obstacleDetail = own->obstacleDetail;
        }
    }
    if (refused(program, *t)) return;
    const std::string fpc = ExampleBuild::compiler();
    // Checked before any folder is made, so that a missing compiler gets its own advice: the
    // variable to correct when TIVEL_FPC is set, else the package to install.
    if (programpath::check(fpc) != ShellFailure::None) {
        if (std::getenv("TIVEL_FPC") && *std::getenv("TIVEL_FPC"))
            say(app_, "No se encuentra el compilador «%s» que nombra TIVEL_FPC."_cp, {std::string_view(fpc)},
                mfError | mfOKButton);
        else
            say(app_, "Para ejecutar los ejemplos hace falta el compilador Free Pascal (fpc), y no se encuentra.\r"
                "Lo trae el paquete fp-compiler:\r   sudo apt install fp-compiler"_cp,
                {}, mfError | mfOKButton);
        return;
    }
    // An edited copy with the lesson's number of lines was changed line by
    // line: its lines are still the lesson's.
    const auto lineCount = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const bool sameLines = !edited || lineCount(*edited) == lineCount(lessonProgram.text);
    // The program has to stay first, because compile() compiles the first source and names the
    // executable after it. The units are added behind it.
    std::vector<ExampleBuild::Source> sources{
        {name, edited ? *edited : lessonProgram.text, sameLines ? lessonProgram.firstLine : 0}};
    // The units of the same lesson that it uses go with it.
    for (const std::string& u : program.uses)
        for (const ProgramListing& l : t->scan->listings)
            if (l.isUnit && l.name == u) sources.push_back({u + ".pas", l.text, l.firstLine});
    // It must live until the job below has ended: its destructor removes the folder, and with it
    // the executable being run.
    ExampleBuild build;
    if (!build.folderError().empty()) {
        say(app_, "No se pudo crear una carpeta temporal para compilar: %s."_cp, {std::string_view(build.folderError())},
            mfError | mfOKButton);
        return;
    }
    const ExampleBuild::Result result = build.compile(sources);
    if (!result.started) {
        // compile() can come back unstarted with error 0, and EIO then stands in so that the box
        // still gives a reason.
        say(app_, "No se pudo ejecutar el compilador «%s»: %s."_cp,
            {std::string_view(fpc), std::string_view(ExampleFile::reason(result.error ? result.error : EIO))},
            mfError | mfOKButton);
        return;
    }
    if (!result.compiled) {
        if (result.messages.empty()) {
            say(app_, "El compilador no pudo compilar «%s» y no dijo por qué."_cp, {std::string_view(name)}, mfError | mfOKButton);
            return;
        }
        // `rows` and `texts` are filled in the same order, so a position in the list is also one
        // in `rows`. The texts are moved into the dialog, while `rows` stays here to give the line
        // of the one chosen.
        std::vector<Row> rows;
        for (const ExampleBuild::Message& m : result.messages) {
            Row row;
            row.lessonLine = m.lessonLine;
            if (m.lessonLine > 0)
                row.text = FormatStr("Línea %d: "_cp, {static_cast<long>(m.lessonLine)}) + m.text;
            else if (m.line > 0)
                row.text = FormatStr("%s, línea %d: "_cp, {std::string_view(m.file), static_cast<long>(m.line)}) + m.text;
            else
                row.text = m.text;
            rows.push_back(std::move(row));
        }
        std::vector<std::string> texts;
        for (const Row& r : rows) texts.push_back(r.text);
        const std::string title = FormatStr(edited ? "%s (editado) no compila"_cp : "%s no compila"_cp, {std::string_view(name)});
        auto dialog = app_.ValidView(std::make_unique<TCompilerMessagesDialog>(app_.Desktop->size, title, std::move(texts)));
        if (!dialog || app_.Desktop->ExecView(dialog.get()) != cmOK) return;
        const int chosen = dialog->list->focused;
        // The list's position is checked before it is used as an index, as it may point at no row.
        if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return;
        if (const int line = rows[static_cast<std::size_t>(chosen)].lessonLine; line > 0)
            t->window->viewer->ScrollToLine(line, t->window->viewer->delta.x);
        return;
    }
    // The job gets the executable's full path and no arguments. endText() is handed over as a
    // function, since how the program ended is known only afterwards.
    JobRequest job;
    job.program = result.executable.string();
    job.afterEnd = endText;
    const ShellOutcome outcome = app_.RunJob(job);
    if (!outcome.started())
        say(app_, "No se pudo ejecutar «%s»: %s."_cp, {std::string_view(name), startFailure(outcome)}, mfError | mfOKButton);
}

void ExamplesComponent::EditExample() {
    const auto t = target();
    if (!t) return;
    const ProgramListing& program = *t->program;
    // The folder comes first: the copy is written into it, and ExampleFile::write() makes no
    // folders.
    if (const std::string why = ExampleFolder::make(); !why.empty()) {
        say(app_, "No se pudo crear la carpeta de ejemplos «%s»: %s."_cp,
            {std::string_view(ExampleFolder::shown(ExampleFolder::path())), std::string_view(why)}, mfError | mfOKButton);
        return;
    }
    const fs::path path = ExampleFolder::path() / (program.name + ".pas");
    const std::string shown = ExampleFolder::shown(path);
    // An earlier copy is the learner's work: it is opened as it is.
    const ExampleFile::Found found = ExampleFile::at(path);
    if (found == ExampleFile::Found::folder || found == ExampleFile::Found::other) {
        say(app_, "No se puede editar «%s»:\rno es un fichero corriente."_cp, {std::string_view(shown)}, mfError | mfOKButton);
        return;
    }
    // Only a missing copy is written, from the lesson's text. The editor gets a real file even
    // when the learner has never saved this example.
    if (found == ExampleFile::Found::nothing) {
        if (const std::string why = ExampleFile::write(path, program.text); !why.empty()) {
            say(app_, "No se pudo guardar «%s»:\r%s."_cp, {std::string_view(shown), std::string_view(why)}, mfError | mfOKButton);
            return;
        }
    }
    std::vector<std::string> editor = editorCommand();
    if (editor.empty()) {
        say(app_, "No hay editor: ni VISUAL ni EDITOR tienen valor, y no se encuentra editor, nano ni vi.\r"
            "El ejemplo está en «%s»."_cp,
            {std::string_view(shown)}, mfError | mfOKButton);
        return;
    }
    // The first word of the command is the program and the rest are its options, with the file
    // last. It is given path.string() and not `shown`, which is in code page 437 and may hold "?"
    // for what the screen lacks.
    JobRequest job;
    job.program = editor.front();
    job.arguments.assign(editor.begin() + 1, editor.end());
    job.arguments.push_back(path.string());
    const ShellOutcome outcome = app_.RunJob(job);
    // Counted even when the editor did not start or nothing was changed: the only cost is that
    // Idle() looks at the file once more.
    ++changes_;
    if (!outcome.started())
        say(app_, "No se puede abrir el editor «%s»: %s.\rEl ejemplo está en «%s»."_cp,
            {std::string_view(ExampleFolder::shown(editor.front())), startFailure(outcome), std::string_view(shown)},
            mfError | mfOKButton);
}

void ExamplesComponent::CopyExample() {
    const auto t = target();
    if (!t) return;
    const ProgramListing& program = *t->program;
    // The lesson's own text is sent, even where an edited copy exists. The result tells only
    // whether the terminal could be given it.
    const bool sent = app_.platform().copyToClipboard(program.text);
    const long lines = static_cast<long>(std::count(program.text.begin(), program.text.end(), '\n'));
    const std::string text =
        sent ? FormatStr("«%s» (%d líneas) enviado al portapapeles a través del terminal."_cp,
                         {std::string_view(program.name), lines})
             : std::string("Este terminal no puede recibir textos para el portapapeles."_cp);
    tellOnStatusLine(app_, text);
}

void ExamplesComponent::markTitle(TLessonWindow* w, const std::string& file) {
    // Only a lesson's window, whose own title is known, is marked.
    const LessonEntry* entry = findLesson(w->lesson());
    if (!entry) return;
    // Built each time from the lesson's own title and not from the window's present one, so marks
    // do not pile up and an empty `file` takes the mark away.
    std::string want(entry->title);
    if (!file.empty()) want += FormatStr(" - F9 ejecuta %s editado"_cp, {std::string_view(file)});
    // One byte is one character in code page 437, so cutting at 80 splits none.
    if (want.size() > 80) want.resize(80);
    // An equal title is left alone, which spares drawing the window again for each line scrolled.
    if (w->title == want) return;
    w->title = want;
    w->DrawView();
}

void ExamplesComponent::Idle() {
    TLessonWindow* w = lessons_.FrontLesson();
    if (!w) {
        // Forgetting the last state makes the next lesson window count as new, even one that
        // happens to get the same address, block and line.
        seen_ = {};
        return;
    }
    // These four values decide the title as far as TIVEL's own actions go. While they stay the
    // same no file is looked at, which keeps the idle loop cheap.
    const Seen now{w, w->block, w->viewer->TopLine(), changes_};
    if (now == seen_) return;
    // Kept before the checks below, so that a window that gets no mark is also left alone until
    // something changes.
    seen_ = now;
    if (!findLesson(w->lesson()) || !w->block) return;
    const ProgramListing* program = ExampleFile::find(scanOf(*w).listings, w->viewer->TopLine());
    // The same test as in RunExample(): a unit cannot be run, so it gets no mark, and the title
    // names a copy only when F9 would take it.
    const bool edited = program && !program->isUnit && editedText(*program);
    markTitle(w, edited ? program->name + ".pas" : std::string());
}
