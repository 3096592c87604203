#pragma once
// A view onto a larger area, positioned by its scroll bars. Its bars show
// only while it is active and selected.
#include "framework/views/TView.h"

class TScrollBar;

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    TScrollBar* hScrollBar;  // not owning: the bars belong to the window
    TScrollBar* vScrollBar;
    TPoint delta;
    TPoint limit;

    void ChangeBounds(const TRect& bounds) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    virtual void ScrollDraw();

    void ScrollTo(int x, int y);
    void SetLimit(int x, int y);

protected:
    // Whether row i always shows line delta.y + i, drawn the same whatever
    // the other rows show: then a scroll up or down moves the rows on the
    // screen and draws only those it brings into view.
    virtual bool rowsFollowDelta() const { return false; }
    void checkDraw();
    int drawLock_ = 0;
    bool drawFlag_ = false;

private:
    void showScrollBar(TScrollBar* bar);
};
