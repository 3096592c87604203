// Bringing windows to the front by keyboard: F6 and Shift+F6, window numbers
// with Alt+1..9, and the window list of "Ventanas".
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "lessons/TWindowListDialog.h"
#include "framework/dialogs/TListBox.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> titles(Course& c) {
    std::vector<std::string> v;
    for (TLessonWindow* w : c.lessons()) v.push_back(w->title);
    return v;
}

// Opens the first n lessons of the table, in order; the last is in front.
std::vector<std::string> openLessons(Course& c, int n) {
    std::vector<std::string> opened;
    for (int i = 0; i < n; ++i) {
        const LessonEntry& e = lessonTable()[static_cast<std::size_t>(i)];
        c.command(e.command);
        opened.emplace_back(e.title);
    }
    return opened;
}

TWindowListDialog* listDialog(TProgram& app) { return dynamic_cast<TWindowListDialog*>(app.Desktop->current); }

TListBox* listOf(TWindowListDialog* d) {
    for (TView* p : d->subviews())
        if (auto* l = dynamic_cast<TListBox*>(p)) return l;
    return nullptr;
}

TEST(WindowSwitching, F6AndShiftF6WalkEveryWindowEachTheOtherWay) {
    for (int n : {3, 30}) {
        Course c;
        std::vector<std::string> opened = openLessons(c, n);
        const std::vector<std::string> start = titles(c);
        ASSERT_EQ(start.front(), opened.back());
        // F6 brings the window at the back to the front, each in turn.
        for (int k = 1; k <= n; ++k) {
            c.key(kbF6);
            c.run();
            EXPECT_EQ(c.front()->title, opened[static_cast<std::size_t>(k - 1)]) << n << " windows, F6 number " << k;
            EXPECT_EQ(c.app.Desktop->current, c.front());
        }
        EXPECT_EQ(titles(c), start);
        // Shift+F6 sends the front one to the back, so the one behind comes
        // up; it stays in front of the welcome window, which would hide it.
        c.key(kbShiftF6);
        c.run();
        EXPECT_EQ(c.front()->title, opened[static_cast<std::size_t>(n - 2)]);
        EXPECT_EQ(titles(c).back(), opened.back());
        const auto all = c.windows();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[all.size() - 2]->title, opened.back());
        c.key(kbF6);
        c.run();
        EXPECT_EQ(titles(c), start) << "F6 undoes Shift+F6";
    }
}

