#pragma once
// What one screen must repaint, and the paint pass in progress on it. The
// root of a view tree (the program) owns one; every view reaches it through
// its owners (TView::repaint), so a view that asks for a repaint or writes
// while it is drawn finds the screen it is on.
#include "framework/views/ScreenChanges.h"
#include "framework/views/TRect.h"

class ScreenBuffer;
class TPaintTarget;

class TRepaint {
public:
    // Areas kept apart: a scrolled row and the scroll bar beside it are
    // painted as two strips, not as the rectangle around both. More than
    // this and the two that grow least together are joined.
    static constexpr int kMaxAreas = ScreenChanges::kMaxAreas;

    // The whole screen.
    void invalidate() { all_ = true; }
    // A part of it, in global cells.
    void invalidate(const TRect& globalArea);
    // No cell, but the cursor's place or shape, must reach the terminal.
    void invalidateCursor() { cursor_ = true; }

    bool dirty() const { return all_ || cursor_ || count_ > 0; }
    // The cells to paint, within the screen's extent: the rectangle around them all.
    TRect area(const TRect& extent) const;
    // The same, apart: fills out (kMaxAreas at most), returns how many; none overlap.
    int areas(const TRect& extent, TRect* out) const;
    // What the next flush shows that the last did not: the areas as
    // areas() gives them, the moves scroll() made since the last clean().
    ScreenChanges changes(const TRect& extent) const;
    void clean();

    // Moves the cells of a global area of the screen painted last up by
    // lines (down for negative), as a view scrolled by that much would
    // paint them, and asks for the rows it uncovers. False, with nothing
    // done, when the cells there are not the last paint's to move: no
    // screen known, part of the area waiting for a repaint, a pass in
    // progress, the area off the screen, or the move as tall as the area.
    bool scroll(const TRect& globalArea, int lines);

    ScreenBuffer* screen = nullptr;  // the screen painted, if the owner keeps one
    TPaintTarget* pass = nullptr;    // the paint pass in progress, or null

private:
    bool all_ = true;
    bool cursor_ = false;
    int count_ = 0;
    TRect areas_[kMaxAreas];
    int scrolls_ = 0;           // more than ScreenChanges holds: not described
    ScreenChanges::Scroll moved_[ScreenChanges::kMaxScrolls];
};
