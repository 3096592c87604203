#pragma once
// A lesson: its number, its title and its lines, decoded from its block as
// a reader sees them (LessonLine::shown), and which of them are prose. Every
// row the viewer shows unwrapped is a line here, with the same number (from
// 1), the empty last row included.
#include "lessons/model/LessonLine.h"
#include "lessons/model/ProseParagraph.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Lesson {
public:
    int number = 0;
    std::string title;  // code page 437
    std::vector<LessonLine> lines;
    std::vector<ProseParagraph> prose;  // in line order

    static Lesson fromBlock(int number, std::string_view title, const char* block);
    // Whether a lesson of this title holds the solutions of exercises: the
    // title says "soluciones", in any case.
    static bool isSolutionsTitle(std::string_view title);
    // The lines of a block, read until `stop` says so before a line (short of
    // memory, the viewer keeps what it has read).
    static Lesson read(const char* block, const std::function<bool()>& stop);

    // The line with the given number, or null.
    const LessonLine* line(int lineNumber) const;
    // The lines as a reader sees them, without margin, in UTF-8, each ended
    // by a line break: the lesson for a screen reader, grep or a printer.
    std::string plainText() const;
};
