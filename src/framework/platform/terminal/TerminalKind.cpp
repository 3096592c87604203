#include "framework/platform/terminal/TerminalKind.h"

#include "framework/platform/terminal/TerminalCapabilities.h"

#include <array>

namespace {

using Match = TerminalKind::Match;

// First match wins; the last row takes every other name.
constexpr std::array<TerminalKind, 4> kKinds = {{
    {"xterm", Match::prefix, "xterm", true, true, false, true},
    // Names that merely mention xterm (screen.xterm-256color, say) speak
    // its mouse protocol, but a query might show as stray characters.
    {"xterm-like", Match::anywhere, "xterm", true, false, false, false},
    // tmux's own entries (tmux-256color): seen on tmux 3.3a.
    {"tmux", Match::prefix, "tmux", false, false, true, true},
    // screen, the Linux console and the rest: their entries say all.
    {"other", Match::always, "", false, false, false, false},
}};

bool matches(const TerminalKind& k, std::string_view term) {
    switch (k.match) {
    case Match::prefix: return term.substr(0, k.pattern.size()) == k.pattern;
    case Match::anywhere: return term.find(k.pattern) != std::string_view::npos;
    case Match::always: return true;
    }
    return false;
}

} // namespace

void TerminalKind::amend(TerminalCapabilities& caps) const {
    if (!caps.ansiControls()) return;
    if (nextLine) caps.cnl = "\x1b[E";
    if (!erasesAndRepeatsUnlisted) return;
    caps.bce = true;
    if (caps.ech.empty()) caps.ech = "\x1b[%p1%dX";
    // Autowrap can be turned off too (DECAWM), so that the last column is
    // written without a scroll.
    if (caps.rmam.empty()) {
        caps.rmam = "\x1b[?7l";
        caps.smam = "\x1b[?7h";
    }
    if (caps.rep.empty()) {
        caps.rep = "%p1%c\x1b[%p2%{1}%-%db";
        caps.repeatsWide = false;
    }
}

const TerminalKind& TerminalKind::of(std::string_view term) {
    for (const TerminalKind& k : kKinds)
        if (matches(k, term)) return k;
    return kKinds.back();
}
