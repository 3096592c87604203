// The lesson window and its viewer over small blocks made for each case:
// how a block becomes stored lines, how rows are drawn, the scroll bar's
// range, and windows over the same block.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/views/TScrollBar.h"
#include "framework/platform/terminal/CellStyle.h"
#include "lessons/LessonTexts.h"
#include "lessons/model/LessonBlockReader.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>

namespace {

// On an 80 x 25 screen a lesson window covers the desktop, and its viewer
// (78 x 21) starts at screen column 1, row 2.
constexpr int kLeft = 1, kTop = 2, kWidth = 78, kRows = 21;
constexpr std::uint8_t kNormal = 0x17, kExample = 0x1B, kHighlight = 0x1F;

TLessonViewer* open(Course& c, const char* block) {
    c.app.Lessons().OpenLesson("Prueba", block);
    c.run();
    return Course::viewerOf(c.front());
}

std::vector<std::string> stored(TLessonViewer* v) {
    std::vector<std::string> out;
    for (const LessonLine& l : v->Shown()) out.push_back("  " + l.text);
    return out;
}

// Row i of the viewer: its characters (code page 437) and one letter per
// cell for the attribute: n normal, e example, h highlight, ? anything else.
std::string rowChars(Course& c, int i) {
    std::string s;
    for (int x = 0; x < kWidth; ++x) s += static_cast<char>(c.at(kLeft + x, kTop + i).ch);
    return s;
}

std::string rowKinds(Course& c, int i, std::uint8_t normal = kNormal, std::uint8_t example = kExample,
                     std::uint8_t highlight = kHighlight) {
    std::string s;
    for (int x = 0; x < kWidth; ++x) {
        std::uint8_t a = c.attr(kLeft + x, kTop + i);
        s += a == normal ? 'n' : a == example ? 'e' : a == highlight ? 'h' : '?';
    }
    return s;
}

std::string padded(std::string s, std::size_t n = kWidth) {
    s.resize(n, ' ');
    return s;
}

TScrollBar* barOf(TWindow* w) {
    for (TView* p : w->subviews())
        if (auto* b = dynamic_cast<TScrollBar*>(p)) return b;
    return nullptr;
}

// A block of n numbered lines ("linea 1" ...), as stored blocks are made.
std::string numbered(int n) {
    std::string b = "\r\n";
    for (int i = 1; i <= n; ++i) b += "linea " + std::to_string(i) + "\r\n";
    return b + "\xF0";
}

} // namespace

TEST(LessonLoading, LinesOfSmallBlocks) {
    struct Case {
        const char* name;
        std::string block;
        std::vector<std::string> lines;
        int width;  // of the widest row as drawn: marks and markers take no cell, a TAB takes one
    };
    const Case cases[] = {
        {"only the terminator", "\xF0", {}, 0},
        {"CR LF CR LF .ej", "\r\n\r\n.ej Hola\r\n\xF0", {"  ", "   Hola", "  "}, 7},
        {"CR LF .ej", "\r\n.ej Hola\r\n\xF0", {"   Hola", "  "}, 7},
        {"last line with CR LF", "\r\nuno\r\ndos\r\n\xF0", {"  uno", "  dos", "  "}, 5},
        {"last line without CR LF", "\r\nuno\r\ndos\xF0", {"  uno", "  dos"}, 5},
        {"no leading CR LF", "uno\r\ndos\xF0", {"  uno", "  dos"}, 5},
        {"a lone CR ends a line, a lone LF none", "\r\nuno\rdos\nfin\xF0", {"  uno", "  dosfin"}, 8},
        {"bytes after the terminator are not read", "\r\nuno\xF0\r\notra\r\n", {"  uno"}, 5},
        {"a TAB is one blank", "\r\nA\tB\r\n\xF0", {"  A B", "  "}, 5},
        {"marks take no cell", "\r\n~uno~ dos\r\n\xF0", {"  uno dos", "  "}, 9},
    };
    for (const Case& k : cases) {
        Course c;
        TLessonViewer* v = open(c, k.block.c_str());
        EXPECT_EQ(stored(v), k.lines) << k.name;
        EXPECT_EQ(v->limit.y, static_cast<int>(k.lines.size())) << k.name;
        EXPECT_EQ(v->limit.x, k.width) << k.name;
        EXPECT_TRUE(v->Loaded);
        EXPECT_TRUE(v->Valid(cmClose));
    }
}

