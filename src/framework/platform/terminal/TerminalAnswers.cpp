/*
 * Looks a mode up among the collected answers and judges its value, so a mode that was never
 * answered counts as neither switchable nor present.
 */
#include "framework/platform/terminal/TerminalAnswers.h"

#include <algorithm>

namespace {

// Searched from the back: when a mode is listed twice, the later entry wins.
std::optional<int> valueOf(const std::vector<TerminalAnswers::Mode>& modes, int mode) {
    auto it = std::find_if(modes.rbegin(), modes.rend(), [&](const TerminalAnswers::Mode& m) { return m.mode == mode; });
    if (it == modes.rend()) return std::nullopt;
    return it->value;
}

} // namespace

bool TerminalAnswers::switchable(int mode) const {
    const auto v = valueOf(modes, mode);
    return v && (*v == 1 || *v == 2);
}

bool TerminalAnswers::reported(int row, int column) const {
    return std::find(positions.begin(), positions.end(), Position{row, column}) != positions.end();
}

bool TerminalAnswers::has(int mode) const {
    const auto v = valueOf(modes, mode);
    return v && *v >= 1 && *v <= 3;
}
