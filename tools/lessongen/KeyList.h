#pragma once
// The program's list of keys (data/help/keys.tsv): one key a line, "<key as
// shown>\t<what it does, Spanish>\t<what it does, English>"; "#" starts a
// comment line and "== <heading es>\t<heading en>" a group. The key
// reference help page is its Spanish half, typeset into rows.
#include "LessonSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

class KeyList {
public:
    struct Entry {
        bool heading = false;
        std::string key;      // UTF-8; the heading's text for a heading
        std::string spanish;  // UTF-8
        std::string english;  // UTF-8
    };

    static KeyList read(std::string_view fileName, std::string_view utf8File, std::vector<SourceError>& errors);

    // Rows of at most `width` characters (code page 437): each group under
    // its heading, each key in a column of its own with what it does beside
    // it, wrapped at word boundaries.
    std::vector<std::string> spanishRows(int width) const;

    std::vector<Entry> entries;
    // The key column, the blank after it included.
    static constexpr int kKeyColumn = 17;
};

} // namespace lessongen
