/*
 * Keeps delta, the first visible column and row, in step with two optional scroll bars. A bar that
 * changes broadcasts to its owner; when that reaches this view, ScrollDraw takes over the values
 * and either moves rows on the screen or repaints. While drawLock_ is above zero a repaint is only
 * noted in drawFlag_, and checkDraw does it once the last lock is gone.
 */
#include "framework/views/TScroller.h"

#include "framework/views/TScrollBar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
}

TPalette TScroller::GetPalette() const { return TPALETTE("\x06\x07"); }

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // Holding the lock keeps SetLimit from drawing on its own; the DrawView at the end covers the
    // whole view, so the noted repaint is dropped.
    ++drawLock_;
    SetLimit(limit.x, limit.y);
    --drawLock_;
    drawFlag_ = false;
    DrawView();
}

void TScroller::checkDraw() {
    if (drawLock_ == 0 && drawFlag_) {
        drawFlag_ = false;
        DrawView();
    }
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        ScrollDraw();
    } else if (event.what == evMouseWheel && vScrollBar) {
        vScrollBar->HandleEvent(event);
    }
}

void TScroller::ScrollDraw() {
    TPoint d{hScrollBar ? hScrollBar->value : 0, vScrollBar ? vScrollBar->value : 0};
    if (d != delta) {
        // The cursor moves against the scroll, so it stays on the same spot of the contents.
        SetCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        // Rows can be moved only for a purely vertical scroll; 0 sends the rest to DrawView.
        const int lines = d.x == delta.x ? d.y - delta.y : 0;
        delta = d;
        if (drawLock_ != 0) drawFlag_ = true;
        else if (!(lines != 0 && rowsFollowDelta() && ScrollRows(lines))) DrawView();
    }
}

void TScroller::ScrollTo(int x, int y) {
    // Both bars may change, and the lock turns their two repaints into one.
    ++drawLock_;
    if (hScrollBar) hScrollBar->SetValue(x);
    if (vScrollBar) vScrollBar->SetValue(y);
    --drawLock_;
    checkDraw();
}

void TScroller::SetLimit(int x, int y) {
    limit = {x, y};
    ++drawLock_;
    // A limit of 100 in a view 30 wide gives the range 0 to 70 and a page of 29, which keeps one
    // column in sight. If the contents fit, the maximum is negative and SetParams raises it to 0.
    if (hScrollBar) hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar) vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    --drawLock_;
    checkDraw();
}

void TScroller::showScrollBar(TScrollBar* bar) {
    if (!bar) return;
    if (GetState(sfActive) && GetState(sfSelected)) bar->Show();
    else bar->Hide();
}

void TScroller::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        showScrollBar(hScrollBar);
        showScrollBar(vScrollBar);
    }
}
