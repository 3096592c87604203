#include "lessons/model/LessonLine.h"

LessonLine LessonLine::decode(std::string_view line, int number, bool highlighted) {
    LessonLine l;
    l.number = number;
    l.kind = kindOf(line);
    l.text.reserve(line.size());
    forEachRun(
        line,
        [&](std::string_view run, bool lit) {
            int begin = static_cast<int>(l.text.size());
            l.text += run;
            if (lit) l.highlights.push_back({begin, static_cast<int>(l.text.size())});
        },
        highlighted);
    return l;
}
