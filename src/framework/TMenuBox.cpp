/*
 * Sizes, places and paints a drop-down menu. The constructor measures the items and fits the box
 * into the given bounds before the base view is built. Draw and GetItemRect both count one row per
 * item from row 1, separators included, and must stay in step or the rectangles would miss the
 * painted items.
 */
#include "framework/TMenuBox.h"

#include <algorithm>

namespace {

constexpr char kSubMenuMarker = '\x10';  // ►

// With bounds (70,1)-(80,25) and a width of 20, the right edge would be 90, so the left edge moves
// back to 60. It stops at 0 for a box too large to fit.
TRect placed(const TRect& bounds, TPoint size) {
    TRect r = bounds;
    if (r.a.x + size.x > r.b.x) r.a.x = std::max(0, r.b.x - size.x);
    if (r.a.y + size.y > r.b.y) r.a.y = std::max(0, r.b.y - size.y);
    r.b = r.a + size;
    return r;
}

} // namespace

TPoint TMenuBox::SizeFor(const TMenu* aMenu) {
    // Blank, frame and blank on each side of the widest name, and two blanks
    // between the name and its key text (or the room for the marker).
    int w = 10, h = 2;
    if (aMenu)
        for (const TMenuItem* p = aMenu->items.get(); p; p = p->next.get()) {
            ++h;
            if (p->isSeparator()) continue;
            // A 10-character name with the key text "F2" needs 10 + 6 + 2 + 2 = 20 columns.
            int need = CStrLen(p->name) + 6;
            if (p->isSubMenu()) need += 3;
            else if (!p->keyText.empty()) need += CStrLen(p->keyText) + 2;
            w = std::max(w, need);
        }
    return {w, h};
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(placed(bounds, SizeFor(aMenu)), aMenu, aParentMenu) {
    state |= sfShadow;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    int y = 1;
    for (TMenuItem* p : Items()) {
        if (p == item) return TRect(2, y, size.x - 2, y + 1);
        ++y;
    }
    // An item that is not in this menu gets the default rectangle.
    return TRect();
}

void TMenuBox::Draw() {
    const auto frameColor = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b(size.x);
    auto frameRow = [&](char left, char fill, char right) {
        b.MoveChar(0, ' ', frameColor, size.x);
        b.MoveChar(1, left, frameColor, 1);
        b.MoveChar(2, fill, frameColor, size.x - 4);
        b.MoveChar(size.x - 2, right, frameColor, 1);
    };
    frameRow('\xDA', '\xC4', '\xBF');  // ┌─┐
    WriteLine(0, 0, size.x, 1, b);
    int y = 1;
    for (TMenuItem* p : Items()) {
        if (p->isSeparator()) {
            frameRow('\xC3', '\xC4', '\xB4');  // ├─┤
        } else {
            std::uint16_t color = ItemColor(p, p == current);
            frameRow('\xB3', ' ', '\xB3');  // │ │
            // The low byte of the colour fills the row between the frame sides; MoveCStr takes all
            // 16 bits for the name.
            b.MoveChar(2, ' ', static_cast<std::uint8_t>(color), size.x - 4);
            b.MoveCStr(3, p->name, color);
            if (p->isSubMenu()) b.MoveChar(size.x - 4, kSubMenuMarker, static_cast<std::uint8_t>(color), 1);
            else if (!p->keyText.empty())
                b.MoveStr(size.x - 3 - static_cast<int>(p->keyText.size()), p->keyText,
                          static_cast<std::uint8_t>(color));
        }
        WriteLine(0, y++, size.x, 1, b);
    }
    frameRow('\xC0', '\xC4', '\xD9');  // └─┘
    WriteLine(0, y, size.x, 1, b);
}
