#pragma once
// Which lines of a text a screen shows: the benchmark counts the rows a key
// brought into view from the screen itself, not from what the key should do.
#include "support/VtScreen.h"

#include <optional>
#include <string>
#include <vector>

// The part of the screen where a program shows the text.
struct TextArea {
    int left = 0, width = 80;
    int top = 0, bottom = 24;  // rows, bottom exclusive
};

class ShownLines {
public:
    explicit ShownLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The index of the text line in the area's top row: the placement that
    // matches the most rows of the area, nullopt when fewer than half match.
    std::optional<int> topLine(const VtScreen& screen, const TextArea& area) const;
    std::size_t size() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
};
