#include "framework/platform/terminal/CellStyle.h"

CellStyle styleFor(std::uint8_t attr, ColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    CellStyle s;
    if (depth == ColorDepth::None) {
        // Legible with two shades: light backgrounds become reverse video,
        // intense foregrounds bold, and text meant to be invisible stays so.
        if (fg == bg) {
            s.blank = true;
            return s;
        }
        s.reverse = bg != 0;
        s.bold = (fg & 8) != 0;
        return s;
    }
    s.colored = true;
    s.bg = ansiColor(bg);
    if (depth == ColorDepth::Sixteen) {
        s.fg = ansiColor(fg);
    } else {
        s.fg = ansiColor(fg & 7);
        s.bold = (fg & 8) != 0;
    }
    return s;
}
