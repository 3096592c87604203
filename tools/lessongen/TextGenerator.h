#pragma once
// Writes the program's built-in texts from data/: every lesson block and
// the lesson table, every help page and the table of pages, the commands
// that open them, and the credits. A lesson is data/lessons/NNN.txt, opened
// by command NNN; a help page is data/help/<Name>.txt.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace lessongen {

// Writes, under outDir: BuiltinTexts.cpp, course/TextCommands.h,
// lessons/LessonTexts.h, info/HelpTexts.h and CourseIndexData.cpp. Returns
// false, with the reasons on errors, when a text cannot be built.
// A C++ string literal for arbitrary bytes, and the std::string_view of
// them (its length given, so that a zero byte is no end).
std::string literal(std::string_view bytes);
std::string stringView(std::string_view bytes);

bool generateTexts(const std::filesystem::path& dataDir, const std::filesystem::path& outDir, std::ostream& errors);

} // namespace lessongen
