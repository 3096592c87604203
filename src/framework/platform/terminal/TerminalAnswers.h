#pragma once
// What the terminal said about itself when asked at start (see
// TerminalProtocol.h): its device attributes, its name and version, the
// state of the modes asked about, where a repeat left the cursor. Filled by
// the input parser, which takes the answers out of the input whenever they
// come.
#include <optional>
#include <string>
#include <vector>

struct TerminalAnswers {
    // DA1's first parameter, the terminal's class: 1, 4 and 6 for the VT100
    // family, 62 and on for the VT220 and later; nullopt until it answered.
    std::optional<int> deviceClass;
    std::string version;  // XTVERSION's text ("XTerm(388)", "tmux 3.3a"); empty when none

    // A DECRQM answer: 0 unknown, 1 set, 2 reset, 3 always set, 4 always reset.
    struct Mode {
        int mode;
        int value;
        friend bool operator==(const Mode&, const Mode&) = default;
    };
    std::vector<Mode> modes;
    // Cursor position reports (CPR), rows and columns from 1, below the first row.
    struct Position {
        int row;
        int column;
        friend bool operator==(const Position&, const Position&) = default;
    };
    std::vector<Position> positions;

    // The terminal has the mode and it can be switched: it said set or reset.
    bool switchable(int mode) const;
    // The terminal has the mode at all (set, reset or always set).
    bool has(int mode) const;
    // The cursor was reported on that row at that column.
    bool reported(int row, int column) const;
};
