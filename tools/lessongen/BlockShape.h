#pragma once
// The figures by which a built block's shape is judged.
#include <string>
#include <string_view>

namespace lessongen {

struct BlockShape {
    int bytes = 0;            // up to the terminator
    int rows = 0;             // rows the viewer shows, the empty last one included
    int longest = 0;          // characters of the longest line, markers included
    int exampleLines = 0;
    char opening = '?';       // A to F, '?' when no pattern fits
    int ordinaryTildes = 0;
    int oddTildeLines = 0;
    int exampleTildeLines = 0;
    int emptyRows = 0;
    int longOrdinary = 0;     // lines over 76 characters
    int longExample = 0;
    int tabs = 0;
    int tabsBetweenSentences = 0;
};

BlockShape measure(std::string_view block);

} // namespace lessongen