TEST(WindowSwitching, WindowsAreNumberedOneToNineAndAltNumberSelects) {
    Course c;
    openLessons(c, 11);
    std::vector<int> numbers;
    for (TLessonWindow* w : c.lessons()) numbers.push_back(w->number);
    EXPECT_EQ(numbers, (std::vector<int>{0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    c.key(kbAlt1 + 0x100 * 2);  // Alt+3
    c.run();
    EXPECT_EQ(c.front()->number, 3);
    EXPECT_EQ(c.front()->title, lessonTable()[2].title);
    // The number shows on the frame; a freed number goes to the next window.
    EXPECT_EQ(c.text(1, 73, 1), "3");
    c.key(kbEsc);
    c.run();
    c.command(lessonTable()[20].command);
    EXPECT_EQ(c.front()->number, 3);
}

TEST(WindowList, ShowsEveryWindowInDesktopOrderAndBringsTheChosenOne) {
    Course c;
    std::vector<std::string> opened = openLessons(c, 3);
    c.key(kbAlt0);
    c.then([&] {
        TWindowListDialog* d = listDialog(c.app);
        ASSERT_NE(d, nullptr);
        const auto& list = listOf(d)->List();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], "3  " + opened[2]);
        EXPECT_EQ(list[2], "1  " + opened[0]);
        // The dialog shows them, the front window's first and focused.
        EXPECT_NE(c.row(d->origin.y + 3).find(opened[2]), std::string::npos);
        c.keys({kbDown, kbDown, kbEnter});
    });
    c.run();
    EXPECT_EQ(listDialog(c.app), nullptr);
    EXPECT_EQ(c.front()->title, opened[0]);
    EXPECT_EQ(c.app.Desktop->current, c.front());

    // A double click on an entry chooses it too.
    c.key(kbAlt0);
    c.then([&] {
        TWindowListDialog* d = listDialog(c.app);
        ASSERT_NE(d, nullptr);
        TPoint second = d->MakeGlobal({5, 3});
        c.click(second);
        c.click(second);
    });
    c.run();
    EXPECT_EQ(c.front()->title, opened[2]);

    // Esc leaves the order as it was.
    const auto before = titles(c);
    c.keys({kbAlt0, kbDown, kbEsc});
    c.run();
    EXPECT_EQ(titles(c), before);
}

TEST(WindowList, SuprClosesTheFocusedWindowAndTheListGoesOn) {
    Course c;
    std::vector<std::string> opened = openLessons(c, 3);
    // Close the front window (the one that was current before the list)
    // and the one at the back, then leave with Esc.
    c.key(kbAlt0);
    c.then([&] {
        c.keys({kbDel, kbEnd, kbDel});
        c.then([&] {
            TWindowListDialog* d = listDialog(c.app);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(listOf(d)->List(), (std::vector<std::string>{"2  " + opened[1]}));
            EXPECT_EQ(titles(c), (std::vector<std::string>{opened[1]}));
            c.key(kbEsc);
        });
    });
    c.run();
    EXPECT_EQ(listDialog(c.app), nullptr);
    ASSERT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(c.app.Desktop->current, c.front());
    EXPECT_TRUE(c.app.CommandEnabled(cmClose));
    // With none left the list is empty and Enter does nothing.
    c.keys({kbAlt0, kbDel, kbDel, kbEnter});
    c.run();
    EXPECT_TRUE(c.lessons().empty());
    EXPECT_EQ(c.app.Desktop->current, nullptr);
}

TEST(WindowList, ThirtyWindowsScrollInAListThatFitsTheScreen) {
    for (TPoint screen : {TPoint{80, 25}, TPoint{40, 12}}) {
        Course c(screen);
        std::vector<std::string> opened = openLessons(c, 30);
        c.key(kbAlt0);
        c.then([&] {
            TWindowListDialog* d = listDialog(c.app);
            ASSERT_NE(d, nullptr);
            EXPECT_LE(d->size.y, c.app.Desktop->size.y);
            EXPECT_LE(d->size.x, c.app.Desktop->size.x);
            EXPECT_EQ(listOf(d)->List().size(), 30u);
            c.keys({kbEnd});
            c.then([&, d] {
                // The last entry, the window at the back, is in view.
                TListBox* l = listOf(d);
                EXPECT_EQ(l->focused, 29);
                const int rowOnScreen = l->MakeGlobal({0, 29 - l->topItem}).y;
                EXPECT_NE(c.row(rowOnScreen).find(opened[0].substr(0, 10)), std::string::npos)
                    << screen.x << "x" << screen.y;
                c.key(kbEnter);
            });
        });
        c.run();
        EXPECT_EQ(c.front()->title, opened[0]);
    }
}

// Like any dialog it stays in the middle of the desktop as the screen changes.
TEST(WindowList, StaysCentredAsTheScreenChanges) {
    Course c;
    openLessons(c, 3);
    c.key(kbAlt0);
    TRect before;
    c.then([&] {
        ASSERT_NE(listDialog(c.app), nullptr);
        before = listDialog(c.app)->GetBounds();
        c.platform().pushResize({100, 40});
    });
    c.then([&] {
        const TRect r = listDialog(c.app)->GetBounds();
        EXPECT_EQ(r.b - r.a, before.b - before.a);
        EXPECT_EQ(r.a, (TPoint{(100 - r.width()) / 2, (38 - r.height()) / 2}));
        c.platform().pushResize({80, 25});
    });
    c.then([&] {
        EXPECT_EQ(listDialog(c.app)->GetBounds(), before);
        c.key(kbEsc);
    });
    c.run();
    EXPECT_EQ(listDialog(c.app), nullptr);
}

TEST(WindowMenu, NextPreviousAndListItems) {
    Course c;
    std::vector<std::string> opened = openLessons(c, 2);
    // Alt+V, then the hot letters.
    c.keys({kbAltV, charKey('s')});
    c.run();
    EXPECT_EQ(c.front()->title, opened[0]);
    c.keys({kbAltV, charKey('i')});
    c.run();
    EXPECT_EQ(c.front()->title, opened[1]);
    c.keys({kbAltV, charKey('l')});
    c.then([&] {
        EXPECT_NE(listDialog(c.app), nullptr);
        c.key(kbEsc);
    });
    c.run();
    EXPECT_EQ(listDialog(c.app), nullptr);
}

TEST(KeyboardMove, StatusLineShowsTheKeysWhileItLasts) {
    Course c;
    c.command(cmLesson212);
    const std::string normal = c.row(24);
    c.key(kbCtrlF5);
    c.then([&] {
        EXPECT_EQ(c.text(24, 0, 58), " ←↑→↓ Mover  Mays+←↑→↓ Tamaño  Intro Aceptar  Esc Cancelar");
        c.key(kbEsc);
    });
    c.run();
    EXPECT_EQ(c.row(24), normal);
}

} // namespace