TEST(LessonLoading, ALineOf300CharactersKeepsItsFirst253) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
    const std::string block = "\r\n" + line + "\r\nsigue\r\n\xF0";
    Course c;
    TLessonViewer* v = open(c, block.c_str());
    ASSERT_EQ(v->LineCount(), 3);
    EXPECT_EQ(v->Shown()[0].text, line.substr(0, 253));
    EXPECT_EQ(v->Shown()[1].text, "sigue");
    EXPECT_EQ(v->limit.x, 255);
    EXPECT_EQ(rowChars(c, 0), "  " + line.substr(0, kWidth - 2));
}

TEST(LessonDrawing, ExampleAndOrdinaryRows) {
    struct Case {
        const char* name;
        std::string line;   // one line of the block
        std::string chars;  // what the row shows, before the blank fill
        std::string kinds;  // attribute per cell of `chars`, the rest normal
    };
    const Case cases[] = {
        // The margin of an example row is a blank like any other.
        {"example", ".ej Hola", "   Hola", "nneeeee"},
        {"example with no blank after the marker", ".ej=====", "  =====", "nneeeee"},
        {"marker alone", ".ej", "  ", "nn"},
        {"tilde in an example line", ".ej a~b~c", "   a~b~c", "nneeeeee"},
        {"marker in capitals", ".EJ Hola", "  .EJ Hola", "nnnnnnnnnn"},
        {"marker after a blank", " .ej Hola", "   .ej Hola", "nnnnnnnnnnn"},
        {"marker after a character", "x.ej ~Hola~", "  x.ej Hola", "nnnnnnnhhhh"},
        {"a word between two tildes", "uno ~dos~ tres", "  uno dos tres", "nnnnnnhhhnnnnn"},
        {"a single tilde highlights the rest", "uno ~dos tres", "  uno dos tres", "nnnnnnhhhhhhhh"},
        {"a line that starts with a tilde", "~begin", "  begin", "nnhhhhh"},
        {"a lone tilde", "~", "  ", "nn"},
    };
    for (const Case& k : cases) {
        Course c;
        const std::string block = "\r\n" + k.line + "\r\notra\r\n\xF0";
        open(c, block.c_str());
        EXPECT_EQ(rowChars(c, 0), padded(k.chars)) << k.name;
        EXPECT_EQ(rowKinds(c, 0), k.kinds + std::string(kWidth - k.kinds.size(), 'n')) << k.name;
        // The next row starts in the normal colour whatever the line before left open.
        EXPECT_EQ(rowChars(c, 1), padded("  otra")) << k.name;
        EXPECT_EQ(rowKinds(c, 1), std::string(kWidth, 'n')) << k.name;
    }
}

TEST(LessonDrawing, WideLinesFillTheRowAndScrollSidewaysToTheirEnd) {
    Course c;
    // Marks and the example marker take no cell, so a wide line fills the
    // row to the edge; scrolled to the end, its last characters show.
    const std::string wide = std::string(99, 'x') + "E";
    const std::string block = "\r\n.ej " + wide + "\r\n~a~" + wide + "O\r\n\xF0";
    TLessonViewer* v = open(c, block.c_str());
    EXPECT_EQ(rowChars(c, 0), "   " + wide.substr(0, kWidth - 3));
    EXPECT_EQ(rowKinds(c, 0), "nn" + std::string(kWidth - 2, 'e'));
    EXPECT_EQ(rowChars(c, 1), "  a" + wide.substr(0, kWidth - 3));
    EXPECT_EQ(rowKinds(c, 1), "nnh" + std::string(kWidth - 3, 'n'));
    EXPECT_EQ(v->limit.x, 2 + 1 + 100 + 1);
    for (int i = 0; i < 4; ++i) c.key(kbCtrlRight);
    c.run();
    EXPECT_EQ(v->delta.x, v->limit.x - kWidth);
    EXPECT_EQ(rowChars(c, 0).substr(kWidth - 2), "E ");
    EXPECT_EQ(rowChars(c, 1).substr(kWidth - 2), "EO");
    // Past the margin, a highlight still starts where its mark was.
    c.keys({kbHome});
    for (int i = 0; i < 26; ++i) c.key(kbLeft);
    c.key(kbRight);
    c.key(kbRight);
    c.run();
    EXPECT_EQ(v->delta.x, 2);
    EXPECT_EQ(rowKinds(c, 1).substr(0, 2), "hn");
    EXPECT_EQ(rowChars(c, 1).substr(0, 2), "ax");
}

