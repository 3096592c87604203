#pragma once
// One lesson as the search reads it: the text its reader sees, line by line,
// with the lines of a paragraph (ordinary lines with no empty line between)
// joined by one blank where the line breaks, so that a phrase is found
// across the break. Example lines stand alone. A match's place in the joined
// text maps back to a line and a column of that line's visible text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SearchLine {
    bool example = false;  // a program listing or a heading: never joined
    std::string text;      // code page 437, as shown (no marks, no marker)
};

class LessonSearchText {
public:
    explicit LessonSearchText(std::vector<SearchLine> lines);

    struct Position {
        int line = 0;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };

    std::string_view joined() const { return joined_; }
    std::string_view folded() const { return folded_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string& lineText(int line) const { return lines_[static_cast<std::size_t>(line)].text; }
    // Where the character at `offset` of the joined text stands; the blank
    // that joins two lines stands just after the first one's last character.
    Position positionOf(std::size_t offset) const;
    // The same, looking forwards from a line at or before the one sought
    // (hits come in order: no search over all the lines for each).
    Position positionFrom(std::size_t offset, int fromLine) const;

private:
    struct Span {
        std::size_t start;  // in joined_
        int lead;           // blanks of the line left out before start
    };
    std::vector<SearchLine> lines_;
    std::vector<Span> spans_;
    std::string joined_;
    std::string folded_;
};
