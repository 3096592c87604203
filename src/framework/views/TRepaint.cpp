/*
 * Collects what a screen must paint as a short list of areas that do not overlap, and scrolls
 * cells already on the screen where that saves painting them. invalidate() merges a new area with
 * those it touches, and scroll() moves rows in the screen buffer, records the move and invalidates
 * only the uncovered rows. changes() reports both until clean() starts a new round. Once the whole
 * screen is marked, single areas and moves are no longer tracked.
 */
#include "framework/views/TRepaint.h"

#include "framework/views/ScreenBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool overlap(const TRect& x, const TRect& y) {
    TRect i = x;
    i.Intersect(y);
    return !i.Empty();
}

long long cells(const TRect& r) { return static_cast<long long>(r.width()) * r.height(); }

TRect joined(TRect x, const TRect& y) {
    x.Union(y);
    return x;
}

} // namespace

void TRepaint::invalidate(const TRect& r) {
    if (all_ || r.Empty()) return;
    TRect add = r;
    // Whatever the new area overlaps is taken into it, and what the grown
    // area then overlaps, until it stands apart.
    for (int i = 0; i < count_;) {
        if (overlap(areas_[i], add)) {
            add.Union(areas_[i]);
            areas_[i] = areas_[--count_];
            // The grown area may now overlap one already passed, so the search starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ < kMaxAreas) {
        areas_[count_++] = add;
        return;
    }
    // Full: the new area joins the one that grows least by it.
    int best = 0;
    for (int i = 1; i < count_; ++i)
        if (cells(joined(areas_[i], add)) - cells(areas_[i]) < cells(joined(areas_[best], add)) - cells(areas_[best]))
            best = i;
    add.Union(areas_[best]);
    areas_[best] = areas_[--count_];
    // The joined area may overlap others, so it goes through the merge again. One place has just
    // been freed, so this second call finds room and goes no deeper.
    invalidate(add);
}

TRect TRepaint::area(const TRect& extent) const {
    if (all_) return extent;
    TRect a;
    for (int i = 0; i < count_; ++i) {
        if (i == 0) a = areas_[0];
        else a.Union(areas_[i]);
    }
    a.Intersect(extent);
    return a;
}

int TRepaint::areas(const TRect& extent, TRect* out) const {
    if (all_) {
        out[0] = extent;
        return extent.Empty() ? 0 : 1;
    }
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        TRect a = areas_[i];
        a.Intersect(extent);
        if (!a.Empty()) out[n++] = a;
    }
    return n;
}

ScreenChanges TRepaint::changes(const TRect& extent) const {
    ScreenChanges c;
    // Moves beyond kMaxScrolls are counted but not stored, so the list would be incomplete and the
    // changes count as unknown.
    c.known = !all_ && scrolls_ <= ScreenChanges::kMaxScrolls;
    if (!c.known) return c;
    c.scrollCount = scrolls_;
    std::copy_n(moved_, scrolls_, c.scrolls);
    c.areaCount = areas(extent, c.areas);
    return c;
}

void TRepaint::clean() {
    all_ = false;
    cursor_ = false;
    count_ = 0;
    scrolls_ = 0;
}

bool TRepaint::scroll(const TRect& r, int lines) {
    if (!screen || pass || all_ || lines == 0 || std::abs(lines) >= r.height() || r.Empty()) return false;
    if (r.a.x < 0 || r.a.y < 0 || r.b.x > screen->width() || r.b.y > screen->height()) return false;
    // Cells waiting for a repaint are out of date, and moving them would carry old contents to
    // rows that no area covers.
    for (int i = 0; i < count_; ++i)
        if (overlap(areas_[i], r)) return false;
    if (scrolls_ < ScreenChanges::kMaxScrolls) moved_[scrolls_] = {r, lines};
    ++scrolls_;
    const int w = r.width();
    const int kept = r.height() - std::abs(lines);
    if (lines > 0) {
        for (int y = r.a.y; y < r.a.y + kept; ++y)
            std::copy_n(&screen->at(r.a.x, y + lines), w, &screen->at(r.a.x, y));
        invalidate(TRect(r.a.x, r.a.y + kept, r.b.x, r.b.y));
    } else {
        // Here lines is negative and the source lies above, so the copy runs from the bottom up
        // for the same reason.
        for (int y = r.b.y - 1; y >= r.b.y - kept; --y)
            std::copy_n(&screen->at(r.a.x, y + lines), w, &screen->at(r.a.x, y));
        invalidate(TRect(r.a.x, r.a.y, r.b.x, r.a.y - lines));
    }
    return true;
}
