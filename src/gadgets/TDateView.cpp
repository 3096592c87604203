/*
 * Draws today's date and remembers its day of the month, so that Update redraws only when the
 * clock's day differs from the one last drawn.
 */
#include "gadgets/TDateView.h"

#include "framework/platform/Platform.h"
#include "gadgets/GadgetText.h"
#include "gadgets/NumberText.h"

void TDateView::Draw() {
    LocalTime t = platform().clock().now();
    LastDay = static_cast<std::uint16_t>(t.day);
    drawGadgetText(*this, DecimalText(t.day) + "-" + DecimalText(t.month) + "-" + DecimalText(t.year % 100));
}

void TDateView::Update() {
    if (platform().clock().now().day != LastDay) DrawView();
}
