/*
 * Turns the text of a built lesson block into the figures of a BlockShape. measure() takes the
 * byte count up to the terminator, has blockLines() cut the block into lines, lets opening()
 * classify how it begins, and then counts line by line, with example and ordinary lines kept
 * apart. The helpers work on one line or on the line list and change nothing.
 */
#include "BlockShape.h"

#include "LessonSource.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/LessonLine.h"

#include <algorithm>
#include <vector>

namespace lessongen {
namespace {

bool isExample(const std::string& l) { return LessonFormat::isExample(l); }

// After the example marker only c and spaces may follow, with at least one c, so a marker followed
// by blanks is no underline.
bool isUnderline(const std::string& l, char c) {
    if (!isExample(l)) return false;
    bool any = false;
    for (std::size_t i = LessonFormat::kExampleMarker.size(); i < l.size(); ++i) {
        if (l[i] == c) any = true;
        else if (l[i] != ' ') return false;
    }
    return any;
}

bool isBoxLine(const std::string& l) {
    if (!isExample(l)) return false;
    return std::any_of(l.begin(), l.end(), [](char ch) {
        // Where char is signed these bytes are negative and would equal none of the constants
        // without the cast.
        auto c = static_cast<unsigned char>(ch);
        return c == 0xDA || c == 0xC0 || c == 0xB3 || c == 0xBF || c == 0xD9 || c == 0xC4;
    });
}

// Lines "", heading, "____" give 'A'; without the empty line they give 'C'. An underline in the
// heading's place does not count as a heading. at() yields an empty string past the end, so short
// blocks need no length checks.
char opening(const std::vector<std::string>& lines) {
    auto at = [&](std::size_t i) -> const std::string& {
        static const std::string none;
        return i < lines.size() ? lines[i] : none;
    };
    std::size_t first = 0;
    bool emptyFirst = !lines.empty() && lines[0].empty();
    if (emptyFirst) first = 1;
    const auto& h1 = at(first);
    const auto& h2 = at(first + 1);
    if (isExample(h1) && !isUnderline(h1, '_') && isUnderline(h2, '_')) return emptyFirst ? 'A' : 'C';
    if (isExample(h1) && !isUnderline(h1, '=') && isUnderline(h2, '=')) return emptyFirst ? 'B' : 'D';
    if (!emptyFirst && isBoxLine(at(0)) && isBoxLine(at(1)) && isBoxLine(at(2))) return 'E';
    if (emptyFirst && !isExample(h1)) return 'F';
    return '?';
}

} // namespace

BlockShape measure(std::string_view block) {
    BlockShape s;
    auto end = block.find(static_cast<char>(LessonFormat::kTerminator));
    s.bytes = static_cast<int>(end == std::string_view::npos ? block.size() : end);
    auto lines = blockLines(block);
    s.rows = static_cast<int>(lines.size());
    s.opening = opening(lines);
    for (const auto& l : lines) {
        int len = static_cast<int>(l.size());
        s.longest = std::max(s.longest, len);
        if (l.empty()) ++s.emptyRows;
        int tildes = static_cast<int>(std::count(l.begin(), l.end(), LessonFormat::kHighlightMark));
        if (isExample(l)) {
            ++s.exampleLines;
            if (tildes) ++s.exampleTildeLines;
            if (len > 76) ++s.longExample;
        } else {
            s.ordinaryTildes += tildes;
            if (LessonLine::leavesHighlightOpen(l)) ++s.oddTildeLines;
            if (len > 76) ++s.longOrdinary;
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (l[i] != LessonFormat::kTab) continue;
                ++s.tabs;
                // "One.\tTwo" counts as a TAB between sentences; "a\tb" or a TAB at either end of
                // the line adds to tabs only.
                bool endsSentence = i > 0 && (l[i - 1] == '.' || l[i - 1] == '!' || l[i - 1] == '?' || l[i - 1] == ':');
                bool textAfter = i + 1 < l.size() && l[i + 1] != ' ' && l[i + 1] != LessonFormat::kTab;
                if (endsSentence && textAfter) ++s.tabsBetweenSentences;
            }
        }
    }
    return s;
}

} // namespace lessongen
