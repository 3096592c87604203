// Finding one's way on the headless platform: back and forward through the
// jumps, what was read and where (kept in the state), the index, the search
// and the bookmarks as mended.
#include "CourseHarness.h"

#include "app/CourseMenus.h"
#include "app/TCourseStatusLine.h"
#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/THistoryList.h"
#include "framework/dialogs/TCheckBoxes.h"
#include "framework/dialogs/TInputLine.h"
#include "index/CourseIndex.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TextMatcher.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonFormat.h"
#include "places/PlaceHistory.h"
#include "places/PlacesComponent.h"
#include "places/ProgressComponent.h"
#include "places/TBookmarkList.h"
#include "search/SearchCommands.h"
#include "search/SearchSession.h"
#include "search/TSearchDialog.h"

#include <gtest/gtest.h>

using namespace cp437::literals;

namespace {

using Place = PlaceHistory::Place;

// A browser's back and forward: a table of steps, each with where the reader
// is and what comes of it.
TEST(PlaceHistory, BackAndForwardAsABrowserDoes) {
    PlaceHistory h;
    EXPECT_FALSE(h.back(Place{203, 1}));
    h.record({203, 41});  // at 203:41, a jump to 212:10
    h.record({212, 10});  // then to 204:1
    EXPECT_EQ(h.back(Place{204, 1}), (Place{212, 10}));
    EXPECT_EQ(h.back(Place{212, 10}), (Place{203, 41}));
    EXPECT_FALSE(h.back(Place{203, 41}));
    EXPECT_EQ(h.forward(Place{203, 41}), (Place{212, 10}));
    EXPECT_EQ(h.forward(Place{212, 15}), (Place{204, 1}));  // read on before going forward
    EXPECT_FALSE(h.forward(Place{204, 1}));
    EXPECT_EQ(h.back(Place{204, 1}), (Place{212, 15}));
    // A new jump forgets what lay forward.
    h.record({212, 15});
    EXPECT_FALSE(h.forward(Place{230, 1}));
    // The place the reader is at is no step back; with no window, back still goes.
    h.record({230, 1});
    EXPECT_EQ(h.back(Place{230, 1}), (Place{212, 15}));
    EXPECT_EQ(h.back(std::nullopt), (Place{203, 41}));
    EXPECT_EQ(h.back(std::nullopt), std::nullopt);
    // At most kMaxPlaces, the oldest going first.
    PlaceHistory many;
    for (int i = 1; i <= static_cast<int>(PlaceHistory::kMaxPlaces) + 5; ++i) many.record({203, i});
    int steps = 0;
    std::optional<Place> last;
    while (auto p = many.back(std::nullopt)) {
        last = p;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(PlaceHistory::kMaxPlaces));
    EXPECT_EQ(last, (Place{203, 6}));
}

// Read to its end, a lesson is marked in its menu and counted on the
// welcome window's frame; the place in front is the last place; forgetting
// asks first.
TEST(Progress, ReadToTheEndMarksItsMenuAndTheFigure) {
    Course c;
    const std::string count = std::to_string(c.app.Lessons().order().size());
    c.command(cmLesson203);
    c.run();
    ProgressComponent& p = c.app.Progress();
    EXPECT_FALSE(p.progress.isRead(203));
    EXPECT_EQ(p.progress.lastPlace(), (DesktopState::Bookmark{203, 1}));
    c.key(kbCtrlPgDn);
    c.run();
    EXPECT_TRUE(p.progress.isRead(203));
    EXPECT_EQ(c.welcome()->title, std::string("Leídas 1 de "_cp) + count + " lecciones");
    c.key(kbAltB);
    c.then([&] {
        EXPECT_NE(c.screen().find("3.- E/S Básica √"), std::string::npos) << c.screen();
        EXPECT_EQ(c.screen().find("4.- Operadores √"), std::string::npos) << c.screen();
        c.keys({kbEsc, kbEsc});
    });
    c.run();
    // Kept.
    c.key(kbCtrlPgUp);
    c.run();
    const DesktopState kept = c.app.CaptureState();
    EXPECT_EQ(kept.read, (std::vector<int>{203}));
    EXPECT_EQ(kept.lastPlace, (DesktopState::Bookmark{203, 1}));
    // Forgetting asks; "No" keeps it all.
    c.then([&] { c.key(charKey('n')); });
    c.command(cmForgetProgress);
    EXPECT_TRUE(p.progress.isRead(203));
    c.then([&] { c.key(charKey('s')); });
    c.command(cmForgetProgress);
    EXPECT_TRUE(p.progress.read().empty());
    EXPECT_EQ(c.welcome()->title, "");
    c.key(kbAltB);
    c.then([&] {
        EXPECT_EQ(c.screen().find("√"), std::string::npos) << c.screen();
        c.keys({kbEsc, kbEsc});
    });
    c.run();
}

// A lesson that shows whole is read as soon as it is on screen.
TEST(Progress, ALessonShownWholeIsReadAtOnce) {
    Course c({100, 40});
    c.command(cmLesson157);
    c.key(kbF5);
    c.run();
    EXPECT_TRUE(c.app.Progress().progress.isRead(157));
}

// Each jump is one back; forward returns to where back left.
TEST(Places, BackAndForwardThroughAJumpOfEachKind) {
    Course c;
    c.command(cmLesson203);
    c.run();
    c.front()->viewer->ScrollToLine(41, 0);
    auto at = [&](int lesson, int line) {
        c.run();
        ASSERT_NE(c.front(), nullptr);
        EXPECT_EQ(c.front()->lesson(), lesson);
        EXPECT_EQ(c.front()->viewer->TopLine(), line);
    };
    // The next lesson, in the same window.
    c.key(kbAltRight);
    at(204, 1);
    c.key(kbF8);
    at(203, 41);
    c.key(kbShiftF8, kbShift);
    at(204, 1);
    // A bookmark's lesson in a window of its own, and back to this one.
    c.app.Places().bookmarks.push_back({212, 30});
    c.key(kbAltM);
    c.then([&] { c.key(kbEnter); });
    at(212, 30);
    c.key(kbF8);
    at(204, 1);
    EXPECT_EQ(c.lessons().size(), 2u);
    // Nothing further back than the start: a word on the status line.
    c.key(kbF8);
    at(203, 41);
    c.key(kbF8);
    c.run();
    auto* status = dynamic_cast<TCourseStatusLine*>(c.app.StatusLine);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->notice().find("No hay ningún sitio anterior"_cp), std::string::npos);
}

