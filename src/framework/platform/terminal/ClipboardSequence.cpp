/*
 * Turns a text into base64 and wraps it in the clipboard sequence, so that no control byte of the
 * text can end the sequence early.
 */
#include "framework/platform/terminal/ClipboardSequence.h"

#include "framework/platform/terminal/TerminalProtocol.h"

namespace clipboard {

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Where char is signed, a byte from 0x80 up would be negative without the casts and its
        // sign bits would spoil the other digits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One byte left gives two digits and "==", two give three digits and "=": "M" (77) becomes
    // "TQ==".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += two ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string osc52(std::string_view utf8) {
    return std::string(protocol::kClipboardBegin) + base64(utf8) + std::string(protocol::kClipboardEnd);
}

} // namespace clipboard
