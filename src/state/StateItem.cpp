/*
 * Splits a line at its blanks and converts a field only when asked. Kind and fields are views into
 * that line, so its text must outlive the item.
 */
#include "state/StateItem.h"

#include "state/StateWriter.h"

#include <charconv>

StateItem::StateItem(std::string_view line) {
    std::size_t at = 0;
    for (bool first = true;; first = false) {
        const std::size_t blank = line.find(' ', at);
        // For the last word the length runs past the end and substr() cuts it. Two blanks together
        // give an empty field.
        const std::string_view word = line.substr(at, blank - at);
        if (first) kind_ = word;
        else fields_.push_back(word);
        if (blank == std::string_view::npos) break;
        at = blank + 1;
    }
}

bool StateItem::number(std::size_t i, int least, int most, int& out) const {
    const std::string_view word = field(i);
    // A sign only as a minus, no blanks, no leading plus: one way to write each number.
    if (word.empty() || word.size() > 11) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size() || v < least || v > most) return false;
    out = v;
    return true;
}

bool StateItem::text(std::size_t i, std::string& out) const {
    return i < fields_.size() && StateWriter::unescaped(fields_[i], out);
}
