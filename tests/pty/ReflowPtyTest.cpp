// Lessons at any width: prose wrapped again at the window's width with its
// highlights on the same words, examples on their own lines, the position on
// the frame in the lesson's own lines, a bookmark made narrow opening at the
// same text wide, and the end of a lesson said on the frame.
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

// The paragraph of lesson 203 that every width must show whole, and the
// words in it that are highlighted.
const std::vector<std::string> kParagraph = {
    "Ya", "hemos", "usado", "muchas", "veces", "la", "orden", "WriteLn", "para", "escribir", "en", "la",
    "pantalla.", "Tiene", "una", "hermana,", "Write,", "que", "hace", "lo", "mismo", "con", "una",
    "diferencia:", "después", "de", "escribir,", "WriteLn", "salta", "a", "la", "línea", "siguiente",
    "(las", "letras", "\"Ln\"", "vienen", "de", "\"line\",", "línea),", "mientras", "que", "Write", "deja",
    "el", "cursor", "justo", "detrás", "de", "lo", "último", "que", "ha", "escrito,", "de", "modo", "que",
    "lo", "próximo", "que", "escribamos", "aparecerá", "a", "continuación,", "en", "la", "misma", "línea."};

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = text.find(' ', at);
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

class Reflow : public ::testing::TestWithParam<Size> {
protected:
    static PtyOptions options(const TempDir& home, Size s) {
        PtyOptions o;
        o.program = testBinary("tivel");
        o.cols = s.cols;
        o.rows = s.rows;
        o.env = {{"HOME", home.path().string()}, {"XDG_STATE_HOME", (home.path() / "state").string()}};
        return o;
    }
    void start(Size s) {
        t_ = std::make_unique<PtyTerminal>(options(home_, s));
        ASSERT_TRUE(t_->waitForText("Salir")) << t_->screenText();
        t_->waitQuiet(150, 3000);
        // A later start offers to go on reading: not taken.
        if (t_->screenText().find("Seguir leyendo") != std::string::npos) {
            t_->send("\x1b");
            t_->pump(120);
            t_->waitQuiet(150, 3000);
        }
    }
    void key(const std::string& k) {
        t_->send(k);
        t_->waitQuiet(120, 3000);
    }
    void TearDown() override {
        if (t_ && !t_->waitExit(0)) {
            t_->send(kAltX);
            t_->waitExit();
        }
    }
    void openLesson203() {
        t_->send("\x1b" "b");
        ASSERT_TRUE(t_->waitForText("E/S B")) << t_->screenText();
        key("3");
        ASSERT_TRUE(t_->waitForText("Entrada y salida")) << t_->screenText();
    }
    // The window's left and right frame columns on row y (the window in
    // front is the only one with a double frame).
    std::pair<int, int> frameOn(int y) const {
        int left = -1, right = -1;
        for (int x = 0; x < t_->cols(); ++x)
            if (t_->cell(x, y).text == "║") (left < 0 ? left : right) = x;
        // The right edge is the scroll bar.
        if (right < 0)
            for (int x = t_->cols() - 1; x > left; --x)
                if (t_->cell(x, y).text == "▒" || t_->cell(x, y).text == "■" || t_->cell(x, y).text == "▲" ||
                    t_->cell(x, y).text == "▼") {
                    right = x;
                    break;
                }
        return {left, right};
    }
    // Scrolls down until a row holds `text`; its row on the screen or -1.
    int scrollTo(const std::string& text) {
        for (int i = 0; i < 60; ++i) {
            for (int y = 2; y < t_->rows() - 2; ++y)
                if (t_->rowText(y).find(text) != std::string::npos) return y;
            key(kDown);
        }
        return -1;
    }
    // The same, with the row after it in view as well.
    int scrollToWithNext(const std::string& text) {
        int y = scrollTo(text);
        for (int i = 0; i < 3 && y >= 0 && y + 1 > t_->rows() - 3; ++i) {
            key(kDown);
            y = scrollTo(text);
        }
        return y;
    }
    TempDir home_;
    std::unique_ptr<PtyTerminal> t_;
};

