#include "lessons/model/ProgramListing.h"

#include "framework/base/Cp437.h"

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

void obstructByUnit(ProgramListing& l, const std::string& u) {
    l.exemptReason = "uses unit " + u;
    l.obstacle = u == "graph"            ? ProgramListing::Obstacle::graph
                 : ProgramListing::textWindowsUnit(u) ? ProgramListing::Obstacle::textWindows
                                      : ProgramListing::Obstacle::unit;
    l.obstacleDetail = u;
}

// "absolute" over an address is machine memory; over another variable it is
// plain Pascal and compiles anywhere.
void obstructByMachineAccess(ProgramListing& l, const std::string& text) {
    static const std::regex re(
        R"(\b(mem|memw|meml|port|portw)\s*\[|\babsolute\s+[$0-9]|\basm\b|\binline\s*\(|\bintr\s*\(|\bmsdos\s*\(|\bsetintvec\b|\bgetintvec\b|\bkeep\s*\(|\bptr\s*\(\s*\$)",
        std::regex::icase);
    std::smatch m;
    if (!std::regex_search(text, m, re)) {
        l.exemptReason.clear();
        l.obstacle = ProgramListing::Obstacle::none;
        l.obstacleDetail.clear();
        return;
    }
    l.exemptReason = "direct machine access (" + trim(m[0]) + ")";
    l.obstacle = ProgramListing::Obstacle::machine;
    // The word as written ("Mem", "Intr", "absolute"), without its bracket.
    const std::string found = m[0];
    const auto word = std::find_if_not(found.begin(), found.end(), [](unsigned char c) { return std::isalpha(c); });
    l.obstacleDetail = std::string(found.begin(), word);
}

bool isExampleLine(const std::string& l) { return l.compare(0, 3, ".ej") == 0; }

// Keyboard, screen or machine: what keeps a compiled program from running
// unattended here, with its input at end of file.
std::string runBlocker(const ProgramListing& l) {
    for (const auto& u : l.uses)
        if (u != "strings" && u != "system") return "uses unit " + u;
    static const std::regex keys(R"(\b(readkey|keypressed)\b)", std::regex::icase);
    if (std::regex_search(l.text, keys)) return "reads the keyboard";
    // Read and ReadLn read the keyboard unless their first argument is a
    // file variable of the program.
    static const std::regex reads(R"(\bread(ln)?\b\s*(\(\s*([A-Za-z_]\w*))?)", std::regex::icase);
    for (std::sregex_iterator it(l.text.begin(), l.text.end(), reads), end; it != end; ++it) {
        std::string first = (*it)[3];
        if (first.empty()) return "reads the keyboard";
        std::regex fileVar("\\b" + first + "\\b[^;:]*:\\s*(text|file)\\b", std::regex::icase);
        if (!std::regex_search(l.text, fileVar)) return "reads the keyboard";
    }
    return {};
}

bool contains(const std::string& hay, const char* needle) { return lower(hay).find(needle) != std::string::npos; }

// A block of output right after the listing: the first paragraph after
// it ends with ":" and speaks of what the program prints ("El resultado
// es:", "Y esto es lo que escribe:"), and the lines under it, example
// lines or indented ones, are the output. Outputs the lesson gives as one
// compiler's or as approximate ("algo así") are not compared.
void findStatedOutput(const std::vector<std::string>& lines, std::size_t end, ProgramListing& l) {
    std::size_t i = end + 1;
    while (i < lines.size() && lines[i].empty()) ++i;
    std::string intro;
    for (; i < lines.size() && !lines[i].empty() && !isExampleLine(lines[i]) && lines[i][0] != ' '; ++i)
        intro += lines[i] + " ";
    intro = trim(intro);
    if (intro.empty() || intro.back() != ':') return;
    static const char* const speaks[] = {"escrib", "resultado", "aparec", "pantalla", "veremos", "salida", "muestra"};
    if (std::none_of(std::begin(speaks), std::end(speaks), [&](const char* w) { return contains(intro, w); })) return;
    if (contains(intro, "algo as\xA1") || contains(intro, "turbo pascal") || contains(intro, "compilador")) return;
    while (i < lines.size() && lines[i].empty()) ++i;
    std::vector<std::string> out;
    int first = static_cast<int>(i) + 1;
    for (; i < lines.size(); ++i) {
        const auto& line = lines[i];
        std::string body;
        if (isExampleLine(line)) body = line.substr(3);
        else if (line.compare(0, 2, "  ") == 0) body = line;
        else break;
        if (trim(body).empty() && !isExampleLine(line)) break;
        // A listing is not an output, even when the sentence before it speaks of writing.
        static const std::regex code(R"(:=|^\s*(program|unit|begin|end|var|for|if|while|repeat|write|writeln)\b)",
                                     std::regex::icase);
        if (std::regex_search(body, code)) return;
        if (body.compare(0, 2, "  ") == 0) body.erase(0, 2);
        while (!body.empty() && body.back() == ' ') body.pop_back();
        out.push_back(cp437::toUtf8(body));
    }
    if (out.empty()) return;
    l.statedOutput = std::move(out);
    l.statedIsPrefix = contains(intro, "empieza");
    l.statedLine = first;
}

