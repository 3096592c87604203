#pragma once
// The program's keys as data/help/keys.tsv lists them: groups of keys, each
// key with what it does in Spanish and in English.
#include <string>
#include <string_view>
#include <vector>

namespace lessongen {

struct KeyEntry {
    std::string key, spanish, english;
};

struct KeyGroup {
    std::string spanish, english;
    std::vector<KeyEntry> keys;
};

struct KeyList {
    std::vector<KeyGroup> groups;
    std::vector<std::string> errors;  // "<file>:<line>: <what is wrong>"
};

// Lines: "# comment", "== <heading es>\t<heading en>", "<key>\t<es>\t<en>";
// blank lines are ignored.
KeyList readKeyList(const std::string& fileName, std::string_view text);

} // namespace lessongen
