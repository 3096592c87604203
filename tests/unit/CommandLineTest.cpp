#include "app/CommandLine.h"

#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "framework/base/Cp437.h"
#include "lessons/TextMatcher.h"
#include "lessons/model/Lesson.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(CommandLine, WhichArgumentIsNamed) {
    struct Case {
        std::vector<std::string_view> args;
        bool run;
        int status;
        std::string named;  // in the error line, "" for none
    };
    const Case cases[] = {
        {{}, true, 0, ""},
        {{"--help"}, false, 0, ""},
        {{"--version"}, false, 0, ""},
        {{"-h"}, false, 2, "«-h»"},
        {{""}, false, 2, "«»"},
        {{"--help", "extra"}, false, 2, "«extra»"},
        {{"--version", "--help"}, false, 2, "«--help»"},
        {{"203", "--help"}, false, 2, "«--help»"},
        {{"nada", "--help"}, false, 2, "«--help»"},
        {{"--leer"}, false, 2, "«--leer»"},
        {{"--buscar", "a", "b"}, false, 2, "«b»"},
        {{"--buscar", "  "}, false, 2, "«  »"},
        {{"--lista", "203"}, false, 2, "«203»"},
        // What reaches a terminal cannot be an escape sequence or a broken character.
        {{"\x1b]0;x\x07"}, false, 2, "«\\x1B]0;x\\x07»"},
        {{"a\\b\xff"}, false, 2, "«a\\x5Cb\\xFF»"},
    };
    for (const Case& c : cases) {
        CommandLineAnswer a = readCommandLine(c.args);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(a.runProgram, c.run);
        EXPECT_EQ(a.status, c.status);
        if (c.named.empty()) {
            EXPECT_EQ(a.err, "");
        } else {
            EXPECT_NE(a.err.find(c.named), std::string::npos) << a.err;
            EXPECT_EQ(a.out, "");
            EXPECT_EQ(a.err.find('\n'), a.err.size() - 1);
        }
    }
}

// A lesson by its number or its title, whatever the case and accents, or
// the start of a title only one title has.
TEST(CommandLine, LessonsByNumberOrTitle) {
    const struct {
        std::string_view arg;
        std::uint16_t lesson;  // 0: none, status 2
    } cases[] = {
        {"203", 203},
        {"0203", 203},
        {"212", 212},
        {"Unidades", 212},
        {"UNIDADES", 212},
        {"entrada y salida basica", 203},
        {"Entrada  y salida", 203},  // the start of one title alone, its solutions aside
        {"Introducción a", 0},       // the start of several
        {"Variables", 202},          // a whole title before the start of others
        {"999", 0},
        {"99999999999", 0},
        {"nada de nada", 0},
        {"\xff", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        const CommandLineAnswer a = readCommandLine({c.arg});
        EXPECT_EQ(a.runProgram, c.lesson != 0);
        EXPECT_EQ(a.startLesson, c.lesson);
        EXPECT_EQ(a.status, c.lesson ? 0 : 2);
        if (!c.lesson) {
            EXPECT_NE(a.err.find("no hay ninguna lección"), std::string::npos) << a.err;
        }
        const CommandLineAnswer read = readCommandLine({"--leer", c.arg});
        EXPECT_EQ(read.status, c.lesson ? 0 : 2);
        EXPECT_EQ(read.out.empty(), c.lesson == 0);
    }    // Every title names its lesson, the solutions' too.
    for (const LessonEntry& e : lessonTable()) EXPECT_EQ(lessonNamed(cp437::toUtf8(e.title)), &e) << e.command;
}

// What the answers print: the table of contents, a lesson as the reader
// sees it, the hits.
TEST(CommandLine, ListReadAndFind) {
    const CommandLineAnswer list = readCommandLine({"--lista"});
    EXPECT_EQ(list.status, 0);
    const std::vector<std::uint16_t> order = courseLessonOrder();
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.out.begin(), list.out.end(), '\n')), order.size());
    EXPECT_NE(list.out.find("203\tEntrada y salida básica\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.rfind(std::to_string(order.front()) + "\t", 0), 0u);

    const LessonEntry* e = findLesson(203);
    ASSERT_NE(e, nullptr);
    const CommandLineAnswer read = readCommandLine({"--leer", "203"});
    EXPECT_EQ(read.out, Lesson::fromBlock(e->command, e->title, e->text).plainText());
    EXPECT_EQ(static_cast<int>(std::count(read.out.begin(), read.out.end(), '\n')), lessonLineCount(*e));

    const CommandLineAnswer found = readCommandLine({"--buscar", "ASSIGN"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.err, "");
    // Each line "lesson:line: text", the text holding the word, the line the
    // lesson's own.
    std::size_t at = 0;
    int rows = 0;
    while (at < found.out.size()) {
        const std::size_t end = found.out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string row = found.out.substr(at, end - at);
        at = end + 1;
        ++rows;
        const int lesson = std::atoi(row.c_str());
        const int line = std::atoi(row.c_str() + row.find(':') + 1);
        const LessonEntry* in = findLesson(static_cast<std::uint16_t>(lesson));
        ASSERT_NE(in, nullptr) << row;
        const Lesson model = Lesson::fromBlock(in->command, in->title, in->text);
        ASSERT_NE(model.line(line), nullptr) << row;
        EXPECT_EQ(row.substr(row.find(": ") + 2), cp437::toUtf8(model.line(line)->text)) << row;
        EXPECT_NE(TextMatcher::folded(model.line(line)->text).find("assign"), std::string::npos) << row;
    }
    EXPECT_GE(rows, 3);
    const CommandLineAnswer none = readCommandLine({"--buscar", "xyzzy"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("«xyzzy»"), std::string::npos);
}

} // namespace

namespace {

// The help's last line names the built man page where `make run` builds it.
TEST(CommandLine, HelpEndsWithWhereTheManPageIs) {
    std::ifstream makefile(std::string(TIVEL_SOURCE_DIR) + "/Makefile");
    std::string line, build;
    while (std::getline(makefile, line))
        if (line.rfind("BUILD ?= ", 0) == 0) build = line.substr(9);
    ASSERT_NE(build, "");
    const std::string help = readCommandLine({"--help"}).out;
    const std::string last = help.substr(help.rfind('\n', help.size() - 2) + 1);
    EXPECT_NE(last.find("man tivel"), std::string::npos) << last;
    EXPECT_NE(last.find("man -l " + build + "/man/tivel.1"), std::string::npos) << last;
}

} // namespace
