#include "KeyList.h"

namespace lessongen {

namespace {

std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    for (;;) {
        auto tab = line.find('\t');
        out.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

} // namespace

KeyList readKeyList(const std::string& fileName, std::string_view text) {
    KeyList list;
    int number = 0;
    auto fail = [&](const std::string& what) { list.errors.push_back(fileName + ":" + std::to_string(number) + ": " + what); };
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (line.substr(0, 3) == "== ") {
            auto f = fields(line.substr(3));
            if (f.size() != 2 || f[0].empty() || f[1].empty()) fail("a heading needs its Spanish and English names, TAB between");
            else list.groups.push_back({f[0], f[1], {}});
            continue;
        }
        auto f = fields(line);
        if (f.size() != 3 || f[0].empty() || f[1].empty() || f[2].empty()) {
            fail("a key needs three fields separated by TABs: key, Spanish, English");
        } else if (list.groups.empty()) {
            fail("a key before the first \"== \" heading");
        } else {
            list.groups.back().keys.push_back({f[0], f[1], f[2]});
        }
    }
    if (list.groups.empty() && list.errors.empty()) list.errors.push_back(fileName + ": no keys");
    return list;
}

} // namespace lessongen
