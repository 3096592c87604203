#include "lessons/TextMatcher.h"

#include <array>
#include <cstring>

namespace {

// Lower case and accents off; code page 437 has no capital Á, Í, Ó or Ú.
constexpr std::array<std::uint8_t, 256> makeFoldTable() {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 'a');
    struct Pair {
        std::uint8_t from, to;
    };
    constexpr Pair pairs[] = {
        {0x80, 'c'}, {0x87, 'c'},                                                          // Ç ç
        {0x81, 'u'}, {0x96, 'u'}, {0x97, 'u'}, {0x9A, 'u'}, {0xA3, 'u'},                   // ü û ù Ü ú
        {0x82, 'e'}, {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x90, 'e'},                   // é ê ë è É
        {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'}, {0x8E, 'a'}, {0x8F, 'a'}, {0xA0, 'a'},  // â ä à å Ä Å á
        {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'}, {0xA1, 'i'},                                // ï î ì í
        {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x99, 'o'}, {0xA2, 'o'},                   // ô ö ò Ö ó
        {0x98, 'y'},                                                                       // ÿ
        {0x92, 0x91},                                                                      // Æ -> æ
        {0xA5, 0xA4},                                                                      // Ñ -> ñ
    };
    for (const Pair& p : pairs) t[p.from] = p.to;
    return t;
}

constexpr std::array<std::uint8_t, 256> kFold = makeFoldTable();

} // namespace

TextMatcher::TextMatcher(std::string_view phrase, Mode mode)
    : mode_(mode), phrase_(mode == Mode::Folded ? folded(squeezed(phrase)) : squeezed(phrase)) {}

std::string TextMatcher::squeezed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::uint8_t TextMatcher::fold(std::uint8_t c) { return kFold[c]; }

std::string TextMatcher::folded(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(kFold[static_cast<std::uint8_t>(text[i])]);
    return out;
}

std::size_t TextMatcher::find(std::string_view text, std::size_t from) const {
    if (phrase_.empty() || from > text.size() || text.size() - from < phrase_.size()) return std::string_view::npos;
    // The C library's memmem compares short phrases a word at a time.
    const void* at = ::memmem(text.data() + from, text.size() - from, phrase_.data(), phrase_.size());
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}
