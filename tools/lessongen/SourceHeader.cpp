/*
 * Takes known "key: value" lines off the top of a text and keeps the rest as a view, so the source
 * must outlive the header's body.
 */
#include "SourceHeader.h"

#include <algorithm>

namespace lessongen {

SourceHeader SourceHeader::read(std::string_view source, const std::vector<std::string>& keys) {
    SourceHeader h;
    h.body = source;
    for (;;) {
        auto end = h.body.find('\n');
        if (end == std::string_view::npos) break;
        std::string_view line = h.body.substr(0, end);
        auto colon = line.find(": ");
        if (colon == std::string_view::npos) break;
        std::string key(line.substr(0, colon));
        // An unknown key ends the header, which leaves a first text line like "Nota: ..." in the
        // body.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) break;
        // A repeated key keeps its last value.
        h.fields[key] = std::string(line.substr(colon + 2));
        h.body.remove_prefix(end + 1);
        ++h.bodyLine;
    }
    return h;
}

std::string SourceHeader::value(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

} // namespace lessongen
