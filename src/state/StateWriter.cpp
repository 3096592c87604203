/*
 * Builds a section's items as text lines, and turns bytes into the escaped form those lines carry
 * and back. item() starts a string in lines_ and returns a Line that appends each field to that
 * same string behind one blank. As escaped() leaves no raw blank or line end in a text field, a
 * blank before a field can only be a separator.
 */
#include "state/StateWriter.h"

#include <charconv>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

} // namespace

StateWriter::Line StateWriter::item(std::string_view kind) {
    lines_.emplace_back(kind);
    // The Line refers to the string inside lines_: finish it before the next item(), whose
    // emplace_back may move the strings.
    return Line(lines_.back());
}

StateWriter::Line& StateWriter::Line::number(int n) {
    // Written at the program's end, where every microsecond keeps the reader
    // waiting: only the digits, no formatting machinery.
    char digits[16];
    out_ += ' ';
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    return *this;
}

StateWriter::Line& StateWriter::Line::numbers(std::initializer_list<int> ns) {
    for (int n : ns) number(n);
    return *this;
}

StateWriter::Line& StateWriter::Line::text(std::string_view bytes) {
    out_ += ' ';
    escaped(bytes, out_);
    return *this;
}

void StateWriter::escaped(std::string_view bytes, std::string& out) {
    for (unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

bool StateWriter::unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 4 > text.size() || text[i + 1] != 'x') return false;
            unsigned v = 0;
            auto [p, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 4, v, 16);
            // from_chars stops at the first non-hex digit, so "\x4G" ends one short and is
            // refused.
            if (ec != std::errc() || p != text.data() + i + 4) return false;
            out += static_cast<char>(v);
            i += 3;
        } else if (c > 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}
