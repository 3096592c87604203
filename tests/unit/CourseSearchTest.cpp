// Searching the course from the program: the dialog, the results, the
// lesson opened on the hit, F3 and Shift+F3, and the boxes of no hit and of
// no more hits; the hit in the window palette's selection colour in every
// palette kind. Expected places come from the search itself, checked
// against what the screen shows, so that lessons can change.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "search/SearchCommands.h"
#include "search/TSearchDialog.h"
#include "search/TSearchResultsDialog.h"
#include "search/TSearchResultsList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/THistoryList.h"
#include "lessons/TextMatcher.h"
#include "lessons/model/LessonFormat.h"

#include <gtest/gtest.h>

using namespace cp437::literals;

namespace {

// The lesson window fills the desktop: its third row of text is screen
// row 4, and column c of a line's text is screen column 3 + c.
constexpr int kThirdRow = 4;
constexpr int kTextX = 3;

void type(Course& c, std::string_view text) {
    for (char ch : text) c.key(charKey(static_cast<std::uint8_t>(ch)));
}

// The screen row that shows the dialog's count line, or "".
std::string screenWith(Course& c, std::string_view needle) {
    for (int y = 0; y < c.platform().screen.height(); ++y)
        if (c.row(y).find(needle) != std::string::npos) return c.row(y);
    return {};
}

std::string folded(std::string_view utf8) { return TextMatcher::folded(cp437::fromUtf8(utf8)); }

const SearchHit& hitAt(Course& c, int i) { return c.app.Search().session().hits()[static_cast<std::size_t>(i)]; }

// Whether the lesson in front shows hit i on its third row, marked.
void expectShown(Course& c, int i, std::string_view phrase) {
    SearchSession& s = c.app.Search().session();
    const SearchHit& h = hitAt(c, i);
    TLessonWindow* w = c.front();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title, s.lesson(h.lesson).title) << "hit " << i;
    EXPECT_EQ(c.app.Desktop->current, w);
    const int row = h.line < 2 ? 2 + h.line : kThirdRow;  // the first lines cannot go lower
    const std::string shown = TextMatcher::folded(cp437::fromUtf8(c.text(row, kTextX + h.column, static_cast<int>(phrase.size()))));
    if (h.endLine == h.line) {
        EXPECT_EQ(shown, folded(phrase)) << "hit " << i;
    }
    const std::uint8_t selected = c.viewerOf(w)->GetColor(2);
    EXPECT_EQ(c.attr(kTextX + h.column, row), selected) << "hit " << i;
    if (h.column > 0) {
        EXPECT_NE(c.attr(kTextX + h.column - 1, row), selected) << "hit " << i;
    }
}

TEST(CourseSearch, F7SearchesAndEnterOnTheFifthResultOpensItsLesson) {
    Course c;
    c.key(kbF7);
    c.then([&] {
        EXPECT_NE(screenWith(c, "Texto a buscar"), "");
        EXPECT_NE(screenWith(c, "( ) en esta lección"), "");  // there, though it cannot be chosen
        EXPECT_NE(screenWith(c, "[ ] distinguir mayúsculas y acentos"), "");
        type(c, "PUNTERO");
        c.key(kbEnter);
    });
    c.then([&] {
        SearchSession& s = c.app.Search().session();
        ASSERT_GE(s.hits().size(), 6u);
        const int lessons = CourseSearch::lessonsIn(s.hits());
        ASSERT_GE(lessons, 3);
        EXPECT_NE(screenWith(c, std::to_string(s.hits().size()) + " resultados en " + std::to_string(lessons) + " lecciones"), "")
            << c.screen();
        // The first row: the lesson's title, the line number, the line.
        const SearchHit& h = s.hits()[0];
        const std::string row = screenWith(c, cp437::toUtf8(s.lesson(h.lesson).title));
        EXPECT_NE(row.find(" " + std::to_string(h.line + 1) + "  "), std::string::npos) << row;
        c.keys({kbDown, kbDown, kbDown, kbDown, kbEnter});
    });
    c.run();
    expectShown(c, 4, "puntero");
    EXPECT_EQ(c.app.Search().session().current, 4);
    // The search is in this run's history.
    EXPECT_EQ(c.app.context().histories.entries(1).front(), "PUNTERO");
}

// Asks for a search straight through the dialog, then gives the results
// dialog the keys; the caller runs it.
void search(Course& c, std::string phrase, std::vector<TKeyCode> then = {kbEnter}) {
    c.key(kbF7);
    c.then([&c, phrase, then] {
        type(c, phrase);
        c.key(kbEnter);
        c.then([&c, then] {
            for (TKeyCode k : then) c.key(k);
        });
    });
}

