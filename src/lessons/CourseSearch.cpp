/*
 * Runs one phrase through the lessons in index order and collects the hits. One matcher serves the
 * whole search, and findIn turns its offsets into lines and columns.
 */
#include "lessons/CourseSearch.h"

std::vector<SearchHit> CourseSearch::find(std::string_view phrase, TextMatcher::Mode mode, int onlyLesson) const {
    std::vector<SearchHit> hits;
    const TextMatcher matcher(phrase, mode);
    if (matcher.empty()) return hits;
    if (onlyLesson >= 0) {
        if (onlyLesson < lessonCount()) findIn(onlyLesson, matcher, hits);
        return hits;
    }
    for (int i = 0; i < lessonCount(); ++i) findIn(i, matcher, hits);
    return hits;
}

void CourseSearch::findIn(int index, const TextMatcher& matcher, std::vector<SearchHit>& out) const {
    const LessonSearchText& text = lesson(index);
    const std::string_view hay = matcher.mode() == TextMatcher::Mode::Folded ? text.folded() : text.squeezed();
    const std::size_t n = matcher.length();
    int line = 0;
    // Resuming at + n keeps hits apart: "aa" in "aaaa" is found at 0 and 2. An empty phrase must
    // not get here, since n = 0 would never advance.
    for (std::size_t at = matcher.find(hay, 0); at != std::string_view::npos; at = matcher.find(hay, at + n)) {
        const LessonSearchText::Position start = text.positionFrom(at, line);
        // Taken from the match's last character, then made exclusive by adding one, so the end
        // stays on that character's line.
        const LessonSearchText::Position last = text.positionFrom(at + n - 1, start.line);
        line = start.line;
        out.push_back({index, start.line, start.column, last.line, last.column + 1});
    }
}

int CourseSearch::lessonsIn(const std::vector<SearchHit>& hits) {
    int lessons = 0;
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (i == 0 || hits[i].lesson != hits[i - 1].lesson) ++lessons;
    return lessons;
}
