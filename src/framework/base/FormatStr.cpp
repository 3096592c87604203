/*
 * Expands a format with %d, %x, %s and %c directives into a string of at most 255 characters. Each
 * directive is read as flags, width and kind, its argument becomes text, and pad brings that text
 * to the width. Arguments are used in order, one for each directive of a known kind.
 */
#include "framework/base/FormatStr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr std::size_t kMaxResult = 255;

struct Directive {
    bool left = false;
    bool zero = false;
    std::size_t width = 0;
};

std::string digits(unsigned long value, unsigned base) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // The test comes last so that zero still yields one digit.
    do {
        s.push_back(kDigits[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

long asNumber(const FormatArg& a) {
    if (auto n = std::get_if<long>(&a)) return *n;
    if (auto c = std::get_if<char>(&a)) return static_cast<unsigned char>(*c);
    return 0;
}

std::string signedDecimal(long n) {
    if (n >= 0) return digits(static_cast<unsigned long>(n), 10);
    // Negating as unsigned keeps the most negative long from overflowing.
    std::string text = digits(0ul - static_cast<unsigned long>(n), 10);
    text.insert(text.begin(), '-');
    return text;
}

std::string asText(const FormatArg& a) {
    if (auto s = std::get_if<std::string_view>(&a)) return std::string(*s);
    if (auto c = std::get_if<char>(&a)) return std::string(1, *c);
    return signedDecimal(std::get<long>(a));
}

// signLength counts the leading characters that go before the zeros: -5 at width 4 with zero fill
// gives "-005". The left flag wins over zero, and text longer than the width is kept whole.
void pad(std::string& out, const std::string& text, const Directive& d, std::size_t signLength) {
    std::size_t fill = d.width > text.size() ? d.width - text.size() : 0;
    if (d.left) {
        out += text;
        out.append(fill, ' ');
    } else if (d.zero) {
        out += text.substr(0, signLength);
        out.append(fill, '0');
        out += text.substr(signLength);
    } else {
        out.append(fill, ' ');
        out += text;
    }
}

} // namespace

void FormatStr(std::string& result, std::string_view format, std::span<const FormatArg> params) {
    // The text is built aside, so the format or an argument may view result itself.
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size() && out.size() < kMaxResult) {
        char ch = format[i];
        if (ch != '%') {
            out.push_back(ch);
            ++i;
            continue;
        }
        std::size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        Directive d;
        for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i)
            (format[i] == '-' ? d.left : d.zero) = true;
        // Capping at each digit keeps a long width from overflowing: 999 goes 9, 99, 255.
        for (; i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])); ++i)
            d.width = std::min<std::size_t>(d.width * 10 + static_cast<std::size_t>(format[i] - '0'), kMaxResult);
        if (i >= format.size()) {
            // A format that ends inside a directive, such as "%5", shows that piece as written.
            out.append(format.substr(start));
            break;
        }
        char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i++])));
        if (kind != 'd' && kind != 'x' && kind != 's' && kind != 'c') {
            // An unknown kind is copied as written and uses up no argument.
            out.append(format.substr(start, i - start));
            continue;
        }
        const FormatArg* arg = next < params.size() ? &params[next++] : nullptr;
        if (!arg) {
            // With no argument left the field is blank: "%04d" gives four blanks, not zeros.
            d.zero = false;
            pad(out, std::string(), d, 0);
            continue;
        }
        switch (kind) {
        case 'd': {
            long n = asNumber(*arg);
            pad(out, signedDecimal(n), d, n < 0 ? 1 : 0);
            break;
        }
        case 'x': {
            // Negative numbers show their 32-bit two's complement, as on the PC.
            auto n = static_cast<std::uint32_t>(static_cast<unsigned long>(asNumber(*arg)));
            pad(out, digits(n, 16), d, 0);
            break;
        }
        case 's':
            d.zero = false;
            pad(out, asText(*arg), d, 0);
            break;
        default: {
            d.zero = false;
            // A number is taken as a character code, so 65 gives "A".
            char c = std::holds_alternative<char>(*arg) ? std::get<char>(*arg) : static_cast<char>(asNumber(*arg));
            pad(out, std::string(1, c), d, 0);
            break;
        }
        }
    }
    // The loop checks the length only between steps, so a width of 20 after 250 characters reaches
    // 270 and is cut here.
    if (out.size() > kMaxResult) out.resize(kMaxResult);
    result = std::move(out);
}

std::string FormatStr(std::string_view format, std::initializer_list<FormatArg> params) {
    std::string result;
    FormatStr(result, format, std::span<const FormatArg>(params.begin(), params.size()));
    return result;
}
