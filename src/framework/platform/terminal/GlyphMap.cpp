#include "framework/platform/terminal/GlyphMap.h"

#include "framework/base/Cp437.h"

#include <array>

namespace {

// ASCII stand-ins for 0x00-0x1F, then 0x7F-0xFF (index byte - 0x7F + 32).
constexpr char kLow[] = " oo*+**o#o#mfddo><|!PS_|^v><L-^v";
constexpr char kHigh[] =
    "^"                  // 7F  ⌂
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--24!<>"   // A0
    "###|++++++|+++++"   // B0  shades, then lines
    "++++-+++++++++=+"   // C0
    "+++++++++++#_||-"   // D0  ▄ ▌ ▐ ▀
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0

// VT100 line-drawing letters, 0 where an ASCII stand-in is used.
constexpr std::array<char, 256> buildAcs() {
    std::array<char, 256> t{};
    t[0x04] = '`';  // ♦ diamond
    t[0x07] = '~';  // • bullet
    // Single and double lines alike: the VT100 set has only single ones.
    constexpr struct {
        std::uint8_t from, to;
        char acs;
    } lines[] = {
        {0xB3, 0xB3, 'x'}, {0xB4, 0xB6, 'u'}, {0xB7, 0xB8, 'k'}, {0xB9, 0xB9, 'u'}, {0xBA, 0xBA, 'x'},
        {0xBB, 0xBB, 'k'}, {0xBC, 0xBE, 'j'}, {0xBF, 0xBF, 'k'}, {0xC0, 0xC0, 'm'}, {0xC1, 0xC1, 'v'},
        {0xC2, 0xC2, 'w'}, {0xC3, 0xC3, 't'}, {0xC4, 0xC4, 'q'}, {0xC5, 0xC5, 'n'}, {0xC6, 0xC7, 't'},
        {0xC8, 0xC8, 'm'}, {0xC9, 0xC9, 'l'}, {0xCA, 0xCA, 'v'}, {0xCB, 0xCB, 'w'}, {0xCC, 0xCC, 't'},
        {0xCD, 0xCD, 'q'}, {0xCE, 0xCE, 'n'}, {0xCF, 0xD0, 'v'}, {0xD1, 0xD2, 'w'}, {0xD3, 0xD4, 'm'},
        {0xD5, 0xD6, 'l'}, {0xD7, 0xD8, 'n'}, {0xD9, 0xD9, 'j'}, {0xDA, 0xDA, 'l'},
    };
    for (const auto& l : lines)
        for (int b = l.from; b <= l.to; ++b) t[static_cast<std::size_t>(b)] = l.acs;
    t[0xB0] = 'a';  // ░ ▒ checker board
    t[0xB1] = 'a';
    t[0xDB] = '0';  // █ block
    t[0xFE] = '0';  // ■
    t[0xE3] = '{';  // π
    t[0xF1] = 'g';  // ±
    t[0xF2] = 'z';  // ≥
    t[0xF3] = 'y';  // ≤
    t[0xF8] = 'f';  // °
    return t;
}
constexpr std::array<char, 256> kAcs = buildAcs();

static_assert(sizeof kLow == 33);
static_assert(sizeof kHigh == 130);

} // namespace

char asciiStandIn(std::uint8_t byte) {
    if (byte < 0x20) return kLow[byte];
    if (byte < 0x7F) return static_cast<char>(byte);
    return kHigh[byte - 0x7F];
}

Glyph glyphFor(std::uint8_t byte, bool unicode) {
    if (unicode) return {Glyph::Kind::Unicode, cp437::toUnicode(byte)};
    if (kAcs[byte]) return {Glyph::Kind::LineDrawing, static_cast<char32_t>(kAcs[byte])};
    return {Glyph::Kind::Ascii, static_cast<char32_t>(static_cast<unsigned char>(asciiStandIn(byte)))};
}
