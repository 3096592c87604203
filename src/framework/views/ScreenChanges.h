#pragma once
// What changed on the screen since the last flush, as the program knows it:
// the blocks of cells it moved (a view scrolled, in that order) and the
// areas it painted again. The terminal back end then compares only those
// rows and lets the terminal move the blocks. Not `known`: anything may
// have changed (the first frame, a new size, a repaint of everything).
#include "framework/views/TRect.h"

struct ScreenChanges {
    static constexpr int kMaxAreas = 4;
    static constexpr int kMaxScrolls = 4;
    struct Scroll {
        TRect area;  // global cells
        int lines;   // > 0: the cells moved up by that many rows; < 0: down
    };

    bool known = false;
    int scrollCount = 0;
    Scroll scrolls[kMaxScrolls];
    int areaCount = 0;
    TRect areas[kMaxAreas];
};