// Whether a quoted text is a word of the program itself, outside its string
// literals and comments ('el "writeln" que hay entre los dos bucles').
bool isCodeWord(const std::string& program, const std::string& quoted) {
    static const std::regex literalOrComment(R"('[^']*'|\{[^}]*\})");
    std::string code = lower(std::regex_replace(program, literalOrComment, " "));
    std::string q = lower(trim(quoted));
    if (q.empty() || !std::all_of(q.begin(), q.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        return false;
    return std::regex_search(code, std::regex("\\b" + q + "\\b"));
}

// The sentences of a paragraph that say what the program writes. A sentence
// ends at ". " before a capital or at the end; after the verb, a ":" outside
// quotes ends it too once something has been found, so that what follows
// ("...: el procedimiento ha trabajado con una copia de "numero"") is not
// taken for output.
void findStatedSentence(const std::vector<std::string>& lines, std::size_t first, std::size_t last, bool lastOnly,
                        ProgramListing& l) {
    std::string text;
    for (std::size_t k = first; k <= last; ++k) {
        for (char c : lines[k])
            if (c != '~') text += c;
        text += ' ';
    }
    std::vector<std::string> sentences;
    std::string cur;
    for (std::size_t k = 0; k < text.size(); ++k) {
        cur += text[k];
        bool end = text[k] == '.' && k + 2 < text.size() && text[k + 1] == ' ' &&
                   (std::isupper(static_cast<unsigned char>(text[k + 2])) || text[k + 2] == '\xA8' || text[k + 2] == '\xAD');
        if (end) {
            sentences.push_back(cur);
            cur.clear();
        }
    }
    if (!trim(cur).empty()) sentences.push_back(cur);
    if (lastOnly && sentences.size() > 1) sentences.erase(sentences.begin(), sentences.end() - 1);
    // (The accented letters are not word characters for the regex: no \b after them.)
    static const std::regex verb(R"(\b(escribir\xA0|escribe\b|muestra\b|mostrar\xA0|ver\xA0s|resultado es\b))",
                                 std::regex::icase);
    static const std::regex number(R"(-?\b[0-9]+(\.[0-9]+)?\b)");
    for (const auto& s : sentences) {
        std::smatch m;
        if (!std::regex_search(s, m, verb)) continue;
        if (contains(s, "nunca") || contains(s, "algo como") || contains(s, "algo as\xA1") ||
            contains(s, "turbo pascal") || contains(s, "compilador"))
            continue;
        std::string rest = m.suffix();
        std::vector<std::string> texts, numbers;
        bool inQuote = false;
        std::string quote, plain;
        auto flushPlain = [&] {
            for (std::sregex_iterator it(plain.begin(), plain.end(), number), e; it != e; ++it) numbers.push_back((*it)[0]);
            plain.clear();
        };
        for (char c : rest) {
            if (c == '"') {
                if (inQuote && !isCodeWord(l.text, quote)) texts.push_back(cp437::toUtf8(quote));
                else flushPlain();
                quote.clear();
                inQuote = !inQuote;
            } else if (inQuote) {
                quote += c;
            } else if (c == ':' && (!texts.empty() || !numbers.empty())) {
                break;
            } else {
                plain += c;
            }
        }
        flushPlain();
        if (texts.empty() && numbers.empty()) continue;
        l.statedSentenceLine = static_cast<int>(first) + 1;
        if (!texts.empty()) l.statedTexts = texts;
        else l.statedNumbers = numbers;
        return;
    }
}

// The paragraph right after the listing, and the last sentence of the one
// right before it ("este programa escribe los números del 1 al 10:").
void findStatedSentences(const std::vector<std::string>& lines, std::size_t begin, std::size_t end, ProgramListing& l) {
    auto prose = [&](std::size_t k) {
        return k < lines.size() && !lines[k].empty() && !isExampleLine(lines[k]) && lines[k][0] != ' ';
    };
    std::size_t a = end + 1;
    while (a < lines.size() && lines[a].empty()) ++a;
    std::size_t b = a;
    while (prose(b + 1)) ++b;
    if (prose(a)) findStatedSentence(lines, a, b, false, l);
    if (l.statedSentenceLine || begin < 2) return;
    std::size_t z = begin - 1;
    while (z > 0 && lines[z].empty()) --z;
    if (!prose(z) || trim(lines[z]).back() != ':') return;
    std::size_t y = z;
    while (y > 0 && prose(y - 1)) --y;
    findStatedSentence(lines, y, z, true, l);
}

} // namespace

bool ProgramListing::textWindowsUnit(const std::string& u) {
    static const char* const units[] = {"objects", "drivers", "views",  "menus",    "app",     "msgbox",
                                        "dialogs", "stddlg",  "validate", "histlist", "editors", "colorsel",
                                        "outline", "memory",  "textview"};
    return std::find(std::begin(units), std::end(units), u) != std::end(units);
}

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
                obstructByUnit(l, u);
                break;
            }
        if (l.exemptReason.empty()) obstructByMachineAccess(l, text);
        l.noRunReason = l.isUnit ? "a unit" : runBlocker(l);
        if (!l.isUnit) {
            // What the lesson says about it, read from its lines as written.
            std::vector<std::string> raw;
            for (const auto& line : lines)
                raw.push_back(line.kind == LessonLine::Kind::example ? ".ej" + line.text : line.text);
            findStatedOutput(raw, j, l);
            if (l.statedOutput.empty()) findStatedSentences(raw, i, j, l);
            if (l.statedLine) l.statedLine = lines[l.statedLine - 1].number;
            if (l.statedSentenceLine) l.statedSentenceLine = lines[l.statedSentenceLine - 1].number;
        }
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
        if (allKnown) obstructByMachineAccess(l, l.text);
    }
    return scan;
}
