#include "framework/platform/terminal/ScrollFinder.h"

#include <algorithm>

namespace {

// What writing a row's changed cells costs, roughly: a byte per cell and a
// cursor move per run of them.
constexpr int kRunCost = 6;

struct Range {
    int left, right;
};

// Prefix sums over every changed row, once per search, so that a row's
// hash and cost over any range of columns take a subtraction.
class RowPrefixes {
public:
    RowPrefixes(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width, int top,
                int bottom)
        : top_(top), stride_(static_cast<std::size_t>(width) + 1) {
        const std::size_t rows = static_cast<std::size_t>(bottom - top + 1);
        hs_.resize(rows * stride_);
        hn_.resize(rows * stride_);
        diff_.resize(rows * stride_);
        runs_.resize(rows * stride_);
        // A weight per column: a range's hash is a difference of two sums,
        // and the sums have no chain of multiplications to wait for.
        weight_.resize(stride_);
        std::uint64_t w = 1;
        for (std::size_t i = 0; i < stride_; ++i, w *= kBase) weight_[i] = w;
        for (int y = top; y <= bottom; ++y) {
            const std::size_t cells = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            const std::size_t p = static_cast<std::size_t>(y - top) * stride_;
            std::uint64_t hs = 0, hn = 0;
            int diff = 0, runs = 0;
            bool previous = false;
            hs_[p] = hn_[p] = 0;
            diff_[p] = runs_[p] = 0;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t sk = shown[cells + static_cast<std::size_t>(x)];
                const std::uint32_t nk = next[cells + static_cast<std::size_t>(x)];
                // An unknown cell matches nothing, not even another unknown one.
                const std::uint64_t sv =
                    sk == ScrollFinder::kUnknown ? (1ull << 40) + cells + static_cast<std::size_t>(x) : sk;
                const bool d = sk != nk || sk == ScrollFinder::kUnknown;
                const std::uint64_t weight = weight_[static_cast<std::size_t>(x)];
                hs += (sv + 1) * weight;
                hn += (std::uint64_t{nk} + 1) * weight;
                diff += d;
                runs += d && !previous;
                previous = d;
                const std::size_t i = p + static_cast<std::size_t>(x) + 1;
                hs_[i] = hs;
                hn_[i] = hn;
                diff_[i] = diff;
                runs_[i] = runs;
            }
        }
    }
    std::uint64_t shownHash(int y, Range r) const { return hash(hs_, y, r); }
    std::uint64_t nextHash(int y, Range r) const { return hash(hn_, y, r); }
    // Writing the row's changed cells in the range: a byte a cell, a move a run.
    int cost(int y, Range r) const {
        const std::size_t p = static_cast<std::size_t>(y - top_) * stride_;
        const int cells = diff_[p + static_cast<std::size_t>(r.right) + 1] - diff_[p + static_cast<std::size_t>(r.left)];
        int runs = runs_[p + static_cast<std::size_t>(r.right) + 1] - runs_[p + static_cast<std::size_t>(r.left)];
        // A run that began left of the range begins again at its edge.
        if (r.left > 0 && differs(p, r.left) && differs(p, r.left - 1)) ++runs;
        return cells + kRunCost * runs;
    }

private:
    static constexpr std::uint64_t kBase = 1000003ull;
    bool differs(std::size_t p, int x) const {
        return diff_[p + static_cast<std::size_t>(x) + 1] != diff_[p + static_cast<std::size_t>(x)];
    }
    std::uint64_t hash(const std::vector<std::uint64_t>& h, int y, Range r) const {
        const std::size_t p = static_cast<std::size_t>(y - top_) * stride_;
        return h[p + static_cast<std::size_t>(r.right) + 1] - h[p + static_cast<std::size_t>(r.left)];
    }
    int top_;
    std::size_t stride_;
    std::vector<std::uint64_t> hs_, hn_, weight_;
    std::vector<int> diff_, runs_;
};

