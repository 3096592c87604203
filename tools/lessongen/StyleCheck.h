#pragma once
// The course's one style, checked on a lesson's UTF-8 source: today's
// spelling ("solo", demonstratives without accent), "KB", the compilers'
// names, the name of the windowing library, and one kind of heading (a line
// underlined with "-", one blank line before and after).
#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct StyleProblem {
    int line = 0;  // from 1, as in the source file
    std::string what;
};

std::vector<StyleProblem> styleProblems(std::string_view utf8Source);

} // namespace lessongen
