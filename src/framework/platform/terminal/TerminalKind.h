#pragma once
// What kind of terminal TERM names, and what that kind does beyond what its
// terminfo entry says: the one place where a terminal's name decides
// anything. A kind is found by the first row of the table that TERM matches.
#include <string_view>

struct TerminalCapabilities;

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
    // Erases (a scroll's new rows included) fill with the current
    // background, and it has ECH, REP and DECAWM in their ANSI forms, all
    // missing from its entry; REP only after a character of one byte (it
    // drops the repeat of a UTF-8 one).
    bool erasesAndRepeatsUnlisted;
    // Has CNL (CSI E: the start of the next row, never scrolling), which
    // terminfo has no name for.
    bool nextLine;

    // Puts into `caps`, read from the entry, what this kind does beyond it.
    void amend(TerminalCapabilities& caps) const;

    static const TerminalKind& of(std::string_view term);
};
