#pragma once
// The course's index, made when the program is built: every term a lesson
// highlights (a word or phrase between "~" marks), with the lesson, the line
// and the column where it stands. Lessons of solutions are left out, so that
// the index does not lead into them.
#include "lessons/model/Lesson.h"

#include <string>
#include <vector>

namespace lessongen {

struct IndexEntry {
    std::string term;  // code page 437
    int lesson = 0;
    int line = 0;      // from 1
    int column = 0;    // in the line's visible text
    int length = 0;
    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// In lesson order, then line by line; the blanks and the punctuation around
// a highlight are not part of its term, and a highlight that is no term (a
// whole sentence, a single character, no letter at all) is left out.
std::vector<IndexEntry> indexEntries(const std::vector<Lesson>& lessons);

// CourseIndexData.cpp: the entries as the table of app/CourseIndex.h.
std::string indexSource(const std::vector<IndexEntry>& entries);

} // namespace lessongen
