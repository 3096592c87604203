#pragma once
// The cell buffer drawn through curses: cells that changed since the last
// draw go into stdscr with mvadd_wch, then one doupdate, so curses finds
// moved lines and uses the terminal's scroll region for them.
#include "framework/ScreenBuffer.h"
#include "framework/TPoint.h"
#include "framework/platform/terminal/CellStyle.h"

#include <array>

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
    void put(int x, int y, TCell cell);
    short pairFor(short fg, short bg);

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
