// The kinds of terminal told apart by name, and what each does beyond its
// terminfo entry.
#include "framework/platform/terminal/TerminalKind.h"

#include "framework/platform/terminal/TerminalCapabilities.h"

#include <gtest/gtest.h>

TEST(TerminalKind, TheNameDecidesOnlyTheMouseAndTheModeQuestion) {
    struct Case {
        const char* term;
        const char* kind;
        bool mouse;
        bool asked;
    };
    for (Case c : {Case{"xterm-256color", "xterm", true, true}, Case{"xterm", "xterm", true, true},
                   Case{"screen.xterm-256color", "xterm-like", true, false},
                   Case{"tmux-256color", "tmux", false, false}, Case{"screen-256color", "other", false, false},
                   Case{"linux", "other", false, false}, Case{"vt100", "other", false, false},
                   Case{"", "other", false, false}}) {
        const TerminalKind& k = TerminalKind::of(c.term);
        EXPECT_EQ(k.name, c.kind) << c.term;
        EXPECT_EQ(k.reportsMouse, c.mouse) << c.term;
        EXPECT_EQ(k.answersModeQueries, c.asked) << c.term;
    }
}

// tmux fills erased cells with the current background and has ECH and REP,
// though its entry lists none of them; its REP takes one-byte characters only.
TEST(TerminalKind, TmuxGainsWhatItsEntryLeavesOut) {
    TerminalCapabilities caps;
    caps.cup = "\x1b[%i%p1%d;%p2%dH";
    TerminalKind::of("tmux-256color").amend(caps);
    EXPECT_TRUE(caps.bce);
    EXPECT_EQ(caps.eraseChars(5), "\x1b[5X");
    EXPECT_EQ(caps.repeatLast(3), "\x1b[3b");
    EXPECT_FALSE(caps.repeatsWide);
    EXPECT_EQ(caps.rmam, "\x1b[?7l");
    EXPECT_EQ(caps.cnl, "\x1b[E");

    TerminalCapabilities other;
    other.cup = caps.cup;
    for (const char* term : {"xterm-256color", "screen-256color", "linux"}) {
        TerminalKind::of(term).amend(other);
        EXPECT_FALSE(other.bce) << term;
        EXPECT_TRUE(other.ech.empty()) << term;
        EXPECT_TRUE(other.repeatsWide) << term;
        EXPECT_EQ(other.cnl.empty(), std::string_view(term) != "xterm-256color") << term;
        other.cnl.clear();
    }
}