TEST(LessonDrawing, ATabIsOneBlank) {
    struct Case {
        const char* line;
        std::string chars, kinds;
    };
    // The course's TABs stand between sentences: one cell each, as blank.
    const Case cases[] = {
        {"A\tB", "  A B", "nnnnn"},
        {"\tB", "   B", "nnnn"},
        {"12345678\tB", "  12345678 B", "nnnnnnnnnnnn"},
        {"A\t\tB", "  A  B", "nnnnnn"},
        {"~A\tB~ C", "  A B C", "nnhhhnn"},
    };
    for (const Case& k : cases) {
        Course c;
        const std::string block = std::string("\r\n") + k.line + "\r\n\xF0";
        open(c, block.c_str());
        EXPECT_EQ(rowChars(c, 0), padded(k.chars)) << k.line;
        EXPECT_EQ(rowKinds(c, 0).substr(0, k.kinds.size()), k.kinds) << k.line;
    }
    // Lesson 213's five TABs: no control glyph is left in any of its rows.
    Course c;
    TLessonViewer* v = open(c, LessonText213);
    const std::string_view block = LessonFormat::blockOf(LessonText213);
    EXPECT_EQ(std::count(block.begin(), block.end(), '\t'), 5);
    for (const LessonLine& l : v->Shown()) EXPECT_EQ(l.text.find('\t'), std::string::npos);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(c.screen().find("○"), std::string::npos) << "page " << i;
        c.key(kbPgDn);
        c.run();
    }
}

TEST(LessonDrawing, OnlyTheTerminatorGivesBlankRowsAndAStillScrollBar) {
    Course c;
    TLessonViewer* v = open(c, "\xF0");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' ')) << i;
        EXPECT_EQ(rowKinds(c, i), std::string(kWidth, 'n')) << i;
    }
    TScrollBar* bar = barOf(c.front());
    EXPECT_EQ(bar->maxVal, 0);
    c.keys({kbDown, kbPgDn, kbCtrlPgDn});
    c.click({79, 22});  // the down arrow
    c.run();
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(v->delta.y, 0);
}

TEST(LessonDrawing, AShortTextLeavesBlankRowsAndNoRange) {
    Course c;
    TLessonViewer* v = open(c, "\r\nuno\r\ndos\r\n\xF0");
    EXPECT_EQ(rowChars(c, 1), padded("  dos"));
    for (int i = 2; i < kRows; ++i) {
        EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' ')) << i;
        EXPECT_EQ(rowKinds(c, i), std::string(kWidth, 'n')) << i;
    }
    TScrollBar* bar = barOf(c.front());
    EXPECT_EQ(bar->minVal, 0);
    EXPECT_EQ(bar->maxVal, 0);
    EXPECT_EQ(bar->pgStep, kRows - 1);
    EXPECT_EQ(bar->arStep, 1);
    EXPECT_EQ(v->limit.y, 3);
}

