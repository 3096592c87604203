/*
 * A pair of cell coordinates with memberwise comparison and arithmetic, used both for positions
 * and for sizes; a default one is (0,0).
 */
#pragma once

struct TPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
    TPoint& operator+=(const TPoint& o) { x += o.x; y += o.y; return *this; }
    TPoint& operator-=(const TPoint& o) { x -= o.x; y -= o.y; return *this; }
};
