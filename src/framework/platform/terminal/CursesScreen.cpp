/*
 * Puts a buffer of character and attribute cells on the terminal, sending only what differs from
 * the buffer drawn before. draw compares the new buffer with last_, fetches a curses cell for each
 * difference through cellFor, which has makeCell and pairFor build it on first use, and ends with
 * one doupdate. invalidate only sets state that the next draw acts on; repaint invalidates and
 * draws the kept buffer at once.
 */
#include "framework/platform/terminal/CursesScreen.h"

#include "framework/Cp437.h"
#include "framework/platform/terminal/GlyphMap.h"

#include <algorithm>
#include <curses.h>
#include <cwchar>
#include <vector>

CursesScreen::CursesScreen(ColorDepth depth, bool unicode) : depth_(depth), unicode_(unicode) {
    for (int b = 0; b < 256; ++b) {
        // wcwidth answers for the current locale, so setlocale has to run before this constructor.
        const auto w = static_cast<wchar_t>(cp437::toUnicode(static_cast<std::uint8_t>(b)));
        narrow_[static_cast<std::size_t>(b)] = !unicode_ || ::wcwidth(w) == 1;
    }
}

short CursesScreen::pairFor(short fg, short bg) {
    // Needs fg in 0..15 and bg in 0..7: 14 on 1 uses slot 113, while a larger bg would land in the
    // next fg's slots.
    short& slot = pairs_[static_cast<std::size_t>(fg * 8 + bg)];
    if (slot) return slot;
    if (fg == COLOR_WHITE && bg == COLOR_BLACK) return 0;  // pair 0 is white on black already
    if (nextPair_ >= COLOR_PAIRS || init_pair(static_cast<short>(nextPair_), fg, bg) != OK) return 0;
    slot = static_cast<short>(nextPair_++);
    return slot;
}

cchar_t CursesScreen::makeCell(TCell cell) {
    const CellStyle style = styleFor(cell.attr, depth_);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.reverse) attrs |= A_REVERSE;
    const short pair = style.colored ? pairFor(style.fg, style.bg) : 0;

    std::uint8_t ch = style.blank ? ' ' : cell.ch;
    Glyph g = glyphFor(ch, unicode_);
    // A glyph that is not one column wide would shift the rest of the row, so its line-drawing or
    // ASCII form is used.
    if (g.kind == Glyph::Kind::Unicode && !narrow_[ch]) g = glyphFor(ch, false);
    wchar_t text[2] = {static_cast<wchar_t>(g.ch), 0};
    if (g.kind == Glyph::Kind::LineDrawing) {
        // curses' table gives the alternate character set or its own ASCII fallback.
        const chtype acs = NCURSES_ACS(static_cast<unsigned char>(g.ch));
        text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
        // The colour bits are masked out because setcchar takes the pair as an argument of its
        // own.
        attrs |= acs & A_ATTRIBUTES & ~A_COLOR;
    }
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    return cc;
}

const cchar_t& CursesScreen::cellFor(TCell cell) {
    auto& table = cellCache_[cell.attr];
    if (!table) table = std::make_unique<AttrCells>();
    if (!table->made[cell.ch]) {
        table->cells[cell.ch] = makeCell(cell);
        table->made[cell.ch] = true;
    }
    return table->cells[cell.ch];
}

void CursesScreen::draw(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible) {
    const bool sizeChanged = screen.width() != last_.width() || screen.height() != last_.height();
    // curses assumes the terminal still shows its last output and would skip equal cells; this
    // makes doupdate clear and resend everything.
    if (full_) clearok(curscr, TRUE);
    const bool all = full_ || sizeChanged;
    const int w = std::min(screen.width(), COLS);
    const int h = std::min(screen.height(), LINES);
    if (sizeChanged) werase(stdscr);
    bool changed = all;
    std::vector<cchar_t> run;
    run.reserve(static_cast<std::size_t>(std::max(w, 0)));
    for (int y = 0; y < h; ++y) {
        const TCell* row = screen.row(y);
        // With a new size the rows of last_ no longer line up, so nothing is compared.
        const TCell* old = all ? nullptr : last_.row(y);
        for (int x = 0; x < w;) {
            if (!all && row[x] == old[x]) {
                ++x;
                continue;
            }
            // A run of changed cells goes in with one call.
            const int start = x;
            run.clear();
            while (x < w && (all || !(row[x] == old[x]))) run.push_back(cellFor(row[x++]));
            mvwadd_wchnstr(stdscr, y, start, run.data(), static_cast<int>(run.size()));
            changed = true;
        }
    }
    // Nothing new: not even curses' closing attribute reset goes out.
    if (!changed && cursor == cursor_ && cursorVisible == cursorVisible_) return;
    if (changed) last_ = screen;
    full_ = false;
    cursor_ = cursor;
    cursorVisible_ = cursorVisible;

    const bool show = cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < w && cursor.y < h;
    if (show) wmove(stdscr, cursor.y, cursor.x);
    const int state = show ? 1 : 0;
    // After invalidate cursorState_ is -1, which equals neither state, so curs_set is called
    // again.
    if (state != cursorState_) {
        curs_set(state);
        cursorState_ = state;
    }
    leaveok(stdscr, show ? FALSE : TRUE);
    wnoutrefresh(stdscr);
    doupdate();
}

void CursesScreen::invalidate() {
    full_ = true;
    cursorState_ = -1;
}

void CursesScreen::repaint() {
    invalidate();
    // draw assigns its argument to last_, so it gets a separate copy.
    const ScreenBuffer copy = last_;
    draw(copy, cursor_, cursorVisible_);
}
