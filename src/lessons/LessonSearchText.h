#pragma once
// One lesson as the search reads it: the text its reader sees, line by line,
// with every run of blanks and line breaks made one blank, so that a phrase
// is found whatever the breaks and the indentation between its words (a
// paragraph across its lines, a piece of a listing pasted from the screen).
// A match's place in that text maps back to a line and a column of that
// line's visible text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SearchLine {
    bool example = false;  // a program listing or a heading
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

    // The lines' text, each run of blanks, tabs and line breaks one blank.
    std::string_view squeezed() const { return squeezed_; }
    std::string_view folded() const { return folded_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string& lineText(int line) const { return lines_[static_cast<std::size_t>(line)].text; }
    // Where the character at `offset` of the squeezed text stands; a blank
    // stands where its run starts (a line break just after the line's last
    // character).
    Position positionOf(std::size_t offset) const;
    // The same, looking forwards from a line at or before the one sought
    // (hits come in order: no search over all the lines for each).
    Position positionFrom(std::size_t offset, int fromLine) const;

private:
    // Where the squeezed text's offsets stand in the lines joined by line
    // breaks: from `at` on, `removed` characters more lie before.
    struct Gap {
        std::size_t at;
        std::size_t removed;
    };
    std::size_t joinedOffset(std::size_t offset) const;

    std::vector<SearchLine> lines_;
    std::vector<std::size_t> starts_;  // each line's first character, joined
    std::vector<Gap> gaps_;
    std::string squeezed_;
    std::string folded_;
};
