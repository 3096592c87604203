// Prose wrapped again at a narrower width: which lines the lesson model
// takes for prose, the rows a width gives, places through the wrapping, the
// viewer's position and marks on them, and the window's choice kept.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/LessonLayout.h"
#include "state/DesktopState.h"
#include "state/StateSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Lesson lessonOf(const std::vector<std::string>& lines) {
    const std::string block = LessonFormat::block(lines);
    return Lesson::fromBlock(999, "Prueba", block.c_str());
}

// Each paragraph as "first-last/hang", lines from 1.
std::vector<std::string> paragraphs(const Lesson& l) {
    std::vector<std::string> out;
    for (const ProseParagraph& p : l.prose)
        out.push_back(std::to_string(p.first + 1) + "-" + std::to_string(p.last + 1) + "/" + std::to_string(p.hang));
    return out;
}

// The rows a layout gives, as text.
std::vector<std::string> rowsOf(const Lesson& l, const LessonLayout& lay) {
    std::vector<std::string> out;
    for (int r = 0; r < lay.rowCount(); ++r) {
        std::string row;
        for (const LessonLayout::Piece& p : lay.row(r)) {
            if (static_cast<int>(row.size()) < p.at) row.resize(static_cast<std::size_t>(p.at), ' ');
            row += l.lines[static_cast<std::size_t>(p.line)].text.substr(static_cast<std::size_t>(p.column),
                                                                           static_cast<std::size_t>(p.length));
        }
        out.push_back(row);
    }
    return out;
}

const std::string kLong = "uno dos tres cuatro cinco seis siete ocho nueve diez once doce";  // 62

} // namespace

