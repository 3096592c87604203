/*
 * Turns the argument list into one CommandLineAnswer: either run the program, perhaps on a named
 * lesson, or end with a status and some text. readCommandLine decides by the first argument and
 * passes the work to list, read or find; what it can't accept goes to refuse or noLesson. Titles
 * and lines are held in code page 437, so an argument is converted from UTF-8 before it is
 * compared, and titles and found lines are converted back for the output. Nothing is printed here;
 * the text goes back in out or err.
 */
#include "app/CommandLine.h"

#include "BuildInfo.h"
#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "framework/base/Cp437.h"
#include "lessons/TextMatcher.h"
#include "lessons/model/Lesson.h"
#include "messages/Messages.h"
#include "search/SearchSession.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace {

// TIVEL_VERSION is joined to its neighbours by the compiler, so it has to be a string literal. The
// statuses promised near the end are those that noLesson and find return, so the two must change
// together.
const char kUsage[] =
    "tivel " TIVEL_VERSION ": un curso de Pascal en castellano, para leer en el terminal.\n"
    "\n"
    "Uso: tivel [LECCIÓN | --lista | --leer LECCIÓN | --buscar TEXTO | --help | --version]\n"
    "\n"
    "Sin argumentos abre el curso a pantalla completa: se elige una lección en la\n"
    "barra de menús de arriba y se lee en una ventana; puede haber varias abiertas.\n"
    "Con una LECCIÓN (su número, como 203, o su título, como «Unidades») empieza en ella.\n"
    "\n"
    "Teclas principales:\n"
    "  F10, Alt+letra     la barra de menús; Alt y la letra resaltada abren un menú\n"
    "  ↑ ↓ RePág AvPág    recorren la lección; con Ctrl, al principio o al final\n"
    "  F5, Ctrl+F5        amplían la ventana; la mueven o cambian su tamaño\n"
    "  Esc                cierra la ventana de delante o el menú\n"
    "  F1, Mays+F1        la ayuda; el autor\n"
    "  Alt+Z              una línea de órdenes; EXIT vuelve al curso\n"
    "  Alt+X, Alt+S       terminan\n"
    "El ratón abre los menús, mueve y cambia las ventanas y desplaza el texto.\n"
    "\n"
    "Entorno:\n"
    "  TERM               el terminal; hace falta uno que mueva el cursor\n"
    "  NO_COLOR           con cualquier valor, en blanco y negro\n"
    "  COMSPEC, SHELL     la línea de órdenes de Alt+Z: COMSPEC y, si no, SHELL\n"
    "  LANG, LC_*         con UTF-8 se ven los marcos y los acentos; si no, en ASCII\n"
    "  XDG_STATE_HOME     dónde guarda lo que recuerda: $XDG_STATE_HOME/tivel/,\n"
    "                     por omisión ~/.local/state/tivel/\n"
    "\n"
    "Opciones:\n"
    "  --help             esta ayuda\n"
    "  --version          la versión y la compilación\n"
    "  --lista            las lecciones en el orden del curso: número, tabulador, título\n"
    "  --leer LECCIÓN     la lección como texto, para leerla, imprimirla o buscar en ella\n"
    "  --buscar TEXTO     dónde está TEXTO, como «lección:línea: texto»\n"
    "                     (mayúsculas y acentos dan igual, como en F7)\n"
    "Una lección que no existe termina con el estado 2; --buscar sin nada, con el 1.\n"
    "\n"
    "El manual, también en inglés con man -L en tivel:\n"
    "man tivel; sin instalar, man -l build/release/man/tivel.1 en las fuentes.\n";

const char kVersion[] = "tivel " TIVEL_VERSION "\n" TIVEL_BUILD_LINE "\n";

// An argument as it can be shown safely on a terminal.
using messages::shown;

// The braces fill CommandLineAnswer in field order: runProgram, startLesson, status, out, err.
// Reordering the struct would change what these returns mean.
CommandLineAnswer refuse(std::string_view arg) {
    return {false, 0, 2, "", std::string(messages::kProgram) + ": " + messages::invalidArgument(shown(arg)) + "\n"};
}

std::string utf8(std::string_view cp437Text) { return cp437::toUtf8(cp437Text); }

CommandLineAnswer noLesson(std::string_view arg) {
    return {false, 0, 2, "", std::string(messages::kProgram) + ": " + messages::noSuchLesson(shown(arg)) + "\n"};
}

// Follows the menus' order, not the lesson table's. The pointers lead into the lesson table, so
// nothing here has to be freed.
std::vector<const LessonEntry*> courseLessons() {
    std::vector<const LessonEntry*> out;
    for (std::uint16_t command : courseLessonOrder())
        if (const LessonEntry* e = findLesson(command)) out.push_back(e);
    return out;
}

CommandLineAnswer list() {
    std::string out;
    for (const LessonEntry* e : courseLessons()) out += std::to_string(e->command) + "\t" + utf8(e->title) + "\n";
    return {false, 0, 0, out, ""};
}

