// Finding the block of rows the terminal can move itself, on small grids of
// cell keys written as text: one character a cell.
#include "framework/platform/terminal/ScrollFinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> grid(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> keys;
    for (const std::string& r : rows)
        for (char c : r) keys.push_back(c == '?' ? ScrollFinder::kUnknown : static_cast<std::uint32_t>(c));
    return keys;
}

// Lines of "text" distinct enough to be told apart, `offset` lines down a document.
std::vector<std::string> window(int offset, int rows, int width, char bar) {
    std::vector<std::string> out;
    out.push_back(std::string(static_cast<std::size_t>(width), '='));
    for (int i = 0; i < rows; ++i) {
        std::string line = "|";
        for (int x = 1; x < width - 1; ++x) line += static_cast<char>('a' + ((offset + i) * 7 + x * 3) % 26);
        line += i == (offset % rows) ? '#' : bar;
        out.push_back(line);
    }
    out.push_back(std::string(static_cast<std::size_t>(width), '='));
    return out;
}

TEST(ScrollFinder, FindsTheMovedBlockWithAndWithoutMargins) {
    const auto shown = grid(window(10, 8, 20, '.'));
    const auto next = grid(window(11, 8, 20, '.'));
    // Without margins the whole width moves; the scroll bar's thumb is put back afterwards.
    const auto full = ScrollFinder::find(shown, next, 20, 10, false);
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (ScrollMove{1, 8, 0, 19, 1}));
    // With margins only the text between the frame and the bar.
    const auto inner = ScrollFinder::find(shown, next, 20, 10, true);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->by, 1);
    EXPECT_EQ(inner->top, 1);
    EXPECT_EQ(inner->bottom, 8);
    EXPECT_GE(inner->left, 1);
    EXPECT_EQ(inner->right, 18);

    const auto up = ScrollFinder::find(next, shown, 20, 10, false);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->by, -1);
    const auto page = ScrollFinder::find(shown, grid(window(13, 8, 20, '.')), 20, 10, false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->by, 3);
}

// Six rows down in a window of eight: between margins the two rows that land
// are worth the move; across the whole width the edges of the six brought in
// would all be written again, and the move is not taken.
TEST(ScrollFinder, AMoveOfMostRowsOnlyBetweenMargins) {
    const auto shown = grid(window(10, 8, 20, '.'));
    const auto next = grid(window(16, 8, 20, '.'));
    const auto inner = ScrollFinder::find(shown, next, 20, 10, true);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->by, 6);
    EXPECT_FALSE(ScrollFinder::find(shown, next, 20, 10, false));
}

TEST(ScrollFinder, NoMoveWhereNothingMovedOrNothingIsKnown) {
    const auto shown = grid(window(10, 8, 20, '.'));
    EXPECT_FALSE(ScrollFinder::find(shown, shown, 20, 10, true));
    // Entirely new contents (the lines repeat every 26), and a screen whose cells are not known yet.
    EXPECT_FALSE(ScrollFinder::find(shown, grid(window(23, 8, 20, '.')), 20, 10, false));
    const std::vector<std::uint32_t> unknown(shown.size(), ScrollFinder::kUnknown);
    EXPECT_FALSE(ScrollFinder::find(unknown, shown, 20, 10, false));
    // Blank rows match each other at any distance, which saves nothing.
    const auto blanks = grid({"          ", "          ", "   ab     ", "          ", "          "});
    const auto other = grid({"          ", "          ", "   cd     ", "          ", "          "});
    EXPECT_FALSE(ScrollFinder::find(blanks, other, 10, 5, false));
}

TEST(ScrollFinder, ApplyMovesKeysAsTheTerminalMovesCells) {
    auto keys = grid({"abcd", "efgh", "ijkl", "mnop"});
    ScrollFinder::apply(keys, 4, ScrollMove{0, 3, 1, 2, 1});
    EXPECT_EQ(keys, grid({"afgd", "ejkh", "inol", "m??p"}));
    ScrollFinder::apply(keys, 4, ScrollMove{1, 3, 0, 3, -2});
    EXPECT_EQ(keys, grid({"afgd", "????", "????", "ejkh"}));
}

TEST(ScrollFinder, ExplainsOnlyAMoveThatBringsMostRowsRight) {
    const auto shown = grid(window(10, 8, 20, '.'));
    const auto next = grid(window(11, 8, 20, '.'));
    EXPECT_TRUE(ScrollFinder::explains(shown, next, 20, ScrollMove{1, 8, 1, 18, 1}));
    EXPECT_FALSE(ScrollFinder::explains(shown, next, 20, ScrollMove{1, 8, 1, 18, -1}));
    EXPECT_FALSE(ScrollFinder::explains(shown, shown, 20, ScrollMove{1, 8, 1, 18, 1}));
}

} // namespace
