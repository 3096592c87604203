#pragma once
// A word on the status line about what a command just did ("Marcada la
// línea 41..."): the status line shows it in place of its keys until the
// next key or mouse press. A component tells it through the status line's
// broadcast, without knowing the status line's class.
#include <cstdint>
#include <string_view>

// The broadcast; its infoPtr is a `const std::string*`, code page 437.
constexpr std::uint16_t cmStatusNotice = 128;

class TProgram;

// On app's status line, if it has one.
void tellOnStatusLine(TProgram& app, std::string_view cp437Notice);
