/*
 * Compares terminal cells with the cells of a program's frame and puts the first mismatch into
 * words. screenDifference walks the frame row by row and hands each cell that is not skipped to
 * cellDifference, which takes the expected glyph from expectedText and the expected rendition from
 * styleFor.
 */
#include "support/ExpectedCells.h"

#include "framework/base/Cp437.h"

namespace {

std::string expectedText(std::uint8_t ch) {
    const char32_t u = cp437::toUnicode(ch);
    // Code points 0 and U+00A0 are both expected as a plain space.
    if (u == 0 || u == 0xA0) return " ";
    std::string s;
    cp437::appendUtf8(s, u);
    return s;
}

} // namespace

std::string cellDifference(const CellInfo& got, TCell want, ColorDepth depth) {
    const CellStyle style = styleFor(want.attr, depth);
    const std::string wantText = style.blank ? " " : expectedText(want.ch);
    // A space has no strokes, so its foreground and boldness are not compared, while its
    // background or reverse still is.
    const bool blank = wantText == " ";
    std::string why;
    if (got.text != wantText) why = "text " + got.text + " not " + wantText;
    if (style.colored) {
        if (got.bg != style.bg) why += " bg " + std::to_string(got.bg);
        if (!blank && got.fg != style.fg) why += " fg " + std::to_string(got.fg);
        if (!blank && got.bold != style.bold) why += " bold";
    } else {
        if (got.reverse != style.reverse) why += " reverse";
        if (!blank && got.bold != style.bold) why += " bold";
    }
    return why;
}

std::string screenDifference(const std::function<CellInfo(int x, int y)>& shown, const ScreenBuffer& frame,
                             ColorDepth depth, const std::function<bool(int x, int y)>& skip) {
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (skip && skip(x, y)) continue;
            const TCell want = frame.at(x, y);
            if (const std::string why = cellDifference(shown(x, y), want, depth); !why.empty())
                return "cell " + std::to_string(x) + "," + std::to_string(y) + " attr " + std::to_string(want.attr) +
                       ": " + why;
        }
    return "";
}
