#pragma once
// A lesson's complete program saved to a file of the reader's: which one is
// meant, and the file written whole or not at all.
#include "lessons/model/ProgramListing.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ExampleFile {
public:
    // The program that holds or follows the given line (from 1), or null.
    static const ProgramListing* find(const std::vector<ProgramListing>& listings, int line);

    // What stands at the path now.
    enum class Found { nothing, file, folder, other };
    static Found at(const std::filesystem::path& path);

    // Writes the text to a temporary file beside the path and renames it
    // over the path, so that the path holds the whole text or what it held
    // before; a file replaced keeps its mode and owner. A file with other
    // names (hard links) is written in place instead, so that every name
    // shows the new text: the text first, then the file cut to it. A
    // symbolic link is followed. An empty string, or why it could not
    // (Spanish, code page 437).
    static std::string write(const std::filesystem::path& path, std::string_view text);
    // What went wrong, in words a reader knows (Spanish, code page 437).
    static std::string reason(int error);
};
