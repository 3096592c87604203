/*
 * Collects the terms that lessons highlight and writes them out as the source of a C++ table. Each
 * highlight is trimmed, tested and recorded with its place, and the table is printed in the order
 * the entries arrive. Nothing is sorted or merged, so a term highlighted twice has two rows.
 */
#include "IndexGenerator.h"

#include "TextGenerator.h"

#include <cctype>
#include <sstream>

namespace lessongen {
namespace {

// Longer than this, a highlight is a sentence or a heading, not a term.
constexpr int kMaxTerm = 40;

bool around(char c) { return c == ' ' || c == '\t' || c == '.' || c == ',' || c == ';' || c == ':' || c == '"' || c == '\''; }

// Bytes from 0x80 up pass as letters because accented ones lie there in code page 437. The
// unsigned type matters: isalpha is undefined for a negative char.
bool hasLetter(std::string_view s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

} // namespace

std::vector<IndexEntry> indexEntries(const std::vector<Lesson>& lessons) {
    std::vector<IndexEntry> out;
    for (const Lesson& lesson : lessons) {
        if (Lesson::isSolutionsTitle(lesson.title)) continue;
        for (const LessonLine& line : lesson.lines) {
            for (const LessonLine::Span& span : line.highlights) {
                // Trimming moves the recorded place too: a highlight from 4 to 12 holding "begin:"
                // with its quotes becomes the term begin at column 5, length 5.
                int begin = span.begin, end = std::min(span.end, static_cast<int>(line.text.size()));
                while (begin < end && around(line.text[static_cast<std::size_t>(begin)])) ++begin;
                while (end > begin && around(line.text[static_cast<std::size_t>(end - 1)])) --end;
                const std::string term = line.text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
                if (term.size() < 2 || static_cast<int>(term.size()) > kMaxTerm || !hasLetter(term)) continue;
                out.push_back({term, lesson.number, line.number, begin, end - begin});
            }
        }
    }
    return out;
}

std::string indexSource(const std::vector<IndexEntry>& entries) {
    std::ostringstream out;
    // The array's size is printed from the same vector as its rows, so the two agree.
    out << "// Generated from data/lessons by lessongen: every term the course highlights.\n"
           "#include \"index/CourseIndex.h\"\n\n#include <array>\n\nnamespace {\n\n"
           "const std::array<CourseIndex::Entry, "
        << entries.size() << "> kEntries = {{\n";
    for (const IndexEntry& e : entries)
        out << "    {" << stringView(e.term) << ", " << e.lesson << ", " << e.line << ", "
            << e.column << ", " << e.length << "},\n";
    out << "}};\n\n} // namespace\n\nstd::span<const CourseIndex::Entry> CourseIndex::entries() { return kEntries; }\n";
    return out.str();
}

} // namespace lessongen
