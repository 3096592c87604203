#include "lessons/model/ProgramListing.h"

#include "framework/Cp437.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Units that the Free Pascal of this machine provides in Turbo Pascal mode.
bool unitAvailable(const std::string& u) {
    return u == "crt" || u == "dos" || u == "printer" || u == "strings" || u == "system";
}

std::vector<std::string> parseUses(const std::string& text) {
    std::vector<std::string> units;
    std::smatch m;
    static const std::regex usesRe(R"(\buses\s+([^;]*);)", std::regex::icase);
    // Comments could hide a uses clause; the lessons keep uses plain.
    if (std::regex_search(text, m, usesRe)) {
        std::string list = m[1];
        std::string cur;
        for (char c : list + ",") {
            if (c == ',') {
                auto t = lower(trim(cur));
                if (!t.empty()) units.push_back(t);
                cur.clear();
            } else if (c != '\n' && c != '\r') {
                cur += c;
            }
        }
    }
    return units;
}

// "absolute" over an address is machine memory; over another variable it is
// plain Pascal and compiles anywhere.
std::string machineAccess(const std::string& text) {
    static const std::regex re(
        R"(\b(mem|memw|meml|port|portw)\s*\[|\babsolute\s+[$0-9]|\basm\b|\binline\s*\(|\bintr\s*\(|\bmsdos\s*\(|\bsetintvec\b|\bgetintvec\b|\bkeep\s*\(|\bptr\s*\(\s*\$)",
        std::regex::icase);
    std::smatch m;
    if (std::regex_search(text, m, re)) return "direct machine access (" + trim(m[0]) + ")";
    return {};
}

} // namespace

ProgramListing::Scan ProgramListing::find(const std::vector<LessonLine>& lines) {
    Scan scan;
    static const std::regex header(R"(^\s*(program|unit)\s+([A-Za-z_][A-Za-z0-9_]*)\s*[;(])", std::regex::icase);
    static const std::regex finalEnd(R"(^\s*end\s*\.)", std::regex::icase);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool example = lines[i].kind == LessonLine::Kind::example;
        std::smatch m;
        if (!std::regex_search(lines[i].text, m, header)) continue;
        ProgramListing l;
        l.isUnit = lower(m[1]) == "unit";
        l.name = lower(m[2]);
        l.firstLine = lines[i].number;
        std::string text, utf8;
        bool closed = false;
        std::size_t j = i;
        for (; j < lines.size(); ++j) {
            const std::string& body = lines[j].text;
            // Prose interrupts a listing made of example lines.
            if (example && lines[j].kind != LessonLine::Kind::example && !trim(body).empty()) break;
            text += body + "\n";
            utf8 += cp437::toUtf8(body) + "\n";
            if (std::regex_search(body, finalEnd)) {
                closed = true;
                break;
            }
        }
        if (!closed) {
            scan.problems.push_back("line " + std::to_string(l.firstLine) + ": " + (l.isUnit ? "unit " : "program ") +
                                    l.name + " has no final 'end.' in an unbroken listing");
            continue;
        }
        l.lastLine = lines[j].number;
        l.text = utf8;
        l.uses = parseUses(text);
        for (const auto& u : l.uses)
            if (!unitAvailable(u)) {
                l.exemptReason = "uses unit " + u;
                break;
            }
        if (l.exemptReason.empty()) l.exemptReason = machineAccess(text);
        scan.listings.push_back(std::move(l));
        i = j;
    }
    // A unit the same lesson defines makes its users compilable again.
    for (auto& l : scan.listings) {
        if (l.exemptReason.rfind("uses unit ", 0) != 0) continue;
        bool allKnown = true;
        for (const auto& u : l.uses) {
            if (unitAvailable(u)) continue;
            auto it = std::find_if(scan.listings.begin(), scan.listings.end(),
                                   [&](const ProgramListing& o) { return o.isUnit && o.name == u && o.exemptReason.empty(); });
            if (it == scan.listings.end()) allKnown = false;
        }
        if (allKnown) l.exemptReason = machineAccess(l.text);
    }
    return scan;
}
