#pragma once
// The complete programs and units a lesson lists, each from its "program"
// or "unit" header to its final "end.": what the build compiles and what a
// reader may save.
#include "lessons/model/LessonLine.h"

#include <string>
#include <vector>

struct ProgramListing {
    std::string name;        // the program's or unit's own name, lower case
    bool isUnit = false;
    int firstLine = 0;       // line numbers of the lesson, from 1
    int lastLine = 0;
    std::string text;        // UTF-8 source, one "\n" after each line
    std::vector<std::string> uses;  // lower case
    std::string exemptReason;       // empty when Free Pascal can compile it here

    struct Scan;
    static Scan find(const std::vector<LessonLine>& lines);
};

struct ProgramListing::Scan {
    std::vector<ProgramListing> listings;
    std::vector<std::string> problems;  // headers without an end
};
