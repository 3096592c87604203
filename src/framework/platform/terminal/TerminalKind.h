#pragma once
// What kind of terminal TERM names, and what that kind does beyond what its
// terminfo entry says: the one place where a terminal's name decides
// anything. A kind is found by the first row of the table that TERM matches.
#include <string_view>

class TerminalKind {
public:
    enum class Match { prefix, anywhere, always };

    std::string_view name;
    Match match;
    std::string_view pattern;
    // Sends xterm's mouse reports when asked, even where its entry has no
    // kmous (xterm's own entries lack it).
    bool reportsMouse;
    // Answers mode queries (DECRQM) rather than showing them, so that it can
    // be asked for left and right margins.
    bool answersModeQueries;

    static const TerminalKind& of(std::string_view term);
};
