// The lesson model: lines read from a block as the viewer shows them, their
// decoding into text and highlights, and the complete programs a lesson lists.
#include "course/CommandTable.h"
#include "lessons/TLessonViewer.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/ProgramListing.h"

#include <gtest/gtest.h>

namespace {

using Kind = LessonLine::Kind;
using Span = LessonLine::Span;

// The block goes over as a bare pointer with no length, so it must carry its own end: every block
// used here finishes with \xF0. Callers pass temporaries that are gone once the call returns, so
// the Lesson has to own its text.
Lesson lessonOf(const std::string& block) { return Lesson::fromBlock(999, "Prueba", block.c_str()); }

} // namespace

TEST(LessonModel, DecodesEachKindOfLine) {
    struct Case {
        const char* name;
        const char* line;
        Kind kind;
        const char* text;
        // Half-open column ranges in the decoded text, counted after the tildes are gone: "~a~ b
        // ~cd~" becomes "a b cd", with 0 to 1 for "a" and 4 to 6 for "cd".
        std::vector<Span> highlights;
        bool leavesOpen;
    };
    // The marker counts only in lower case at column 0. It is cut off and the blanks after it
    // stay, so ".ej  a~b~" gives two blanks and then "a~b~", its tildes plain text.
    const Case cases[] = {
        {"plain", "uno dos", Kind::ordinary, "uno dos", {}, false},
        {"two highlights", "~a~ b ~cd~", Kind::ordinary, "a b cd", {{0, 1}, {4, 6}}, false},
        {"open to the end", "~Indice", Kind::ordinary, "Indice", {{0, 6}}, true},
        {"empty pair", "a~~b", Kind::ordinary, "ab", {}, false},
        {"example keeps its tildes", ".ej  a~b~", Kind::example, "  a~b~", {}, false},
        {"marker alone", ".ej", Kind::example, "", {}, false},
        {"marker not at the start", " .ej x", Kind::ordinary, " .ej x", {}, false},
        {"upper case is no marker", ".EJ x", Kind::ordinary, ".EJ x", {}, false},
        {"tab kept as it is", "a\tb", Kind::ordinary, "a\tb", {}, false},
    };
    for (const Case& c : cases) {
        LessonLine l = LessonLine::decode(c.line, 7);
        EXPECT_EQ(l.number, 7) << c.name;
        EXPECT_EQ(l.kind, c.kind) << c.name;
        EXPECT_EQ(l.text, c.text) << c.name;
        EXPECT_EQ(l.highlights, c.highlights) << c.name;
        // Asked of the raw line, since the decoded one no longer tells: "~Indice" gets a range
        // that ends with its text, 0 to 6, just as a closed pair would.
        EXPECT_EQ(LessonLine::leavesHighlightOpen(c.line), c.leavesOpen) << c.name;
    }
}

TEST(LessonModel, AHighlightCarriedIntoALineStartsItLit) {
    LessonLine l = LessonLine::decode("sigue~ y acaba", 2, true);
    EXPECT_EQ(l.text, "sigue y acaba");
    // Starting lit, the first tilde closes at column 5. Started unlit, the same tilde would open
    // there and light " y acaba" instead.
    EXPECT_EQ(l.highlights, (std::vector<Span>{{0, 5}}));
    // An example line neither uses nor ends a carried highlight.
    EXPECT_TRUE(LessonLine::forEachRun(".ej x", [](std::string_view, bool lit) { EXPECT_FALSE(lit); }, true));
}

// A highlight a line leaves open carries into the next line when that line
// closes it; otherwise it ends with its own row.
TEST(LessonModel, AnOpenHighlightCarriesOnlyIntoALineThatClosesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Span> last;  // the last line's highlights
    };
    // Whether a highlight carries depends on the next line having a tilde to close it. A tilde at
    // column 0 closes it with nothing lit, so no range results. After an example line nothing is
    // carried, so in "b~ c" the tilde opens, lighting columns 1 to 3 of "b c".
    const Case cases[] = {
        {"closed on the next line", {"uno ~abre", "cierra~ y sigue"}, {{0, 6}}},
        {"closed at the start of the next line", {"uno ~abre", "~cero, sigue"}, {}},
        {"no mark on the next line", {"uno ~abre", "sin marca"}, {}},
        {"an example line takes none", {"uno ~abre", ".ej ej~"}, {}},
        {"nor does the line after it", {"uno ~abre", ".ej ej", "b~ c"}, {{1, 3}}},
        {"closed on its own line", {"a ~b~ c", "d~ e"}, {{1, 3}}},
        {"carried twice", {"~a", "b~ c ~d", "e~ f"}, {{0, 1}}},
        {"an empty line between", {"~a", "", "b~ c"}, {{1, 3}}},
    };
    for (const Case& c : cases) {
        Lesson lesson = lessonOf(LessonFormat::block(c.lines));
        // Indexed from the input, not with back(): the block ends its last line too, which gives
        // the lesson one more, empty row.
        EXPECT_EQ(lesson.lines[c.lines.size() - 1].highlights, c.last) << c.name;
        // The opening line is lit to its own end whether or not the next line takes the highlight
        // over.
        EXPECT_EQ(lesson.lines[0].highlights.empty(), c.lines[0].find('~') == std::string::npos) << c.name;
    }
}