// Bytes saved by the move: the region's cost before it less its cost after.
// A row that lands exactly costs nothing after; only the others are compared
// cell by cell.
int exactSaving(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                const RowPrefixes& rows, const ScrollMove& m) {
    const Range range{m.left, m.right};
    int before = 0, after = 0;
    for (int y = m.top; y <= m.bottom; ++y) {
        before += rows.cost(y, range);
        const int src = y + m.by;
        if (src < m.top || src > m.bottom) {
            after += (m.right - m.left + 1) + kRunCost;  // brought in blank: written whole
            continue;
        }
        if (rows.nextHash(y, range) == rows.shownHash(src, range)) continue;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t from = static_cast<std::size_t>(src) * static_cast<std::size_t>(width);
        bool inRun = false;
        for (int x = m.left; x <= m.right; ++x) {
            const std::uint32_t a = shown[from + static_cast<std::size_t>(x)];
            const bool differs = a != next[row + static_cast<std::size_t>(x)] || a == ScrollFinder::kUnknown;
            after += differs ? (inRun ? 1 : 1 + kRunCost) : 0;
            inRun = differs;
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
        // Most rows did not change; next never holds kUnknown, so equal rows know every cell.
        if (std::equal(next.begin() + static_cast<std::ptrdiff_t>(base),
                       next.begin() + static_cast<std::ptrdiff_t>(base) + width,
                       shown.begin() + static_cast<std::ptrdiff_t>(base)))
            continue;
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
    // The few best, each move once: rows that look alike (blank ones) match
    // at many distances.
    constexpr std::size_t kCosted = 6;
    std::vector<Candidate> candidates;
    candidates.reserve(kCosted);
    auto keep = [&](const Candidate& c) {
        for (Candidate& k : candidates)
            if (k.move == c.move) {
                k.estimate = std::max(k.estimate, c.estimate);
                return;
            }
        if (candidates.size() < kCosted) {
            candidates.push_back(c);
            return;
        }
        auto worst = std::min_element(candidates.begin(), candidates.end(),
                                      [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
        if (worst->estimate < c.estimate) *worst = c;
    };
    const RowPrefixes rows(shown, next, width, top, bottom);
    const std::size_t span = static_cast<std::size_t>(bottom - top + 1);
    std::vector<std::uint64_t> nh(span), sh(span);
    std::vector<int> cost(span);
    for (const Range& range : ranges) {
        // Looked up thousands of times below: taken out of the prefixes once.
        for (int y = top; y <= bottom; ++y) {
            const std::size_t i = static_cast<std::size_t>(y - top);
            nh[i] = rows.nextHash(y, range);
            sh[i] = rows.shownHash(y, range);
            cost[i] = rows.cost(y, range);
        }
        auto at = [&](int y) { return static_cast<std::size_t>(y - top); };
        // Runs of rows y whose next contents are the shown row y + dir*d.
        auto scan = [&](int d, int dir) {
            const int first = dir > 0 ? top : top + d;
            const int last = dir > 0 ? bottom - d : bottom;
            int y = first;
            while (y <= last) {
                if (cost[at(y)] == 0 || nh[at(y)] != sh[at(y + dir * d)]) {
                    ++y;
                    continue;
                }
                const int y0 = y;
                int saved = 0;
                while (y <= last && nh[at(y)] == sh[at(y + dir * d)]) {
                    saved += cost[at(y)];
                    ++y;
                }
                const int y1 = y - 1;
                ScrollMove m;
                m.left = margins ? range.left : 0;
                m.right = margins ? range.right : width - 1;
                m.by = dir * d;
                m.top = dir > 0 ? y0 : y0 - d;
                m.bottom = dir > 0 ? y1 + d : y1;
                if (saved > costs.scroll) keep({m, saved});
            }
        };
        for (int d = 1; d <= bottom - top; ++d) {
            scan(d, 1);
            scan(d, -1);
        }
    }
    std::optional<ScrollMove> best;
    int bestSaving = 0;
    for (const Candidate& c : candidates) {
        const ScrollMove& m = c.move;
        const bool fullWidth = m.left == 0 && m.right == width - 1;
        const int saving = exactSaving(shown, next, width, rows, m) - costs.scroll - (fullWidth ? 0 : costs.margins);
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
