/*
 * Reads the lessons, help pages and credits under a data directory and writes them out as C++
 * headers and sources. Control starts in generateTexts: the build steps collect lessons and pages
 * in two vectors and send problems to the error stream, the command numbers of both are compared,
 * and only then is output written. The functions that compose the output take those vectors and
 * return strings, so they share no state beyond their arguments. They rely on the order the build
 * steps leave: lessons by file path, pages by command number.
 */
#include "TextGenerator.h"

#include "HelpPageSource.h"
#include "IndexGenerator.h"
#include "LessonSource.h"
#include "framework/base/Cp437.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace lessongen {

// A C++ string literal for arbitrary bytes; octal escapes never swallow a
// following digit since they stop at three.
std::string literal(std::string_view bytes) {
    std::string out = "\"";
    int col = 0;
    for (unsigned char c : bytes) {
        // A quote or backslash would end or change the literal, and question marks could form a
        // trigraph, so they go out in octal like control and high bytes. The three bytes a, ? and
        // newline become a\077\012.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        // Adjacent literals are joined again by the compiler, so a break adds no byte to the text.
        // It comes after a newline byte once the current piece holds at least 100 bytes; col
        // counts input bytes, not the longer escaped form.
        if (++col >= 100 && c == '\n') {
            out += "\"\n    \"";
            col = 0;
        }
    }
    return out + "\"";
}

// The count is of the bytes before escaping: a newline takes four characters in the literal but
// counts as one.
std::string stringView(std::string_view bytes) {
    return "std::string_view(" + literal(bytes) + ", " + std::to_string(bytes.size()) + ")";
}

