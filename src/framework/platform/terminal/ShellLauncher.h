#pragma once
// The command interpreter for the shell escape: COMSPEC, else SHELL, started
// with no arguments by fork and exec of exactly that name (never through a
// command string, so spaces and metacharacters in it mean nothing).
#include "framework/platform/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The interpreter the environment names, if any (empty values count as unset).
std::optional<std::string> interpreterFromEnvironment();

// Why exec could not start it, or None: it must be a regular, executable
// file; a name without a slash is looked up in PATH as execvp does.
ShellFailure check(const std::string& path);
inline bool startable(const std::string& path) { return check(path) == ShellFailure::None; }

struct Launch {
    std::string path;
    std::vector<std::string> arguments;  // after argv[0], which is the path
    std::string folder;                  // empty: ours
    // The terminal whose foreground process group we are, or -1. Given, the
    // program runs as a job of its own: its own process group in the
    // foreground, so that the keys that interrupt or stop reach it alone.
    int tty = -1;
};

struct Ended {
    int error = 0;  // errno of a start that failed; then nothing else holds
    int exitCode = 0;
    int signal = 0;  // the signal that ended it, or 0
};

// Starts it and waits for its end; SIGINT and SIGQUIT go to the program
// meanwhile, and when it stops it is continued. Nothing is printed either
// way. Without a tty the program stays in our process group and the caller
// ignores the interrupts meanwhile.
Ended run(const Launch& launch);
inline int run(const std::string& path) { return run(Launch{path, {}, {}, -1}).error; }

} // namespace shell
