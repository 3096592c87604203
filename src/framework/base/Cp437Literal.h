#pragma once
// "Básico"_cp: a UTF-8 literal turned into code page 437 at compile time, so
// the program's texts are written readably and stored as the screen wants.
#include "framework/base/Cp437.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace cp437 {
namespace detail {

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

constexpr std::size_t decodedLength(const char* s, std::size_t n) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < n; ++length) decodeAt(s, i);
    return length;
}

template <char... C>
struct Storage {
    static constexpr char utf8[] = {C..., '\0'};
    static constexpr std::size_t length = decodedLength(utf8, sizeof...(C));
    static constexpr std::array<char, length + 1> value = [] {
        std::array<char, length + 1> out{};
        std::size_t j = 0;
        for (std::size_t i = 0; i < sizeof...(C);) out[j++] = toByte(decodeAt(utf8, i));
        return out;
    }();
};

} // namespace detail

// The literal's characters come as a pack (an extension both GCC and Clang
// have): with a class-type template argument instead, clang 14 crashes when
// it prints the literal in a note, as for `std::string s = std::string("á"_cp);`.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
namespace literals {
template <typename T, T... C>
constexpr std::string_view operator""_cp() {
    static_assert(std::is_same_v<T, char>, "a code page 437 literal is a plain string");
    return {detail::Storage<C...>::value.data(), detail::Storage<C...>::length};
}
} // namespace literals
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace cp437
