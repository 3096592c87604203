// The built-in lesson blocks: the pipeline that builds them from data/, the
// shape of every block, and what the program carries.
#include "BlockShape.h"
#include "Inventory.h"
#include "LessonSource.h"

#include "TextGenerator.h"
#include "support/TempDir.h"

#include "course/CommandTable.h"
#include "info/HelpPage.h"
#include "info/HelpTexts.h"
#include "lessons/model/LessonFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>
#include <vector>

using namespace lessongen;

namespace {

// Reads in binary so that a stray CR in the source still reaches the pipeline on every platform. A
// file that cannot be opened gives an empty string, not an error, which is how the shape test
// notices a lesson without a source.
std::string readSource(int number) {
    std::ifstream in(std::string(TIVEL_SOURCE_DIR) + "/data/lessons/" + std::to_string(number) + ".txt",
                     std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Copies the block's characters into a string of its own, the type that measure takes and that a
// freshly built block is compared with.
std::string blockOf(const char* text) { return std::string(LessonFormat::blockOf(text)); }

// A file that was never written reads as "", so a search in it finds nothing and the expectation
// fails with its own message.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

// The UTF-8 source becomes code page 437 text: í is A1, ñ is A4, ú is A3. Each LF turns into CR
// LF, one more CR LF goes in front, and F0 closes the block, so the three line ends here give four
// pairs.
TEST(LessonPipeline, BuildsTheBlockFormat) {
    auto r = buildBlock("x.txt", "\n.ej  Título\n~Hola~ ñandú\n");
    ASSERT_TRUE(r.errors.empty());
    // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
    // and the "a" of "and" is one.
    EXPECT_EQ(r.block, std::string("\r\n\r\n.ej  T\xA1tulo\r\n~Hola~ \xA4" "and\xA3\r\n\xF0"));
}

TEST(LessonPipeline, RejectsWhatABlockCannotHoldWithFileLineAndColumn) {
    struct Case {
        const char* source;
        const char* message;
    };
    // Columns count characters from 1, and a missing final line end is reported one past the last
    // character: "sin final" has nine, hence column 10. The sign written as E2 89 A1 is valid
    // UTF-8, but its code page 437 byte is F0, the block's terminator, so it is refused just like
    // the raw byte.
    for (Case c : {Case{"bien\nmal `aqui`\n", "x.txt:2:5: character U+0060"},
                   Case{"uno\r\ndos\n", "x.txt:1:4: stray CR"},
                   Case{"a \xF0 b\n", "x.txt:1:3: byte 0xF0"},
                   Case{"a \xE2\x89\xA1 b\n", "x.txt:1:3: character 0xF0"},
                   Case{"tubo | pipe\n", "x.txt:1:6: character U+007C"},
                   Case{"Árbol\n", "x.txt:1:1: character U+00C1"},
                   Case{"sin final", "x.txt:1:10: the last line has no line end"}}) {
        auto r = buildBlock("x.txt", c.source);
        ASSERT_FALSE(r.errors.empty()) << c.source;
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // whether the first error starts with the message. Whatever follows in the description is
        // left open.
        EXPECT_EQ(r.errors.front().describe().rfind(c.message, 0), 0u) << r.errors.front().describe();
        EXPECT_TRUE(r.block.empty());
    }
    // 253 characters is the longest line allowed, and the viewer keeps no more than that. With 254
    // the error points at column 254, the first character too many, and the line is reported once.
    auto tooLong = buildBlock("x.txt", "bien\n" + std::string(254, 'x') + "\n");
    ASSERT_EQ(tooLong.errors.size(), 1u);
    EXPECT_EQ(tooLong.errors[0].describe().rfind("x.txt:2:254: line longer than 253", 0), 0u);
}

TEST(LessonInventory, EveryBlockHasItsShape) {
    std::map<int, BlockShape> shapes;
    for (const auto& e : expectedBlocks()) {
        std::string src = readSource(e.number);
        // The failure is recorded and the loop goes on, so the remaining lessons are still
        // measured and the table is still printed, with this number absent from the shapes.
        if (src.empty()) {
            ADD_FAILURE() << "lesson " << e.number << " has no source";
            continue;
        }
        auto r = buildLesson(std::to_string(e.number) + ".txt", src);
        // The streamed part is evaluated only when the assertion fails, so front() is never called
        // on an empty list. A failure here leaves the test before the table is printed.
        ASSERT_TRUE(r.errors.empty()) << r.errors.front().describe();
        shapes[e.number] = measure(r.block);
    }
    std::ostringstream table;
    bool ok = printInventory(table, shapes);
    std::cout << table.str();
    EXPECT_TRUE(ok) << "figures marked * are out of bounds";
}

TEST(LessonInventory, TheProgramCarriesEveryLessonOfTheCourse) {
    for (const auto& e : expectedBlocks()) EXPECT_NE(findLesson(static_cast<std::uint16_t>(e.number)), nullptr) << e.number;
    // The loop can only check the numbers that the inventory lists. The fixed count catches an
    // entry dropped from the inventory itself.
    EXPECT_EQ(expectedBlocks().size(), 47u);
}

namespace {

// Listing lines with a "~" outside a Pascal string: there it shows as a
// character where a highlight was meant. Inside a string it is the
// program's own, the mark of a Ventanas de Texto hot key.
int listingLinesWithStrayTilde(const std::string& block) {
    int stray = 0;
    std::istringstream in(block);
    // getline splits at LF and leaves the CR at the end of the line, which does not matter to a
    // scan for quotes and marks. The quote state starts afresh on each line.
    for (std::string line; std::getline(in, line);) {
        if (!LessonFormat::isExample(line)) continue;
        bool quoted = false;
        for (char c : line) {
            // A doubled quote inside a Pascal string flips the state twice and so stays inside: in
            // 'it''s' the four quotes end with the string closed, and a "~" after it counts as
            // stray.
            if (c == '\'') quoted = !quoted;
            if (c == LessonFormat::kHighlightMark && !quoted) {
                ++stray;
                // A line counts once, however many marks it holds.
                break;
            }
        }
    }
    return stray;
}

} // namespace

// A lesson added since the inventory has no figures to meet, but a reader
// must still see each of its lines whole in a full-width window (76
// characters beside the margin) with no highlight left open at a line's end,
// and its listings must not hold a "~" that shows as a character.
TEST(LessonInventory, LessonsAddedSinceKeepToTheWindow) {
    // Tries the counter itself first. The marks of '~S~alir' are inside a string and the last line
    // is no example, so only the lines with ~y~ and ~z~ count.
    EXPECT_EQ(listingLinesWithStrayTilde(LessonFormat::block(
                  {".ej  NewItem('~S~alir', 'Alt-X',", ".ej  x := ~y~;", ".ej  s := 'it''s'; ~z~", "un ~resalte~"})),
              2);
    int added = 0;
    for (const auto& lesson : lessonTable()) {
        // Lessons in the inventory have their own figures and are held to them by the shape test.
        if (expectedBlock(lesson.command)) continue;
        ++added;
        const std::string block = blockOf(lesson.text);
        BlockShape shape = measure(block);
        EXPECT_LE(shape.longest, 76) << lesson.command;
        EXPECT_EQ(shape.oddTildeLines, 0) << lesson.command;
        EXPECT_EQ(listingLinesWithStrayTilde(block), 0) << lesson.command;
        EXPECT_EQ(shape.tabs, 0) << lesson.command;
    }
    // A lesson of the inventory that is missing from the table, or stands in it twice, makes these
    // two counts differ.
    EXPECT_EQ(added, static_cast<int>(lessonTable().size() - expectedBlocks().size()));
}

// Builds every lesson again from data/ and compares it with the text compiled in, so a source
// edited without generating the texts anew shows up here.
TEST(LessonInventory, TheProgramCarriesTheBlocksAsBuilt) {
    for (const auto& lesson : lessonTable()) {
        auto r = buildLesson("b.txt", readSource(lesson.command));
        if (!r.errors.empty()) continue;  // reported by the shape test
        // Compared inside EXPECT_TRUE, a mismatch prints the lesson's number; EXPECT_EQ would
        // print both blocks whole.
        EXPECT_TRUE(blockOf(lesson.text) == r.block) << "lesson " << lesson.command << " differs from its source";
        EXPECT_EQ(lesson.title, r.title) << "lesson " << lesson.command;
    }
}

// Runs the whole generator over a small data tree and looks into what it writes. A lesson takes
// its command number from its file name, a help page from its "orden: " line, and the page's array
// is named after the file.
TEST(TextGenerator, ALessonOrAHelpPageIsOneFileInData) {
    TempDir data;
    data.file("lessons/240.txt", "título: Una lección nueva\n\n.ej  TEMA\nTexto ~resaltado~.\n");
    data.file("help/KeyReferenceLines.txt", "título: Ayuda: Teclas\norden: cmHelpKeys 105\n  F1  Ayuda\n\n  F10 Menú\n");
    std::ostringstream errors;
    ASSERT_TRUE(generateTexts(data.path(), data.path() / "out", errors)) << errors.str();
    const auto out = data.path() / "out";
    const std::string commands = slurp(out / "course/TextCommands.h");
    EXPECT_NE(commands.find("constexpr std::uint16_t cmLesson240 = 240;"), std::string::npos) << commands;
    EXPECT_NE(commands.find("constexpr std::uint16_t cmHelpKeys = 105;"), std::string::npos) << commands;
    EXPECT_NE(slurp(out / "lessons/LessonTexts.h").find("extern const char LessonText240[];"), std::string::npos);
    // The title and command lines are not rows, but the blank line between the two keys is, which
    // makes three.
    EXPECT_NE(slurp(out / "info/HelpTexts.h").find("std::array<std::string_view, 3> KeyReferenceLines;"),
              std::string::npos);
    const std::string texts = slurp(out / "BuiltinTexts.cpp");
    // The length counts code page 437 bytes, not those of the source: ó is the single byte \242,
    // so the title takes 17 where its UTF-8 form takes 18.
    EXPECT_NE(texts.find("{cmLesson240, std::string_view(\"Una lecci\\242n nueva\", 17), LessonText240}"),
              std::string::npos);
    EXPECT_NE(texts.find("{cmHelpKeys, std::string_view(\"Ayuda: Teclas\", 13), KeyReferenceLines}"),
              std::string::npos);
}

TEST(TextGenerator, RefusesTextsItCannotPlace) {
    struct Case {
        const char* name;
        const char* file;
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"lesson without a title", "lessons/240.txt", "\nTexto.\n", "240.txt:1:1: no \"título: \" line"},
        {"error lines count the title", "lessons/240.txt", "título: T\nbien\nmal `aqui`\n", "240.txt:3:5: character U+0060"},
        {"lesson not named by its number", "lessons/uno.txt", "título: T\nTexto.\n", "uno.txt: a lesson's file is named"},
        {"help page without a command", "help/X.txt", "título: T\nlinea\n", "X.txt:1:1: no \"orden: "},
        {"help row too long", "help/X.txt", "título: T\norden: cmHelpX 105\nbien\n" "1234567890123456789012345678901234567890123456789012345\n",
         "X.txt:4:1: line longer than 54"},
        {"a lesson on a help command", "lessons/101.txt", "título: T\nTexto.\n", "command 101 is both cmLesson101 and cmHelpGeneral"},
        {"one name, two numbers", "help/Y.txt", "título: T\norden: cmHelpGeneral 106\nlinea\n", "cmHelpGeneral is both command 101 and 106"},
    };
    for (const Case& c : cases) {
        TempDir data;
        // A valid page that holds command 101 under the name cmHelpGeneral, the number and the
        // name that the last two cases collide with.
        data.file("help/A.txt", "título: Ayuda\norden: cmHelpGeneral 101\nlinea\n");
        data.file(c.file, c.body);
        std::ostringstream errors;
        EXPECT_FALSE(generateTexts(data.path(), data.path() / "out", errors)) << c.name;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << c.name << ": " << errors.str();
        // One bad text holds back all output, the valid page's included, so a failed run leaves no
        // half-made set of files.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "out")) << c.name << ": nothing written";
    }
}

// A page of keys takes its rows from the key list: groups under their
// headings, a key and what it does side by side, wrapped, split into pages
// that fit without parting an entry.
TEST(TextGenerator, AKeyPageIsTypesetFromTheKeyList) {
    TempDir data;
    // The "teclas: " line stands where the rows would be and names the list, which is looked up in
    // help/ beside the page.
    data.file("help/KeysLines.txt", "título: Ayuda: Teclas\norden: cmHelpKeys 105\nteclas: keys.tsv\n");
    // Fields are separated by TABs: the key, its Spanish description, its English one. A heading
    // has the two languages only, and a line starting with # is a comment.
    std::string keys = "# comment\n== Menús\tMenus\nF10\tActiva la barra de menús\tActivates the menu bar\n"
                       "Una tecla de nombre largo\tLo que hace\tWhat it does\n"
                       "F2\tUna descripción tan larga que no cabe en una sola fila de la página y sigue\tLong\n"
                       "== Otras\tOthers\n";
    // Twenty entries of one row each, enough to push the list past one page.
    for (int i = 0; i < 20; ++i) keys += "Alt+" + std::to_string(i) + "\tHace " + std::to_string(i) + "\tDoes\n";
    data.file("help/keys.tsv", keys);
    std::ostringstream errors;
    ASSERT_TRUE(generateTexts(data.path(), data.path() / "out", errors)) << errors.str();
    const std::string texts = slurp(data.path() / "out" / "BuiltinTexts.cpp");
    // Two pages: 17 rows with the button's two left free, then the rest.
    EXPECT_NE(texts.find("std::array<std::string_view, 17> KeysLines1"), std::string::npos) << texts;
    EXPECT_NE(texts.find("std::array<std::string_view, 11> KeysLines2"), std::string::npos) << texts;
    // Descriptions start after 17 columns. A key name too long for that stands alone, with its
    // description on the row below. Rows hold 54 characters: the 17 columns and "Una descripción
    // tan larga que no cabe", which has 37, fill one exactly, so "en" begins the next. The heading
    // is matched by its start only.
    for (const char* row : {"\"\\304\\304 Men\\243s \\304", "\"F10              Activa la barra de men\\243s\"",
                            "\"Una tecla de nombre largo\"", "\"                 Lo que hace\"",
                            "\"F2               Una descripci\\242n tan larga que no cabe\"",
                            "\"                 en una sola fila de la p\\240gina y sigue\"", "\"Alt+19           Hace 19\""})
        EXPECT_NE(texts.find(row), std::string::npos) << row;
    EXPECT_EQ(texts.find("Activates"), std::string::npos) << "the Spanish half only";

    // A line that is not a key, or no list at all, stops the build.
    for (const auto& [file, body, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"help/keys.tsv", "F1\tsolo una mitad\n", "keys.tsv:1:1: a key is"},
             {"help/keys.tsv", "== Sin inglés\n", "keys.tsv:1:1: a heading is"},
             {"help/keys.tsv", "F1\tun 100% raro\todd\n", "'%' in a fixed text"},
             {"help/KeysLines.txt", "título: T\norden: cmHelpKeys 105\nteclas: otras.tsv\n", "no key list"}}) {
        TempDir bad;
        // Each case begins from a page and a list that build, then writes its own text over one of
        // them, so the refusal comes from that text alone.
        bad.file("help/KeysLines.txt", "título: Ayuda: Teclas\norden: cmHelpKeys 105\nteclas: keys.tsv\n");
        bad.file("help/keys.tsv", "F1\tAyuda\tHelp\n");
        bad.file(file, body);
        std::ostringstream out;
        EXPECT_FALSE(generateTexts(bad.path(), bad.path() / "out", out)) << body;
        EXPECT_NE(out.str().find(message), std::string::npos) << out.str();
    }
}

TEST(HelpPageTable, EachCommandsPagesInTheirOrderWithTheirHeights) {
    auto latest = helpPagesOf(cmHelpLatestVersion);
    ASSERT_EQ(latest.size(), 2u);
    // Comparing addresses shows that the table points at the generated arrays themselves, and in
    // page order; equal text stored elsewhere would not pass.
    EXPECT_EQ(latest[0].lines.data(), LatestVersionLines1.data());
    EXPECT_EQ(latest[1].lines.data(), LatestVersionLines2.data());
    EXPECT_EQ(latest[0].height(true), 21);
    EXPECT_EQ(helpPagesOf(cmHelpGeneral).size(), 1u);
    // A command that is no help page, be it a lesson or anything else, gives an empty list rather
    // than a failure.
    EXPECT_TRUE(helpPagesOf(cmShell).empty());
    EXPECT_TRUE(helpPagesOf(cmLesson212).empty());
}
