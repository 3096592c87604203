/*
 * Renders a text screen as an SVG string, one row at a time. Each row is painted in three layers,
 * and since SVG paints in document order, backgrounds come first, then lines and blocks as filled
 * paths, then the remaining characters as text. lookOf turns a cell's attribute into palette
 * indexes for all three layers. CellShapes decides which layer a character belongs to: if draw
 * returns true the character is a path, otherwise the font shows it. Both passes must ask the same
 * question, or a character would appear twice or not at all.
 */
#include "SvgScreen.h"

#include "framework/base/Cp437.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/GlyphMap.h"

#include <cstdio>
#include <map>
#include <utility>

namespace {

// Pixel sizes of a cell and its text. The baseline is measured down from the top of the cell, so
// row 2 has its text at y = 2 * 20 + 15 = 55.
constexpr int kCellWidth = 10, kCellHeight = 20, kFontSize = 17, kBaseline = 15;

// The sixteen colours of the PC text screen, in ANSI order (red is 1).
constexpr const char* kRgb[16] = {
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
};

// Colours are indexes into kRgb, so they must stay within 0 to 15. A blank cell still gets its
// background, but no character.
struct Look {
    short fg, bg;
    bool blank;
};

Look lookOf(std::uint8_t attr) {
    const CellStyle s = styleFor(attr, ColorDepth::Sixteen);
    short fg = s.fg, bg = s.bg;
    // Bold stands for the bright half of the palette: red 1 becomes 9. This must come before the
    // swap, so that in a reversed cell the brightened colour ends up as the background.
    if (s.bold && fg < 8) fg = static_cast<short>(fg + 8);
    if (s.reverse) std::swap(fg, bg);
    return {fg, bg, s.blank};
}

void appendEscaped(std::string& out, char32_t ch) {
    switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: cp437::appendUtf8(out, ch);
    }
}

std::string number(int n) { return std::to_string(n); }

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The arms of a box-drawing character: 0 none, 1 single, 2 double.
struct Arms {
    int up = 0, down = 0, left = 0, right = 0;
};

// Leaves the arms untouched and returns false for a character not in the table. Entries read up,
// down, left, right: 0x2552 is {0, 1, 0, 2}, a single arm down and a double one to the right.
bool boxArms(char32_t ch, Arms& a) {
    // From U+2500 on: ─ │ at 00 and 02; the single corners and joints; then
    // the double and mixed ones from U+2550.
    struct Entry {
        char32_t ch;
        Arms arms;
    };
    static const Entry kTable[] = {
        {0x2500, {0, 0, 1, 1}}, {0x2502, {1, 1, 0, 0}}, {0x250C, {0, 1, 0, 1}}, {0x2510, {0, 1, 1, 0}},
        {0x2514, {1, 0, 0, 1}}, {0x2518, {1, 0, 1, 0}}, {0x251C, {1, 1, 0, 1}}, {0x2524, {1, 1, 1, 0}},
        {0x252C, {0, 1, 1, 1}}, {0x2534, {1, 0, 1, 1}}, {0x253C, {1, 1, 1, 1}}, {0x2550, {0, 0, 2, 2}},
        {0x2551, {2, 2, 0, 0}}, {0x2552, {0, 1, 0, 2}}, {0x2553, {0, 2, 0, 1}}, {0x2554, {0, 2, 0, 2}},
        {0x2555, {0, 1, 2, 0}}, {0x2556, {0, 2, 1, 0}}, {0x2557, {0, 2, 2, 0}}, {0x2558, {1, 0, 0, 2}},
        {0x2559, {2, 0, 0, 1}}, {0x255A, {2, 0, 0, 2}}, {0x255B, {1, 0, 2, 0}}, {0x255C, {2, 0, 1, 0}},
        {0x255D, {2, 0, 2, 0}}, {0x255E, {1, 1, 0, 2}}, {0x255F, {2, 2, 0, 1}}, {0x2560, {2, 2, 0, 2}},
        {0x2561, {1, 1, 2, 0}}, {0x2562, {2, 2, 1, 0}}, {0x2563, {2, 2, 2, 0}}, {0x2564, {0, 1, 2, 2}},
        {0x2565, {0, 2, 1, 1}}, {0x2566, {0, 2, 2, 2}}, {0x2567, {1, 0, 2, 2}}, {0x2568, {2, 0, 1, 1}},
        {0x2569, {2, 0, 2, 2}}, {0x256A, {1, 1, 2, 2}}, {0x256B, {2, 2, 1, 1}}, {0x256C, {2, 2, 2, 2}},
    };
    for (const Entry& e : kTable)
        if (e.ch == ch) {
            a = e.arms;
            return true;
        }
    return false;
}

// Drawn as shapes rather than as the font's glyphs, so that lines meet from
// cell to cell and blocks fill their cells whatever font shows the picture.
class CellShapes {
public:
    // Takes the cell's column and row and keeps its top left corner in pixels. The drawing methods
    // work within the cell, from 0 to 10 across and 0 to 20 down, and rect adds the corner.
    CellShapes(int x, int y) : x0_(x * kCellWidth), y0_(y * kCellHeight) {}

