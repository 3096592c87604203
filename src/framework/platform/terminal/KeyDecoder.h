#pragma once
// What the terminal's keys mean as the framework's key codes and shift
// state. Pure: the keys terminfo names for the terminal (their bytes differ
// with TERM), the sequences terminals send that their entry may lack, and
// characters.
#include "framework/views/Keys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DecodedKey {
    TKeyCode code = kbNoKey;
    std::uint8_t shift = 0;
    friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// A key terminfo knows by name (kcuu1, kf13, kNXT5 ...), and what it means.
struct KeyCapability {
    std::string name;
    DecodedKey key;
};

// Bytes a terminal may send for a key that its terminfo entry lacks (screen
// has no modified function keys, Alt+letter comes as an Esc prefix).
struct ExtraSequence {
    std::string bytes;
    DecodedKey key;
};

class KeyDecoder {
public:
    static const std::vector<KeyCapability>& capabilities();
    static const std::vector<ExtraSequence>& extraSequences();

    // A character: Unicode where the locale is UTF-8, else a byte of which
    // only ASCII is understood.
    static std::optional<DecodedKey> decodeChar(char32_t ch, bool unicodeInput);
};
