/*
 * Turns a help page's source into rows of code page 437 text and cuts a long page into several
 * that fit. The rows come either from the key list the header names or from the body, and
 * splitting works on the finished rows, whichever way they were made. Problems are added to the
 * caller's errors and a page is returned all the same, so the errors decide whether it can be
 * used.
 */
#include "HelpPageSource.h"

#include "KeyList.h"
#include "SourceHeader.h"
#include "framework/base/Cp437.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace lessongen {

HelpPageSource HelpPageSource::build(std::string_view fileName, std::string_view name, std::string_view file,
                                     std::vector<SourceError>& errors) {
    HelpPageSource page;
    page.name = std::string(name);
    auto fail = [&](int line, std::string what) { errors.push_back({std::string(fileName), line, 1, std::move(what)}); };
    auto header = SourceHeader::read(file, {"título", "orden", "teclas"});
    page.title = buildTitle(fileName, header.value("título"), errors);
    static const std::regex command(R"(^(cmHelp[A-Za-z0-9]+) ([0-9]{1,5})$)");
    std::smatch m;
    const std::string order = header.value("orden");
    if (std::regex_match(order, m, command)) {
        page.commandName = m[1];
        // The pattern lets at most five digits through, so stoi cannot overflow; 0 and 65536 to
        // 99999 are what the range check turns away.
        page.command = std::stoi(m[2]);
        if (page.command < 1 || page.command > 0xFFFF) fail(1, "command number out of range");
    } else {
        fail(1, "no \"orden: cmHelp<Name> <number>\" line at the top");
    }
    if (const std::string keys = header.value("teclas"); !keys.empty()) {
        // The key list's name is taken relative to the page's own directory, not to the working
        // directory.
        const fs::path list = fs::path(std::string(fileName)).parent_path() / keys;
        if (!fs::exists(list)) {
            fail(1, "no key list " + list.string());
            return page;
        }
        std::ifstream in(list, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        page.lines = KeyList::read(list.string(), text, errors).spanishRows(kMaxLine);
        // Even one blank line after the header counts as a body here.
        if (!header.body.empty()) fail(header.bodyLine, "a page of keys has no rows of its own");
        return page;
    }
    std::string_view body = header.body;
    int n = header.bodyLine;
    // A final line end adds no row: "a\nb\n" gives two rows, while "a\n\n" gives "a" and a blank
    // one.
    while (!body.empty()) {
        auto end = body.find('\n');
        std::string_view line = body.substr(0, end);
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
        try {
            std::string cp = cp437::fromUtf8(line);
            // Measured after the conversion, when each character is one byte; the UTF-8 length
            // would count an accented letter twice.
            if (static_cast<int>(cp.size()) > kMaxLine)
                fail(n, "line longer than " + std::to_string(kMaxLine) + " characters");
            if (cp.find('%') != std::string::npos || cp.find('\r') != std::string::npos)
                fail(n, "'%' or CR in a fixed text");
            page.lines.push_back(cp);
        } catch (const std::exception& ex) {
            // A row that cannot be converted is left out, but n still advances, so later errors
            // keep their right line.
            fail(n, ex.what());
        }
        ++n;
    }
    return page;
}

std::vector<HelpPageSource> HelpPageSource::split() const {
    if (static_cast<int>(lines.size()) <= kMaxRows) return {*this};
    std::vector<HelpPageSource> pages;
    for (std::size_t at = 0; at < lines.size();) {
        // The copy carries the title and the command over to each part; only the name and the rows
        // differ.
        HelpPageSource p = *this;
        p.name = name + std::to_string(pages.size() + 1);
        const std::size_t left = lines.size() - at;
        // The last page has no button; the others keep its two rows.
        std::size_t take = left <= static_cast<std::size_t>(kMaxRows) ? left : static_cast<std::size_t>(kMaxRows - 2);
        // A page does not end on a heading or the blank row above one, nor
        // part an entry from the rows that go on with it (they start blank).
        const std::string goesOn(KeyList::kKeyColumn, ' ');
        // Moves the cut up until it falls in a good place. Stopping at one row guarantees that
        // each turn of the outer loop advances, even if no good place exists. With 40 rows and
        // nothing to move, the pages take 17, 17 and 6.
        while (take > 1 && at + take < lines.size() &&
               (lines[at + take - 1].empty() || lines[at + take - 1].rfind("\xC4\xC4 ", 0) == 0 ||
                lines[at + take].rfind(goesOn, 0) == 0))
            --take;
        p.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.begin() + static_cast<std::ptrdiff_t>(at + take));
        // Nor starts with a blank row.
        at += take;
        if (at < lines.size() && lines[at].empty()) ++at;
        pages.push_back(std::move(p));
    }
    return pages;
}

} // namespace lessongen
