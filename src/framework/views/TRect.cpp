/*
 * Works on a rectangle's corners in place and never puts them back in order. Intersecting two
 * rectangles that lie apart therefore leaves b before a on some axis, which Empty() reports.
 */
#include "framework/views/TRect.h"

#include <algorithm>

void TRect::Assign(int ax, int ay, int bx, int by) {
    a = {ax, ay};
    b = {bx, by};
}

void TRect::Move(int dx, int dy) {
    a.x += dx; a.y += dy;
    b.x += dx; b.y += dy;
}

void TRect::Grow(int dx, int dy) {
    a.x -= dx; a.y -= dy;
    b.x += dx; b.y += dy;
}

void TRect::Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
}

// An empty rectangle gets no special case: joining a default one stretches the result to (0,0).
void TRect::Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
}

bool TRect::Contains(const TPoint& p) const {
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
}

TRect TRect::centredIn(TPoint area, int width, int height) {
    const int w = std::min(width, area.x), h = std::min(height, area.y);
    TRect r(0, 0, w, h);
    // 40 x 10 in an area of 80 x 25 moves by (20,7) and ends at (60,17); an odd cell left over
    // goes right or below.
    r.Move((area.x - w) / 2, (area.y - h) / 2);
    return r;
}
