// Help pages on a small screen: every page's last row can be scrolled into
// view and its button reached, and a sequence of pages goes back as well as
// forward.
#include "support/KeyPresses.h"
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

inline constexpr const char* kAltLeft = "\x1b[1;3D";
inline constexpr const char* kAltRight = "\x1b[1;3C";

class Session {
public:
    Session(int cols, int rows) {
        PtyOptions o;
        o.program = testBinary("tivel");
        o.cols = cols;
        o.rows = rows;
        // The state in a new empty folder of its own (the spawn's): a fixed
        // path is writable by root and shared by sessions running at once.
        t = std::make_unique<PtyTerminal>(o);
        started = t->waitForText("Salir");
        t->waitQuiet(150, 3000);
    }
    ~Session() {
        if (!t->waitExit(0)) {
            for (int i = 0; i < 3; ++i) key("\x1b");
            t->send(kAltX);
            t->waitExit();
        }
    }
    void key(const std::string& k) {
        t->send(k);
        if (k == "\x1b") t->pump(120);
        t->waitQuiet(120, 3000);
    }
    // The page's frame: its top-left corner and its size, or all -1.
    struct Box {
        int x = -1, y = -1, w = 0, h = 0;
    };
    Box page() const {
        Box b;
        for (int y = 0; y < t->rows() && b.x < 0; ++y)
            for (int x = 0; x < t->cols(); ++x)
                if (t->cell(x, y).text == "╔") {
                    b.x = x;
                    b.y = y;
                    break;
                }
        if (b.x < 0) return b;
        while (b.x + b.w < t->cols() && t->cell(b.x + b.w, b.y).text != "╗") ++b.w;
        ++b.w;
        while (b.y + b.h < t->rows() && t->cell(b.x, b.y + b.h).text != "╚") ++b.h;
        ++b.h;
        return b;
    }
    // The page's title, without its blanks.
    std::string title() const {
        const Box b = page();
        std::string s;
        for (int x = b.x + 5; x < b.x + b.w - 1; ++x) s += t->cell(x, b.y).text;
        const auto from = s.find_first_not_of("═ "), to = s.find_last_not_of("═ ");
        return from == std::string::npos ? "" : s.substr(from, to - from + 1);
    }
    // The text rows inside the page, from its third column, without trailing blanks.
    std::vector<std::string> rows() const {
        const Box b = page();
        std::vector<std::string> out;
        for (int y = b.y + 2; y < b.y + b.h - 1; ++y) {
            std::string s;
            for (int x = b.x + 3; x < b.x + b.w - 2; ++x) s += t->cell(x, y).text;
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }
    std::string lastText() const {
        const auto r = rows();
        for (auto it = r.rbegin(); it != r.rend(); ++it)
            if (!it->empty() && it->find("Seguir") == std::string::npos && it->find("▀▀") == std::string::npos)
                return *it;
        return {};
    }
    std::unique_ptr<PtyTerminal> t;
    bool started = false;
};

struct HelpCommand {
    const char* name;
    std::vector<std::string> keys;  // that open its first page
};

const HelpCommand kCommands[] = {
    {"general", {kF1}},
    {"author", {kShiftF1}},
    {"latest", {kAltF1}},
    {"extended", {kCtrlF1}},
    {"keys", {"\x1by", "t"}},
};

class HelpAtAnySize : public ::testing::TestWithParam<HelpCommand> {};

TEST_P(HelpAtAnySize, EveryPagesLastRowAndButtonCanBeReachedAt40x12) {
    Session wide(80, 25), small(40, 12);
    ASSERT_TRUE(wide.started && small.started);
    for (const std::string& k : GetParam().keys) {
        wide.key(k);
        small.key(k);
    }
    for (int page = 0; page < 12; ++page) {
        SCOPED_TRACE(wide.title());
        ASSERT_EQ(small.title().substr(0, 5), wide.title().substr(0, 5)) << small.t->screenText();
        const std::string last = wide.lastText();
        ASSERT_FALSE(last.empty()) << wide.t->screenText();
        small.key(kEnd);
        // The last row at the page's left, as far as the page is wide.
        const std::string seen = small.lastText();
        EXPECT_FALSE(seen.empty());
        EXPECT_EQ(last.substr(0, seen.size()), seen) << small.t->screenText();
        EXPECT_GE(seen.size(), std::min<std::size_t>(last.size(), 20)) << small.t->screenText();
        const bool continues = wide.t->screenText().find("Pulsa Intro para Seguir") != std::string::npos;
        if (!continues) break;
        EXPECT_NE(small.t->screenText().find("Pulsa Intro para Seguir"), std::string::npos) << small.t->screenText();
        wide.key("\r");
        small.key("\r");
    }
}

INSTANTIATE_TEST_SUITE_P(Help, HelpAtAnySize, ::testing::ValuesIn(kCommands),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HelpSequences, AltLeftGoesBackAPageAndAltRightOn) {
    Session s(80, 25);
    ASSERT_TRUE(s.started);
    s.key("\x1by");
    s.key("t");
    const std::vector<std::string> first = s.rows();
    ASSERT_FALSE(first.empty()) << s.t->screenText();
    s.key(kAltRight);
    const std::vector<std::string> second = s.rows();
    EXPECT_NE(second, first) << s.t->screenText();
    s.key(kAltLeft);
    EXPECT_EQ(s.rows(), first) << s.t->screenText();
    // On the first page there is nothing before it; Enter goes on as before.
    s.key(kAltLeft);
    EXPECT_EQ(s.rows(), first) << s.t->screenText();
    s.key("\r");
    EXPECT_EQ(s.rows(), second) << s.t->screenText();
    s.key("\x1b");
    EXPECT_EQ(s.page().x, -1) << s.t->screenText();
}

} // namespace