TEST(LessonDrawing, MonochromeUsesItsOwnFixedAttributes) {
    Course c({80, 25}, PaletteKind::Monochrome);
    open(c, "\r\n.ej Hola\r\nuno ~dos~\r\n\xF0");
    const std::uint8_t normal = c.entry(13);
    EXPECT_EQ(normal, 0x07);
    EXPECT_EQ(rowKinds(c, 0, normal, 0x0B, 0x0F), "nneeeee" + std::string(kWidth - 7, 'n'));
    EXPECT_EQ(rowKinds(c, 1, normal, 0x0B, 0x0F), "nnnnnnhhh" + std::string(kWidth - 9, 'n'));
    EXPECT_EQ(rowKinds(c, 2, normal, 0x0B, 0x0F), std::string(kWidth, 'n'));
}

// Black and white: examples and highlights in intense text on the black of
// the prose, so that no row carries a reverse bar and its blank cells look
// like any other row's.
TEST(LessonDrawing, BlackAndWhiteRowsAreUniform) {
    Course c({80, 25}, PaletteKind::BlackWhite);
    open(c, "\r\n.ej Hola\r\nuno ~dos~\r\n.ej\r\n\xF0");
    const std::uint8_t normal = c.entry(13);
    EXPECT_EQ(rowKinds(c, 0, normal, 0x0B, 0x0F), "nneeeee" + std::string(kWidth - 7, 'n'));
    EXPECT_EQ(rowKinds(c, 1, normal, 0x0B, 0x0F), "nnnnnnhhh" + std::string(kWidth - 9, 'n'));
    EXPECT_EQ(rowKinds(c, 2, normal, 0x0B, 0x0F), std::string(kWidth, 'n'));
    // Every row of a lesson, as a terminal without colours shows it.
    for (const std::uint16_t lesson : {cmLesson212, cmLesson234}) {
        c.command(lesson);
        TLessonViewer* v = Course::viewerOf(c.front());
        for (int page = 0; page * (kRows - 1) < v->limit.y; ++page) {
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const TCell cell = c.at(kLeft + x, kTop + y);
                    const CellStyle s = styleFor(cell.attr, ColorDepth::None);
                    ASSERT_FALSE(s.reverse) << lesson << " row " << v->delta.y + y << " column " << x;
                }
            const CellStyle prose = styleFor(normal, ColorDepth::None);
            EXPECT_FALSE(styleFor(0x0B, ColorDepth::None) == prose);
            c.key(kbPgDn);
            c.run();
        }
    }
}

TEST(LessonScrolling, TheBarGetsItsRangeWhenTheViewerIsExposed) {
    Course c;
    const std::string block = numbered(100);  // 101 rows with the empty last one
    auto* w = new TLessonWindow(TRect(0, 0, 80, 23), "Prueba", block.c_str());
    w->options |= ofCentered;
    TScrollBar* bar = barOf(w);
    TLessonViewer* v = Course::viewerOf(w);
    EXPECT_EQ(v->limit.y, 101);
    EXPECT_EQ(bar->maxVal, 0);  // loading does not tell the bar
    c.app.Desktop->Insert(w);
    EXPECT_EQ(bar->maxVal, 101 - kRows);
    EXPECT_EQ(bar->pgStep, kRows - 1);
    EXPECT_EQ(bar->arStep, 1);
    c.run();
    // Keys: a line, a page, to the end and back to the start.
    struct Step {
        TKeyCode key;
        int top;
    };
    const Step steps[] = {{kbDown, 1}, {kbPgDn, 21}, {kbUp, 20}, {kbCtrlPgDn, 80}, {kbDown, 80}, {kbPgUp, 60},
                          {kbCtrlPgUp, 0}, {kbUp, 0}};
    for (const Step& s : steps) {
        c.key(s.key);
        c.run();
        EXPECT_EQ(v->delta.y, s.top) << std::hex << s.key;
        EXPECT_EQ(rowChars(c, 0), padded(s.top < 100 ? "  linea " + std::to_string(s.top + 1) : "  "));
    }
    // The mouse: the down arrow steps one line; the wheel three.
    c.click({79, 22});
    c.run();
    EXPECT_EQ(v->delta.y, 1);
    c.platform().pushMouse(PlatformEvent::MouseAction::WheelDown, {40, 10}, 0);
    c.run();
    EXPECT_EQ(v->delta.y, 4);
    // The page area below the marker, a page; the marker dragged to the end.
    c.click({79, 20});
    c.run();
    EXPECT_EQ(v->delta.y, 24);
    c.platform().pushMouse(PlatformEvent::MouseAction::Press, {79, kTop + bar->GetPos()});
    c.platform().pushMouse(PlatformEvent::MouseAction::Move, {79, 21}, 1);
    c.platform().pushMouse(PlatformEvent::MouseAction::Release, {79, 21}, 1);
    c.run();
    EXPECT_EQ(v->delta.y, 80);
    EXPECT_EQ(rowChars(c, kRows - 1), padded("  "));
    c.key(kbCtrlPgUp);
    c.run();
    // Smaller, the range grows: 5 rows fewer.
    c.key(kbCtrlF5);
    for (int i = 0; i < 5; ++i) c.key(kbUp, kbShift);
    c.key(kbEnter);
    c.run();
    EXPECT_EQ(v->size.y, kRows - 5);
    EXPECT_EQ(v->delta.y, 0);
    EXPECT_EQ(bar->maxVal, 101 - (kRows - 5));
    EXPECT_EQ(bar->pgStep, kRows - 6);
}

