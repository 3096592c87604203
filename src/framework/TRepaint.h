#pragma once
// What one screen must repaint, and the paint pass in progress on it. The
// root of a view tree (the program) owns one; every view reaches it through
// its owners (TView::repaint), so a view that asks for a repaint or writes
// while it is drawn finds the screen it is on.
#include "framework/TRect.h"

class TPaintTarget;

class TRepaint {
public:
    // The whole screen.
    void invalidate() { all_ = true; }
    // A part of it, in global cells.
    void invalidate(const TRect& globalArea);
    // No cell, but the cursor's place or shape, must reach the terminal.
    void invalidateCursor() { cursor_ = true; }

    bool dirty() const { return all_ || cursor_ || !area_.Empty(); }
    // The cells to paint, within the screen's extent.
    TRect area(const TRect& screen) const;
    void clean();

    TPaintTarget* pass = nullptr;  // the paint pass in progress, or null

private:
    bool all_ = true;
    bool cursor_ = false;
    TRect area_;
};
