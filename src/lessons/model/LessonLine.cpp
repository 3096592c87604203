/*
 * Decodes a raw block line into visible text and highlight spans, carrying the highlight state
 * from one line to the next.
 */
#include "lessons/model/LessonLine.h"

#include <algorithm>

LessonLine LessonLine::shown(std::string_view line, int number, bool& open) {
    const bool carried = carriesInto(open, line);
    LessonLine l = decode(line, number, carried);
    // Walks the runs again only for the state they end in; an example line resets it to false.
    open = l.kind == Kind::ordinary && forEachRun(line, [](std::string_view, bool) {}, carried);
    if (l.kind == Kind::ordinary) {
        const auto from = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        // Three blanks in a row between the first and last non-blank count as columns. The raw
        // line is searched, so TABs don't.
        l.aligned = from != std::string_view::npos && line.substr(from, last - from + 1).find("   ") != std::string_view::npos;
    }
    l.expandTabs();
    return l;
}

void LessonLine::expandTabs() {
    // The course's TABs stand between sentences, where one blank was meant;
    // a blank keeps every column where the block has it.
    std::replace(text.begin(), text.end(), LessonFormat::kTab, ' ');
}

LessonLine LessonLine::decode(std::string_view line, int number, bool highlighted) {
    LessonLine l;
    l.number = number;
    l.kind = kindOf(line);
    l.text.reserve(line.size());
    forEachRun(
        line,
        [&](std::string_view run, bool lit) {
            // Offsets come from the text built so far, so marks take no column: "a~bc~d" gives
            // "abcd" with the span 1 to 3.
            int begin = static_cast<int>(l.text.size());
            l.text += run;
            if (lit) l.highlights.push_back({begin, static_cast<int>(l.text.size())});
        },
        highlighted);
    return l;
}