// A scroll moves the rows on the screen and draws only those it brings in:
// what shows is what a whole repaint makes, highlights and examples
// included, for the window in front and for one partly under it.
TEST(LessonScrolling, RowsMovedOnTheScreenAreWhatAWholeRepaintDraws) {
    Course c;
    c.command(cmLesson234);
    TLessonViewer* back = Course::viewerOf(c.front());
    auto expectWhole = [&](const std::string& what) {
        const ScreenBuffer shown = c.platform().screen;
        c.app.repaint()->invalidate();
        c.app.flushScreen();
        EXPECT_EQ(c.platform().screen, shown) << what;
    };
    for (TKeyCode k : {kbDown, kbDown, kbPgDn, kbUp, kbPgUp, kbCtrlPgDn, kbUp, kbCtrlPgUp, kbDown}) {
        c.key(k);
        c.run();
        expectWhole("key " + std::to_string(k));
    }
    // A smaller window in front; the wheel scrolls the one behind where it shows.
    c.command(cmLesson212);
    c.key(kbCtrlF5);
    for (int i = 0; i < 5; ++i) c.key(kbUp, kbShift);
    for (int i = 0; i < 10; ++i) c.key(kbLeft, kbShift);
    c.key(kbEnter);
    c.run();
    for (auto wheel : {PlatformEvent::MouseAction::WheelDown, PlatformEvent::MouseAction::WheelUp}) {
        const int top = back->delta.y;
        c.platform().pushMouse(wheel, {40, 22}, 0);
        c.run();
        EXPECT_NE(back->delta.y, top);
        expectWhole("the wheel behind");
        c.platform().pushMouse(wheel, {10, 10}, 0);
        c.run();
        expectWhole("the wheel in front");
    }
}

