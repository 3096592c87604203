#include "framework/platform/terminal/ScrollFinder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// What writing a row's changed cells costs, roughly: a byte per cell and a
// cursor move per run of them.
constexpr int kRunCost = 6;
// What a move costs in bytes besides the rows it brings in: region, cursor,
// line feed, region reset, cursor back; and setting and resetting margins.
constexpr int kScrollCost = 28;
constexpr int kMarginsCost = 11;
// The few best candidates are costed exactly.
constexpr std::size_t kCosted = 6;
constexpr std::size_t kMaxRanges = 5;

struct Range {
    int left, right;
    friend bool operator==(const Range&, const Range&) = default;
};

// Each changed row's hash (shown and next) and cost over every range, found
// in one pass over its cells: the columns are cut into segments at the
// ranges' edges, and a range's figures are sums of its segments'.
class RangeRows {
public:
    RangeRows(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width, int top,
              int bottom, const std::vector<Range>& ranges)
        : top_(top), rows_(bottom - top + 1), ranges_(ranges.size()) {
        std::array<int, 2 * kMaxRanges + 2> cuts{};
        std::size_t ncuts = 0;
        cuts[ncuts++] = 0;
        for (const Range& r : ranges) {
            cuts[ncuts++] = r.left;
            cuts[ncuts++] = r.right + 1;
        }
        std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(ncuts));
        ncuts = static_cast<std::size_t>(std::unique(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(ncuts)) -
                                         cuts.begin());
        // Where each range begins and ends among the segments.
        std::array<std::pair<std::size_t, std::size_t>, kMaxRanges> spans{};
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const auto from = std::find(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(ncuts), ranges[i].left);
            const auto to = std::find(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(ncuts), ranges[i].right + 1);
            spans[i] = {static_cast<std::size_t>(from - cuts.begin()), static_cast<std::size_t>(to - cuts.begin())};
        }
        figures_.resize(static_cast<std::size_t>(rows_) * ranges_);

        struct Segment {
            std::uint64_t shown = 0, next = 0;
            int cells = 0, runs = 0;
            bool continues = false;  // its first cell and the one before it both changed
        };
        std::array<Segment, 2 * kMaxRanges + 2> seg{};
        for (int y = top; y <= bottom; ++y) {
            const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            bool previous = false;
            std::uint64_t weight = 1;
            for (std::size_t k = 0; k < ncuts && cuts[k] < width; ++k) {
                const int end = k + 1 < ncuts ? std::min(cuts[k + 1], width) : width;
                // Sums kept in registers over the segment, stored once.
                std::uint64_t hs = 0, hn = 0;
                int cells = 0, runs = 0;
                const int first = cuts[k];
                bool continues = false;
                for (int x = first; x < end; ++x, weight *= kBase) {
                    const std::uint32_t sk = shown[base + static_cast<std::size_t>(x)];
                    const std::uint32_t nk = next[base + static_cast<std::size_t>(x)];
                    // An unknown cell matches nothing, not even another unknown one.
                    const std::uint64_t sv =
                        sk == ScrollFinder::kUnknown ? (1ull << 40) + base + static_cast<std::size_t>(x) : sk;
                    const bool d = sk != nk || sk == ScrollFinder::kUnknown;
                    if (x == first) continues = d && previous;
                    hs += (sv + 1) * weight;
                    hn += (std::uint64_t{nk} + 1) * weight;
                    cells += d;
                    runs += d && !previous;
                    previous = d;
                }
                seg[k] = {hs, hn, cells, runs, continues};
            }
            for (std::size_t i = 0; i < ranges_; ++i) {
                Figures& f = figures_[static_cast<std::size_t>(y - top) * ranges_ + i];
                f = {};
                for (std::size_t k = spans[i].first; k < spans[i].second; ++k) {
                    f.shown += seg[k].shown;
                    f.next += seg[k].next;
                    f.cost += seg[k].cells + kRunCost * seg[k].runs;
                }
                // A run that began left of the range begins again at its edge.
                if (seg[spans[i].first].continues) f.cost += kRunCost;
            }
        }
    }

    struct Figures {
        std::uint64_t shown = 0, next = 0;
        int cost = 0;
    };
    const Figures& at(int y, std::size_t range) const {
        return figures_[static_cast<std::size_t>(y - top_) * ranges_ + range];
    }