// The result of plainText goes out as it comes, without the utf8 call that list and find need for
// titles and lines.
CommandLineAnswer read(const LessonEntry& e) {
    return {false, 0, 0, Lesson::fromBlock(e.command, e.title, e.text).plainText(), ""};
}

// Status 0 with the lines found, 1 when the search ran and found nothing, 2 when the phrase could
// not be searched for at all.
CommandLineAnswer find(std::string_view phrase) {
    std::string wanted;
    try {
        // A character that code page 437 lacks can't occur in the course; fromUtf8 throws on it
        // and the phrase is turned down with its own message.
        wanted = cp437::fromUtf8(phrase);
    } catch (const std::invalid_argument&) {
        return {false, 0, 2, "", std::string(messages::kProgram) + ": " + messages::phraseNotInCourse(shown(phrase)) + "\n"};
    }
    if (TextMatcher::squeezed(wanted).empty()) return refuse(phrase);
    SearchSession session(courseLessons());
    std::string out;
    int lastLesson = -1, lastLine = -1;
    // Each hit is compared with the one before it and no other, so a line is printed once as long
    // as its hits come one after another.
    for (const SearchHit& h : session.run(wanted, TextMatcher::Mode::Folded, -1, true)) {
        if (h.lesson == lastLesson && h.line == lastLine) continue;  // a line once, however many hits
        lastLesson = h.lesson;
        lastLine = h.line;
        const LessonEntry& e = session.lesson(h.lesson);
        out += std::to_string(e.command) + ":" + std::to_string(h.line + 1) + ": " +
               utf8(session.course().lesson(h.lesson).lineText(h.line)) + "\n";
    }
    if (out.empty()) return {false, 0, 1, "", std::string(messages::kProgram) + ": " + messages::phraseNotFound(shown(phrase)) + "\n"};
    return {false, 0, 0, out, ""};
}

} // namespace

const LessonEntry* lessonNamed(std::string_view arg) {
    if (arg.empty()) return nullptr;
    // An argument made of digits alone is a lesson number and is not tried as a title.
    if (arg.find_first_not_of("0123456789") == std::string_view::npos) {
        unsigned number = 0;
        auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
        // The limit guards the cast to 16 bits: 70000 would otherwise wrap to 4464 and could name
        // another lesson. A number too big for unsigned fails in from_chars.
        return ec == std::errc() && p == arg.data() + arg.size() && number < 65536 ? findLesson(static_cast<std::uint16_t>(number))
                                                                                    : nullptr;
    }
    std::string wanted;
    try {
        wanted = TextMatcher::folded(TextMatcher::squeezed(cp437::fromUtf8(arg)));
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
    // An empty string is the start of every title, so it is stopped before the loop.
    if (wanted.empty()) return nullptr;
    // The start of one title; of a lesson and its solutions, the lesson's.
    const LessonEntry* starting = nullptr;
    int starts = 0;
    // A full title wins at once, even when longer titles begin with it, and it may be that of a
    // lesson of solutions. Mere starts are counted to the end of the table, since a later entry
    // can make them ambiguous.
    for (const LessonEntry& e : lessonTable()) {
        const std::string title = TextMatcher::folded(e.title);
        if (title == wanted) return &e;
        if (title.starts_with(wanted) && !isSolutions(e)) {
            starting = &e;
            ++starts;
        }
    }
    return starts == 1 ? starting : nullptr;
}

// args holds the arguments without the program's name. When there are too many, the message names
// the first one that has no place.
CommandLineAnswer readCommandLine(const std::vector<std::string_view>& args) {
    if (args.empty()) return {true, 0, 0, "", ""};
    const std::string_view first = args[0];
    if (first == "--help" || first == "--version" || first == "--lista") {
        if (args.size() > 1) return refuse(args[1]);
        if (first == "--lista") return list();
        return {false, 0, 0, first == "--help" ? kUsage : kVersion, ""};
    }
    if (first == "--leer" || first == "--buscar") {
        // With its operand missing, the option itself is what the message names.
        if (args.size() < 2) return refuse(first);
        if (args.size() > 2) return refuse(args[2]);
        // The operand is not checked for a leading dash, so "--buscar -1" searches for "-1".
        if (first == "--buscar") return find(args[1]);
        const LessonEntry* e = lessonNamed(args[1]);
        return e ? read(*e) : noLesson(args[1]);
    }
    // A mistyped option is refused as an argument here, before it could be reported as a lesson
    // that doesn't exist.
    if (first.empty() || first[0] == '-') return refuse(first);
    // A title of several words must come as one argument: unquoted, "Otros tipos de datos" is
    // refused at "tipos".
    if (args.size() > 1) return refuse(args[1]);
    const LessonEntry* e = lessonNamed(first);
    if (!e) return noLesson(first);
    return {true, e->command, 0, "", ""};
}
