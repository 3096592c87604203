// The course's one style in every lesson, and what a lesson says its
// programs print, as the text tool reads both.
#include "LessonSource.h"
#include "StyleCheck.h"

#include "lessons/model/Lesson.h"
#include "lessons/model/ProgramListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lessongen;

// Tests styleProblems on short sources, then holds the real lessons to it, and checks what
// ProgramListing::find learns about a program's output from the prose around it. The first test
// pairs each source with the line and opening words of the first problem expected. The second
// reads the .txt files of data/lessons and wants no problem in them. The third builds a block from
// each source with buildBlock, decodes it with Lesson::fromBlock and scans its lines, so the
// findings come from text that has been through the block format.
TEST(LessonStyle, FindsEachFormTheCourseNoLongerUses) {
    struct Case {
        const char* source;
        // Counted from 1. Where a form spans two lines the number may be that of either: "64\nK"
        // is reported on the second and "Turbo\n  Vision" on the first. A missing blank after a
        // heading is reported on its underline, a wrong number of blanks before it on the heading
        // itself.
        int line;
        const char* what;  // start of the message; nullptr when nothing is wrong
    };
    // The last two sources must pass. In the final one "1. Qué es" has nine characters but ten
    // bytes in UTF-8, and its nine dashes are right, so underlines are measured in characters.
    for (Case c : {Case{"Esto sólo vale aquí.\n", 1, "old spelling"},
                   Case{"Sólo una vez.\n", 1, "old spelling"},
                   Case{"uno\nLos más corrientes son éstos:\n", 2, "old spelling"},
                   Case{".ej  WriteLn('Libres: ', n, ' Kb');\n", 1, "unit"},
                   Case{"caber en unos 64\nK de memoria.\n", 2, "unit"},
                   Case{"escrito con Turbo\n  Vision: menús\n", 1, "the windowing library"},
                   Case{".ej  uses TV" "ision;\n", 1, "the windowing library"},
                   Case{"las versiones 5.5, 6.0 y 7.0 del compilador\n", 1, "versions"},
                   Case{"solo en Turbo Pascal 6.0.\n", 1, "versions"},
                   Case{"y también con TMT Pascal.\n", 1, "the compiler"},
                   Case{"texto\n\n~1. Goto y label.~\n\nmás texto\n", 3, "highlighted heading"},
                   Case{"texto\n\n1. Goto\n----\n\nmás\n", 4, "underline not as long"},
                   Case{"texto\n1. Goto\n-------\n\nmás\n", 2, "a heading has one blank line before"},
                   Case{"texto\n\n\n1. Goto\n-------\n\nmás\n", 4, "a heading has one blank line before"},
                   Case{"texto\n\n1. Goto\n-------\nmás\n", 4, "a heading has one blank line after"},
                   Case{"Ctrl+K B marca un bloque; solo en TMT Pascal Lite y Turbo Pascal 7.\n", 0, nullptr},
                   Case{"texto\n\n1. Qué es\n---------\n\nmás ~Free~\n~Tema H.- Ventanas de texto\n", 0, nullptr}}) {
        auto problems = styleProblems(c.source);
        if (!c.what) {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << c.source << problems.front().what;
            continue;
        }
        // Guards the front() calls below; on failure the test ends here.
        ASSERT_FALSE(problems.empty()) << c.source;
        EXPECT_EQ(problems.front().line, c.line) << c.source;
        // rfind with position 0 can match only at the start, so this is a "begins with" check, and
        // the rest of the message is free to change.
        EXPECT_EQ(problems.front().what.rfind(c.what, 0), 0u) << c.source << problems.front().what;
    }
}

TEST(LessonStyle, EveryLessonIsWrittenInTheCourseStyle) {
    namespace fs = std::filesystem;
    int lessons = 0;
    // The iterator gives files in no set order and does not enter subdirectories.
    for (const auto& entry : fs::directory_iterator(std::string(TIVEL_SOURCE_DIR) + "/data/lessons")) {
        if (entry.path().extension() != ".txt") continue;
        ++lessons;
        // Binary mode hands the bytes over unchanged, line ends included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // ADD_FAILURE does not stop the test, so one run lists the problems of all lessons.
        for (const auto& p : styleProblems(ss.str()))
            ADD_FAILURE() << entry.path().filename().string() << ":" << p.line << ": " << p.what;
    }
    // Without this bound a directory with no lessons in it would pass, as the loop would have
    // nothing to check. New lessons may raise the count freely.
    EXPECT_GE(lessons, 47);
}

