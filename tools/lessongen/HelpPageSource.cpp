#include "HelpPageSource.h"

#include "SourceHeader.h"
#include "framework/Cp437.h"

#include <regex>

namespace lessongen {

HelpPageSource HelpPageSource::build(std::string_view fileName, std::string_view name, std::string_view file,
                                     std::vector<SourceError>& errors) {
    HelpPageSource page;
    page.name = std::string(name);
    auto fail = [&](int line, std::string what) { errors.push_back({std::string(fileName), line, 1, std::move(what)}); };
    auto header = SourceHeader::read(file, {"título", "orden"});
    page.title = buildTitle(fileName, header.value("título"), errors);
    static const std::regex command(R"(^(cmHelp[A-Za-z0-9]+) ([0-9]{1,5})$)");
    std::smatch m;
    const std::string order = header.value("orden");
    if (std::regex_match(order, m, command)) {
        page.commandName = m[1];
        page.command = std::stoi(m[2]);
        if (page.command < 1 || page.command > 0xFFFF) fail(1, "command number out of range");
    } else {
        fail(1, "no \"orden: cmHelp<Name> <number>\" line at the top");
    }
    std::string_view body = header.body;
    int n = header.bodyLine;
    while (!body.empty()) {
        auto end = body.find('\n');
        std::string_view line = body.substr(0, end);
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
        try {
            std::string cp = cp437::fromUtf8(line);
            if (static_cast<int>(cp.size()) > kMaxLine)
                fail(n, "line longer than " + std::to_string(kMaxLine) + " characters");
            if (cp.find('%') != std::string::npos || cp.find('\r') != std::string::npos)
                fail(n, "'%' or CR in a fixed text");
            page.lines.push_back(cp);
        } catch (const std::exception& ex) {
            fail(n, ex.what());
        }
        ++n;
    }
    return page;
}

} // namespace lessongen
