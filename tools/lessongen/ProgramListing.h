#pragma once
// Finds the complete programs and units that a lesson lists, so that the
// build can compile them.
#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct Listing {
    std::string name;        // the program's or unit's own name, lower case
    bool isUnit = false;
    int firstLine = 0;       // line of the block, from 1 (the leading empty line is 0)
    std::string text;        // UTF-8 source
    std::vector<std::string> uses;  // lower case
    std::string exemptReason;       // empty when it must compile here
    std::string noRunReason;        // empty when it can run here: no keyboard, screen or machine
    // What the lesson says the program prints, when it says so in a block of
    // lines right after the listing; UTF-8, the lesson's indentation removed.
    std::vector<std::string> statedOutput;
    bool statedIsPrefix = false;    // "empieza así": only the first lines
    int statedLine = 0;             // line of the block where the output starts
    // What a sentence next to the listing says the program writes ('escribe
    // "La suma es 12"', 'Escribirá 22, 85 y 3'): texts in quotes, or else
    // numbers, that its output holds in this order.
    std::vector<std::string> statedTexts;
    std::vector<std::string> statedNumbers;
    int statedSentenceLine = 0;
};

struct ListingScan {
    std::vector<Listing> listings;
    std::vector<std::string> problems;  // headers without an end
};

ListingScan findListings(std::string_view block);

} // namespace lessongen