TEST(CourseSearch, F3AndShiftF3WalkTheHitsAcrossLessons) {
    Course c;
    search(c, "puntero");
    c.run();
    SearchSession& s = c.app.Search().session();
    // The first lesson change among the hits.
    int border = 1;
    while (border < static_cast<int>(s.hits().size()) && hitAt(c, border).lesson == hitAt(c, border - 1).lesson) ++border;
    ASSERT_LT(border, static_cast<int>(s.hits().size()));
    expectShown(c, 0, "puntero");
    for (int i = 1; i <= border; ++i) {
        c.key(kbF3);
        c.run();
        expectShown(c, i, "puntero");
    }
    // Into the next lesson in the same window, and back.
    EXPECT_EQ(c.lessons().size(), 1u);
    c.key(kbShiftF3, kbShift);
    c.run();
    expectShown(c, border - 1, "puntero");
    EXPECT_EQ(c.lessons().size(), 1u);
    if (border >= 2) {
        c.key(kbShiftF3, kbShift);
        c.run();
        expectShown(c, border - 2, "puntero");
    }
}

TEST(CourseSearch, NoHitAndNoMoreHitsBoxes) {
    Course c;
    search(c, "xyzzy", {});
    c.then([&] {
        EXPECT_NE(screenWith(c, "No se ha encontrado «xyzzy»"), "") << c.screen();
        c.key(kbEnter);
        // The dialog comes back with the phrase, to be mended or left.
        c.then([&] {
            EXPECT_NE(screenWith(c, "Texto a buscar"), "") << c.screen();
            EXPECT_NE(screenWith(c, "xyzzy"), "") << c.screen();
            c.key(kbEsc);
        });
    });
    c.run();
    EXPECT_TRUE(c.lessons().empty());

    search(c, "frase que no aparece", {kbEsc, kbEsc});  // the box again, closed by Esc, then the dialog
    c.run();
    EXPECT_EQ(screenWith(c, "No se ha encontrado"), "");
    EXPECT_EQ(screenWith(c, "Texto a buscar"), "");

    // At the last hit F3 offers the first again, at the first Shift+F3 the last.
    search(c, "Ventanas de Texto");
    c.run();
    SearchSession& s = c.app.Search().session();
    ASSERT_FALSE(s.hits().empty());
    const int last = static_cast<int>(s.hits().size()) - 1;
    for (int i = 0; i < last; ++i) c.key(kbF3);
    c.run();
    expectShown(c, last, "Ventanas de Texto");
    c.key(kbF3);
    c.then([&] {
        EXPECT_NE(screenWith(c, "No hay más resultados"), "") << c.screen();
        c.key(charKey('n'));  // "No": stays where it is
    });
    c.run();
    expectShown(c, last, "Ventanas de Texto");
    c.key(kbF3);
    c.then([&] { c.key(charKey('s')); });  // "Sí": from the first again (Alt+S is the status line's)
    c.run();
    expectShown(c, 0, "Ventanas de Texto");
    c.key(kbShiftF3, kbShift);
    c.then([&] {
        EXPECT_NE(screenWith(c, "No hay resultados anteriores"), "") << c.screen();
        c.key(charKey('s'));
    });
    c.run();
    expectShown(c, last, "Ventanas de Texto");

    // An empty search does nothing at all (the last phrase emptied first).
    const auto before = c.lessons().size();
    c.key(kbF7);
    c.then([&] {
        c.key(kbCtrlY);
        c.key(kbEnter);
    });
    c.run();
    EXPECT_EQ(c.lessons().size(), before);
    EXPECT_EQ(screenWith(c, "No se ha encontrado"), "");
}

TEST(CourseSearch, ThisLessonOnlyWhenOneIsInFront) {
    Course c;
    c.command(cmLesson213);
    c.key(kbF7);
    c.then([&] {
        type(c, "puntero");
        c.key(kbAltL);  // "en esta lección"
        c.key(kbAltB);  // "Buscar"
        c.then([&] { c.key(kbEnter); });
    });
    c.run();
    SearchSession& s = c.app.Search().session();
    ASSERT_FALSE(s.hits().empty());
    for (const SearchHit& h : s.hits()) EXPECT_EQ(s.lesson(h.lesson).command, cmLesson213);
    EXPECT_EQ(c.lessons().size(), 1u);  // the window in front, not a second one
    expectShown(c, 0, "puntero");
}

// A double click on a row of the results opens that hit, as Enter does.
TEST(CourseSearch, DoubleClickOnAResultOpensIt) {
    Course c;
    search(c, "puntero", {});
    c.then([&] {
        // The second row of the list, under the count line.
        int countRow = -1;
        for (int y = 0; y < 25 && countRow < 0; ++y)
            if (c.row(y).find(" resultados en ") != std::string::npos) countRow = y;
        ASSERT_GE(countRow, 0) << c.screen();
        c.click({20, countRow + 2});
        c.click({20, countRow + 2});
    });
    c.run();
    expectShown(c, 1, "puntero");
}

