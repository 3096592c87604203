#pragma once
// Turns a lesson's UTF-8 source file into the code page 437 block the viewer
// reads (lessons/model/LessonFormat.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct SourceError {
    std::string file;
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
    std::string what;
    std::string describe() const;
};

struct BuildResult {
    std::string block;  // empty when errors is not
    std::string title;  // code page 437; from buildLesson only
    std::vector<SourceError> errors;
};

// A data file's bytes; throws when it cannot be read.
std::string readDataFile(const std::filesystem::path& file);
// The number a lesson's file is named by (212 for "212.txt"), or -1.
int lessonNumber(const std::filesystem::path& file);

// The characters a lesson may use, besides printable ASCII less ` and |.
bool isLessonCharacter(char32_t cp);

// The block of a lesson's text; firstLine numbers the text's first line in
// the errors.
BuildResult buildBlock(std::string_view fileName, std::string_view utf8Source, int firstLine = 1);

// A whole lesson file: the line "título: <window title>", then the text.
BuildResult buildLesson(std::string_view fileName, std::string_view utf8File);

// A title for a window or a dialog, in code page 437; empty with an error
// added when it is missing or has a character it cannot hold.
std::string buildTitle(std::string_view fileName, const std::string& utf8Title, std::vector<SourceError>& errors);

// The block's lines as the viewer reads them, without its margin.
std::vector<std::string> blockLines(std::string_view block);

} // namespace lessongen
