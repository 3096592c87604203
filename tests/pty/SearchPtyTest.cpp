// Searching the course in a real terminal, in colour, black-and-white
// (NO_COLOR) and monochrome (vt100): F7, a phrase found in several lessons,
// Enter on the fifth result, F3 and Shift+F3 from one lesson to another, and
// the boxes of no hit and of no more hits.
#include "support/KeyPresses.h"
#include "TivelSession.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {


struct Kind {
    const char* name;
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
};

class SearchPty : public TivelSession, public ::testing::WithParamInterface<Kind> {
protected:
    SearchPty() : TivelSession(PtyOptions{.env = GetParam().env}) {}

    // The row that holds text, or -1.
    int rowWith(std::string_view text) const {
        for (int y = 0; y < t.rows(); ++y)
            if (t.rowText(y).find(text) != std::string::npos) return y;
        return -1;
    }
    void search(std::string_view phrase) {
        key(kF7);
        ASSERT_TRUE(t.waitForText("Texto a buscar")) << t.screenText();
        // The phrase as a bracketed paste, as a terminal pastes it.
        key("\x1b[200~" + std::string(phrase) + "\x1b[201~");
        t.send("\r");
        // The first search reads the whole course: slow under the sanitizers.
        t.waitUntil([&] { return rowWith(" resultados en ") >= 0 || rowWith("No se ha encontrado") >= 0; }, 10000);
        settle();
    }
    static bool sameLook(const CellInfo& a, const CellInfo& b) {
        return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.reverse == b.reverse;
    }
    // Whether a row shows the word marked: its cells alike, unlike the cell
    // before them.
    bool marked(int row, std::string_view word) const {
        for (int x = 1; x + static_cast<int>(word.size()) <= t.cols(); ++x) {
            bool same = true;
            for (std::size_t i = 0; i < word.size() && same; ++i) {
                const std::string& c = t.cell(x + static_cast<int>(i), row).text;
                same = c.size() == 1 && std::tolower(static_cast<unsigned char>(c[0])) == word[i];
            }
            if (!same) continue;
            bool alike = !sameLook(t.cell(x, row), t.cell(x - 1, row));
            for (std::size_t i = 1; i < word.size() && alike; ++i)
                alike = sameLook(t.cell(x + static_cast<int>(i), row), t.cell(x, row));
            if (alike) return true;
        }
        return false;
    }
    // A results row: the title (its first 24 columns, trimmed) and the line number.
    struct Result {
        std::string title;
        int line = 0;
    };
    Result resultAt(int row) const {
        Result r;
        std::string title = cells(row, 4, 24);
        while (!title.empty() && title.back() == ' ') title.pop_back();
        r.title = title;
        r.line = std::atoi(cells(row, 29, 4).c_str());
        return r;
    }
    // Sends a key and waits until the screen shows what it should.
    bool keyUntil(const std::string& k, const std::function<bool()>& shown) {
        t.send(k);
        const bool ok = t.waitUntil(shown, 10000);
        settle();
        return ok;
    }
    // The lesson window in front: its title is on row 1.
    bool frontShows(const Result& r) const { return t.rowText(1).find(r.title) != std::string::npos; }
};

TEST_P(SearchPty, FindOpenAndWalkTheHits) {
    search("puntero");
    const int count = rowWith(" resultados en ");
    ASSERT_GE(count, 0) << t.screenText();
    const int lessons = std::atoi(t.rowText(count).substr(t.rowText(count).find(" en ") + 4).c_str());
    EXPECT_GE(lessons, 3) << t.rowText(count);
    // The list starts on the row under the count: its fifth row.
    const Result fifth = resultAt(count + 5);
    ASSERT_FALSE(fifth.title.empty()) << t.screenText();
    for (int i = 0; i < 4; ++i) key(kDown);
    ASSERT_TRUE(keyUntil("\r", [&] { return frontShows(fifth); })) << t.screenText();
    // The hit's line is the third row of the window's text, marked.
    EXPECT_TRUE(marked(4, "puntero")) << t.screenText();

    // The first two rows of the list from two lessons: F3 and Shift+F3 walk
    // across them.
    search("puntero");
    int border = 2;
    while (border < 16 && resultAt(count + border).title == resultAt(count + border - 1).title) ++border;
    ASSERT_LT(border, 16) << "the first lessons with the word hold fewer than 15 hits";
    const Result before = resultAt(count + border - 1), after = resultAt(count + border);
    for (int i = 1; i < border - 1; ++i) key(kDown);
    ASSERT_TRUE(keyUntil("\r", [&] { return frontShows(before); })) << t.screenText();
    EXPECT_TRUE(keyUntil(kF3, [&] { return frontShows(after); })) << t.screenText();
    EXPECT_TRUE(marked(4, "puntero") || marked(2, "puntero") || marked(3, "puntero")) << t.screenText();
    EXPECT_TRUE(keyUntil(kShiftF3, [&] { return frontShows(before); })) << t.screenText();
    EXPECT_TRUE(marked(4, "puntero") || marked(2, "puntero") || marked(3, "puntero")) << t.screenText();
    EXPECT_TRUE(keyUntil(kF3, [&] { return frontShows(after); })) << t.screenText();
}

TEST_P(SearchPty, NoHitAndNoMoreHits) {
    search("xyzzy");
    EXPECT_GE(rowWith("No se ha encontrado «xyzzy»"), 0) << t.screenText();
    key("\r");
    EXPECT_LT(rowWith("No se ha encontrado"), 0);

    search("esmailis");
    ASSERT_GE(rowWith(" resultados en "), 0) << t.screenText();
    key("\r");
    int presses = 0;
    while (rowWith("No hay más resultados") < 0 && presses++ < 20) key(kF3);
    ASSERT_GE(rowWith("No hay más resultados"), 0) << t.screenText();
    EXPECT_GE(rowWith("¿Volver al primero?"), 0) << t.screenText();
    key("s");  // Sí: back to the first hit
    EXPECT_LT(rowWith("No hay más resultados"), 0);
    EXPECT_TRUE(marked(2, "esmailis") || marked(3, "esmailis") || marked(4, "esmailis")) << t.screenText();
}

INSTANTIATE_TEST_SUITE_P(Palettes, SearchPty,
                         ::testing::Values(Kind{"colour", {}}, Kind{"noColor", {{"NO_COLOR", "1"}}},
                                           Kind{"monochrome", {{"TERM", "vt100"}}}),
                         [](const ::testing::TestParamInfo<Kind>& p) { return std::string(p.param.name); });

} // namespace
