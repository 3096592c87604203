#pragma once
// A drop-down menu: a framed column of items with a shadow. Each row is
// "│ name … key │" inside a blank column on either side; separators join
// the frame (├─┤) and items that open a submenu end in a marker (►).
#include "framework/TMenuView.h"

class TMenuBox : public TMenuView {
public:
    // bounds.a is where the box wants its top left corner, bounds.b the
    // corner it must stay inside; the box takes the size its items need and
    // moves left or up when it would not fit.
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;

    // The size a box needs for these items.
    static TPoint SizeFor(const TMenu* aMenu);
};
