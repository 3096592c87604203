#pragma once
// A paragraph of prose in a lesson: lines that may be joined and wrapped
// again at another width without changing what they say. Example lines,
// headings with their underline, blocks indented as a whole, lines laid out
// in columns and code without its marker keep their lines, so they are not
// paragraphs here. A list item is a paragraph of its own, its later rows
// under its text (its hanging indent).
#include "lessons/model/LessonLine.h"

#include <vector>

struct ProseParagraph {
    int first = 0;  // indices of its lines in the lesson, from 0, both included
    int last = 0;
    int hang = 0;   // the column its rows after the first start at

    static std::vector<ProseParagraph> findIn(const std::vector<LessonLine>& lines);
};
