#pragma once
// The command interpreter for the shell escape: COMSPEC, else SHELL, started
// with no arguments by fork and exec of exactly that name (never through a
// command string, so spaces and metacharacters in it mean nothing).
#include <optional>
#include <string>

namespace shell {

// The interpreter the environment names, if any (empty values count as unset).
std::optional<std::string> interpreterFromEnvironment();

// Whether exec could start it: a regular, executable file; a name without a
// slash is looked up in PATH as execvp does.
bool startable(const std::string& path);

// Starts it and waits for its end; SIGINT and SIGQUIT go to the interpreter
// meanwhile, and when it stops it is continued.
// Returns false when it could not be started. Nothing is printed either way.
bool run(const std::string& path);

} // namespace shell
