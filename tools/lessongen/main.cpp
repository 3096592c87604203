// Build-time tool for the course's built-in texts.
//   lessongen generate <data dir> <out dir>    lesson blocks and table, help pages, commands, credits
//   lessongen check <NNN.txt>...               shape and style of lesson sources, and a solution for each exercise
//   lessongen plain <NNN.txt>                  a lesson as a reader sees it, in UTF-8
//   lessongen programs <NNN.txt> <out dir>     its complete programs and units, as .pas files
//   lessongen manpage <es|en> <page.scd> <keys.tsv> <out.scd>   the man page with its key list
#include "ExerciseCheck.h"
#include "Inventory.h"
#include "KeyList.h"
#include "ManPage.h"
#include "LessonSource.h"
#include "StyleCheck.h"
#include "TextGenerator.h"

#include "framework/base/Cp437.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/ProgramListing.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using namespace lessongen;

namespace {

// The lesson of a source file, or nullopt after printing why not.
std::optional<Lesson> readLesson(const fs::path& p, std::string* block = nullptr) {
    auto r = buildLesson(p.string(), readDataFile(p));
    for (const auto& e : r.errors) std::cerr << e.describe() << "\n";
    if (!r.errors.empty()) return std::nullopt;
    if (block) *block = r.block;
    return Lesson::fromBlock(lessonNumber(p), r.title, r.block.c_str());
}

// Each exercise without its solution, and each solution without its exercise.
bool printExercises(const std::vector<Lesson>& lessons, const std::map<int, fs::path>& files) {
    auto check = checkExercises(lessons);
    auto where = [&](const ExerciseRef& e) {
        // A lesson's line is the line after it in its source, under the title.
        return files.at(e.lesson).string() + ":" + std::to_string(e.line + 1) + ": ";
    };
    auto exercise = [](const ExerciseRef& e) {
        return cp437::toUtf8(e.designation) + ", exercise " + std::to_string(e.number);
    };
    for (const auto& e : check.unsolved) std::cerr << where(e) << exercise(e) << " has no solution\n";
    for (const auto& e : check.stray) std::cerr << where(e) << "a solution to " << exercise(e) << ", which is not there\n";
    for (const auto& e : check.unpointed)
        std::cerr << where(e) << "the exercises do not say where their solutions are\n";
    for (const auto& e : check.unread) std::cerr << where(e) << "no exercise read under this heading\n";
    return check.ok();
}

int check(int argc, char** argv) {
    std::map<int, BlockShape> shapes;
    std::vector<Lesson> lessons;
    std::map<int, fs::path> files;
    bool ok = true;
    for (int i = 0; i < argc; ++i) {
        std::string block;
        auto lesson = readLesson(argv[i], &block);
        if (!lesson) {
            ok = false;
            continue;
        }
        lessons.push_back(*lesson);
        files[lesson->number] = argv[i];
        for (const auto& prob : styleProblems(readDataFile(argv[i]))) {
            std::cerr << argv[i] << ":" << prob.line << ": " << prob.what << "\n";
            ok = false;
        }
        // Lessons beyond the course's figures have only the style to meet.
        if (expectedBlock(lessonNumber(argv[i]))) shapes[lessonNumber(argv[i])] = measure(block);
    }
    if (!printInventory(std::cout, shapes)) ok = false;
    if (!printExercises(lessons, files)) ok = false;
    return ok ? 0 : 1;
}

int plain(const fs::path& p) {
    auto lesson = readLesson(p);
    if (!lesson) return 1;
    for (const auto& line : lesson->lines)
        std::cout << cp437::toUtf8(std::string(LessonFormat::kMargin) + line.text) << "\n";
    return 0;
}

// Writes each listing as <lesson>_<k>_<name>.pas (units as <name>.pas, so that
// the compiler finds them) and prints one line per listing: "compile <file>"
// or "exempt <file>: <reason>"; for a program that can run unattended also
// "run <file>", or "norun <file>: <reason>" when it cannot, and where the
// lesson states its output, "expect <file> whole|prefix line <n>" with the
// output in <file>.expected; where a sentence says what it writes,
// "says <file> texts|numbers line <n>" with those in <file>.stated; for a
// program that only reads the keyboard, "keyboard <file> line <n> [states]"
// (n its first line; "states" where the lesson says what it prints).
int programs(const fs::path& p, const fs::path& outDir) {
    auto lesson = readLesson(p);
    if (!lesson) return 1;
    auto scan = ProgramListing::find(lesson->lines);
    fs::create_directories(outDir);
    int k = 0;
    for (const auto& l : scan.listings) {
        std::string file = l.isUnit ? l.name + ".pas" : p.stem().string() + "_" + std::to_string(++k) + "_" + l.name + ".pas";
        std::ofstream(outDir / file, std::ios::binary) << l.text;
        if (!l.exemptReason.empty()) {
            std::cout << "exempt " << file << ": " << l.exemptReason << "\n";
            continue;
        }
        std::cout << (l.isUnit ? "unit " : "compile ") << file << "\n";
        if (l.isUnit) continue;
        if (!l.noRunReason.empty()) {
            std::cout << "norun " << file << ": " << l.noRunReason << "\n";
            // What it reads can be typed in for it: a table gives the input.
            if (l.noRunReason == "reads the keyboard")
                std::cout << "keyboard " << file << " line " << l.firstLine
                          << (l.statedOutput.empty() && l.statedTexts.empty() && l.statedNumbers.empty() ? "" : " states")
                          << "\n";
            continue;
        }
        std::cout << "run " << file << "\n";
        if (!l.statedTexts.empty() || !l.statedNumbers.empty()) {
            std::ofstream stated(outDir / (file + ".stated"), std::ios::binary);
            for (const auto& t : l.statedTexts.empty() ? l.statedNumbers : l.statedTexts) stated << t << "\n";
            std::cout << "says " << file << " " << (l.statedTexts.empty() ? "numbers" : "texts") << " line "
                      << l.statedSentenceLine << "\n";
        }
        if (l.statedOutput.empty()) continue;
        std::ofstream expected(outDir / (file + ".expected"), std::ios::binary);
        for (const auto& line : l.statedOutput) expected << line << "\n";
        std::cout << "expect " << file << " " << (l.statedIsPrefix ? "prefix" : "whole") << " line " << l.statedLine
                  << "\n";
    }
    for (const auto& prob : scan.problems) std::cout << "broken " << p.string() << ": " << prob << "\n";
    return scan.problems.empty() ? 0 : 1;
}

int manpage(const std::string& language, const fs::path& page, const fs::path& keysFile, const fs::path& outFile) {
    if (language != "es" && language != "en") throw std::runtime_error("the language is es or en");
    std::vector<SourceError> errors;
    KeyList keys = KeyList::read(keysFile.string(), readDataFile(keysFile), errors);
    for (const auto& e : errors) std::cerr << e.describe() << "\n";
    if (!errors.empty()) return 1;
    const auto lang = language == "es" ? ManLanguage::Spanish : ManLanguage::English;
    std::ofstream(outFile, std::ios::binary) << fillManPage(readDataFile(page), keys, lang);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "generate" && argc == 4) return generateTexts(argv[2], argv[3], std::cerr) ? 0 : 1;
        if (cmd == "check" && argc >= 3) return check(argc - 2, argv + 2);
        if (cmd == "plain" && argc == 3) return plain(argv[2]);
        if (cmd == "programs" && argc == 4) return programs(argv[2], argv[3]);
        if (cmd == "manpage" && argc == 6) return manpage(argv[2], argv[3], argv[4], argv[5]);
    } catch (const std::exception& ex) {
        std::cerr << "lessongen: " << ex.what() << "\n";
        return 1;
    }
    std::cerr << "usage: lessongen generate <data dir> <out dir> | check <NNN.txt>... | plain <NNN.txt> | programs <NNN.txt> <dir>"
                 " | manpage <es|en> <page.scd> <keys.tsv> <out.scd>\n";
    return 2;
}
