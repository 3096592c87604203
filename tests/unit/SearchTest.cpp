// Finding a phrase in the course: case and accents, "ñ", runs of blanks
// and line breaks, and hits in course order.
#include "framework/base/Cp437Literal.h"
#include "lessons/CourseSearch.h"

#include <gtest/gtest.h>

using namespace cp437::literals;

namespace {

using Mode = TextMatcher::Mode;

LessonSearchText lessonOf(std::vector<SearchLine> lines) { return LessonSearchText(std::move(lines)); }
SearchLine text(std::string_view s) { return {false, std::string(s)}; }
SearchLine example(std::string_view s) { return {true, std::string(s)}; }

std::size_t count(std::string_view phrase, std::string_view in, Mode mode) {
    CourseSearch course({lessonOf({text(in)})});
    return course.find(phrase, mode).size();
}

TEST(TextMatcher, CaseAndAccentsByDefaultExactOnRequest) {
    const struct {
        const char* phrase;
        std::string_view in;
        std::size_t folded, exact;
    } cases[] = {
        {"funcion", "una Función"_cp, 1, 0},
        {"funcion", "FUNCION y funcion"_cp, 2, 1},
        {"Función", "la funcion"_cp, 1, 0},
        {"PUNTERO", "puntero Puntero"_cp, 2, 0},
        {"", "algo"_cp, 0, 0},
        {"n", "año"_cp, 0, 0},           // ñ is a letter of its own
        {"año", "ano"_cp, 0, 0},
        {"año", "AÑO año"_cp, 2, 1},     // and it has a capital
        {"pinguino", "pingüino"_cp, 1, 0},
        {"ejecucion", "EJECUCION ejecución"_cp, 2, 0},
        {"aa", "aaaa"_cp, 2, 2},            // no match overlaps the one before
        {"de", "de-de de"_cp, 3, 3},
    };
    for (const auto& c : cases) {
        const std::string phrase = c.phrase[0] ? cp437::fromUtf8(c.phrase) : std::string();
        EXPECT_EQ(count(phrase, c.in, Mode::Folded), c.folded) << c.phrase << " in " << cp437::toUtf8(c.in);
        EXPECT_EQ(count(phrase, c.in, Mode::Exact), c.exact) << c.phrase << " in " << cp437::toUtf8(c.in) << " exactly";
    }
    EXPECT_EQ(TextMatcher::fold(0xA5), 0xA4);  // Ñ -> ñ
    EXPECT_EQ(TextMatcher::fold('N'), 'n');
    EXPECT_EQ(TextMatcher::fold(0x90), 'e');  // É
    EXPECT_EQ(TextMatcher::fold(0xB3), 0xB3);  // a box-drawing line stays
}

TEST(LessonSearchText, RunsOfBlanksAndLineBreaksMatchAnyRunOfBlanks) {
    const LessonSearchText lesson = lessonOf({
        text("  Un registro   "),           // 0
        text("    variante tiene campos"),  // 1: across a line break and its blanks
        text(""),                           // 2
        text("registro"),                   // 3: across an empty line too
        text(""),                           // 4
        text("variante"),                   // 5
        example(" registro"),               // 6: and across the lines of a listing
        example("\tvariante"),              // 7
        text("registrovariante"),           // 8: but a run is never nothing
    });
    CourseSearch course({lesson});
    const std::vector<SearchHit> hits = course.find("registro variante", Mode::Folded);
    // From "registro" on line 0 to the end of "variante" on line 1, and so on.
    EXPECT_EQ(hits, (std::vector<SearchHit>{{0, 0, 5, 1, 12}, {0, 3, 0, 5, 8}, {0, 6, 1, 7, 9}}));
    // However the phrase's own blanks run, pasted with its line breaks or
    // with blanks around it.
    for (const char* phrase : {"registro  variante", "registro\n  variante", " registro\tvariante ", "registro\r\nvariante"})
        EXPECT_EQ(course.find(phrase, Mode::Exact), hits) << phrase;
    EXPECT_EQ(course.find("   ", Mode::Folded).size(), 0u);
    // Words within lines keep their places.
    EXPECT_EQ(course.find("campos", Mode::Exact), (std::vector<SearchHit>{{0, 1, 19, 1, 25}}));
    EXPECT_EQ(course.find("variante", Mode::Exact).size(), 4u);
    EXPECT_EQ(lesson.lineText(1), "    variante tiene campos");
}

TEST(LessonSearchText, PositionsOfTheSqueezedText) {
    const LessonSearchText lesson = lessonOf({text("ab "), text("  cd"), example("ef")});
    EXPECT_EQ(lesson.squeezed(), "ab cd ef");
    using P = LessonSearchText::Position;
    EXPECT_EQ(lesson.positionOf(0), (P{0, 0}));
    EXPECT_EQ(lesson.positionOf(2), (P{0, 2}));  // a run stands where it starts
    EXPECT_EQ(lesson.positionOf(3), (P{1, 2}));  // "c", after the blanks left out
    EXPECT_EQ(lesson.positionOf(5), (P{1, 4}));  // the line end
    EXPECT_EQ(lesson.positionOf(6), (P{2, 0}));
    EXPECT_EQ(lesson.positionFrom(7, 1), (P{2, 1}));
    const LessonSearchText none = lessonOf({});
    EXPECT_EQ(none.positionOf(0), (P{0, 0}));
}

TEST(CourseSearch, HitsInCourseOrderAndOneLessonAlone) {
    CourseSearch course({
        lessonOf({text("nada")}),
        lessonOf({text("un puntero, dos punteros"), text(""), text("Puntero")}),
        lessonOf({text("sin eso")}),
        lessonOf({example(" p: ^puntero;")}),
    });
    const std::vector<SearchHit> all = course.find("puntero", Mode::Folded);
    EXPECT_EQ(all, (std::vector<SearchHit>{{1, 0, 3, 0, 10}, {1, 0, 16, 0, 23}, {1, 2, 0, 2, 7}, {3, 0, 5, 0, 12}}));
    EXPECT_EQ(CourseSearch::lessonsIn(all), 2);
    EXPECT_EQ(course.find("puntero", Mode::Exact).size(), 3u);
    EXPECT_EQ(course.find("puntero", Mode::Folded, 3), (std::vector<SearchHit>{{3, 0, 5, 0, 12}}));
    EXPECT_TRUE(course.find("puntero", Mode::Folded, 2).empty());
    EXPECT_TRUE(course.find("puntero", Mode::Folded, 9).empty());
    EXPECT_EQ(CourseSearch::lessonsIn({}), 0);
}

} // namespace

