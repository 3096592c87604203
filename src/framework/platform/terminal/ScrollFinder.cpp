#include "framework/platform/terminal/ScrollFinder.h"

#include <algorithm>

namespace {

// What writing a row's changed cells costs, roughly: a byte per cell and a
// cursor move per run of them.
constexpr int kRunCost = 6;

struct Range {
    int left, right;
};

struct RowCosts {
    std::vector<std::uint64_t> shownHash, nextHash;
    std::vector<int> before;  // the row's cost as things stand
};

RowCosts rowCosts(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                  int height, Range r) {
    RowCosts c;
    c.shownHash.resize(static_cast<std::size_t>(height));
    c.nextHash.resize(static_cast<std::size_t>(height));
    c.before.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint64_t hs = 1469598103934665603ull, hn = hs;
        int cost = 0;
        bool inRun = false;
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = r.left; x <= r.right; ++x) {
            const std::uint32_t s = shown[base + static_cast<std::size_t>(x)];
            const std::uint32_t n = next[base + static_cast<std::size_t>(x)];
            hs = (hs ^ s) * 1099511628211ull;
            hn = (hn ^ n) * 1099511628211ull;
            if (s == ScrollFinder::kUnknown) hs = (hs ^ static_cast<std::uint64_t>(y * 7919 + x)) * 31;
            const bool differs = s != n || s == ScrollFinder::kUnknown;
            if (differs) cost += inRun ? 1 : 1 + kRunCost;
            inRun = differs;
        }
        c.shownHash[static_cast<std::size_t>(y)] = hs;
        c.nextHash[static_cast<std::size_t>(y)] = hn;
        c.before[static_cast<std::size_t>(y)] = cost;
    }
    return c;
}

// Bytes saved by the move: the region's cost before it less its cost after.
int exactSaving(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                const ScrollMove& m) {
    int before = 0, after = 0;
    for (int y = m.top; y <= m.bottom; ++y) {
        const int src = y + m.by;
        const bool kept = src >= m.top && src <= m.bottom;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t from = static_cast<std::size_t>(kept ? src : y) * static_cast<std::size_t>(width);
        bool runBefore = false, runAfter = false;
        for (int x = m.left; x <= m.right; ++x) {
            const std::uint32_t n = next[row + static_cast<std::size_t>(x)];
            const std::uint32_t s = shown[row + static_cast<std::size_t>(x)];
            const std::uint32_t a = kept ? shown[from + static_cast<std::size_t>(x)] : ScrollFinder::kUnknown;
            const bool db = s != n || s == ScrollFinder::kUnknown;
            const bool da = a != n || a == ScrollFinder::kUnknown;
            if (db) before += runBefore ? 1 : 1 + kRunCost;
            if (da) after += runAfter ? 1 : 1 + kRunCost;
            runBefore = db;
            runAfter = da;
        }
    }
    return before - after;
}

} // namespace

std::optional<ScrollMove> ScrollFinder::find(const std::vector<std::uint32_t>& shown,
                                             const std::vector<std::uint32_t>& next, int width, int height,
                                             bool margins, Costs costs) {
    if (width <= 0 || height < 2) return std::nullopt;
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t s = shown[base + static_cast<std::size_t>(x)];
            if (s == next[base + static_cast<std::size_t>(x)] && s != kUnknown) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom - top < 1) return std::nullopt;

    // The changed columns, and without a changing edge (a scroll bar, a
    // frame) that would have to be put back after the move.
    std::vector<Range> ranges = {{0, width - 1}};
    for (int dl = 0; dl <= 1; ++dl)
        for (int dr = 0; dr <= 1; ++dr) {
            const Range r{left + dl, right - dr};
            if (r.left > r.right || (r.left == 0 && r.right == width - 1)) continue;
            ranges.push_back(r);
        }

    // Candidates are found by whole-row hashes over each range, which a
    // changing edge column would break without margins; then the few most
    // promising are costed cell by cell over the columns they really move.
    struct Candidate {
        ScrollMove move;
        int estimate;
    };
    std::vector<Candidate> candidates;
    for (const Range& range : ranges) {
        const RowCosts c = rowCosts(shown, next, width, height, range);
        for (int d = 1; d <= bottom - top; ++d) {
            for (int dir = 1; dir >= -1; dir -= 2) {
                // Runs of rows y whose next contents are the shown row y + dir*d.
                int y = top;
                while (y <= bottom) {
                    const int src = y + dir * d;
                    if (src < top || src > bottom || c.before[static_cast<std::size_t>(y)] == 0 ||
                        c.nextHash[static_cast<std::size_t>(y)] != c.shownHash[static_cast<std::size_t>(src)]) {
                        ++y;
                        continue;
                    }
                    const int y0 = y;
                    int saved = 0;
                    while (y <= bottom) {
                        const int s = y + dir * d;
                        if (s < top || s > bottom ||
                            c.nextHash[static_cast<std::size_t>(y)] != c.shownHash[static_cast<std::size_t>(s)])
                            break;
                        saved += c.before[static_cast<std::size_t>(y)];
                        ++y;
                    }
                    const int y1 = y - 1;
                    ScrollMove m;
                    m.left = margins ? range.left : 0;
                    m.right = margins ? range.right : width - 1;
                    m.by = dir * d;
                    m.top = dir > 0 ? y0 : y0 - d;
                    m.bottom = dir > 0 ? y1 + d : y1;
                    if (saved > costs.scroll) candidates.push_back({m, saved});
                }
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; });

    std::optional<ScrollMove> best;
    int bestSaving = 0;
    constexpr std::size_t kCosted = 6;
    for (std::size_t i = 0; i < candidates.size() && i < kCosted; ++i) {
        const ScrollMove& m = candidates[i].move;
        const bool fullWidth = m.left == 0 && m.right == width - 1;
        const int saving = exactSaving(shown, next, width, m) - costs.scroll - (fullWidth ? 0 : costs.margins);
        if (saving > bestSaving) {
            bestSaving = saving;
            best = m;
        }
    }
    return best;
}

void ScrollFinder::apply(std::vector<std::uint32_t>& keys, int width, const ScrollMove& m) {
    const int d = m.by > 0 ? m.by : -m.by;
    auto at = [&](int y, int x) -> std::uint32_t& {
        return keys[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    if (m.by > 0) {
        for (int y = m.top; y <= m.bottom; ++y)
            for (int x = m.left; x <= m.right; ++x) at(y, x) = y + d <= m.bottom ? at(y + d, x) : kUnknown;
    } else if (m.by < 0) {
        for (int y = m.bottom; y >= m.top; --y)
            for (int x = m.left; x <= m.right; ++x) at(y, x) = y - d >= m.top ? at(y - d, x) : kUnknown;
    }
}