TEST(ProseParagraphs, TheModelTellsProseFromWhatKeepsItsLines) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> prose;
    } cases[] = {
        {"a paragraph, and one after a blank line", {kLong, kLong, "", kLong}, {"1-2/0", "4-4/0"}},
        {"a heading and its underline", {"1. Un apartado", "--------------", "", kLong}, {"4-4/0"}},
        {"example lines", {".ej  program Uno;", ".ej  begin", kLong}, {"3-3/0"}},
        {"list items, each with its hanging indent", {"- " + kLong, "  " + kLong, "- " + kLong, "12. " + kLong, "    x"},
         {"1-2/2", "3-3/2", "4-5/4"}},
        {"a block indented as a whole", {"  " + kLong, "  " + kLong}, {}},
        {"columns", {"Nombre     Edad", "Pepe       30"}, {}},
        {"a short line that is not the last", {"La solución clásica es el", kLong}, {}},
        {"a number that a line of a paragraph starts with", {kLong + " hasta", "1. Entonces " + kLong}, {"1-2/0"}},
        {"a list after a sentence", {"En resumen:", "- " + kLong, "  " + kLong}, {"1-1/0", "2-3/2"}},
        {"code without its marker", {"program Agenda;", "uses Crt;", "", "begin", "  x := 1;", "end."}, {}},
        {"a highlight and a TAB stay prose", {"~Ya~ hemos\tusado " + kLong, kLong}, {"1-2/0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(paragraphs(lessonOf(c.lines)), c.prose) << c.what;
}

TEST(LessonLayout, WrapsProseAtWordsKeepingIndentsAndLeavesTheRestAlone) {
    const Lesson l = lessonOf({"Ya hemos  usado muchas veces la", "orden WriteLn.", "", "- Un punto de una lista larga que",
                               "  sigue aqui.", ".ej  program Largo; begin end.", "Palabraenormementelarga y fin."});
    LessonLayout lay;
    lay.build(l, 20);
    EXPECT_EQ(rowsOf(l, lay), (std::vector<std::string>{
                                  "Ya hemos  usado",  // blanks inside a line stay
                                  "muchas veces la",  // a line break is one blank
                                  "orden WriteLn.",
                                  "",
                                  "- Un punto de una",
                                  "  lista larga que",  // under the item's text
                                  "  sigue aqui.",
                                  "  program Largo; begin end.",  // an example keeps its line
                                  "Palabraenormementela",         // a word wider than a row is cut
                                  "rga y fin.",
                                  "",
                              }));
    EXPECT_EQ(lay.widest(), 27);
    // Places: a row starts where its first piece does; a place maps to its
    // row and column, the last row starting at or before it.
    EXPECT_EQ(lay.placeOf(1).line, 0);
    EXPECT_EQ(lay.placeOf(1).column, 16);
    EXPECT_EQ(lay.rowOf({0, 29}), 1);  // "la", after "veces "
    EXPECT_EQ(lay.columnOf({0, 29}), 13);
    EXPECT_EQ(lay.rowOf({1, 6}), 2);  // "WriteLn."
    EXPECT_EQ(lay.columnOf({1, 6}), 6);
    EXPECT_EQ(lay.rowOf({5, 0}), 7);
    // No wrapping, or a width all lines fit: a row a line.
    for (int width : {0, 40}) {
        lay.build(l, width);
        EXPECT_EQ(lay.rowCount(), static_cast<int>(l.lines.size())) << width;
    }
}

// Every lesson at three widths: no row of wrapped prose is wider than the
// width, every visible character of every line is on exactly one row in
// order, and a row's own place gives the row back.
TEST(LessonLayout, EveryLessonAtAnyWidthShowsEachCharacterOnceInOrder) {
    for (const LessonEntry& e : lessonTable()) {
        const Lesson l = Lesson::fromBlock(e.command, e.title, e.text);
        std::vector<bool> prose(l.lines.size(), false);
        for (const ProseParagraph& p : l.prose)
            for (int i = p.first; i <= p.last; ++i) prose[static_cast<std::size_t>(i)] = true;
        for (int width : {12, 38, 58}) {
            LessonLayout lay;
            lay.build(l, width);
            std::vector<int> next(l.lines.size(), 0);  // the next column of each line not yet seen
            for (int r = 0; r < lay.rowCount(); ++r) {
                ASSERT_EQ(lay.rowOf(lay.placeOf(r)), r) << e.command << " row " << r;
                for (const LessonLayout::Piece& p : lay.row(r)) {
                    const std::string& text = l.lines[static_cast<std::size_t>(p.line)].text;
                    if (prose[static_cast<std::size_t>(p.line)] && p.length > 0 && text.size() > static_cast<std::size_t>(width)) {
                        ASSERT_LE(p.at + p.length, width) << e.command << " line " << p.line + 1;
                    }
                    // Only blanks are left out between pieces of a line.
                    const int was = next[static_cast<std::size_t>(p.line)];
                    ASSERT_GE(p.column, was) << e.command << " line " << p.line + 1;
                    for (int c = was; c < p.column; ++c)
                        ASSERT_EQ(text[static_cast<std::size_t>(c)], ' ') << e.command << " line " << p.line + 1;
                    next[static_cast<std::size_t>(p.line)] = p.column + p.length;
                }
            }
            for (std::size_t i = 0; i < l.lines.size(); ++i) {
                const std::string& text = l.lines[i].text;
                const auto last = text.find_last_not_of(' ');
                ASSERT_TRUE(last == std::string::npos || next[i] > static_cast<int>(last)) << e.command << " line " << i + 1;
            }
        }
    }
}

namespace {

TLessonViewer* open203(Course& c, TRect bounds) {
    c.command(cmLesson203);
    c.front()->Place(bounds);
    c.run();
    return Course::viewerOf(c.front());
}

int lineOf(const Lesson& l, std::string_view start) {
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        if (l.lines[i].text.rfind(start, 0) == 0) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

TEST(LessonReflow, TheTopLineStaysThroughNarrowAndWideAndMarksLandOnTheirRows) {
    Course c;
    TLessonViewer* v = open203(c, TRect(0, 0, 80, 23));
    const int para = lineOf(v->lesson(), "Ya hemos usado");
    ASSERT_GT(para, 0);
    v->ScrollToLine(para + 2, 0);
    c.run();
    EXPECT_EQ(v->TopLine(), para + 2);
    // To 40 columns and back: the same line at the top, though it starts
    // inside a wrapped row there.
    c.front()->Place(TRect(0, 0, 40, 23));
    c.run();
    EXPECT_EQ(v->TopLine(), para + 2);
    EXPECT_GT(v->limit.y, v->LineCount());
    c.front()->Place(TRect(0, 0, 80, 23));
    c.run();
    EXPECT_EQ(v->TopLine(), para + 2);
    EXPECT_EQ(v->delta.y, para + 1);
    // At 40 columns the paragraph's second line starts inside the second
    // row: going to it from that row says its number on the frame.
    c.front()->Place(TRect(0, 0, 40, 23));
    c.run();
    v->ScrollToLine(para, 0);
    c.key(kbDown);
    c.run();
    EXPECT_NE(c.row(23).find("nea " + std::to_string(para) + " de"), std::string::npos) << c.row(23);
    v->ScrollToLine(para + 1, 0);
    c.run();
    EXPECT_NE(c.row(23).find("nea " + std::to_string(para + 1) + " de"), std::string::npos) << c.row(23);
    // A mark on the paragraph's second line at 40 columns: on the row that
    // shows those columns, in the selection colour.
    c.front()->Place(TRect(0, 0, 40, 23));
    c.run();
    const std::string& second = v->Shown()[static_cast<std::size_t>(para)].text;
    const int at = static_cast<int>(second.find("Write"));
    v->ShowMark({para, at, para, at + 5});
    c.run();
    const int row = v->layout().rowOf({para, at}) - v->delta.y;
    const int cell = 2 + v->layout().columnOf({para, at}) - v->delta.x;
    const TPoint screen = v->MakeGlobal({cell, row});
    EXPECT_EQ(c.text(screen.y, screen.x, 5), "Write") << c.screen();
    EXPECT_EQ(c.attr(screen.x, screen.y), v->GetColor(2));
}

TEST(LessonReflow, TheToggleIsTheWindowsAndTheStateKeepsItOff) {
    Course c;
    TLessonViewer* v = open203(c, TRect(0, 0, 40, 23));
    const int wrapped = v->limit.y;
    EXPECT_GT(wrapped, v->LineCount());
    c.command(cmReflow);
    EXPECT_FALSE(v->Reflow());
    EXPECT_EQ(v->limit.y, v->LineCount());
    const DesktopState kept = c.app.CaptureState();
    ASSERT_EQ(kept.windows.size(), 1u);
    EXPECT_FALSE(kept.windows[0].reflow);
    // In the text: a window with reflow off has a last word "0"; one written
    // before the choice was kept reads as on, and another last word is
    // refused.
    const DesktopState::LineCount lines = [](int n) { return lessonLineCount(n); };
    auto written = [&](DesktopState state) {
        StateSections out;
        out.add("desktop", state.section(lines));
        return out.compose();
    };
    auto read = [&](const std::string& text, DesktopState& into) {
        StateSections in;
        in.add("desktop", into.section(lines));
        return in.read(text);
    };
    const std::string text = written(kept);
    EXPECT_NE(text.find(" 0\n"), std::string::npos) << text;
    DesktopState back;
    EXPECT_TRUE(read(text, back).whole) << text;
    EXPECT_EQ(back.windows, kept.windows);
    DesktopState old;
    EXPECT_TRUE(read("tivel-state 1\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 5 0\nend\n", old).whole);
    ASSERT_EQ(old.windows.size(), 1u);
    EXPECT_TRUE(old.windows[0].reflow);
    DesktopState odd;
    const auto report = read("tivel-state 1\nwindow 212 0 0 80 23 80 23 0 0 0 80 23 5 0 1\nend\n", odd);
    EXPECT_TRUE(odd.windows.empty());
    EXPECT_FALSE(report.dropped.empty());
    c.command(cmReflow);
    EXPECT_EQ(v->limit.y, wrapped);
}
