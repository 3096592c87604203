#pragma once
// The command interpreter for the shell escape: COMSPEC, else SHELL, started
// with no arguments by fork and exec of exactly that name (never through a
// command string, so spaces and metacharacters in it mean nothing).
#include "framework/platform/Platform.h"

#include <optional>
#include <string>

namespace shell {

// The interpreter the environment names, if any (empty values count as unset).
std::optional<std::string> interpreterFromEnvironment();

// Why exec could not start it, or None: it must be a regular, executable
// file; a name without a slash is looked up in PATH as execvp does.
ShellFailure check(const std::string& path);
inline bool startable(const std::string& path) { return check(path) == ShellFailure::None; }

// Starts it and waits for its end; SIGINT and SIGQUIT go to the interpreter
// meanwhile, and when it stops it is continued. Returns 0, or the errno of a
// start that failed. Nothing is printed either way.
int run(const std::string& path);

} // namespace shell