TEST(LessonPrograms, WhatALessonSaysAProgramPrints) {
    // The lambda returns a value, so it cannot use ASSERT, which returns void. It uses EXPECT and
    // hands back an empty listing when none is found.
    auto only = [](const char* source) {
        auto r = buildBlock("x.txt", source);
        EXPECT_TRUE(r.errors.empty());
        // The Lesson is a temporary that is gone after this statement, so what find returns must
        // own its strings and not point into the lines.
        auto scan = ProgramListing::find(Lesson::fromBlock(999, "Prueba", r.block.c_str()).lines);
        EXPECT_EQ(scan.listings.size(), 1u) << source;
        return scan.listings.empty() ? ProgramListing{} : scan.listings.front();
    };
    // A block of output under a sentence that speaks of it, the lesson's two blanks removed.
    auto block = only(".ej  program A;\n.ej  begin\n.ej    WriteLn('  x');\n.ej  end.\n\nEl resultado es:\n\n"
                      ".ej  Hola\n.ej    x\n\nY sigue.\n");
    // Example text keeps the blanks after its marker: the rows decode to "  Hola" and "    x".
    // Removing the two common ones leaves the program's own indent in "  x".
    EXPECT_EQ(block.statedOutput, (std::vector<std::string>{"Hola", "  x"}));
    EXPECT_FALSE(block.statedIsPrefix);
    // "empieza así" announces only the beginning of the output, so the program may print more than
    // is stated.
    EXPECT_TRUE(only(".ej  program A;\n.ej  end.\n\nEl resultado empieza así:\n\n.ej  1 2\n").statedIsPrefix);
    // Approximate or one compiler's outputs, and listings, are not outputs.
    for (const char* source : {".ej  program A;\n.ej  end.\n\nAl ejecutarlo veremos algo así:\n\n.ej  Copiados 52380 bytes.\n",
                               ".ej  program A;\n.ej  end.\n\nCon Turbo Pascal 7 el resultado es este:\n\n.ej  Persona: 33\n",
                               ".ej  program A;\n.ej  end.\n\nOtra forma, escribir solo los pares:\n\n    for i := 1 to 20 do\n"}) {
        auto l = only(source);
        EXPECT_TRUE(l.statedOutput.empty()) << source;
        // A refused block must not come back by another way: the 52380 or the 33 in it may not
        // turn up as stated numbers either.
        EXPECT_TRUE(l.statedTexts.empty() && l.statedNumbers.empty()) << source;
    }
    // Sentences: quotes after the verb, up to a colon once something is found.
    auto quoted = only(".ej  program A;\n.ej  var numero: integer;\n.ej  end.\n\nGuarda un 5 en \"a\" y la escribe:\n"
                       "\"Dentro: 14\" y \"Fuera: 7\": trabaja con una copia de \"numero\".\n");
    // "a" stands before the verb and is not taken. The colon after "escribe" does not stop the
    // search, since nothing has been found yet, and those inside the quotes do not count. The one
    // after "Fuera: 7" ends it before "numero".
    EXPECT_EQ(quoted.statedTexts, (std::vector<std::string>{"Dentro: 14", "Fuera: 7"}));
    auto numbers = only(".ej  program A;\n.ej  end.\n\nEste programa escribirá primero 5 y después 100. Lo\nveremos en el tema 8.\n");
    // The 8 belongs to the next sentence, which says nothing about printing.
    EXPECT_EQ(numbers.statedNumbers, (std::vector<std::string>{"5", "100"}));
    auto before = only("Por ejemplo, este programa escribe los números del 1 al 10:\n\n.ej  program A;\n.ej  end.\n");
    // The sentence that leads into a program counts as well as one that follows it.
    EXPECT_EQ(before.statedNumbers, (std::vector<std::string>{"1", "10"}));
    // A quoted word of the program is code, and "nunca" denies.
    auto code = only(".ej  program A;\n.ej  begin\n.ej    writeln\n.ej  end.\n\nEl de dentro escribe asteriscos; el \"writeln\" pasa de línea.\n");
    EXPECT_TRUE(code.statedTexts.empty());
    auto never = only(".ej  program A;\n.ej  end.\n\nNunca se escribe un número que pase de 1000.\n");
    EXPECT_TRUE(never.statedNumbers.empty());
    // Who reads the keyboard cannot run unattended; who reads a file can.
    EXPECT_EQ(only(".ej  program A;\n.ej  var n: integer;\n.ej  begin\n.ej    ReadLn(n);\n.ej  end.\n").noRunReason,
              "reads the keyboard");
    EXPECT_EQ(only(".ej  program A;\n.ej  var f: text; s: string;\n.ej  begin\n.ej    ReadLn(f, s);\n.ej  end.\n").noRunReason,
              "");
    // This program reads nothing; the unit alone is reason enough.
    EXPECT_EQ(only(".ej  program A;\n.ej  uses Crt;\n.ej  begin\n.ej    ClrScr;\n.ej  end.\n").noRunReason, "uses unit crt");
}
