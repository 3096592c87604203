#pragma once
// A program run beside the interface, not on the terminal: input from
// /dev/null, its standard output and error read into one text. By fork and
// exec with arguments, never through a command string.
#include <string>
#include <vector>

struct CapturedProcess {
    std::string program;                 // a path, or a name looked up in PATH
    std::vector<std::string> arguments;  // after the program's own name
    std::string folder;                  // where it runs; empty: where we run

    struct Result {
        int error = 0;  // errno of a start that failed; then nothing else holds
        int exitCode = 0;
        int signal = 0;
        std::string output;  // both streams as they came, cut at a megabyte
        bool ok() const { return error == 0 && exitCode == 0 && signal == 0; }
    };
    Result run() const;
};
