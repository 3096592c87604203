// The kinds of terminal told apart by name, and what each does beyond its
// terminfo entry.
#include "framework/platform/terminal/TerminalKind.h"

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
                   Case{"tmux-256color", "other", false, false}, Case{"screen-256color", "other", false, false},
                   Case{"linux", "other", false, false}, Case{"vt100", "other", false, false},
                   Case{"", "other", false, false}}) {
        const TerminalKind& k = TerminalKind::of(c.term);
        EXPECT_EQ(k.name, c.kind) << c.term;
        EXPECT_EQ(k.reportsMouse, c.mouse) << c.term;
        EXPECT_EQ(k.answersModeQueries, c.asked) << c.term;
    }
}
