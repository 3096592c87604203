#pragma once
// The cell buffer written to the terminal by our own means: what changed
// since the last frame, with the shortest cursor moves, attribute changes
// and erases, blocks of rows moved by the terminal's own scrolling, all
// into one string that goes out in one write.
#include "framework/views/ScreenBuffer.h"
#include "framework/views/ScreenChanges.h"
#include "framework/views/TPoint.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/Pen.h"
#include "framework/platform/terminal/ScrollFinder.h"
#include "framework/platform/terminal/TerminalCapabilities.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScreenWriter {
public:
    struct Options {
        ColorDepth depth = ColorDepth::None;
        bool unicode = false;
        bool wrapOff = false;  // autowrap was turned off: the last column never wraps
    };
    // `caps` must outlive the writer.
    ScreenWriter(const TerminalCapabilities& caps, Options options);

    // Appends to `out` what brings the terminal from the last frame to this
    // one; `changes`, where known, says what changed since the last frame.
    void frame(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible, std::string& out,
               const ScreenChanges& changes = {});
    // The terminal lost what it showed: the next frame clears it and writes every cell.
    void invalidate();
    // The terminal was just told to hide the cursor.
    void cursorHidden() { cursorShown_ = 0; }
    // The terminal moves rectangles between left and right margins (DECLRMM is on).
    void useMargins(bool on) {
        margins_ = on;
        lastMove_.reset();  // found without them: the next search may find a narrower one
    }
    const ScreenBuffer& last() const { return last_; }

private:
    struct GlyphOut {
        std::string bytes;
        bool lineDrawing = false;
        bool blank = false;
    };
    GlyphOut makeGlyph(std::uint8_t ch) const;

    bool isBlank(TCell c) const { return glyphs_[c.ch].blank || styles_[c.attr].blank; }
    std::uint32_t lookOf(TCell c) const {
        return isBlank(c) ? (0x1000000u | blankKey_[c.attr]) : (std::uint32_t{c.ch} << 8 | styleKey_[c.attr]);
    }
    // Every cell of a changed row is looked up: a table per attribute in
    // use, made when the attribute is first met.
    const std::uint32_t* looksFor(std::uint8_t attr);
    void makeKeys(const TCell* row, std::uint32_t* keys, int from, int to);
    // The new frame's keys, and the blocks the terminal moves: as told, or
    // as found by comparing every row with the last frame.
    void followChanges(const ScreenBuffer& screen, const ScreenChanges& changes, std::string& out);
    void findChanges(const ScreenBuffer& screen, std::string& out);
    // Whether moving the whole width of a block's rows (no margins to move
    // the block alone) costs less than it saves.
    bool widenedPays(const ScrollMove& block, const ScrollMove& whole) const;
    bool usesLineDrawing() const { return !options_.unicode && !caps_.smacs.empty(); }
    std::optional<ScrollMove> repeatMove(int w) const;
    void scroll(const ScrollMove& move, int height, std::string& out);
    // The look of the blank the rows a move brings in are filled with, the
    // pen set for it; nullopt when the terminal leaves them unknown.
    std::optional<std::uint32_t> fillFor(const ScrollMove& move, const ScreenBuffer& screen, std::string& out);
    void fillVacated(const ScrollMove& move, std::uint32_t look);
    void writeRow(const ScreenBuffer& screen, int y, int width, std::string& out);
    void moveTo(int x, int y, std::string& out);
    void advance(int cells);  // the cursor after cells written
    void put(TCell c, std::string& out);
    // After put: the cells from x that look like the one put, repeated by the
    // terminal when that is shorter; returns how many.
    int repeatRun(int x, int y, int end, std::string& out);
    // Bytes of a cell that could be written again without touching the pen; -1 when not.
    int rewriteCost(TCell c) const;
    void clearAll(const ScreenBuffer& screen, std::string& out);

    const TerminalCapabilities& caps_;
    Options options_;
    Pen pen_;
    std::array<GlyphOut, 256> glyphs_;
    std::array<CellStyle, 256> styles_;
    std::array<std::uint8_t, 256> styleKey_{};
    std::array<std::uint8_t, 256> blankKey_{};
    bool margins_ = false;
    bool repeats_;                   // the terminal repeats the last character
    std::size_t lastGlyphBytes_ = 1;  // of the cell last put
    std::array<std::unique_ptr<std::array<std::uint32_t, 256>>, 256> looks_;

    ScreenBuffer last_;                 // the frame last written
    std::vector<std::uint32_t> shown_;  // the look of every cell on the terminal
    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> lastKeys_;  // next_ of the frame before, while a frame is made
    std::vector<char> rowsTold_;           // the rows told changes may have changed on the terminal
    std::vector<char> rowsCopied_;         // the rows of the frame that may differ from the last
    bool full_ = true;
    std::optional<ScrollMove> lastMove_;  // the block the last frame moved, if any
    // The scroll region and the left and right margins are left where the
    // last move set them (a key held down scrolls the same block frame after
    // frame); none: the whole screen. While they are set the cursor moves
    // that they change (carriage return, moves across a margin, a row down
    // past the region) are not used.
    using Span = std::pair<int, int>;  // inclusive
    std::optional<Span> region_, marginsSet_;
    // Left set only where they can be put back whatever the screen's size
    // by then, and where printing up to the last column cannot wrap (a wrap
    // on the region's bottom row would scroll it).
    const bool keepsLimits_;
    bool limitsUnknown_ = false;  // the terminal may have them set: reset them before the next full frame
    bool insideMargins(int x) const { return marginsSet_ && x >= marginsSet_->first && x <= marginsSet_->second; }
    int cx_ = -1, cy_ = -1;  // the terminal's cursor; -1 when not known
    int cursorShown_ = -1;
    int termWidth_ = 0, termHeight_ = 0;
};
