// The built-in lesson blocks: the pipeline that builds them from data/, the
// shape of every block, and what the program carries.
#include "BlockShape.h"
#include "Inventory.h"
#include "LessonSource.h"

#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace lessongen;

namespace {

std::string readSource(int number) {
    std::ifstream in(std::string(TIVEL_SOURCE_DIR) + "/data/lessons/" + std::to_string(number) + ".txt",
                     std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string blockOf(const char* text) { return std::string(text, std::strchr(text, '\xF0') + 1); }

} // namespace

TEST(LessonPipeline, BuildsTheBlockFormat) {
    auto r = buildBlock("x.txt", "\n.ej  Título\n~Hola~ ñandú\n");
    ASSERT_TRUE(r.errors.empty());
    EXPECT_EQ(r.block, std::string("\r\n\r\n.ej  T\xA1tulo\r\n~Hola~ \xA4" "and\xA3\r\n\xF0"));
}

TEST(LessonPipeline, RejectsWhatABlockCannotHoldWithFileLineAndColumn) {
    struct Case {
        const char* source;
        const char* message;
    };
    for (Case c : {Case{"bien\nmal `aqui`\n", "x.txt:2:5: character U+0060"},
                   Case{"uno\r\ndos\n", "x.txt:1:4: stray CR"},
                   Case{"a \xF0 b\n", "x.txt:1:3: byte 0xF0"},
                   Case{"a \xE2\x89\xA1 b\n", "x.txt:1:3: character 0xF0"},
                   Case{"tubo | pipe\n", "x.txt:1:6: character U+007C"},
                   Case{"Árbol\n", "x.txt:1:1: character U+00C1"},
                   Case{"sin final", "x.txt:1:10: the last line has no line end"}}) {
        auto r = buildBlock("x.txt", c.source);
        ASSERT_FALSE(r.errors.empty()) << c.source;
        EXPECT_EQ(r.errors.front().describe().rfind(c.message, 0), 0u) << r.errors.front().describe();
        EXPECT_TRUE(r.block.empty());
    }
    auto tooLong = buildBlock("x.txt", "bien\n" + std::string(254, 'x') + "\n");
    ASSERT_EQ(tooLong.errors.size(), 1u);
    EXPECT_EQ(tooLong.errors[0].describe().rfind("x.txt:2:254: line longer than 253", 0), 0u);
}

TEST(LessonInventory, EveryBlockHasItsShape) {
    std::map<int, BlockShape> shapes;
    for (const auto& e : expectedBlocks()) {
        std::string src = readSource(e.number);
        if (src.empty()) {
            ADD_FAILURE() << "lesson " << e.number << " has no source";
            continue;
        }
        auto r = buildBlock(std::to_string(e.number) + ".txt", src);
        ASSERT_TRUE(r.errors.empty()) << r.errors.front().describe();
        shapes[e.number] = measure(r.block);
    }
    std::ostringstream table;
    bool ok = printInventory(table, shapes);
    std::cout << table.str();
    EXPECT_TRUE(ok) << "figures marked * are out of bounds";
}

TEST(LessonInventory, TheProgramCarriesTheBlocksAsBuilt) {
    for (const auto& lesson : lessonTable()) {
        auto r = buildBlock("b.txt", readSource(lesson.command));
        if (!r.errors.empty()) continue;  // reported by the shape test
        EXPECT_TRUE(blockOf(lesson.text) == r.block) << "lesson " << lesson.command << " differs from its source";
    }
}
