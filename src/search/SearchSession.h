#pragma once
// The course search as the program uses it: the lessons in course order
// (the order of the menus), their searchable text read once, on the first
// search, and the hits of the last search with the one last shown.
#include "lessons/CourseSearch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LessonEntry;

class SearchSession {
public:
    explicit SearchSession(std::vector<const LessonEntry*> courseOrder);
    ~SearchSession();

    // Replaces the results; onlyLesson < 0 searches the whole course. The
    // lessons of solutions are left out unless asked for (or searched alone).
    const std::vector<SearchHit>& run(std::string_view phrase, TextMatcher::Mode mode, int onlyLesson,
                                      bool withSolutions = false);
    const std::vector<SearchHit>& hits() const { return hits_; }
    const std::string& phrase() const { return phrase_; }
    int current = -1;  // the hit last shown

    int lessonCount() const { return static_cast<int>(order_.size()); }
    const LessonEntry& lesson(int index) const { return *order_[static_cast<std::size_t>(index)]; }
    // The index of the lesson with this block, or -1.
    int lessonIndexOf(const char* block) const;
    const CourseSearch& course();

    // The first hit after a place in the course (forwards), or the last one
    // before it; -1 when there is none. A column of -1 stands before the
    // line's first character.
    int hitAfter(int lesson, int line, int column) const;
    int hitBefore(int lesson, int line, int column) const;

    // A hit's row in the results: the lesson's title (after "Sol. " for a
    // lesson of solutions), the line number and the line around the hit, in
    // at most `width` characters.
    std::string describe(const SearchHit& hit, int width);

private:
    std::vector<const LessonEntry*> order_;
    std::unique_ptr<CourseSearch> course_;
    std::vector<SearchHit> hits_;
    std::string phrase_;
};
