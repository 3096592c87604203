#pragma once
// Turns what curses reads, a key code or a character, into the framework's
// key codes and shift state. Pure: the terminal's key codes are bound by
// terminfo capability name at start (they differ with TERM), and sequences
// terminfo does not name are defined under private codes that mean the same
// on every terminal.
#include "framework/Keys.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Codes the platform gives to define_key(); far above any curses code.
    static constexpr int kPrivateBase = 0x4000;
    static constexpr int kMouseSgrCode = kPrivateBase - 2;  // "\E[<", SGR report follows
    static constexpr int kMouseX10Code = kPrivateBase - 1;  // "\E[M", three bytes follow

    static const std::vector<KeyCapability>& capabilities();
    static const std::vector<ExtraSequence>& extraSequences();
    static int privateCode(std::size_t extraIndex) { return kPrivateBase + static_cast<int>(extraIndex); }

    KeyDecoder();

    // Binds the curses code that the terminal's capability `name` produces;
    // names the decoder does not know and codes <= 0 are ignored.
    void bind(std::string_view capability, int cursesCode);
    bool knows(int cursesCode) const { return byCode_.contains(cursesCode); }

    // A function, cursor or private key code (get_wch's KEY_CODE_YES).
    std::optional<DecodedKey> decodeKeyCode(int cursesCode) const;
    // A character (get_wch's OK): Unicode where the locale is UTF-8, else a
    // byte of which only ASCII is understood.
    static std::optional<DecodedKey> decodeChar(char32_t ch, bool unicodeInput);

private:
    std::unordered_map<int, DecodedKey> byCode_;
};
