#pragma once
// How a code page 437 byte is shown: its Unicode glyph where the locale is
// UTF-8; elsewhere a VT100 line-drawing character (the terminal's alternate
// character set, where terminfo names one) or a plain ASCII stand-in
// that keeps text readable (accented letters lose the accent).
#include <cstdint>

struct Glyph {
    enum class Kind { Unicode, LineDrawing, Ascii };
    Kind kind = Kind::Ascii;
    char32_t ch = ' ';  // for LineDrawing the ACS letter ('q' is a horizontal line)
};

Glyph glyphFor(std::uint8_t byte, bool unicode);

// The pure-ASCII stand-in, for terminals without line drawing and for the banner.
char asciiStandIn(std::uint8_t byte);