TEST_P(Reflow, TheParagraphIsReadWholeWithItsHighlightsAndTheExampleKeepsItsLines) {
    const Size s = GetParam();
    start(s);
    openLesson203();
    const int first = scrollTo("Ya hemos usado");
    ASSERT_GE(first, 0) << t_->screenText();
    // Its rows, to the blank row after it, scrolled so that all are on screen.
    std::vector<std::string> words;
    std::vector<std::string> lit;
    int y = first;
    for (int guard = 0; guard < 40; ++guard) {
        if (y >= t_->rows() - 2) {
            key(kDown);
            --y;
            continue;
        }
        std::string row, word;
        const auto [left, right] = frameOn(y);
        ASSERT_GE(left, 0);
        ASSERT_GT(right, left);
        for (int x = left + 1; x < right; ++x) {
            const CellInfo c = t_->cell(x, y);
            row += c.text;
            // Highlighted text is bright white, the rest of the prose is not.
            if (c.text != " " && c.fg == 15) word += c.text;
            else if (!word.empty()) lit.push_back(std::exchange(word, ""));
        }
        if (!word.empty()) lit.push_back(word);
        const auto w = wordsOf(row);
        if (w.empty()) break;
        words.insert(words.end(), w.begin(), w.end());
        ++y;
    }
    EXPECT_EQ(words, kParagraph) << t_->screenText();
    EXPECT_EQ(lit, (std::vector<std::string>{"WriteLn", "Write"})) << t_->screenText();
    // The example after it, one line a row, as written.
    const int example = scrollToWithNext("program Escribir;");
    ASSERT_GE(example, 0) << t_->screenText();
    const std::string row = t_->rowText(example), next = t_->rowText(example + 1);
    EXPECT_EQ(next.find("begin"), row.find("program")) << t_->screenText();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reflow, ::testing::Values(Size{40, 12}, Size{60, 20}, Size{80, 25}, Size{200, 60}),
                         [](const auto& p) { return std::to_string(p.param.cols) + "x" + std::to_string(p.param.rows); });


// A narrow session and a wide one after it, in the same home.
class ReflowAcrossSizes : public Reflow {
protected:
    void quit() {
        t_->send(kAltX);
        ASSERT_TRUE(t_->waitExit());
        t_.reset();
    }
    // The first text row of the front window, without the frame and margin.
    std::string topRow() const {
        std::string s = t_->rowText(2);
        const auto from = s.find_first_not_of(" ", s.find("║") == 0 ? std::string("║").size() : 0);
        return from == std::string::npos ? "" : s.substr(from);
    }
    std::string bottom() const { return t_->rowText(t_->rows() - 2); }
};

TEST_F(ReflowAcrossSizes, ABookmarkMadeOnAWrappedRowOpensAtTheSameTextWide) {
    start({40, 12});
    openLesson203();
    // Down into the paragraph, to a row that starts inside a line of it.
    ASSERT_GE(scrollTo("Ya hemos usado"), 0);
    for (int i = 0; i < 8; ++i) key(kDown);
    const std::string narrow = topRow();
    const auto words = wordsOf(narrow);
    ASSERT_GE(words.size(), 2u) << t_->screenText();
    const std::string where = bottom().substr(bottom().find("línea"));
    key("\x0b");  // Ctrl+K
    key("\x1b");
    quit();
    start({80, 25});
    key("\x1bm");  // Alt+M, the bookmarks
    key("\r");
    ASSERT_TRUE(t_->waitForText("Entrada y salida")) << t_->screenText();
    // The line the narrow row started in is at the top, the row's words in it.
    EXPECT_NE(t_->rowText(2).find(words[0] + " " + words[1]), std::string::npos)
        << narrow << "\n" << t_->screenText();
    EXPECT_NE(bottom().find(where.substr(0, where.find(" de "))), std::string::npos) << where << "\n" << bottom();
}

TEST_F(ReflowAcrossSizes, TheEndOfALessonIsSaidOnTheFrameAtEveryWidth) {
    start({80, 25});
    openLesson203();
    EXPECT_EQ(bottom().find("fin"), std::string::npos) << bottom();
    key(kCtrlPgDn);
    EXPECT_NE(bottom().find("línea"), std::string::npos) << bottom();
    EXPECT_NE(bottom().find(" de 136, fin"), std::string::npos) << bottom();
    // Narrower, where the short form takes the place of "línea".
    t_->resize(40, 12);
    t_->waitQuiet(150, 3000);
    key(kCtrlPgDn);
    EXPECT_NE(bottom().find("fin"), std::string::npos) << bottom();
    EXPECT_NE(bottom().find(" de 136"), std::string::npos) << bottom();
    key(kHome);
    EXPECT_EQ(bottom().find("fin"), std::string::npos) << bottom();
}

TEST_F(ReflowAcrossSizes, CtrlWTurnsWrappingOffAndTheWindowKeepsIt) {
    start({40, 12});
    openLesson203();
    const int y = scrollToWithNext("Ya hemos usado");
    ASSERT_GE(y, 0);
    EXPECT_NE(t_->rowText(y + 1).find("WriteLn para escribir"), std::string::npos) << t_->screenText();
    key("\x17");  // Ctrl+W: the lines as written, cut at the edge
    EXPECT_NE(t_->rowText(y + 1).find("pantalla. Tiene"), std::string::npos) << t_->screenText();
    quit();
    start({40, 12});
    // The window comes back as it was left: unwrapped.
    ASSERT_TRUE(t_->waitForText("Entrada y salida")) << t_->screenText();
    const int again = scrollToWithNext("Ya hemos usado");
    ASSERT_GE(again, 0);
    EXPECT_NE(t_->rowText(again + 1).find("pantalla. Tiene"), std::string::npos) << t_->screenText();
    key("\x17");
    EXPECT_NE(t_->rowText(again + 1).find("WriteLn para escribir"), std::string::npos) << t_->screenText();
}

} // namespace
