/*
 * Builds a lesson's searchable text and maps offsets in it back to lines and columns. The
 * constructor joins paragraph lines with a blank and parts the others with a newline, recording
 * for each line where its text starts in joined_ and how many leading blanks were dropped.
 * positionFrom undoes this with those records; positionOf first finds the line by binary search.
 */
#include "lessons/LessonSearchText.h"

#include "lessons/TextMatcher.h"

#include <algorithm>

namespace {

// Blanks and the odd tab.
bool blank(char c) { return c == ' ' || c == '\t'; }

bool isBlankLine(const SearchLine& l) { return std::all_of(l.text.begin(), l.text.end(), blank); }

} // namespace

LessonSearchText::LessonSearchText(std::vector<SearchLine> lines) : lines_(std::move(lines)) {
    spans_.reserve(lines_.size());
    std::size_t total = 0;
    for (const SearchLine& l : lines_) total += l.text.size() + 1;
    joined_.reserve(total);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const SearchLine& l = lines_[i];
        std::string_view text = l.text;
        // Neither line may be blank, so the trimming of joined_ below stops within the previous
        // line's text and never reaches its recorded start.
        const bool continues =
            i > 0 && !l.example && !lines_[i - 1].example && !isBlankLine(l) && !isBlankLine(lines_[i - 1]);
        int lead = 0;
        if (continues) {
            // The break is one blank: the blanks either side of it go.
            while (!joined_.empty() && blank(joined_.back())) joined_.pop_back();
            joined_ += ' ';
            while (!text.empty() && blank(text.front())) {
                text.remove_prefix(1);
                ++lead;
            }
        } else if (i > 0) {
            joined_ += '\n';  // no phrase crosses it
        }
        spans_.push_back({joined_.size(), lead});
        joined_ += text;
    }
    folded_ = TextMatcher::folded(joined_);
}

LessonSearchText::Position LessonSearchText::positionOf(std::size_t offset) const {
    if (spans_.empty()) return {};
    // Finds the first line that starts after offset; the one before it holds the offset.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), offset,
                               [](std::size_t o, const Span& s) { return o < s.start; });
    return positionFrom(offset, static_cast<int>(std::max<std::ptrdiff_t>(it - spans_.begin() - 1, 0)));
}

LessonSearchText::Position LessonSearchText::positionFrom(std::size_t offset, int fromLine) const {
    if (spans_.empty()) return {};
    auto line = static_cast<std::size_t>(std::clamp(fromLine, 0, static_cast<int>(spans_.size()) - 1));
    while (line + 1 < spans_.size() && spans_[line + 1].start <= offset) ++line;
    const Span& s = spans_[line];
    const auto visible = static_cast<int>(lines_[line].text.size());
    // The min keeps the unsigned subtraction from wrapping when offset lies before the line's
    // start.
    const int column = s.lead + static_cast<int>(offset - std::min(offset, s.start));
    return {static_cast<int>(line), std::min(column, visible)};
}
