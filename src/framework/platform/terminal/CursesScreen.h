#pragma once
// The cell buffer drawn through curses: runs of cells that changed since the
// last draw go into stdscr, then one doupdate, so curses finds moved lines
// and uses the terminal's scroll region for them.
#include "framework/ScreenBuffer.h"
#include "framework/TPoint.h"
#include "framework/platform/terminal/CellStyle.h"

#include <array>
#include <bitset>
#include <curses.h>
#include <memory>

class CursesScreen {
public:
    CursesScreen(ColorDepth depth, bool unicode);

    void draw(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible);
    // The terminal lost what it showed (a shell, a suspension): the next draw
    // clears it and writes every cell.
    void invalidate();
    // Draws the last buffer again, whole.
    void repaint();
    const ScreenBuffer& last() const { return last_; }

private:
    // The curses cell for a cell of ours, made once per character and
    // attribute: a scroll changes most of a window's cells.
    const cchar_t& cellFor(TCell cell);
    cchar_t makeCell(TCell cell);
    short pairFor(short fg, short bg);

    struct AttrCells {
        std::array<cchar_t, 256> cells;
        std::bitset<256> made;
    };
    std::array<std::unique_ptr<AttrCells>, 256> cellCache_;

    ColorDepth depth_;
    bool unicode_;
    ScreenBuffer last_;
    bool full_ = true;
    TPoint cursor_{0, 0};
    bool cursorVisible_ = false;
    int cursorState_ = -1;  // what curs_set was last given
    std::array<short, 16 * 8> pairs_{};  // by fg * 8 + bg; 0 not yet made
    int nextPair_ = 1;
    std::array<bool, 256> narrow_{};  // the glyph takes one column in this locale
};