// What the program tells the platform changed is all that changed: the last
// screen with the told blocks moved is the new one outside the told areas.
// A line down is told as a move.
namespace {

// "" when `after` is `before` with the told blocks moved, outside the told
// areas; else the first cell that is not.
std::string unexplained(const ScreenBuffer& before, const ScreenBuffer& after, const ScreenChanges& told) {
    if (!told.known || before.width() != after.width() || before.height() != after.height()) return "";
    ScreenBuffer moved = before;
    for (int i = 0; i < told.scrollCount; ++i) {
        const auto& [r, lines] = told.scrolls[i];
        const ScreenBuffer from = moved;
        for (int y = r.a.y; y < r.b.y; ++y)
            for (int x = r.a.x; x < r.b.x; ++x)
                if (y + lines >= r.a.y && y + lines < r.b.y) moved.at(x, y) = from.at(x, y + lines);
    }
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            bool painted = false;
            for (int i = 0; i < told.areaCount; ++i) painted = painted || told.areas[i].Contains({x, y});
            if (!painted && !(moved.at(x, y) == after.at(x, y))) return "cell " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

} // namespace

// What the program tells the platform changed at each flush is all that
// changed: the last screen with the told blocks moved is the new one outside
// the told areas. Scrolls are told as moves.
TEST(LessonScrolling, TheChangesToldAreAllThatChanged) {
    Course c;
    std::vector<std::string> faults;
    int moves = 0, known = 0;
    c.platform().onFlush = [&](const ScreenBuffer& before, const ScreenBuffer& after, const ScreenChanges& told) {
        if (const std::string why = unexplained(before, after, told); !why.empty()) faults.push_back(why);
        moves += told.scrollCount;
        known += told.known;
    };
    c.command(cmLesson234);
    for (TKeyCode k : {kbDown, kbDown, kbPgDn, kbUp, kbPgUp, kbCtrlPgDn, kbUp, kbDown}) {
        c.key(k);
        c.run();
    }
    c.command(cmLesson212);
    c.keys({kbAltV, charKey('m')});  // tiled side by side
    c.run();
    for (auto wheel : {PlatformEvent::MouseAction::WheelDown, PlatformEvent::MouseAction::WheelUp})
        for (TPoint at : {TPoint{10, 10}, TPoint{60, 10}}) {
            c.platform().pushMouse(wheel, at, 0);
            c.run();
        }
    c.keys({kbDown, kbF6, kbDown, kbCtrlF5, kbLeft, kbEnter, kbF5, kbDown, kbF5, kbEsc});
    c.run();
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(moves, 8);
    EXPECT_GT(known, 10);
}

TEST(LessonScrolling, TheBarShowsOnlyWhileItsWindowIsActive) {
    Course c;
    c.command(cmLesson212);
    TLessonWindow* first = c.front();
    EXPECT_TRUE(barOf(first)->GetState(sfVisible));
    c.command(cmLesson212);
    EXPECT_FALSE(barOf(first)->GetState(sfVisible));
    EXPECT_TRUE(barOf(c.front())->GetState(sfVisible));
}

TEST(LessonScrolling, TwoWindowsOverOneBlockScrollSizeAndCloseIndependently) {
    Course c;
    c.command(cmLesson212);
    c.command(cmLesson212);
    c.keys({kbAltV, charKey('m')});  // tile them side by side
    c.run();
    std::vector<TLessonWindow*> ws = c.lessons();
    ASSERT_EQ(ws.size(), 2u);
    TLessonViewer* front = Course::viewerOf(ws[0]);
    TLessonViewer* back = Course::viewerOf(ws[1]);
    const TRect backBounds = ws[1]->GetBounds();
    c.keys({kbDown, kbDown, kbDown, kbPgDn});
    c.run();
    EXPECT_EQ(front->delta.y, 3 + front->size.y - 1);
    EXPECT_EQ(back->delta.y, 0);
    // Only the front window changes size.
    c.key(kbCtrlF5);
    c.key(kbLeft, kbShift);
    c.key(kbEnter);
    c.run();
    EXPECT_EQ(ws[0]->size.x, 39);
    EXPECT_EQ(ws[1]->GetBounds(), backBounds);
    EXPECT_EQ(back->size, (TPoint{38, 21}));
    // Closing the front one leaves the other as it was, now active.
    auto interior = [&] {
        std::string s;
        const TPoint at = ws[1]->origin + back->origin;  // desktop coordinates
        for (int y = 0; y < back->size.y; ++y)
            for (int x = 0; x < back->size.x; ++x) s += static_cast<char>(c.at(at.x + x, at.y + 1 + y).ch);
        return s;
    };
    const std::string before = interior();
    EXPECT_NE(before.find("CURSO DE PASCAL"), std::string::npos);
    c.key(kbEsc);
    c.run();
    ASSERT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(c.front(), ws[1]);
    EXPECT_EQ(back->delta.y, 0);
    EXPECT_EQ(c.app.Desktop->current, ws[1]);
    EXPECT_EQ(interior(), before);
}

TEST(LessonLoading, LowMemoryStopsReadingWithoutAMessage) {
    Course c;
    c.platform().memoryProbe().bytes = TProgram::lowMemoryReserve - 1;
    c.keys({kbAltB, charKey('c')});
    c.run();  // a message box would wait for a key here
    ASSERT_EQ(c.lessons().size(), 1u);
    TLessonViewer* v = Course::viewerOf(c.front());
    EXPECT_EQ(v->LineCount(), 0);
    EXPECT_TRUE(v->Valid(cmQuit));
    EXPECT_EQ(c.front()->title, "Unidades");
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' '));
    // At the reserve itself memory is not low.
    c.platform().memoryProbe().bytes = TProgram::lowMemoryReserve;
    c.command(cmLesson212);
    EXPECT_GT(Course::viewerOf(c.front())->LineCount(), 100);
}