    // The path of the character's shapes, or false if the font draws it.
    bool draw(char32_t ch, std::string& path, double& opacity) {
        // Set before anything else, so the caller has a value whatever the result. Only the three
        // shades change it.
        opacity = 1;
        Arms a;
        if (boxArms(ch, a)) {
            lines(a);
        } else {
            const double w = kCellWidth, h = kCellHeight;
            switch (ch) {
            case 0x2588: rect(0, 0, w, h); break;          // █
            case 0x2580: rect(0, 0, w, h / 2); break;      // ▀
            case 0x2584: rect(0, h / 2, w, h / 2); break;  // ▄
            case 0x258C: rect(0, 0, w / 2, h); break;      // ▌
            case 0x2590: rect(w / 2, 0, w / 2, h); break;  // ▐
            // The shades as their share of ink.
            case 0x2591: rect(0, 0, w, h), opacity = 0.25; break;  // ░
            case 0x2592: rect(0, 0, w, h), opacity = 0.5; break;   // ▒
            case 0x2593: rect(0, 0, w, h), opacity = 0.75; break;  // ▓
            default: return false;
            }
        }
        // Appends, so that many cells can share one path. The object also keeps its own shapes, so
        // each one serves a single draw.
        path += path_;
        return true;
    }

private:
    static constexpr double kSingle = 2, kDouble = 1.5, kGap = 2;  // stroke widths, half the double spacing

    // Every rectangle is traced in the same direction, so under SVG's default nonzero fill rule
    // overlapping strokes merge and leave no holes. The top half of the cell in column 1, row 0 is
    // M10 0h10v10h-10z.
    void rect(double x, double y, double w, double h) {
        if (w <= 0 || h <= 0) return;
        path_ += "M" + number(x0_ + x) + " " + number(y0_ + y) + "h" + number(w) + "v" + number(h) + "h" +
                 number(-w) + "z";
    }
    // The bar is centred on y with thickness t: a single line at y = 10 covers 9 to 11.
    void horizontal(double from, double to, double y, double t) { rect(from, y - t / 2, to - from, t); }
    void vertical(double from, double to, double x, double t) { rect(x - t / 2, from, t, to - from); }

    // Each arm runs from the cell's edge to a point near the centre (5, 10) that depends on the
    // strokes it meets. The strokes of a double line lie 2 to either side of the centre, at x = 3
    // and 7 or y = 8 and 12.
    void lines(const Arms& a) {
        const double cx = kCellWidth / 2.0, cy = kCellHeight / 2.0, w = kCellWidth, h = kCellHeight, d = kGap;
        // Double in either direction is enough, since an arm has to meet the strokes of the
        // crossing line wherever they lie. The both flags tell a line that passes through from one
        // that ends here.
        const bool vDouble = a.up == 2 || a.down == 2, hDouble = a.left == 2 || a.right == 2;
        const bool vBoth = a.up && a.down, hBoth = a.left && a.right;
        // Horizontal arms.
        if (a.right == 1) horizontal(vDouble ? (vBoth ? cx + d : cx - d) : cx - kSingle / 2, w, cy, kSingle);
        // Beside a double vertical that passes through, the arm stops at the near stroke, x = 3;
        // if the vertical ends here, it goes on to the far one, x = 7. With no double vertical it
        // ends at 6, the far side of a single stroke, which fills the corner.
        if (a.left == 1) horizontal(0, vDouble ? (vBoth ? cx - d : cx + d) : cx + kSingle / 2, cy, kSingle);
        if (a.right == 2) {
            const double s = vDouble ? -1 : 0;  // only a double vertical shapes the corner
            // The upper stroke looks at the arm above and the lower one at the arm below. For
            // 0x2554, double down and right, nothing is above, so the upper stroke starts at x = 3
            // as the outer corner, and the lower starts at x = 7 as the inner one.
            horizontal(s ? (a.up == 2 ? cx + d : cx - d) : cx - kSingle / 2, w, cy - d, kDouble);
            horizontal(s ? (a.down == 2 ? cx + d : cx - d) : cx - kSingle / 2, w, cy + d, kDouble);
        }
        if (a.left == 2) {
            horizontal(0, vDouble ? (a.up == 2 ? cx - d : cx + d) : cx + kSingle / 2, cy - d, kDouble);
            horizontal(0, vDouble ? (a.down == 2 ? cx - d : cx + d) : cx + kSingle / 2, cy + d, kDouble);
        }
        // Vertical arms.
        if (a.down == 1) vertical(hDouble ? (hBoth ? cy + d : cy - d) : cy - kSingle / 2, h, cx, kSingle);
        if (a.up == 1) vertical(0, hDouble ? (hBoth ? cy - d : cy + d) : cy + kSingle / 2, cx, kSingle);
        if (a.down == 2) {
            // The same rule turned on its side: the left stroke depends on the left arm and the
            // right stroke on the right arm. For 0x2557, double down and left, the left stroke
            // starts at y = 12 and the right one at y = 8.
            vertical(hDouble ? (a.left == 2 ? cy + d : cy - d) : cy - kSingle / 2, h, cx - d, kDouble);
            vertical(hDouble ? (a.right == 2 ? cy + d : cy - d) : cy - kSingle / 2, h, cx + d, kDouble);
        }
        if (a.up == 2) {
            vertical(0, hDouble ? (a.left == 2 ? cy - d : cy + d) : cy + kSingle / 2, cx - d, kDouble);
            vertical(0, hDouble ? (a.right == 2 ? cy - d : cy + d) : cy + kSingle / 2, cx + d, kDouble);
        }
    }

