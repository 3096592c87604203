/*
 * Reads a tab-separated list of keys and typesets its Spanish half into rows. Reading keeps the
 * text as UTF-8 but tries the conversion to code page 437, so a text that fails is reported with
 * its line and never reaches the typesetting, which catches nothing. Widths are measured on
 * converted text, one byte a character.
 */
#include "KeyList.h"

#include "framework/base/Cp437.h"

namespace lessongen {

namespace {

// Keeps empty parts, so the callers can tell a missing field from a wrong count: "a\t\tb" gives
// three parts, and an empty text gives one. The parts are views into s's storage, which must
// outlive them.
std::vector<std::string_view> split(std::string_view s, char c) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = s.find(c);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// Words of text into rows of at most width characters.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> rows;
    std::string row;
    for (std::string_view word : split(text, ' ')) {
        if (word.empty()) continue;
        // The 1 is the blank between words: at width 37, a row of 30 takes a word of 6 but not one
        // of 7. A word longer than the width is not cut and gets a row of its own.
        if (!row.empty() && static_cast<int>(row.size() + 1 + word.size()) > width) {
            rows.push_back(row);
            row.clear();
        }
        if (!row.empty()) row += ' ';
        row += word;
    }
    // There is at least one row even for a text without words, since spanishRows reads the first
    // without asking.
    if (!row.empty() || rows.empty()) rows.push_back(row);
    return rows;
}

} // namespace

KeyList KeyList::read(std::string_view fileName, std::string_view file, std::vector<SourceError>& errors) {
    KeyList list;
    int n = 0;
    for (std::string_view line : split(file, '\n')) {
        ++n;
        // Done before the test for an empty line, so that a blank line ending in CR LF is skipped
        // as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](std::string what) { errors.push_back({std::string(fileName), n, 1, std::move(what)}); };
        Entry e;
        if (line.substr(0, 3) == "== ") {
            auto parts = split(line.substr(3), '\t');
            if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
                fail("a heading is \"== <Spanish>\\t<English>\"");
                continue;
            }
            e.heading = true;
            e.key = std::string(parts[0]);
            e.english = std::string(parts[1]);
        } else {
            auto parts = split(line, '\t');
            if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) {
                fail("a key is \"<key>\\t<Spanish>\\t<English>\"");
                continue;
            }
            e.key = std::string(parts[0]);
            e.spanish = std::string(parts[1]);
            e.english = std::string(parts[2]);
        }
        // Only the texts that reach the help page are tried, not the English one. A '%' is
        // reported but the entry stays; a failed conversion drops it.
        try {
            for (const std::string* s : {&e.key, &e.spanish})
                if (cp437::fromUtf8(*s).find('%') != std::string::npos) fail("'%' in a fixed text");
        } catch (const std::exception& ex) {
            fail(ex.what());
            continue;
        }
        list.entries.push_back(std::move(e));
    }
    return list;
}

std::vector<std::string> KeyList::spanishRows(int width) const {
    std::vector<std::string> rows;
    const std::string indent(kKeyColumn, ' ');
    for (const Entry& e : entries) {
        if (e.heading) {
            if (!rows.empty()) rows.emplace_back();
            // HelpPageSource::split knows a heading by these first three characters, and the rest
            // of an entry by its blank key column; a change to either layout has to be made there
            // too.
            std::string h = "\xC4\xC4 " + cp437::fromUtf8(e.key) + " ";  // ── heading
            while (static_cast<int>(h.size()) < width) h += '\xC4';
            rows.push_back(h);
            continue;
        }
        const std::string key = cp437::fromUtf8(e.key);
        std::vector<std::string> what = wrap(cp437::fromUtf8(e.spanish), width - kKeyColumn);
        // A key of 16 characters still leaves one blank before its text; one of 17 would touch it,
        // so it goes on a row of its own.
        if (static_cast<int>(key.size()) < kKeyColumn) {
            rows.push_back(key + std::string(kKeyColumn - key.size(), ' ') + what[0]);
        } else {
            // A long key has its row; what it does goes under it.
            rows.push_back(key);
            rows.push_back(indent + what[0]);
        }
        for (std::size_t i = 1; i < what.size(); ++i) rows.push_back(indent + what[i]);
    }
    return rows;
}

} // namespace lessongen
