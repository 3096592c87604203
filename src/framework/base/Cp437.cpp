/*
 * Converts text between code page 437 and UTF-8, one character at a time, with a Unicode code
 * point as the middle step. Going to UTF-8 has a glyph for each byte, while the way back can fail,
 * so the single-character functions return an empty optional and fromUtf8 throws.
 */
#include "framework/base/Cp437.h"

#include <array>
#include <stdexcept>

namespace cp437 {

char32_t toUnicode(std::uint8_t byte) { return kCp437Glyphs[byte]; }

std::optional<std::uint8_t> fromUnicode(char32_t cp) {
    if (cp == U'\t') return 0x09;
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    // Printable ASCII was answered above, so its bytes are skipped here. The search starts at 1,
    // so byte 0 is never a result.
    for (int i = 1; i < 256; ++i)
        if (kCp437Glyphs[i] == cp && (i < 0x20 || i >= 0x7F)) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives C3 A9: its top bits are 3 and its low six bits 29 hex.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// pos moves past the character only on success; on failure it stays where it was.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (pos >= s.size()) return std::nullopt;
    unsigned char c = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) { cp = c; }
    else if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return std::nullopt;
    // The last continuation byte must lie inside the text: a three-byte character at 0 needs a
    // size of at least 3.
    if (pos + extra >= s.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(pos + k);
        if ((cc & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += 1 + extra;
    return cp;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    // Two bytes a character is only a first guess; box-drawing characters take three and the
    // string grows as needed.
    out.reserve(text.size() * 2);
    for (unsigned char c : text) appendUtf8(out, toUnicode(c));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        auto cp = decodeUtf8(utf8, pos);
        // One bad character gives up the whole conversion, and no partial text is returned.
        if (!cp) throw std::invalid_argument("invalid UTF-8");
        auto b = fromUnicode(*cp);
        if (!b) throw std::invalid_argument("character without a code page 437 form");
        out += static_cast<char>(*b);
    }
    return out;
}

} // namespace cp437