TEST(LessonLoading, MemoryRunningShortKeepsTheLinesReadSoFar) {
    Course c;
    const std::string block = numbered(10);
    // Memory runs short after four looks at it.
    auto w = std::make_unique<TLessonWindow>(TRect(0, 0, 80, 23), "Prueba", block.c_str(), wnNoNumber, 0,
                                             [looks = 4]() mutable { return looks-- <= 0; });
    TLessonViewer* v = Course::viewerOf(w.get());
    EXPECT_EQ(stored(v), (std::vector<std::string>{"  linea 1", "  linea 2", "  linea 3", "  linea 4"}));
    EXPECT_EQ(v->limit.y, 4);
    EXPECT_TRUE(v->Valid(cmClose));
    c.app.Desktop->Insert(w.release());
    c.run();
    EXPECT_EQ(rowChars(c, 3), padded("  linea 4"));
    EXPECT_EQ(rowChars(c, 4), std::string(kWidth, ' '));
    EXPECT_EQ(barOf(c.front())->maxVal, 0);
}

TEST(LessonLoading, StoredBlocksGiveOneRowPerLineEnd) {
    // Every block has as many rows as CR LF pairs and ends with an empty row.
    Course c;
    for (const LessonEntry& l : lessonTable()) {
        int pairs = 0;
        for (const char* p = l.text; static_cast<unsigned char>(*p) != 0xF0; ++p)
            if (p[0] == '\r' && p[1] == '\n') ++pairs;
        TLessonViewer v(TRect(0, 0, 78, 21), nullptr, nullptr, l.text);
        EXPECT_EQ(v.LineCount(), pairs) << l.command;
        EXPECT_EQ(v.Shown().back().text, "") << l.command;
    }
}

namespace {

// A lesson window scrolled to put line `number` (from 1) on top, as far
// as it goes; `row` is where the line shows.
struct LessonAt {
    Course c;
    TLessonViewer* v;
    int row = 0;
    LessonAt(const char* block, int number) {
        v = open(c, block);
        v->ScrollTo(0, number - 1);
        c.run();
        row = number - 1 - v->delta.y;
    }
    // The highlighted characters of row i.
    std::string lit(int i) {
        std::string s;
        const std::string kinds = rowKinds(c, i);
        const std::string chars = rowChars(c, i);
        for (int x = 0; x < kWidth; ++x)
            if (kinds[static_cast<std::size_t>(x)] == 'h') s += chars[static_cast<std::size_t>(x)];
        return s;
    }
};

} // namespace

// The highlights that the lessons open on one line and close on the next:
// the words between the marks lit on both rows, nothing else.
TEST(LessonDrawing, HighlightsAcrossTwoLinesLightTheWordsBetweenTheirMarks) {
    struct Case {
        const char* block;
        int line;
        std::string first, second;
    };
    using namespace cp437::literals;
    const Case cases[] = {
        {LessonText222, 78, "si empezara en", ""},
        {LessonText222, 158, std::string("añade \"Randomize;\" al principio y escribe"_cp), ""},
        {LessonText234, 148, "el compilador decide", std::string("a qué método se llama; con uno virtual,"_cp)},
    };
    for (const Case& k : cases) {
        LessonAt at(k.block, k.line);
        EXPECT_EQ(at.lit(at.row), k.first) << k.line;
        EXPECT_EQ(at.lit(at.row + 1), k.second) << k.line;
    }
}