namespace {

// A missing directory gives an empty list, not an error. The sort matters because directory
// iteration has no specified order, and the generated files would otherwise differ from one
// machine to another.
std::vector<fs::path> textFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A lesson that was built without errors. Its block is written out as a LessonText array and is
// also parsed again for the course index.
struct BuiltLesson {
    int number;
    std::string title;
    std::string block;
};

void report(std::ostream& errors, const std::vector<SourceError>& list) {
    for (const auto& e : list) errors << e.describe() << "\n";
}

// A bad file does not stop the loop, so one run reports the problems of every lesson. Only lessons
// without errors are added, so after a false result the vector may be incomplete.
bool buildLessons(const fs::path& dir, std::vector<BuiltLesson>& lessons, std::ostream& errors) {
    bool ok = true;
    for (const auto& file : textFiles(dir)) {
        int n = lessonNumber(file);
        if (n < 0) {
            errors << file.string() << ": a lesson's file is named by its three-digit number\n";
            ok = false;
            continue;
        }
        auto r = buildLesson(file.string(), readDataFile(file));
        report(errors, r.errors);
        if (!r.errors.empty()) ok = false;
        else lessons.push_back({n, std::move(r.title), std::move(r.block)});
    }
    return ok;
}

// One source may split into several pages. Errors from all the files gather in one list, and an
// empty list is what counts as success.
bool buildHelpPages(const fs::path& dir, std::vector<HelpPageSource>& pages, std::ostream& errors) {
    std::vector<SourceError> list;
    for (const auto& file : textFiles(dir))
        for (auto& page : HelpPageSource::build(file.string(), file.stem().string(), readDataFile(file), list).split())
            pages.push_back(std::move(page));
    report(errors, list);
    // A command's pages in file order, the commands in number order.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const HelpPageSource& a, const HelpPageSource& b) { return a.command < b.command; });
    return list.empty();
}

// Every command opens one kind of text under one name.
bool checkCommands(const std::vector<BuiltLesson>& lessons, const std::vector<HelpPageSource>& pages,
                   std::ostream& errors) {
    bool ok = true;
    std::map<int, std::string> names;
    // The first claim on a number fixes its name, and a later claim passes only with the same
    // name. That lets several pages share a command, while a page named otherwise on command 205
    // clashes with cmLesson205.
    auto claim = [&](int number, const std::string& name) {
        auto [it, fresh] = names.emplace(number, name);
        if (!fresh && it->second != name) {
            errors << "command " << number << " is both " << it->second << " and " << name << "\n";
            ok = false;
        }
    };
    for (const auto& l : lessons) claim(l.number, "cmLesson" + std::to_string(l.number));
    for (const auto& p : pages) claim(p.command, p.commandName);
    // The reverse check: names now holds one name per number, so a name met twice here stands for
    // two numbers and would be defined twice in the generated header.
    std::map<std::string, int> numbers;
    for (const auto& [number, name] : names) {
        auto [it, fresh] = numbers.emplace(name, number);
        if (!fresh) {
            errors << name << " is both command " << it->second << " and " << number << "\n";
            ok = false;
        }
    }
    return ok;
}

std::string commandsHeader(const std::vector<BuiltLesson>& lessons, const std::vector<HelpPageSource>& pages) {
    std::ostringstream out;
    out << "#pragma once\n// Generated from data/ by lessongen: the commands that open the built-in texts.\n"
           "#include <array>\n#include <cstdint>\n\n";
    // A command with several pages must yield one constant and one array entry, so the set both
    // filters the repeats and gives the count used for the array size.
    std::set<int> helpCommands;
    for (const auto& p : pages)
        if (helpCommands.insert(p.command).second)
            out << "constexpr std::uint16_t " << p.commandName << " = " << p.command << ";\n";
    for (const auto& l : lessons) out << "constexpr std::uint16_t cmLesson" << l.number << " = " << l.number << ";\n";
    out << "\n// Every command above, the help pages' first.\ninline constexpr std::array<std::uint16_t, "
        << helpCommands.size() + lessons.size() << "> kTextCommands = {";
    // The separator is empty for the first number written and a comma from then on. Both loops
    // share it, so the join between help commands and lessons is right even when there are no help
    // commands.
    const char* sep = "";
    for (int c : helpCommands) out << std::exchange(sep, ", ") << c;
    for (const auto& l : lessons) out << std::exchange(sep, ", ") << l.number;
    out << "};\n";
    return out.str();
}

// Constants at namespace scope have internal linkage unless declared extern. The generated source
// includes this header ahead of its definitions, which makes them visible to other sources.
std::string lessonsHeader(const std::vector<BuiltLesson>& lessons) {
    std::ostringstream out;
    out << "#pragma once\n// Generated from data/lessons by lessongen: each lesson's block, in the\n"
           "// format of lessons/model/LessonFormat.h.\n\n";
    for (const auto& l : lessons) out << "extern const char LessonText" << l.number << "[];\n";
    return out.str();
}

// The array size is part of the type, so it must be the same row count that texts writes in the
// definition.
std::string helpHeader(const std::vector<HelpPageSource>& pages) {
    std::ostringstream out;
    out << "#pragma once\n// Generated from data/help by lessongen: each help page's rows.\n"
           "#include <array>\n#include <string_view>\n\n";
    for (const auto& p : pages)
        out << "extern const std::array<std::string_view, " << p.lines.size() << "> " << p.name << ";\n";
    return out.str();
}

// Each credit line is a hexadecimal key, a space and the text; blank lines and those starting with
// # are skipped and take no number. A missing file gives no code, and a key that is not
// hexadecimal makes stoul throw.
std::string credits(const fs::path& file) {
    std::ostringstream out;
    if (!fs::exists(file)) return {};
    std::istringstream in(readDataFile(file));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++n;
        auto space = line.find(' ');
        unsigned key = static_cast<unsigned>(std::stoul(line.substr(0, space), nullptr, 16));
        std::string plain = cp437::fromUtf8(space == std::string::npos ? "" : line.substr(space + 1));
        // The first byte is the length in code page bytes, left as it is; the rest are XORed with
        // the key, and the same XOR restores them. Key 1f with text AB stores 02 5e 5d.
        std::string stored(1, static_cast<char>(plain.size()));
        for (char c : plain) stored += static_cast<char>(static_cast<unsigned char>(c) ^ key);
        // The stream goes back to decimal at once, since the credit numbers that follow use it
        // too.
        out << "\nconst unsigned char Credit" << n << "Key = 0x" << std::hex << key << std::dec << ";\n";
        out << "const char Credit" << n << "Stored[] = " << literal(stored) << ";\n";
    }
    return out.str();
}

