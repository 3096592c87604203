#include "ShownLines.h"

#include <string_view>

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A row cut at the area's edge still shows the line: one may be a prefix of
// the other.
bool sameLine(std::string_view shown, std::string_view line) {
    shown = trim(shown);
    line = trim(line);
    if (shown.empty() || line.empty()) return shown.empty() && line.empty();
    return line.starts_with(shown) || shown.starts_with(line);
}

} // namespace

std::optional<int> ShownLines::topLine(const VtScreen& screen, const TextArea& area) const {
    std::vector<std::string> rows;
    for (int r = area.top; r < area.bottom; ++r) rows.push_back(screen.rowText(r, area.left, area.width));
    const int n = static_cast<int>(rows.size());
    const int count = static_cast<int>(lines_.size());
    int best = -1, bestScore = 0;
    // Blank rows past the end of the text count as matching.
    for (int top = -n + 1; top < count; ++top) {
        int score = 0;
        for (int i = 0; i < n; ++i) {
            const std::string& row = rows[static_cast<std::size_t>(i)];
            const int line = top + i;
            const bool ok = line >= 0 && line < count ? sameLine(row, lines_[static_cast<std::size_t>(line)])
                                                      : trim(row).empty();
            score += ok ? 1 : 0;
        }
        if (score > bestScore) {
            bestScore = score;
            best = top;
        }
    }
    if (bestScore * 2 < n) return std::nullopt;
    return best;
}
