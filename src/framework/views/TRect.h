#pragma once
#include "framework/views/TPoint.h"

// A rectangle of cells: a (top left) inclusive, b (bottom right) exclusive.
struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    void Assign(int ax, int ay, int bx, int by);
    void Move(int dx, int dy);
    void Grow(int dx, int dy);
    void Intersect(const TRect& r);
    void Union(const TRect& r);
    bool Contains(const TPoint& p) const;
    bool Equals(const TRect& r) const { return a == r.a && b == r.b; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }

    int width() const { return b.x - a.x; }
    int height() const { return b.y - a.y; }
    friend bool operator==(const TRect&, const TRect&) = default;

    // At most width x height cells, centred in an area of the given size whose top left is (0,0).
    static TRect centredIn(TPoint area, int width, int height);
};
