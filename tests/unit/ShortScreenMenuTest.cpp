// The course's menus on screens too small for them: boxes kept on screen,
// scrolled so that the highlighted item is seen, every item reachable.
#include "CourseHarness.h"

#include "course/CommandTable.h"

#include <gtest/gtest.h>

namespace {

using Action = PlatformEvent::MouseAction;

bool has(const std::string& row, const char* text) { return row.find(text) != std::string::npos; }

} // namespace

// "Básico" has 23 rows of items; at 40x12 the box shows 9 of them.
TEST(ShortScreenMenus, TheBoxScrollsToTheHighlightedItemByKeys) {
    Course c({40, 12});
    c.key(kbAltB);
    c.then([&] {
        EXPECT_EQ(c.text(1, 7, 1), "┌");
        EXPECT_EQ(c.text(11, 7, 1), "└");
        EXPECT_EQ(c.text(11, 22, 1), "▼");  // more below
        EXPECT_TRUE(has(c.row(2), "0.- Introducción"));
        EXPECT_TRUE(has(c.row(10), "8.- Proced. y funciones"));
        c.key(kbUp);  // round to the last item, the solutions
    });
    c.then([&] {
        EXPECT_TRUE(has(c.row(10), "Soluciones"));
        EXPECT_EQ(c.attr(10, 10), c.entry(5));  // highlighted
        EXPECT_EQ(c.text(1, 22, 1), "▲");
        EXPECT_EQ(c.text(11, 22, 1), "─");
        c.key(kbHome);
    });
    c.then([&] {
        EXPECT_TRUE(has(c.row(2), "0.- Introducción"));
        c.keys({kbEsc, kbEsc});
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
}

TEST(ShortScreenMenus, PointingAtTheMarkerScrollsAndAnItemBelowIsChosenByMouse) {
    Course c({40, 12});
    c.key(kbAltB);
    c.then([&] {
        // A press on the lower border brings one more item up.
        c.platform().pushMouse(Action::Press, {22, 11});
        c.platform().pushMouse(Action::Release, {22, 11}, 1);
    });
    c.then([&] {
        EXPECT_TRUE(has(c.row(2), "1.- Generalidades"));
        EXPECT_TRUE(has(c.row(10), "9.- Otros tipos de datos"));
        EXPECT_EQ(c.text(1, 22, 1), "▲");
        c.click({12, 10});
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    ASSERT_NE(c.front(), nullptr);
    EXPECT_EQ(c.front()->title, findLesson(cmLesson209)->title);
}

// A box of a narrow screen's submenu stays on the screen, below the bar.
TEST(ShortScreenMenus, ASubmenuNearTheEdgesIsPlacedInside) {
    Course c({40, 12});
    c.keys({kbAltB, kbEnd, kbEnter});  // the solutions, a submenu
    c.then([&] {
        bool found = false;
        for (int y = 1; y < 12; ++y) found = found || has(c.row(y), "Tema C: Unidades");
        EXPECT_TRUE(found) << c.screen();
        c.keys({kbEsc, kbEsc, kbEsc});
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.text(0, 0, 5), "Curso");  // the bar's titles close up on 40 columns
}

// An open submenu and the box it opened from, through a resize to 40x12:
// both placed again on the screen, the highlighted item in view and lit,
// and the keys act on the items the reader sees.
TEST(ShortScreenMenus, OpenMenusArePlacedAgainWhenTheScreenShrinks) {
    Course c;
    c.keys({kbAltB, charKey('2')});  // Básico > 2.- Variables
    auto rowOf = [&](const char* text) {
        for (int y = 0; y < 12; ++y)
            if (has(c.row(y), text)) return y;
        return -1;
    };
    c.then([&] {
        ASSERT_GE(rowOf("Texto de la lecci"), 0) << c.screen();
        c.platform().pushResize({40, 12});
    });
    c.then([&] {
        ASSERT_EQ(c.screen().size(), c.screen().size());
        const int y = rowOf("Texto de la lecci");
        ASSERT_GE(y, 1) << c.screen();
        const int x = static_cast<int>(c.row(y).find("Texto"));
        EXPECT_EQ(c.attr(x, y), c.entry(5)) << c.screen();  // highlighted
        // Both boxes whole inside the 40 columns: their right corners are there.
        int corners = 0;
        for (int yy = 1; yy < 12; ++yy) corners += has(c.row(yy), "┐") ? 1 : 0;
        EXPECT_GE(corners, 2) << c.screen();
        c.key(kbDown);
    });
    c.then([&] {
        const int y = rowOf("Ejemplos");
        ASSERT_GE(y, 1) << c.screen();
        EXPECT_EQ(c.attr(static_cast<int>(c.row(y).find("Ejemplos")), y), c.entry(5)) << c.screen();
        c.key(kbEnter);
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    ASSERT_NE(c.front(), nullptr);
    EXPECT_EQ(c.front()->title, findLesson(cmLesson220)->title);
}
