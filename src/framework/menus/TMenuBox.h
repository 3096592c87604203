#pragma once
// A drop-down menu: a framed column of items with a shadow. Each row is
// "│ name … key │" inside a blank column on either side; separators join
// the frame (├─┤) and items that open a submenu end in a marker (►).
// On a screen too short for all its items it shows as many as fit and
// scrolls to keep the highlighted one in view; a marker on the top or bottom
// border (▲ ▼) says that more lie that way, and pointing at it scrolls.
#include "framework/menus/TMenuView.h"

#include <algorithm>

class TMenuBox : public TMenuView {
public:
    // bounds.a is where the box wants its top left corner, bounds.b the
    // corner it must stay inside; the box takes the size its items need and
    // moves left or up when it would not fit, never up over the menu bar.
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    // When the screen changes the box is placed again by the same rules,
    // beside where its opener now stands, and scrolled to keep the
    // highlighted item in view.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    void ChangeBounds(const TRect& bounds) override;

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;
    TMenuItem* ItemAt(TPoint local, bool scroll) override;
    void MakeVisible(const TMenuItem* item) override;

    // The size a box needs for these items.
    static TPoint SizeFor(const TMenu* aMenu);

private:
    int rows() const { return std::max(0, size.y - 2); }
    int count() const;
    int indexOf(const TMenuItem* item) const;

    int first_ = 0;  // the item on the first row
    TPoint wanted_;  // where it was asked to stand, for a box with no opener
};