// Every line of the lessons longer than a full-width window's 76 columns of
// text: scrolled sideways as far as it goes, its last character is on the
// screen, at its place in the row.
TEST(LessonDrawing, TheLastCharacterOfEveryWideLineCanBeSeen) {
    int wide = 0;  // in the six lessons the course started with that have them
    for (const LessonEntry& e : lessonTable()) {
        const bool counted = e.command == cmLesson153 || e.command == cmLesson162 || e.command == cmLesson164 ||
                             e.command == cmLesson215 || e.command == cmLesson228 || e.command == cmLesson238;
        Course c;
        TLessonViewer* v = open(c, e.text);
        const auto& shown = v->Shown();
        LessonBlockReader reader(e.text);
        std::string raw;
        for (std::size_t i = 0; i < shown.size() && reader.next(raw); ++i) {
            const std::string& text = shown[i].text;
            // Counted by the line of the block, marks and markers included.
            if (raw.size() + 2 <= static_cast<std::size_t>(kWidth)) continue;
            if (counted) ++wide;
            v->ScrollTo(0, static_cast<int>(i));
            for (int k = 0; k < 20; ++k) c.key(kbCtrlRight);
            c.run();
            const int row = static_cast<int>(i) - v->delta.y;
            ASSERT_GE(row, 0);
            const int cell = static_cast<int>(text.size()) + 2 - 1 - v->delta.x;
            ASSERT_LT(cell, kWidth) << e.command << " line " << i + 1;
            EXPECT_EQ(static_cast<char>(c.at(kLeft + cell, kTop + row).ch), text.back()) << e.command << " line " << i + 1;
            const std::size_t n = std::min(static_cast<std::size_t>(cell + 1), text.size());
            EXPECT_EQ(rowChars(c, row).substr(static_cast<std::size_t>(cell + 1) - n, n), text.substr(text.size() - n))
                << e.command << " line " << i + 1;
        }
    }
    EXPECT_EQ(wide, 12);
}

namespace {

// A marked span (a search hit): its line on the third row, its cells in the
// selection colour, across a line break, and sideways into view.
TEST(LessonMarks, TheMarkedLineComesToTheThirdRowAndShowsSideways) {
    Course c;
    std::string block = "\r\n";
    for (int i = 1; i <= 40; ++i) block += "linea " + std::to_string(i) + "\r\n";
    block += std::string(90, 'x') + "FIN\r\n\xF0";
    TLessonViewer* v = open(c, block.c_str());
    const std::uint8_t selected = v->GetColor(2);
    v->ShowMark({19, 0, 20, 5});  // "linea 20" to "linea 21"'s "linea"
    c.run();
    EXPECT_EQ(v->delta.y, 17);
    EXPECT_EQ(rowChars(c, 2).substr(0, 10), "  linea 20");
    EXPECT_EQ(rowKinds(c, 2, kNormal, kExample, selected).substr(0, 11), "nnhhhhhhhhn");
    EXPECT_EQ(rowKinds(c, 3, kNormal, kExample, selected).substr(0, 8), "nnhhhhhn");
    // A line near the top cannot come lower; the mark moves with it.
    v->ShowMark({0, 0, 0, 5});
    c.run();
    EXPECT_EQ(v->delta.y, 0);
    EXPECT_EQ(rowKinds(c, 0, kNormal, kExample, selected).substr(0, 8), "nnhhhhhn");
    EXPECT_EQ(rowKinds(c, 2, kNormal, kExample, selected).substr(0, 8), "nnnnnnnn");
    // Past the right edge, the viewer scrolls sideways to show it; near the
    // end of the text the line stays as low as the text allows.
    v->ShowMark({40, 90, 40, 93});
    c.run();
    EXPECT_GT(v->delta.x, 0);
    const int r = 40 - v->delta.y;
    const std::string row = rowChars(c, r);
    const auto at = row.find("FIN");
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_EQ(rowKinds(c, r, kNormal, kExample, selected).substr(at - 1, 4), "nhhh");
    v->ClearMark();
    c.run();
    EXPECT_EQ(rowKinds(c, r).substr(at, 3), "nnn");
}

} // namespace
