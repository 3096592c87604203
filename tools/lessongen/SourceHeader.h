#pragma once
// The lines at the top of a data file that say what its text is, one
// "key: value" each ("título: Unidades"); the text starts on the first line
// that is not one of them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct SourceHeader {
    std::map<std::string, std::string> fields;  // UTF-8, the value as written after ": "
    std::string_view body;                      // the rest of the file
    int bodyLine = 1;                           // the file's line number of the body's first line

    // Reads the header lines whose keys are among `keys`.
    static SourceHeader read(std::string_view source, const std::vector<std::string>& keys);

    // The value of a key, or empty when the file has none.
    std::string value(const std::string& key) const;
};

} // namespace lessongen
