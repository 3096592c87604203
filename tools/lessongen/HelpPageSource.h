#pragma once
// A help page's source file: "título: <dialog title>", "orden: <command
// name> <number>", then one line per row of text, or "teclas: <file>" for
// rows typeset from the key list in that file (KeyList). The pages of one
// command are shown one after another, in the order of their file names; a
// page with more rows than fit on the screen is shown as several.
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
    // A page holds at most this many rows, or one with a button to go on
    // two fewer: with its frame and blank rows it fills a 25-row screen's
    // desktop.
    static constexpr int kMaxRows = 19;

    // The page as pages that fit, named <name>1, <name>2... when it is split.
    std::vector<HelpPageSource> split() const;

    static HelpPageSource build(std::string_view fileName, std::string_view name, std::string_view utf8File,
                                std::vector<SourceError>& errors);
};

} // namespace lessongen
