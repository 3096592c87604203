/*
 * Shows a stored time text, which Update renews, together with LastMinute, before it redraws.
 */
#include "gadgets/TTimeView.h"

#include "framework/platform/Platform.h"
#include "gadgets/GadgetText.h"
#include "gadgets/NumberText.h"

void TTimeView::Draw() { drawGadgetText(*this, TimeText); }

std::string TTimeView::FormatTime(std::uint16_t hour, std::uint16_t minute) {
    return TwoDigits(hour) + ":" + TwoDigits(minute);
}

void TTimeView::Update() {
    LocalTime t = platform().clock().now();
    auto minute = static_cast<std::uint16_t>(t.minute);
    // Unsigned 16-bit wrap keeps the hour's turn working: from 59 to 0 gives 65477, still at least
    // Step. The starting 0xFFFF gives 1 at minute 0.
    auto d = static_cast<std::uint16_t>(minute - LastMinute);
    if (d >= Step) {
        LastMinute = minute;
        TimeText = FormatTime(static_cast<std::uint16_t>(t.hour), minute).substr(0, 10);
        DrawView();
    }
}