    int x0_, y0_;
    std::string path_;
};

} // namespace

// Width and height come from the cell counts, so an 80 by 25 screen gives a picture of 800 by 500.
std::string screenSvg(const ScreenBuffer& screen, std::string_view description) {
    const int w = screen.width() * kCellWidth, h = screen.height() * kCellHeight;
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(w) + "\" height=\"" + number(h) +
           "\" viewBox=\"0 0 " + number(w) + " " + number(h) + "\" role=\"img\">\n";
    out += "<title>";
    for (char c : description) {
        // Working on bytes is sound here because UTF-8 uses no byte below 0x80 inside a longer
        // sequence. The other bytes must be copied as they are: appendEscaped would take each for
        // a whole character and encode it again.
        if (c == '&' || c == '<' || c == '>') appendEscaped(out, static_cast<char32_t>(c));
        else out += c;  // UTF-8 already
    }
    out += "</title>\n";
    out += "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, Liberation Mono, monospace\" font-size=\"" +
           number(kFontSize) + "\">\n";
    for (int y = 0; y < screen.height(); ++y) {
        const int top = y * kCellHeight;
        // Backgrounds, a rectangle per run of one colour.
        for (int x = 0; x < screen.width();) {
            // Compares the final background after reversal, not the raw attribute, so cells that
            // differ only in their foreground share a rectangle.
            const short bg = lookOf(screen.at(x, y).attr).bg;
            int end = x + 1;
            while (end < screen.width() && lookOf(screen.at(end, y).attr).bg == bg) ++end;
            out += "<rect x=\"" + number(x * kCellWidth) + "\" y=\"" + number(top) + "\" width=\"" +
                   number((end - x) * kCellWidth) + "\" height=\"" + number(kCellHeight) + "\" fill=\"" + kRgb[bg] +
                   "\"/>\n";
            x = end;
        }
        // Lines and blocks as shapes, a path per colour and shade.
        std::map<std::pair<short, double>, std::string> shapes;
        for (int x = 0; x < screen.width(); ++x) {
            const TCell& c = screen.at(x, y);
            const Look look = lookOf(c.attr);
            std::string path;
            double opacity;
            // The blank test comes first, so opacity is read only after draw has set it. As part
            // of the key it is compared exactly, which works because it takes only the constants
            // assigned in draw.
            if (!look.blank && CellShapes(x, y).draw(glyphFor(c.ch, true).ch, path, opacity))
                shapes[{look.fg, opacity}] += path;
        }
        for (const auto& [key, path] : shapes) {
            out += "<path fill=\"" + std::string(kRgb[key.first]) + "\"";
            if (key.second < 1) out += " fill-opacity=\"" + number(key.second) + "\"";
            out += " d=\"" + path + "\"/>\n";
        }
        // Glyphs, a text per run of one colour, every glyph at its own cell.
        auto byFont = [](const TCell& cell) {
            std::string path;
            double opacity;
            const char32_t g = glyphFor(cell.ch, true).ch;
            // Only the answer matters here and the path is thrown away, so any cell position will
            // do. Spaces are left out and therefore end a run.
            return g != ' ' && !lookOf(cell.attr).blank && !CellShapes(0, 0).draw(g, path, opacity);
        };
        for (int x = 0; x < screen.width();) {
            const TCell& c = screen.at(x, y);
            const Look look = lookOf(c.attr);
            if (!byFont(c)) {
                ++x;
                continue;
            }
            std::string xs, text;
            int end = x;
            // The first cell has already passed both tests, so end moves at least one cell and the
            // outer loop always advances.
            for (; end < screen.width(); ++end) {
                const TCell& d = screen.at(end, y);
                if (!byFont(d) || lookOf(d.attr).fg != look.fg) break;
                const char32_t g = glyphFor(d.ch, true).ch;
                if (!xs.empty()) xs += ' ';
                // One x for each character, so the font's own advance width cannot shift the
                // columns. Characters in columns 3 and 4 give 30 40; an escaped one such as &amp;
                // still counts as a single character.
                xs += number(end * kCellWidth);
                appendEscaped(text, g);
            }
            out += "<text x=\"" + xs + "\" y=\"" + number(top + kBaseline) + "\" fill=\"" + kRgb[look.fg] + "\">" +
                   text + "</text>\n";
            x = end;
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}
