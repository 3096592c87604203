/*
 * Bytes passed to feed go through libvterm's parser into its cell grid, which the reading methods
 * query afresh on each call. Scroll counts and answers to queries arrive through callbacks while
 * feed is still running, so an answer handler has to be set before the query is fed. The callbacks
 * get the object's own address as user data.
 */
#include "support/VtScreen.h"

#include "framework/base/Cp437.h"

#include <vterm.h>

namespace {

int colorIndex(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    // The bit above the 24 colour bits keeps RGB values clear of palette indexes: red 1, green 2,
    // blue 3 gives 0x1010203, never 0-255.
    return 0x1000000 | (c.rgb.red << 16) | (c.rgb.green << 8) | c.rgb.blue;  // not expected from our programs
}

std::uint32_t colorKey(const VTermColor& c) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return 0xFFFFFFFFu;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return 0x1000000u | (c.rgb.red << 16) | (c.rgb.green << 8) | c.rgb.blue;
}

// FNV-1a, one 32-bit word at a time.
void mix(std::uint64_t& h, std::uint32_t v) {
    h ^= v;
    h *= 0x100000001B3ull;
}

} // namespace

VtScreen::VtScreen(int cols, int rows) : cols_(cols), rows_(rows) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    vterm_output_set_callback(vt_, &VtScreen::answerThunk, this);
    // Static because libvterm keeps the pointer instead of copying the struct; all screens share
    // the table and differ only in the user pointer.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.moverect = [](VTermRect dest, VTermRect src, void* user) {
            // Rows moved up or down; a sideways move within a row is no scroll.
            if (dest.start_row != src.start_row) ++static_cast<VtScreen*>(user)->scrolls_;
            return 0;  // the screen moves the cells itself
        };
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
}

VtScreen::~VtScreen() { vterm_free(vt_); }

void VtScreen::answerThunk(const char* s, std::size_t len, void* user) {
    auto* self = static_cast<VtScreen*>(user);
    // Without a handler the answer is dropped. The view covers libvterm's own buffer, so a handler
    // must copy what it wants to keep.
    if (self->answer_) self->answer_(std::string_view(s, len));
}

void VtScreen::feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void VtScreen::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
}

CellInfo VtScreen::cell(int col, int row) const {
    CellInfo info;
    VTermScreenCell c{};
    // A position outside the grid reads as a blank in default colours.
    if (!vterm_screen_get_cell(screen_, VTermPos{row, col}, &c)) {
        info.text = " ";
        return info;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) cp437::appendUtf8(info.text, c.chars[i]);
    if (info.text.empty()) info.text = " ";
    info.fg = colorIndex(c.fg, true);
    info.bg = colorIndex(c.bg, false);
    info.bold = c.attrs.bold;
    info.reverse = c.attrs.reverse;
    return info;
}

VtScreen::Position VtScreen::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.col, pos.row};
}

std::string VtScreen::rowText(int row, int left, int width) const {
    // A negative width means up to the right edge: with 80 columns and left 10 it becomes 70. The
    // loop also stops at the last column if the width asked for is too large.
    if (width < 0) width = cols_ - left;
    std::string out;
    for (int col = left; col < left + width && col < cols_; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        if (cell.width == 0) continue;  // the right half of a wide character
        if (cell.chars[0] == 0) {
            out += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) cp437::appendUtf8(out, cell.chars[i]);
    }
    return out;
}

// Cells are mixed row by row, so the same text elsewhere normally gives another value. The cursor,
// the screen size and any combining characters after a cell's first are left out.
std::uint64_t VtScreen::hash() const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
            // A never-written cell counts as a space, so erasing and overwriting with blanks hash
            // alike when colours and attributes match.
            mix(h, cell.chars[0] ? cell.chars[0] : ' ');
            mix(h, colorKey(cell.fg));
            mix(h, colorKey(cell.bg));
            mix(h, (cell.attrs.bold ? 1u : 0u) | (cell.attrs.reverse ? 2u : 0u));
        }
    return h;
}