// Ctrl+K says what it marked; a mark on a blank line is listed with the
// next line that has text.
TEST(Bookmarks, TheMarkIsSaidAndABlankLineShowsTheNextText) {
    Course c;
    c.command(cmLesson212);
    c.run();
    c.front()->viewer->ScrollToLine(3, 0);
    c.key(kbCtrlK);
    c.run();
    auto* status = dynamic_cast<TCourseStatusLine*>(c.app.StatusLine);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->notice(), "Marcada la línea 3 de «Unidades»; Alt+M muestra los marcadores."_cp);
    EXPECT_NE(c.row(24).find("Marcada la línea 3"), std::string::npos) << c.row(24);
    // The next key puts the keys back.
    c.key(kbDown);
    c.run();
    EXPECT_EQ(status->notice(), "");
    EXPECT_NE(c.row(24).find("F10-Menu"), std::string::npos) << c.row(24);

    const LessonEntry* e = findLesson(212);
    const Lesson lesson = Lesson::fromBlock(e->command, e->title, e->text);
    int blank = 0;
    for (const LessonLine& l : lesson.lines)
        if (l.number > 1 && l.text.find_first_not_of(' ') == std::string::npos) {
            blank = l.number;
            break;
        }
    ASSERT_GT(blank, 0);
    int next = blank;
    while (lesson.line(next)->text.find_first_not_of(' ') == std::string::npos) ++next;
    std::string text = lesson.line(next)->text;
    text.erase(0, text.find_first_not_of(' '));
    EXPECT_EQ(TBookmarkList::describe({212, blank}), std::string("Unidades, línea "_cp) + std::to_string(blank) + ": " + text);
}

