/*
 * Writes the key list as scdoc text and puts it into a man page in place of its mark. The language
 * picks the half of each entry that is used; the key itself is the same in both.
 */
#include "ManPage.h"

#include <stdexcept>

namespace lessongen {

namespace {

// Plain text in scdoc: its markup characters taken literally.
std::string escaped(std::string_view text) {
    // A backslash goes before each of them: "a_b" becomes "a\_b".
    std::string out;
    for (char c : text) {
        if (c == '*' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

std::string keysAsScdoc(const KeyList& keys, ManLanguage language) {
    const bool es = language == ManLanguage::Spanish;
    std::string out;
    for (const KeyList::Entry& e : keys.entries) {
        if (e.heading)
            out += "## " + escaped(es ? e.key : e.english) + "\n\n";
        else
            out += "*" + escaped(e.key) + "*\n\t" + escaped(es ? e.spanish : e.english) + ".\n\n";
    }
    return out;
}

std::string fillManPage(std::string_view page, const KeyList& keys, ManLanguage language) {
    const std::string_view mark = "%KEYS%\n";
    std::size_t at = page.find(mark);
    // The mark has to begin a line; at 0 there is no character before it to look at.
    if (at == std::string_view::npos || (at > 0 && page[at - 1] != '\n'))
        throw std::runtime_error("the man page has no line %KEYS%");
    std::string out(page.substr(0, at));
    out += keysAsScdoc(keys, language);
    // The blank line after the mark is already there.
    std::string_view rest = page.substr(at + mark.size());
    // The list ends in a blank line of its own, so one of the two is dropped.
    if (rest.substr(0, 1) == "\n" && !out.empty()) out.pop_back();
    out += rest;
    return out;
}

} // namespace lessongen