private:
    static constexpr std::uint64_t kBase = 1000003ull;
    int top_, rows_;
    std::size_t ranges_;
    std::vector<Figures> figures_;
};

// Bytes saved by the move: the region's cost before it less its cost after.
// A row that lands exactly costs nothing after; only the others are compared
// cell by cell.
int exactSaving(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                const RangeRows& rows, std::size_t range, const ScrollMove& m) {
    int before = 0, after = 0;
    for (int y = m.top; y <= m.bottom; ++y) {
        before += rows.at(y, range).cost;
        const int src = y + m.by;
        if (src < m.top || src > m.bottom) {
            after += (m.right - m.left + 1) + kRunCost;  // brought in blank: written whole
            continue;
        }
        if (rows.at(y, range).next == rows.at(src, range).shown) continue;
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
                                             bool margins, Band* changed) {
    if (changed) *changed = {};
    if (width <= 0 || height < 2) return std::nullopt;
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Most rows did not change; next never holds kUnknown, so equal rows know every cell.
        if (std::equal(next.begin() + static_cast<std::ptrdiff_t>(base),
                       next.begin() + static_cast<std::ptrdiff_t>(base) + width,
                       shown.begin() + static_cast<std::ptrdiff_t>(base)))
            continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (x < width && shown[base + static_cast<std::size_t>(x)] == next[base + static_cast<std::size_t>(x)]) ++x;
        left = std::min(left, x);
        int r = width - 1;
        while (r > x && shown[base + static_cast<std::size_t>(r)] == next[base + static_cast<std::size_t>(r)]) --r;
        right = std::max(right, r);
    }
    if (changed && bottom >= 0) *changed = {top, bottom};
    if (bottom - top < 1) return std::nullopt;

    // The changed columns, and without a changing edge (a scroll bar, a
    // frame) that would have to be put back after the move.
    std::vector<Range> ranges = {{0, width - 1}};
    for (int dl = 0; dl <= 1; ++dl)
        for (int dr = 0; dr <= 1; ++dr) {
            const Range r{left + dl, right - dr};
            if (r.left > r.right || std::find(ranges.begin(), ranges.end(), r) != ranges.end()) continue;
            ranges.push_back(r);
        }

    // Candidates are found by whole-row hashes over each range, which a
    // changing edge column would break without margins; then the few most
    // promising are costed cell by cell over the columns they really move.
    struct Candidate {
        ScrollMove move;
        std::size_t range;  // whose figures cost it: the full width's without margins
        int estimate;
    };
    // The few best, each move once: rows that look alike (blank ones) match
    // at many distances.
    std::array<Candidate, kCosted> candidates{};
    std::size_t count = 0;
    auto keep = [&](const Candidate& c) {
        for (std::size_t i = 0; i < count; ++i)
            if (candidates[i].move == c.move) {
                candidates[i].estimate = std::max(candidates[i].estimate, c.estimate);
                return;
            }
        if (count < kCosted) {
            candidates[count++] = c;
            return;
        }
        auto worst = std::min_element(candidates.begin(), candidates.end(),
                                      [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
        if (worst->estimate < c.estimate) *worst = c;
    };

    const RangeRows rows(shown, next, width, top, bottom, ranges);
    std::vector<std::pair<std::uint64_t, int>> nextRows, shownRows;
    nextRows.reserve(static_cast<std::size_t>(bottom - top + 1));
    shownRows.reserve(static_cast<std::size_t>(bottom - top + 1));
    std::vector<char> tried;
    for (std::size_t ri = 0; ri < ranges.size(); ++ri) {
        const Range range = ranges[ri];
        // Runs of rows y whose next contents are the shown row y + dir*d.
        auto scan = [&](int d, int dir) {
            const int first = dir > 0 ? top : top + d;
            const int last = dir > 0 ? bottom - d : bottom;
            int y = first;
            while (y <= last) {
                if (rows.at(y, ri).cost == 0 || rows.at(y, ri).next != rows.at(y + dir * d, ri).shown) {
                    ++y;
                    continue;
                }
                const int y0 = y;
                int saved = 0;
                while (y <= last && rows.at(y, ri).next == rows.at(y + dir * d, ri).shown) {
                    saved += rows.at(y, ri).cost;
                    ++y;
                }
                const int y1 = y - 1;
                ScrollMove m;
                m.left = margins ? range.left : 0;
                m.right = margins ? range.right : width - 1;
                m.by = dir * d;
                m.top = dir > 0 ? y0 : y0 - d;
                m.bottom = dir > 0 ? y1 + d : y1;
                if (saved > kScrollCost) keep({m, margins ? ri : 0, saved});
            }
        };
        // Only the distances at which a changed row of its own kind (not
        // one of many blank ones) finds its contents.
        nextRows.clear();
        shownRows.clear();
        for (int y = top; y <= bottom; ++y) {
            nextRows.emplace_back(rows.at(y, ri).next, y);
            shownRows.emplace_back(rows.at(y, ri).shown, y);
        }
        std::sort(nextRows.begin(), nextRows.end());
        std::sort(shownRows.begin(), shownRows.end());
        tried.assign(static_cast<std::size_t>(2 * (bottom - top) + 1), 0);
        for (std::size_t i = 0; i < nextRows.size(); ++i) {
            const auto [hash, y] = nextRows[i];
            const bool alone = (i == 0 || nextRows[i - 1].first != hash) &&
                               (i + 1 == nextRows.size() || nextRows[i + 1].first != hash);
            if (!alone || rows.at(y, ri).cost == 0) continue;
            auto it = std::lower_bound(shownRows.begin(), shownRows.end(), std::pair{hash, top});
            for (; it != shownRows.end() && it->first == hash; ++it) {
                const int by = it->second - y;
                char& done = tried[static_cast<std::size_t>(by + (bottom - top))];
                if (by == 0 || done) continue;
                done = 1;
                scan(by > 0 ? by : -by, by > 0 ? 1 : -1);
            }
        }
    }

    std::optional<ScrollMove> best;
    int bestSaving = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ScrollMove& m = candidates[i].move;
        const bool fullWidth = m.left == 0 && m.right == width - 1;
        // Moving the whole width takes along edges that did not change (a
        // frame, a scroll bar): a move that brings in most of its rows saves
        // the few that land and leaves every edge cell of the rest to write.
        const bool edgesKept = left > 0 || right < width - 1;
        if (fullWidth && edgesKept && 2 * std::abs(m.by) > m.bottom - m.top + 1) continue;
        const int saving = exactSaving(shown, next, width, rows, candidates[i].range, m) - kScrollCost -
                           (fullWidth ? 0 : kMarginsCost);
        if (saving > bestSaving) {
            bestSaving = saving;
            best = m;
        }
    }
    return best;
}

bool ScrollFinder::explains(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                            const ScrollMove& m) {
    const std::size_t w = static_cast<std::size_t>(width);
    auto same = [&](const std::vector<std::uint32_t>& a, int ya, int yb) {
        // next never holds kUnknown, so equal keys are known cells.
        const auto from = a.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(ya) * w) + m.left;
        return std::equal(from, from + (m.right - m.left + 1),
                          next.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(yb) * w) + m.left);
    };
    const int rows = m.bottom - m.top + 1;
    int gained = 0;
    for (int y = m.top; y <= m.bottom; ++y) {
        const int src = y + m.by;
        if (src >= m.top && src <= m.bottom && same(shown, src, y) && !same(shown, y, y)) ++gained;
    }
    return gained * 4 >= rows * 3;
}

void ScrollFinder::apply(std::vector<std::uint32_t>& keys, int width, const ScrollMove& m) {
    const int d = m.by > 0 ? m.by : -m.by;
    const std::size_t count = static_cast<std::size_t>(m.right - m.left + 1);
    auto row = [&](int y) {
        return keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
               m.left;
    };
    auto copyRow = [&](int from, int to) { std::copy_n(row(from), count, row(to)); };
    if (m.by > 0) {
        for (int y = m.top; y + d <= m.bottom; ++y) copyRow(y + d, y);
        for (int y = std::max(m.top, m.bottom - d + 1); y <= m.bottom; ++y) std::fill_n(row(y), count, kUnknown);
    } else if (m.by < 0) {
        for (int y = m.bottom; y - d >= m.top; --y) copyRow(y - d, y);
        for (int y = m.top; y <= std::min(m.bottom, m.top + d - 1); ++y) std::fill_n(row(y), count, kUnknown);
    }
}
