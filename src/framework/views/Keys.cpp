/*
 * Converts between characters and 16-bit key codes by way of two scan code tables. The Alt
 * functions work as a pair, one undoing the other for letters and digits, while charKey and
 * functionKey build codes from raw input. Zero means there is no such key.
 */
#include "framework/views/Keys.h"

#include <cctype>

namespace {

// PC scan codes of A..Z and of 1..9, 0.
constexpr std::uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, so 0 comes first.
constexpr std::uint8_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

} // namespace

std::uint8_t scanCodeOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The 0x80 bound keeps a locale's accented letters from indexing past the table.
    if (std::isalpha(u) && u < 0x80) return kLetterScan[std::toupper(u) - 'A'];
    if (u >= '0' && u <= '9') return kDigitScan[u - '0'];
    if (u == ' ') return 0x39;
    return 0;
}

TKeyCode GetAltCode(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 0x80) return static_cast<TKeyCode>(kLetterScan[std::toupper(u) - 'A'] << 8);
    // '3' gives 0x7800 + 0x0200 = 0x7A00.
    if (u >= '1' && u <= '9') return static_cast<TKeyCode>(kbAlt1 + ((u - '1') << 8));
    if (u == '0') return kbAlt0;
    return 0;
}

char GetAltChar(TKeyCode code) {
    // Alt codes carry no character, so a nonzero low byte rules them out.
    if (code & 0xFF) return 0;
    for (int i = 0; i < 26; ++i)
        if ((code >> 8) == kLetterScan[i]) return static_cast<char>('A' + i);
    if (code >= kbAlt1 && code <= kbAlt9) return static_cast<char>('1' + ((code - kbAlt1) >> 8));
    if (code == kbAlt0) return '0';
    return 0;
}

TKeyCode charKey(std::uint8_t ch) {
    switch (ch) {
    case 0x1B: return kbEsc;
    case 0x0D: return kbEnter;
    case 0x09: return kbTab;
    case 0x08: case 0x7F: return kbBack;
    default: break;
    }
    // Byte 3 becomes 0x2E03, kbCtrlC. Bytes 8, 9 and 13 never get here: the switch has made them
    // Backspace, Tab and Enter.
    if (ch >= 1 && ch <= 26) return static_cast<TKeyCode>((kLetterScan[ch - 1] << 8) | ch);  // Ctrl+letter
    return static_cast<TKeyCode>((scanCodeOf(static_cast<char>(ch)) << 8) | ch);
}

TKeyCode functionKey(int n, int mod) {
    if (n < 1 || n > 12 || mod < 0 || mod > 3) return 0;
    if (n <= 10) {
        static constexpr TKeyCode base[4] = {kbF1, kbShiftF1, kbCtrlF1, kbAltF1};
        // Ctrl+F5: 0x5E00 + 0x0400 = 0x6200.
        return static_cast<TKeyCode>(base[mod] + ((n - 1) << 8));
    }
    static constexpr TKeyCode f11[4] = {0x8500, 0x8700, 0x8900, 0x8B00};
    return static_cast<TKeyCode>(f11[mod] + ((n - 11) << 8));
}
