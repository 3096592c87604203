/*
 * Gathers invalidated parts into a single rectangle, clipped to the screen only when it is asked
 * for.
 */
#include "framework/TRepaint.h"

void TRepaint::invalidate(const TRect& r) {
    if (all_ || r.Empty()) return;
    if (area_.Empty()) area_ = r;
    else area_.Union(r);
}

TRect TRepaint::area(const TRect& screen) const {
    if (all_) return screen;
    TRect a = area_;
    a.Intersect(screen);
    return a;
}

void TRepaint::clean() {
    all_ = false;
    cursor_ = false;
    area_ = TRect();
}
