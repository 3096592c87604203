/*
 * Decodes the stored credits with their key bytes and keeps the results in globals that other code
 * reads. UnscrambleCredits has to run before those readers do.
 */
#include "info/Credits.h"

#include "info/CreditTexts.h"

TShortString<14> Credit1;
TShortString<40> Credit2, Credit3, Credit4, Credit5, Credit6;

std::string Unscramble(std::string_view s, unsigned char key) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return out;
}

std::string_view storedCredit(const char* stored) {
    // Going through unsigned char keeps a length above 127 from turning negative, and then huge,
    // where char is signed.
    return {stored + 1, static_cast<std::size_t>(static_cast<unsigned char>(stored[0]))};
}

void UnscrambleCredits() {
    Credit1 = Unscramble(storedCredit(Credit1Stored), Credit1Key);
    Credit2 = Unscramble(storedCredit(Credit2Stored), Credit2Key);
    Credit3 = Unscramble(storedCredit(Credit3Stored), Credit3Key);
    Credit4 = Unscramble(storedCredit(Credit4Stored), Credit4Key);
    Credit5 = Unscramble(storedCredit(Credit5Stored), Credit5Key);
    Credit6 = Unscramble(storedCredit(Credit6Stored), Credit6Key);
}
