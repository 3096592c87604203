#pragma once
// The terminfo database: whether TERM names a full-screen terminal, and its
// string capabilities.
#include <optional>
#include <string>

namespace terminfo {

// Why the terminal named by TERM cannot run a full-screen program, or
// nothing when it can. Uses a throw-away terminfo entry.
std::optional<std::string> refusal(const char* term);

// A string capability of the current terminal with its padding ("$<5>")
// removed; empty when absent. Valid while an entry is current.
std::string string(const char* capName);

// A terminfo entry made current for as long as it lives, the one before put
// back after it (tests, and questions asked before the terminal is taken).
class ScopedEntry {
public:
    explicit ScopedEntry(const char* term);
    ~ScopedEntry();
    ScopedEntry(const ScopedEntry&) = delete;
    ScopedEntry& operator=(const ScopedEntry&) = delete;
    bool ok() const { return mine_ != nullptr; }

private:
    void* previous_ = nullptr;
    void* mine_ = nullptr;
};

} // namespace terminfo
