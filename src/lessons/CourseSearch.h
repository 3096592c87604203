#pragma once
// Searches the whole course, or one lesson of it, for a phrase: every match
// in course order (lesson by lesson, then by place within the lesson), each
// found once, none overlapping the one before it.
#include "lessons/LessonSearchText.h"
#include "lessons/SearchHit.h"
#include "lessons/TextMatcher.h"

#include <string_view>
#include <vector>

class CourseSearch {
public:
    explicit CourseSearch(std::vector<LessonSearchText> lessons) : lessons_(std::move(lessons)) {}

    int lessonCount() const { return static_cast<int>(lessons_.size()); }
    const LessonSearchText& lesson(int index) const { return lessons_[static_cast<std::size_t>(index)]; }

    // onlyLesson < 0: every lesson. An empty phrase finds nothing.
    std::vector<SearchHit> find(std::string_view phrase, TextMatcher::Mode mode, int onlyLesson = -1) const;
    // How many lessons a list of hits (in course order) touches.
    static int lessonsIn(const std::vector<SearchHit>& hits);

private:
    void findIn(int index, const TextMatcher& matcher, std::vector<SearchHit>& out) const;

    std::vector<LessonSearchText> lessons_;
};
