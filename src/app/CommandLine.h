#pragma once
// The program's arguments. With none, or a lesson's number or title, it runs
// on the terminal (on that lesson); --help, --version, --lista, --leer and
// --buscar answer on standard output and end; anything else is refused.
// None of this needs a terminal, so it is decided before one is opened.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CommandLineAnswer {
    bool runProgram = false;  // no arguments or a lesson: run on the terminal
    std::uint16_t startLesson = 0;  // the lesson named, 0 for none
    int status = 0;           // otherwise the exit status,
    std::string out;          // what goes to standard output (UTF-8)
    std::string err;          // and to standard error, one line
};

CommandLineAnswer readCommandLine(const std::vector<std::string_view>& args);

struct LessonEntry;
// The lesson an argument names: its number, or its title (case and accents
// as one likes; the start of a title when only one lesson's title starts so,
// the lessons of solutions left aside).
const LessonEntry* lessonNamed(std::string_view utf8);

