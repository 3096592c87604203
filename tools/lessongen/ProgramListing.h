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
};

struct ListingScan {
    std::vector<Listing> listings;
    std::vector<std::string> problems;  // headers without an end
};

ListingScan findListings(std::string_view block);

} // namespace lessongen
