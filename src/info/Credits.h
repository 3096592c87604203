#pragma once
// The six credits, stored scrambled and unscrambled once at start, before
// the application exists; whoever shows one is handed them.
#include "framework/base/ShortString.h"

#include <string>
#include <string_view>

struct Credits {
    TShortString<14> Credit1;
    TShortString<40> Credit2, Credit3, Credit4, Credit5, Credit6;
};

// Character i of the result is character i of s XORed with key.
std::string Unscramble(std::string_view s, unsigned char key);
// A stored credit: its length byte, then its scrambled characters.
std::string_view storedCredit(const char* stored);

Credits UnscrambleCredits();
