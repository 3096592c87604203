#pragma once
// The few terminfo questions asked outside curses' screen calls.
#include <optional>
#include <string>

namespace terminfo {

// Why the terminal named by TERM cannot run a full-screen program, or
// nothing when it can. Uses a throw-away terminfo entry; curses is not started.
std::optional<std::string> refusal(const char* term);

// A string capability of the current terminal with its padding ("$<5>")
// removed; empty when absent. Valid while curses runs.
std::string string(const char* capName);

} // namespace terminfo
