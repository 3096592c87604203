#pragma once
// A scrollable list of items in one or more columns, one of them focused.
// A derived class says what each item's text is (GetText); the viewer draws
// only the rows in view, so a list of thousands of items costs no more to
// scroll than one of ten.
//
// The vertical scroll bar follows the focused item (its value is the focused
// item's index, its page a screenful); the horizontal one, if any, shifts the
// items' text sideways. Both belong to the owner, beside the viewer.
//
// Keys while selected: Up, Down, PgUp and PgDn move the focus, Home and
// Ctrl+PgUp to the first item, End and Ctrl+PgDn to the last; with several columns Left and Right move a column.
// Space chooses the focused item (SelectItem). The mouse: a click focuses
// the item under it, a drag follows the pointer (scrolling when it leaves
// the list), a double click chooses; the wheel moves the focus three items.
// Choosing broadcasts cmListItemSelected to the owner, with the viewer as
// infoPtr.
#include "framework/views/TView.h"

#include <algorithm>
#include <string>

class TScrollBar;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    TScrollBar* hScrollBar;  // not owning: the bars belong to the owner
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;  // the item in the first row of the first column
    int focused = 0;
    int range = 0;    // number of items

    // The text of item (code page 437); maxLen is the room there is for it.
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item) { return item == focused; }
    virtual void SelectItem(int item);
    // Focuses item and brings it into view.
    virtual void FocusItem(int item);
    // As FocusItem, with item kept within the list.
    void FocusItemNum(int item);
    void SetRange(int aRange);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    bool paintsWholeArea() const override { return true; }

    // Items in view: rows times columns.
    int pageSize() const { return std::max(size.y, 1) * std::max(numCols, 1); }
    // The item drawn at a local cell, or -1 when that cell shows none.
    int itemAt(TPoint local) const;

private:
    void updateScrollBars();
    void trackMouse(TEvent& event);
};