TEST(CourseSearch, CaseAndAccentsOnlyWhenAsked) {
    Course c;
    search(c, "funcion", {kbEsc});
    c.run();
    const std::size_t folded = c.app.Search().session().hits().size();
    c.key(kbF7);
    c.then([&] {
        type(c, "funcion");
        c.key(kbAltD);
        c.key(kbEnter);
        c.then([&] { c.key(kbEsc); });
    });
    c.run();
    const std::size_t exact = c.app.Search().session().hits().size();
    EXPECT_GT(folded, exact);
    EXPECT_GT(folded, 10u);
}

// The hit in each palette kind: the window palette's selection colour, or
// the cell reversed where that colour is the cell's own or a highlighted
// word's (without colours), so that a hit never looks like a highlight.
TEST(CourseSearch, TheHitShowsInEveryPaletteKind) {
    for (PaletteKind kind : {PaletteKind::Color, PaletteKind::BlackWhite, PaletteKind::Monochrome}) {
        Course c({80, 25}, kind);
        search(c, "puntero");
        c.run();
        ASSERT_NE(c.front(), nullptr);
        const SearchHit& h = hitAt(c, 0);
        const int row = h.line < 2 ? 2 + h.line : kThirdRow;
        const std::uint8_t hit = c.attr(kTextX + h.column, row);
        const std::uint8_t before = c.attr(kTextX + h.column - 1, row);
        EXPECT_NE(hit, before) << static_cast<int>(kind);
        TLessonViewer* viewer = c.viewerOf(c.front());
        const auto selected = static_cast<std::uint8_t>(viewer->GetColor(2));
        const auto normal = static_cast<std::uint8_t>(viewer->GetColor(1));
        const std::uint8_t highlight = kind == PaletteKind::Color ? 0x1F : 0x0F;
        EXPECT_NE(hit, highlight) << static_cast<int>(kind);
        const auto reversed = static_cast<std::uint8_t>((normal << 4) | (normal >> 4));
        EXPECT_EQ(hit, selected != highlight ? selected : reversed) << static_cast<int>(kind);
    }
}

} // namespace

namespace {

// Every control inside the frame and clear of the others, from the smallest
// screen up.
void expectLaidOut(TGroup& dialog, TPoint desktop) {
    const TRect inside(1, 1, dialog.size.x - 1, dialog.size.y - 1);
    EXPECT_LE(dialog.size.x, desktop.x);
    EXPECT_LE(dialog.size.y, desktop.y);
    const std::vector<TView*> views = dialog.subviews();
    for (TView* v : views) {
        if (v == static_cast<TWindow&>(dialog).frame) continue;
        TRect r = v->GetBounds();
        TRect clipped = r;
        clipped.Intersect(inside);
        EXPECT_EQ(clipped, r) << desktop.x << "x" << desktop.y;
        for (TView* w : views) {
            if (w == v || w == static_cast<TWindow&>(dialog).frame || !(v->options & ofSelectable) || !(w->options & ofSelectable)) continue;
            TRect both = r;
            both.Intersect(w->GetBounds());
            EXPECT_TRUE(both.Empty()) << desktop.x << "x" << desktop.y;
        }
    }
}

TEST(CourseSearch, DialogsFitFromTheSmallestScreenUp) {
    HeadlessScope scope;
    for (TPoint desktop : {TPoint{40, 10}, TPoint{80, 23}, TPoint{132, 48}}) {
        TSearchDialog search(desktop, true);
        expectLaidOut(search, desktop);
        const std::string block = LessonFormat::block({"", "una linea"});
        const LessonEntry lesson{cmLesson212, "Unidades", block.c_str()};
        SearchSession session({&lesson});
        session.run("linea", TextMatcher::Mode::Folded, -1);
        TSearchResultsDialog results(desktop, session);
        expectLaidOut(results, desktop);
    }
}

// A dialog open while the screen shrinks and grows again: laid out for each
// size, and back as it was; a narrow results list still shows the hit.
TEST(CourseSearch, DialogsFollowTheScreenWhileOpen) {
    HeadlessScope scope;
    const std::string block = LessonFormat::block({"", "una linea"});
    const LessonEntry lesson{cmLesson212, "Unidades y otras cosas de mucho nombre", block.c_str()};
    SearchSession session({&lesson});
    session.run("linea", TextMatcher::Mode::Folded, -1);
    TSearchDialog search({80, 23}, true);
    TSearchResultsDialog results({80, 23}, session);
    for (TGroup* dialog : {static_cast<TGroup*>(&search), static_cast<TGroup*>(&results)}) {
        const TRect own = dialog->GetBounds();
        std::vector<TRect> before;
        for (TView* v : dialog->subviews()) before.push_back(v->GetBounds());
        dialog->ChangeBounds(TRect(0, 0, 40, 10));
        expectLaidOut(*dialog, {40, 10});
        if (dialog == &results) {
            EXPECT_NE(results.list->GetText(0, results.list->size.x).find("linea"), std::string::npos);
        }
        dialog->ChangeBounds(own);
        std::vector<TRect> after;
        for (TView* v : dialog->subviews()) after.push_back(v->GetBounds());
        EXPECT_EQ(after, before);
    }
}

} // namespace
