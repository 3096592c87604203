#pragma once
// A PC attribute (bits 0-3 foreground with intensity, 4-6 background, 7
// blink) as the terminal can show it.
#include <cstdint>

enum class ColorDepth {
    None,      // reverse, bold and plain only
    Eight,     // bright foregrounds become bold
    Sixteen,
};

struct CellStyle {
    bool colored = false;
    short fg = 7, bg = 0;  // ANSI colour numbers
    bool bold = false;
    bool reverse = false;
    bool blank = false;    // foreground equals background: show nothing
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// PC colour order (blue is 1) to ANSI order (red is 1): swap bits 0 and 2.
constexpr short ansiColor(int pc) {
    return static_cast<short>((pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2));
}

CellStyle styleFor(std::uint8_t attr, ColorDepth depth);
