#pragma once
// "Básico"_cp: a UTF-8 literal turned into code page 437 at compile time, so
// the program's texts are written readably and stored as the screen wants.
#include "framework/base/Cp437.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace cp437 {
namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char data[N];
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) data[i] = s[i];
    }
};

constexpr char32_t decodeAt(const char* s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { char32_t cp = ((c & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu); i += 2; return cp; }
    if ((c & 0xF0) == 0xE0) {
        char32_t cp = ((c & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
        i += 3;
        return cp;
    }
    throw "character outside code page 437";
}

constexpr char toByte(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (int k = 0; k < 256; ++k)
        if (kCp437Glyphs[static_cast<std::size_t>(k)] == cp) return static_cast<char>(k);
    throw "character outside code page 437";
}

template <std::size_t N>
constexpr std::size_t decodedLength(const Utf8Literal<N>& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        decodeAt(s.data, i);
        ++n;
    }
    return n;
}

template <Utf8Literal S>
struct Storage {
    static constexpr std::size_t length = decodedLength(S);
    static constexpr std::array<char, length + 1> value = [] {
        std::array<char, length + 1> out{};
        std::size_t j = 0;
        for (std::size_t i = 0; i + 1 < sizeof(S.data);) out[j++] = toByte(decodeAt(S.data, i));
        return out;
    }();
};

} // namespace detail

namespace literals {
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    return {detail::Storage<S>::value.data(), detail::Storage<S>::length};
}
} // namespace literals

} // namespace cp437
