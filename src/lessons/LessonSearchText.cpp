/*
 * Prepares a lesson's text for searching and maps offsets in it back to lines and columns. The
 * constructor collapses the blanks while noting in gaps_ what it dropped and in starts_ where each
 * line begins. A lookup goes through both: joinedOffset restores the dropped characters, then
 * positionFrom finds the line.
 */
#include "lessons/LessonSearchText.h"

#include "lessons/TextMatcher.h"

#include <algorithm>

LessonSearchText::LessonSearchText(std::vector<SearchLine> lines) : lines_(std::move(lines)) {
    starts_.reserve(lines_.size());
    std::size_t total = 0;
    for (const SearchLine& l : lines_) total += l.text.size() + 1;
    squeezed_.reserve(total);
    std::size_t joined = 0;  // the offset in the lines joined by line breaks
    bool inRun = false;
    // For "a  b" the second blank adds the gap {2, 1}: from squeezed offset 2 on, one character is
    // missing, so "b" at 2 maps to 3. The counts are cumulative, and a longer run updates its own
    // gap instead of adding another.
    auto put = [&](char c) {
        if (TextMatcher::isBlank(c)) {
            if (inRun) {
                // One more character of the run left out.
                const std::size_t removed = joined + 1 - squeezed_.size();
                if (!gaps_.empty() && gaps_.back().at == squeezed_.size()) gaps_.back().removed = removed;
                else gaps_.push_back({squeezed_.size(), removed});
            } else {
                squeezed_ += ' ';
                inRun = true;
            }
        } else {
            squeezed_ += c;
            inRun = false;
        }
        ++joined;
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) put('\n');
        starts_.push_back(joined);
        for (char c : lines_[i].text) put(c);
    }
    // Offsets found in the folded text are looked up in the same gaps, so folding must keep one
    // character for each character.
    folded_ = TextMatcher::folded(squeezed_);
}

std::size_t LessonSearchText::joinedOffset(std::size_t offset) const {
    auto it = std::upper_bound(gaps_.begin(), gaps_.end(), offset, [](std::size_t o, const Gap& g) { return o < g.at; });
    return offset + (it == gaps_.begin() ? 0 : std::prev(it)->removed);
}

LessonSearchText::Position LessonSearchText::positionOf(std::size_t offset) const { return positionFrom(offset, 0); }

LessonSearchText::Position LessonSearchText::positionFrom(std::size_t offset, int fromLine) const {
    if (starts_.empty()) return {};
    const std::size_t joined = joinedOffset(offset);
    auto line = static_cast<std::size_t>(std::clamp(fromLine, 0, static_cast<int>(starts_.size()) - 1));
    if (line + 1 < starts_.size() && starts_[line + 1] <= joined)
        line = static_cast<std::size_t>(std::upper_bound(starts_.begin() + static_cast<std::ptrdiff_t>(line), starts_.end(), joined) -
                                        starts_.begin()) - 1;
    const auto visible = static_cast<int>(lines_[line].text.size());
    const int column = static_cast<int>(joined - std::min(joined, starts_[line]));
    return {static_cast<int>(line), std::min(column, visible)};
}
