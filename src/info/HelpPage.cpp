/*
 * Picks a command's run of pages; with no match both searches stop at the table's end, giving an
 * empty span.
 */
#include "info/HelpPage.h"

#include <algorithm>

std::span<const HelpPage> helpPagesOf(std::uint16_t command) {
    auto all = helpPages();
    auto first = std::find_if(all.begin(), all.end(), [&](const HelpPage& p) { return p.command == command; });
    auto last = std::find_if(first, all.end(), [&](const HelpPage& p) { return p.command != command; });
    return {first, last};
}