TEST(LessonModel, EachTabBecomesOneBlank) {
    // In the third line the tab stands at column 8, where eight-column tab stops would give eight
    // blanks; one is expected.
    Lesson lesson = lessonOf(LessonFormat::block({"a\tb ~c\td~", ".ej x\ty", "12345678\t9"}));
    EXPECT_EQ(lesson.lines[0].text, "a b c d");
    EXPECT_EQ(lesson.lines[0].highlights, (std::vector<Span>{{4, 7}}));
    EXPECT_EQ(lesson.lines[1].text, " x y");
    EXPECT_EQ(lesson.lines[2].text, "12345678 9");
    // decode alone keeps them, for those who need the line as written.
    EXPECT_EQ(LessonLine::decode("a\tb", 1).text, "a\tb");
}

TEST(LessonModel, LinesAreTheViewersRowsWithTheirNumbers) {
    // Every built-in lesson: one model line per stored line, in order, with
    // the number of its row from 1.
    for (const auto& entry : lessonTable()) {
        Lesson lesson = Lesson::fromBlock(entry.command, entry.title, entry.text);
        TLessonViewer viewer(TRect(0, 0, 78, 21), nullptr, nullptr, entry.text);
        // Must stop the test on a mismatch, because the loop below uses the model's index on the
        // viewer's rows.
        ASSERT_EQ(static_cast<int>(lesson.lines.size()), viewer.LineCount()) << entry.command;
        for (std::size_t i = 0; i < lesson.lines.size(); ++i) {
            const LessonLine& l = lesson.lines[i];
            ASSERT_EQ(l.number, static_cast<int>(i) + 1);
            // The viewer draws the lines the model gives.
            EXPECT_EQ(viewer.Shown()[i].text, l.text);
            EXPECT_EQ(viewer.Shown()[i].highlights, l.highlights);
        }
        // line() counts from 1, as the row numbers do, so the size itself names the last row and 0
        // names none.
        EXPECT_EQ(lesson.line(static_cast<int>(lesson.lines.size()))->text, "") << "the empty last row";
        EXPECT_EQ(lesson.line(0), nullptr);
    }
}

TEST(LessonModel, ReadsBlocksOfAnyShapeAsTheViewerDoes) {
    struct Case {
        const char* name;
        std::string block;
        std::vector<std::string> lines;
    };
    // Has to stay longer than both kMaxLine and kMaxStoredLine, or the cuts checked below would
    // not happen.
    const std::string longLine(300, 'x');
    // A leading line end makes no row, while the one before \xF0 leaves an empty last row. A lone
    // LF is dropped without a break, so "b\nc" reads as "bc".
    const Case cases[] = {
        {"terminator only", "\xF0", {}},
        {"stored block", "\r\nuno\r\ndos\r\n\xF0", {"uno", "dos", ""}},
        {"no leading line end", "uno\r\n\xF0", {"uno", ""}},
        {"lone CR ends a line, lone LF none", "\r\na\rb\nc\r\n\xF0", {"a", "bc", ""}},
        {"a line is cut to what the viewer keeps", "\r\n" + longLine + "\r\n\xF0",
         {longLine.substr(0, LessonFormat::kMaxLine), ""}},
    };
    for (const Case& c : cases) {
        Lesson lesson = lessonOf(c.block);
        std::vector<std::string> texts;
        for (const auto& l : lesson.lines) texts.push_back(l.text);
        EXPECT_EQ(texts, c.lines) << c.name;
    }
    EXPECT_EQ(LessonFormat::block({"a", ""}), "\r\na\r\n\r\n\xF0");
    // Storing has a limit of its own, applied when the line is written rather than when it is
    // read.
    EXPECT_EQ(LessonFormat::storedLine(longLine).size(), static_cast<std::size_t>(LessonFormat::kMaxStoredLine));
}

TEST(ProgramListings, FindsEachCompleteProgramWithItsLines) {
    Lesson lesson = lessonOf(LessonFormat::block({
        "Un ejemplo:",
        ".ej program Hola;",
        ".ej uses Graph;",
        ".ej begin",
        ".ej   writeln('~Hola~');",
        ".ej end.",
        "Y otro, en ~texto~ normal:",
        "program Dos;",
        "begin",
        "end.",
        ".ej program Roto;",
        "Aqui se interrumpe.",
    }));
    // One pass gives both results: programs that reach their "end." go to listings, with or
    // without the marker, and the others to problems.
    auto scan = ProgramListing::find(lesson.lines);
    ASSERT_EQ(scan.listings.size(), 2u);
    const ProgramListing& hola = scan.listings[0];
    EXPECT_EQ(hola.name, "hola");
    EXPECT_EQ(hola.firstLine, 2);  // the rows' numbers: the leading line end gives none
    EXPECT_EQ(hola.lastLine, 6);
    // Taken from the decoded rows: the marker is gone but the blank after it stays, the tildes
    // survive as example text, and each row ends in a line feed.
    EXPECT_EQ(hola.text, " program Hola;\n uses Graph;\n begin\n   writeln('~Hola~');\n end.\n");
    EXPECT_EQ(hola.uses, std::vector<std::string>{"graph"});
    // The reason comes from the uses clause, with the unit name in lower case; Dos names no unit
    // and so has none.
    EXPECT_EQ(hola.exemptReason, "uses unit graph");
    EXPECT_EQ(scan.listings[1].name, "dos");
    EXPECT_EQ(scan.listings[1].exemptReason, "");
    ASSERT_EQ(scan.problems.size(), 1u);
    // Roto starts on row 11 and the block runs out without its "end.", so it is reported by that
    // row and left out of the two listings.
    EXPECT_EQ(scan.problems[0], "line 11: program roto has no final 'end.' in an unbroken listing");
}
