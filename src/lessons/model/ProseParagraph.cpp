#include "lessons/model/ProseParagraph.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr int kShortLine = 30;

int indentOf(std::string_view text) {
    const auto at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(at);
}

bool isBlank(const LessonLine& l) { return indentOf(l.text) == static_cast<int>(l.text.size()); }

bool mayJoin(const LessonLine& l) { return l.kind == LessonLine::Kind::ordinary && !isBlank(l); }

// A heading's underline: a row of dashes or equals signs.
bool isUnderline(std::string_view text) {
    const auto from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(' ');
    const std::string_view body = text.substr(from, last - from + 1);
    return body.size() >= 3 && (body.find_first_not_of('-') == std::string_view::npos ||
                                 body.find_first_not_of('=') == std::string_view::npos);
}

// The cells of a list item's mark and the blank after it ("- ", "3. ",
// "b) "), from the text's first character; 0 when the line has none.
int bulletWidth(std::string_view text) {
    text.remove_prefix(static_cast<std::size_t>(indentOf(text)));
    std::size_t n = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '*')) {
        n = 1;
    } else {
        while (n < text.size() && n < 3 && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
        if (n == 0 && text.size() > 1 && std::islower(static_cast<unsigned char>(text[0])) && text[1] == ')') n = 1;
        if (n == 0 || n >= text.size() || (text[n] != '.' && text[n] != ')')) return 0;
        ++n;
    }
    return n < text.size() && text[n] == ' ' ? static_cast<int>(n) + 1 : 0;
}

// Pascal written without the example marker: an assignment ended by a
// semicolon, a comment at the end of a line, or a line that a declaration or
// a block's word starts and that is that word alone or ends with a semicolon.
bool looksLikeCode(std::string_view text) {
    const auto from = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    if (from == std::string_view::npos) return false;
    const std::string_view body = text.substr(from, last - from + 1);
    if (body.find(":=") != std::string_view::npos && body.back() == ';') return true;
    const auto open = body.rfind('{');
    if (body.back() == '}' && open != std::string_view::npos && open + 1 < body.size() && body[open + 1] == ' ')
        return true;
    std::string first(body.substr(0, body.find_first_of(" ;.(")));
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::string_view kWords[] = {"program", "unit",  "uses",      "const", "type",
                                                  "var",     "begin", "end",       "procedure", "function",
                                                  "interface", "implementation"};
    const bool word = std::find(std::begin(kWords), std::end(kWords), first) != std::end(kWords);
    return word && (body.size() <= first.size() + 1 || body.back() == ';');
}

bool endsSentence(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last != std::string_view::npos && std::string_view(":.;)").find(text[last]) != std::string_view::npos;
}

// Whether lines [a, b] make one paragraph, and its hanging indent.
bool isProse(const std::vector<LessonLine>& lines, int a, int b, int& hang) {
    const std::string_view head = lines[static_cast<std::size_t>(a)].text;
    const int indent = indentOf(head), bullet = bulletWidth(head);
    if (indent > 0 && bullet == 0) return false;  // indented as a block
    hang = indent + bullet;
    for (int i = a; i <= b; ++i) {
        const LessonLine& l = lines[static_cast<std::size_t>(i)];
        if (l.aligned || looksLikeCode(l.text)) return false;
        if (i > a && indentOf(l.text) != hang) return false;
        // A short line that is not the last was broken on purpose: a term
        // and its meaning, an address, a verse.
        if (i < b && static_cast<int>(l.text.size()) < kShortLine) return false;
    }
    return true;
}

} // namespace

std::vector<ProseParagraph> ProseParagraph::findIn(const std::vector<LessonLine>& lines) {
    std::vector<ProseParagraph> found;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n;) {
        if (!mayJoin(lines[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && mayJoin(lines[static_cast<std::size_t>(j) + 1])) ++j;
        const bool heading = std::any_of(lines.begin() + i, lines.begin() + j + 1,
                                         [](const LessonLine& l) { return isUnderline(l.text); });
        if (!heading) {
            // A list mark at the run's own indent starts an item where the
            // line before ends a sentence or the run is a list; a number a
            // line of a paragraph happens to start with does not.
            const int base = indentOf(lines[static_cast<std::size_t>(i)].text);
            const bool list = bulletWidth(lines[static_cast<std::size_t>(i)].text) > 0;
            int start = i;
            for (int k = i + 1; k <= j + 1; ++k) {
                const bool next = k > j || (bulletWidth(lines[static_cast<std::size_t>(k)].text) > 0 &&
                                            indentOf(lines[static_cast<std::size_t>(k)].text) == base &&
                                            (list || endsSentence(lines[static_cast<std::size_t>(k) - 1].text)));
                if (!next) continue;
                int hang = 0;
                if (isProse(lines, start, k - 1, hang)) found.push_back({start, k - 1, hang});
                start = k;
            }
        }
        i = j + 1;
    }
    return found;
}