// ---- Lessons as blocks: the marks and the markers are not text

#include "course/CommandTable.h"
#include "search/SearchSession.h"
#include "lessons/model/LessonFormat.h"

namespace {

TEST(SearchSession, MarksAndMarkersAreNotTextAndLinesKeepTheirNumbers) {
    const std::string block = LessonFormat::block({
        "",
        ".ej Leccion 1: ~unidades~ y mas",     // line 2: an example, its "~" shown
        "Las ~unidades~ de Turbo Pascal",      // line 3
        "se parten en uni~dades~ y se",        // line 4: a word split by a mark
        "  compilan aparte.",                  // line 5: same paragraph
        ".ej uses Crt;",                       // line 6
    });
    const LessonEntry lesson{cmLesson212, "Unidades", block.c_str()};
    SearchSession s({&lesson});
    const auto& hits = s.run("unidades", TextMatcher::Mode::Folded, -1);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], (SearchHit{0, 1, 13, 1, 21}));  // between the example's visible "~"
    EXPECT_EQ(hits[1], (SearchHit{0, 2, 4, 2, 12}));
    EXPECT_EQ(hits[2], (SearchHit{0, 3, 13, 3, 21}));
    EXPECT_EQ(s.run("~unidades~", TextMatcher::Mode::Exact, -1), (std::vector<SearchHit>{{0, 1, 12, 1, 22}}));
    EXPECT_TRUE(s.run(".ej", TextMatcher::Mode::Folded, -1).empty());
    EXPECT_EQ(s.run("se compilan", TextMatcher::Mode::Folded, -1), (std::vector<SearchHit>{{0, 3, 24, 4, 10}}));
    EXPECT_TRUE(s.run("crt; se", TextMatcher::Mode::Folded, -1).empty());

    // Next and previous from a place, and a row of the results.
    s.run("u", TextMatcher::Mode::Folded, -1);
    const int first = s.hitAfter(0, 2, -1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(s.hits()[static_cast<std::size_t>(first)].line, 2);
    EXPECT_EQ(s.hitBefore(0, 2, -1), first - 1);
    EXPECT_EQ(s.hitAfter(0, 99, 0), -1);
    EXPECT_EQ(s.hitBefore(0, 0, 0), -1);
    s.run("partes", TextMatcher::Mode::Folded, -1);
    EXPECT_TRUE(s.hits().empty());
    s.run("parten", TextMatcher::Mode::Folded, -1);
    EXPECT_EQ(s.describe(s.hits()[0], 60), "Unidades                    4  se parten en unidades y se");
    // Narrow, the title gives way to the line.
    EXPECT_EQ(s.describe(s.hits()[0], 20), "Unidades    4  ... p");
}

} // namespace
