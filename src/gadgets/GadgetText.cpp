/*
 * Blanks the whole row before writing, so a shorter text leaves no remnants.
 */
#include "gadgets/GadgetText.h"

void drawGadgetText(TView& view, std::string_view text) {
    auto c = static_cast<std::uint8_t>(view.GetColor(2));
    TDrawBuffer b(view.size.x);
    b.MoveChar(0, ' ', c, view.size.x);
    b.MoveStr(0, text, c);
    view.WriteLine(0, 0, view.size.x, 1, b);
}
