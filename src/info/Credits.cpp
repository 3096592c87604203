/*
 * Recovers the six credits: storedCredit finds each one's characters and Unscramble XORs them with
 * that credit's key.
 */
#include "info/Credits.h"

#include "info/CreditTexts.h"

std::string Unscramble(std::string_view s, unsigned char key) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return out;
}

std::string_view storedCredit(const char* stored) {
    // The view points into the stored array without copying it. Reading the length as unsigned
    // keeps one above 127 from turning negative.
    return {stored + 1, static_cast<std::size_t>(static_cast<unsigned char>(stored[0]))};
}

Credits UnscrambleCredits() {
    Credits c;
    c.Credit1 = Unscramble(storedCredit(Credit1Stored), Credit1Key);
    c.Credit2 = Unscramble(storedCredit(Credit2Stored), Credit2Key);
    c.Credit3 = Unscramble(storedCredit(Credit3Stored), Credit3Key);
    c.Credit4 = Unscramble(storedCredit(Credit4Stored), Credit4Key);
    c.Credit5 = Unscramble(storedCredit(Credit5Stored), Credit5Key);
    c.Credit6 = Unscramble(storedCredit(Credit6Stored), Credit6Key);
    return c;
}
