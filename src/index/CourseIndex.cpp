/*
 * Finds the terms that match what the reader types and formats them as rows. The first look-up
 * folds and sorts all the terms into sorted_, which later ones reuse; matching makes a single pass
 * over it, so its two groups keep that order. The pointers it returns lead to the entries() table,
 * not to the cache.
 */
#include "index/CourseIndex.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "lessons/TextMatcher.h"

#include <algorithm>
#include <map>

using namespace cp437::literals;

namespace {

// Room for the term in a row; the rest is the lesson and the line.
constexpr int kTermWidth = 24;

} // namespace

const std::vector<CourseIndex::Sorted>& CourseIndex::sorted() const {
    if (!sorted_.empty() || entries().empty()) return sorted_;
    std::map<std::uint16_t, int> place;  // a lesson's place in the course
    int n = 0;
    for (std::uint16_t l : order_) place.emplace(l, n++);
    auto order = [&](std::uint16_t lesson) {
        // A lesson absent from the course order sorts after all the listed ones, by its number:
        // with 30 listed, lesson 205 gets 235.
        auto it = place.find(lesson);
        return it == place.end() ? n + lesson : it->second;
    };
    sorted_.reserve(entries().size());
    for (const Entry& e : entries()) sorted_.push_back({TextMatcher::folded(e.term), &e});
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const Sorted& a, const Sorted& b) {
        if (a.folded != b.folded) return a.folded < b.folded;
        if (a.entry->lesson != b.entry->lesson) return order(a.entry->lesson) < order(b.entry->lesson);
        return a.entry->line < b.entry->line;
    });
    return sorted_;
}

std::vector<const CourseIndex::Entry*> CourseIndex::matching(std::string_view typed) const {
    // The typed text is folded as the terms were, or the two would not compare. An empty text is
    // found at 0 in every term, so all of them land in starting.
    const std::string wanted = TextMatcher::folded(TextMatcher::squeezed(typed));
    std::vector<const Entry*> starting, holding;
    for (const Sorted& s : sorted()) {
        const std::size_t at = s.folded.find(wanted);
        if (at == 0) starting.push_back(s.entry);
        else if (at != std::string::npos) holding.push_back(s.entry);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    return starting;
}

std::string CourseIndex::describe(const Entry& e, int width) {
    // Half the row, kept between 8 and 24: width 72 gives 24, width 30 gives 15, width 10 gives 8.
    // Shorter terms are padded to it so that the line numbers align.
    const int termWidth = std::clamp(width / 2, 8, kTermWidth);
    std::string row(e.term.substr(0, static_cast<std::size_t>(termWidth)));
    row.resize(static_cast<std::size_t>(termWidth), ' ');
    row += std::string("  línea "_cp) + std::to_string(e.line);
    if (const LessonEntry* lesson = findLesson(e.lesson)) row += std::string(" de «"_cp) + std::string(lesson->title) + std::string("»"_cp);
    // A negative width leaves the row uncut; without the test the cast would turn it into a huge
    // size.
    if (width >= 0 && static_cast<int>(row.size()) > width) row.resize(static_cast<std::size_t>(width));
    return row;
}
