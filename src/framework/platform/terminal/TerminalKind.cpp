#include "framework/platform/terminal/TerminalKind.h"

#include <array>

namespace {

using Match = TerminalKind::Match;

// First match wins; the last row takes every other name.
constexpr std::array<TerminalKind, 3> kKinds = {{
    {"xterm", Match::prefix, "xterm", true, true},
    // Names that merely mention xterm (screen.xterm-256color, say) speak
    // its mouse protocol, but a query might show as stray characters.
    {"xterm-like", Match::anywhere, "xterm", true, false},
    // tmux, screen, the Linux console and the rest: their entries say all.
    {"other", Match::always, "", false, false},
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

const TerminalKind& TerminalKind::of(std::string_view term) {
    for (const TerminalKind& k : kKinds)
        if (matches(k, term)) return k;
    return kKinds.back();
}