// The lessons of solutions are left out of the search unless asked for,
// and marked when they are in.
TEST(SearchSolutions, OnlyWhenAskedAndMarked) {
    const std::string block = LessonFormat::block({"", "el bucle for"});
    const LessonEntry lesson{cmLesson206, "El bucle For", block.c_str()};
    const LessonEntry solutions{cmLesson222, "For, While y Repeat (soluciones)", block.c_str()};
    EXPECT_TRUE(isSolutions(solutions));
    EXPECT_FALSE(isSolutions(lesson));
    SearchSession s({&lesson, &solutions});
    EXPECT_EQ(s.run("bucle", TextMatcher::Mode::Folded, -1).size(), 1u);
    ASSERT_EQ(s.run("bucle", TextMatcher::Mode::Folded, -1, true).size(), 2u);
    EXPECT_EQ(s.describe(s.hits()[1], 60).substr(0, 24), "Sol. For, While y Repeat");
    EXPECT_EQ(s.describe(s.hits()[0], 60).substr(0, 12), "El bucle For");
    // Searched alone, a lesson of solutions is searched.
    EXPECT_EQ(s.run("bucle", TextMatcher::Mode::Folded, 1).size(), 1u);
}

// The dialog opens with the last phrase, all of it selected, so that typing
// replaces it; an all-blank phrase finds nothing and is not kept.
TEST(SearchDialog, TheLastPhraseComesBackSelectedAndBlanksAreNotKept) {
    Course c;
    c.key(kbF7);
    c.then([&] {
        for (char ch : std::string("unidad")) c.key(charKey(static_cast<std::uint8_t>(ch)));
        c.key(kbEnter);
        c.then([&] { c.key(kbEsc); });
    });
    c.run();
    c.key(kbF7);
    c.then([&] {
        auto* d = dynamic_cast<TSearchDialog*>(c.app.Desktop->current);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->phrase->data, "unidad");
        EXPECT_EQ(d->phrase->selStart, 0);
        EXPECT_EQ(d->phrase->selEnd, 6);
        EXPECT_EQ(d->options->value & TSearchDialog::withSolutions, 0);  // off by default
        c.keys({kbSpace, kbSpace, kbSpace});
        c.key(kbEnter);
    });
    c.run();
    EXPECT_EQ(c.app.context().histories.entries(TSearchDialog::kHistoryId), (std::vector<std::string>{"unidad"}));
}

// The index: every highlighted term with its lesson and line, narrowed as
// one types, case and accents aside; Enter opens the lesson at the term,
// marked.
TEST(Index, NarrowsAsOneTypesAndOpensTheTermsLine) {
    ASSERT_FALSE(CourseIndex::entries().empty());
    for (const CourseIndex::Entry& e : CourseIndex::entries()) {
        const LessonEntry* lesson = findLesson(e.lesson);
        ASSERT_NE(lesson, nullptr) << e.lesson;
        EXPECT_FALSE(isSolutions(*lesson)) << e.lesson;
        const Lesson model = Lesson::fromBlock(lesson->command, lesson->title, lesson->text);
        ASSERT_NE(model.line(e.line), nullptr);
        EXPECT_EQ(model.line(e.line)->text.substr(e.column, e.length), e.term) << e.lesson << ":" << e.line;
    }
    const CourseIndex index(courseLessonOrder());
    const auto assi = index.matching("ASSí"_cp);
    ASSERT_FALSE(assi.empty());
    for (const CourseIndex::Entry* e : assi) EXPECT_NE(TextMatcher::folded(e->term).find("assi"), std::string::npos);
    EXPECT_EQ(index.matching("").size(), CourseIndex::entries().size());
    EXPECT_TRUE(index.matching("xyzzy").empty());

    Course c;
    c.key(kbAltI);
    c.then([&] {
        EXPECT_NE(c.screen().find("Indice de términos"), std::string::npos) << c.screen();
        for (char ch : std::string("assi")) c.key(charKey(static_cast<std::uint8_t>(ch)));
        c.then([&] {
            EXPECT_NE(c.screen().find("ssign"), std::string::npos) << c.screen();
            c.key(kbEnter);
        });
    });
    c.run();
    const CourseIndex::Entry& term = *assi.front();
    ASSERT_NE(c.front(), nullptr);
    EXPECT_EQ(c.front()->lesson(), term.lesson);
    const auto& mark = c.front()->viewer->CurrentMark();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->line, term.line - 1);
    EXPECT_EQ(mark->column, term.column);
    // And back to where the reader was: nowhere, so nothing.
    c.key(kbF8);
    c.run();
    EXPECT_EQ(c.front()->lesson(), term.lesson);
}

} // namespace
