#pragma once
// The program's arguments. With none it runs on the terminal; --help and
// --version answer on standard output and end; anything else is refused. None
// of this needs a terminal, so it is decided before one is opened.
#include <string>
#include <string_view>
#include <vector>

struct CommandLineAnswer {
    bool runProgram = false;  // no arguments: run on the terminal
    int status = 0;           // otherwise the exit status,
    std::string out;          // what goes to standard output (UTF-8)
    std::string err;          // and to standard error, one line
};

CommandLineAnswer readCommandLine(const std::vector<std::string_view>& args);
