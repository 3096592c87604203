/*
 * Finds departures from the style rules in a lesson's source, in three passes over the same lines.
 * The first looks at single words, the second runs regular expressions over the whole text joined
 * into one string, and the third looks at headings with their neighbouring lines. The passes add
 * to one list, which is sorted by line at the end. Lines that start with ".ej" are left out of the
 * heading checks but not of the other two passes.
 */
#include "StyleCheck.h"

#include <algorithm>
#include <regex>

namespace lessongen {
namespace {

std::vector<std::string> splitLines(std::string_view src) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < src.size()) {
        auto end = src.find('\n', start);
        if (end == std::string_view::npos) end = src.size();
        lines.emplace_back(src.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isExample(const std::string& l) { return l.compare(0, 3, ".ej") == 0; }

// Code points, not bytes: the figures of a heading are what a reader sees.
int characters(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so "Más" counts 3 though it takes 4 bytes.
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A word is a run of ASCII letters and of the lessons' accented letters
// (all of them two-byte UTF-8 sequences starting 0xC3).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (std::isalnum(c)) {
            cur += static_cast<char>(c);
        } else if (c == 0xC3 && i + 1 < line.size()) {
            cur += line.substr(i, 2);
            ++i;
        } else {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

bool isNumber(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); });
}

const std::vector<std::string>& oldSpellings() {
    static const std::vector<std::string> list = {
        "sólo", "Sólo", "éste", "ésta", "éstos", "éstas", "ése", "ésa", "ésos", "ésas",
        "aquél", "aquélla", "aquéllos", "aquéllas", "guión",
    };
    return list;
}

// Lower-case ASCII, markers and highlights removed, runs of blanks made one,
// so that a name split over two lines is still found.
struct JoinedText {
    std::string text;
    std::vector<std::size_t> lineStart;  // offset in text of each source line
    int lineAt(std::size_t offset) const {
        // upper_bound finds the first line starting after offset, and its index is the wanted
        // number from 1: with starts 0, 10 and 25, offset 12 gives 2.
        auto it = std::upper_bound(lineStart.begin(), lineStart.end(), offset);
        return static_cast<int>(it - lineStart.begin());
    }
};

JoinedText join(const std::vector<std::string>& lines) {
    JoinedText j;
    for (const auto& l : lines) {
        j.lineStart.push_back(j.text.size());
        // The marker goes, so a name running on into an example line still matches.
        std::string body = isExample(l) ? l.substr(3) : l;
        for (char c : body) {
            if (c == '~') continue;
            if (c == ' ' || c == '\t') {
                if (!j.text.empty() && j.text.back() != ' ') j.text += ' ';
            } else {
                j.text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        // The line end counts as one blank; an empty line adds no second one.
        if (!j.text.empty() && j.text.back() != ' ') j.text += ' ';
    }
    return j;
}

} // namespace

std::vector<StyleProblem> styleProblems(std::string_view src) {
    std::vector<StyleProblem> problems;
    auto lines = splitLines(src);
    auto add = [&](std::size_t index, std::string what) {
        problems.push_back({static_cast<int>(index) + 1, std::move(what)});
    };

    std::string previous;  // the word before, across line ends: "64" then "K"
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const auto& w : words(lines[i])) {
            if (std::find(oldSpellings().begin(), oldSpellings().end(), w) != oldSpellings().end())
                add(i, "old spelling \"" + w + "\"");
            // A lone K counts as a unit only after a number: "64 K" is reported, "la tecla K" is
            // not.
            if (w == "Kb" || w == "kb" || w == "Kbytes" || (w == "K" && isNumber(previous)))
                add(i, "unit \"" + w + "\", write KB");
            previous = w;
        }
    }

    auto joined = join(lines);
    struct Rule {
        std::regex re;
        const char* what;
    };
    // Compiled once, on the first call. The patterns are lower case with single blanks, as join
    // leaves the text.
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r;
        // (The brackets keep the old name itself out of the sources.)
        r.push_back({std::regex(R"(turbo ?v[i]sion|\bt ?v[i]sion)"), "the windowing library is called Ventanas de Texto"});
        // The repeated group steps over earlier versions in a list, so "versiones 5.5, 6.0" is
        // found by its 6.0.
        r.push_back({std::regex(R"((turbo pascal|versi\xc3\xb3n|versiones) ([0-9.]+(, | y | o ))*[567]\.0\b)"),
                     "versions are 5.5, 6 and 7, without \".0\""});
        r.push_back({std::regex(R"(\btmt pascal(?! lite))"), "the compiler is TMT Pascal Lite"});
        return r;
    }();
    for (const auto& rule : rules)
        for (std::sregex_iterator it(joined.text.begin(), joined.text.end(), rule.re), end; it != end; ++it)
            add(static_cast<std::size_t>(joined.lineAt(static_cast<std::size_t>(it->position())) - 1), rule.what);

    static const std::regex highlighted(R"(^\s*~[^~]+~\s*$)");
    static const std::regex underline(R"(^-{3,}$)");
    // Past the end counts as not empty, so a heading with no line after its underline is reported.
    auto empty = [&](std::size_t i) { return i < lines.size() && lines[i].empty(); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        if (isExample(l)) continue;
        if (std::regex_match(l, highlighted)) add(i, "highlighted heading; a heading is underlined with '-'");
        if (!std::regex_match(l, underline)) continue;
        // i == 0 comes first because the other tests read the line above.
        if (i == 0 || lines[i - 1].empty() || lines[i - 1][0] == ' ' || isExample(lines[i - 1])) {
            add(i, "underline without a heading above it");
            continue;
        }
        if (characters(lines[i - 1]) != characters(l)) add(i, "underline not as long as its heading");
        if (i < 2 || !empty(i - 2) || (i >= 3 && empty(i - 3))) add(i - 1, "a heading has one blank line before it");
        if (!empty(i + 1) || empty(i + 2)) add(i, "a heading has one blank line after it");
    }
    // Problems on one line may come out in either order, as std::sort is not stable.
    std::sort(problems.begin(), problems.end(), [](const StyleProblem& a, const StyleProblem& b) { return a.line < b.line; });
    return problems;
}

} // namespace lessongen
