/*
 * Paints its whole area from one buffered row, repeated over the height, and grows with its
 * owner's lower right corner.
 */
#include "framework/program/TBackground.h"

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TBackground::GetPalette() const { return TPALETTE("\x01"); }

void TBackground::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, pattern, static_cast<std::uint8_t>(GetColor(1)), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}
