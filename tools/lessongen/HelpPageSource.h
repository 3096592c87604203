#pragma once
// A help page's source file: "título: <dialog title>", "orden: <command
// name> <number>", then one line per row of text. The pages of one command
// are shown one after another, in the order of their file names.
#include "LessonSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct HelpPageSource {
    std::string name;         // of the generated array: the file's stem
    std::string title;        // code page 437
    std::string commandName;  // cmHelpGeneral
    int command = 0;
    std::vector<std::string> lines;  // code page 437

    // Rows of a page hold at most this many characters.
    static constexpr int kMaxLine = 54;

    static HelpPageSource build(std::string_view fileName, std::string_view name, std::string_view utf8File,
                                std::vector<SourceError>& errors);
};

} // namespace lessongen
