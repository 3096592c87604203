#pragma once
// One help page: the command that shows it, its dialog's title and its rows.
// The table of pages is generated from data/help; a command's pages follow
// one another in it, in the order they are shown.
#include <cstdint>
#include <span>
#include <string_view>

struct HelpPage {
    std::uint16_t command;
    std::string_view title;  // code page 437
    std::span<const std::string_view> lines;

    // The frame and a blank row above and below the text; a page that leads
    // to another has its button, and a row for it, at the bottom.
    int height(bool continues) const { return static_cast<int>(lines.size()) + 4 + (continues ? 2 : 0); }
};

std::span<const HelpPage> helpPages();
// The pages a command shows, in order; empty for any other command.
std::span<const HelpPage> helpPagesOf(std::uint16_t command);