// Each text array is defined before the table that refers to it. The tables sit in unnamed
// namespaces and are reached through lessonTable and helpPages.
std::string texts(const std::vector<BuiltLesson>& lessons, const std::vector<HelpPageSource>& pages,
                  const std::string& creditCode) {
    std::ostringstream out;
    out << "// Generated from data/ by lessongen; edit the texts there.\n"
           "#include \"course/CommandTable.h\"\n#include \"info/CreditTexts.h\"\n#include \"info/HelpPage.h\"\n"
           "#include \"info/HelpTexts.h\"\n#include \"lessons/LessonTexts.h\"\n\n";
    for (const auto& l : lessons) out << "const char LessonText" << l.number << "[] =\n    " << literal(l.block) << ";\n";
    out << "\nnamespace {\n\nconst std::array<LessonEntry, " << lessons.size() << "> kLessons = {{\n";
    for (const auto& l : lessons)
        out << "    {cmLesson" << l.number << ", " << stringView(l.title) << ", LessonText" << l.number << "},\n";
    out << "}};\n\n} // namespace\n\nstd::span<const LessonEntry> lessonTable() { return kLessons; }\n";
    for (const auto& p : pages) {
        out << "\nconst std::array<std::string_view, " << p.lines.size() << "> " << p.name << " = {\n";
        for (const auto& l : p.lines) out << "    " << stringView(l) << ",\n";
        out << "};\n";
    }
    out << "\nnamespace {\n\nconst std::array<HelpPage, " << pages.size() << "> kHelpPages = {{\n";
    for (const auto& p : pages) out << "    {" << p.commandName << ", " << stringView(p.title) << ", " << p.name << "},\n";
    out << "}};\n\n} // namespace\n\nstd::span<const HelpPage> helpPages() { return kHelpPages; }\n";
    out << creditCode;
    return out.str();
}

// Binary mode keeps the line ends as composed, so the bytes do not depend on the platform.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

bool generateTexts(const fs::path& dataDir, const fs::path& outDir, std::ostream& errors) {
    std::vector<BuiltLesson> lessons;
    std::vector<HelpPageSource> pages;
    bool ok = buildLessons(dataDir / "lessons", lessons, errors);
    // The call stands before && so that help pages are built, and their errors reported, even
    // after a lesson has failed.
    ok = buildHelpPages(dataDir / "help", pages, errors) && ok;
    ok = ok && checkCommands(lessons, pages, errors);
    if (!ok) return false;
    // Read before the first write, so a key that cannot be parsed throws while the output is still
    // untouched.
    std::string creditCode = credits(dataDir / "credits.txt");
    write(outDir / "course" / "TextCommands.h", commandsHeader(lessons, pages));
    write(outDir / "lessons" / "LessonTexts.h", lessonsHeader(lessons));
    write(outDir / "info" / "HelpTexts.h", helpHeader(pages));
    write(outDir / "BuiltinTexts.cpp", texts(lessons, pages, creditCode));
    // The index is made from the same blocks that were just written, so both describe the same
    // text.
    std::vector<Lesson> models;
    for (const auto& l : lessons) models.push_back(Lesson::fromBlock(l.number, l.title, l.block.c_str()));
    write(outDir / "CourseIndexData.cpp", indexSource(indexEntries(models)));
    return true;
}

} // namespace lessongen
