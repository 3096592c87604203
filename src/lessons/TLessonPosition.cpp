#include "lessons/TLessonPosition.h"

#include "framework/base/Cp437Literal.h"
#include "framework/views/TGroup.h"
#include "framework/views/TScrollBar.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"

#include <string_view>

using namespace cp437::literals;

namespace {

constexpr std::string_view kLine = " línea "_cp;
constexpr std::string_view kOf = " de "_cp;
// At the end of a text taller than the window: after the position where
// there is room, else in place of "línea".
constexpr std::string_view kEnd = ", fin"_cp;
constexpr std::string_view kEndShort = " fin:"_cp;
// Cells the frame keeps to the left of it: the corner, a blank and a
// sideways bar with a blank after it; to the right, the resize corner.
constexpr int kLeftRoom = 2 + TLessonWindow::sidewaysBarWidth + 1, kRightRoom = 3;

int digits(int n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

TLessonPosition::TLessonPosition(const TRect& bounds, const TLessonViewer* aViewer) : TView(bounds), viewer_(aViewer) {
    // All four edges follow the owner's bottom right corner, so the view moves with it and keeps
    // its size.
    growMode = gfGrowLoX | gfGrowHiX | gfGrowLoY | gfGrowHiY;
    eventMask |= evBroadcast;
    showWhereThereIsRoom();
}

int TLessonPosition::widthFor(int lines) {
    // Both numbers get the total's digits, as the top line is never the longer one. For 455 lines:
    // 11 fixed characters, 6 digits and the closing blank, 18 cells.
    return static_cast<int>(kLine.size() + kOf.size()) + 2 * digits(lines) + 1;
}

int TLessonPosition::wideFor(int lines) { return widthFor(lines) + static_cast<int>(kEnd.size()); }

TRect TLessonPosition::boundsIn(TPoint window, int lines) {
    const int right = window.x - kRightRoom;
    const int w = right - wideFor(lines) >= kLeftRoom ? wideFor(lines) : widthFor(lines);
    return TRect(right - w, window.y - 1, right, window.y);
}

TPalette TLessonPosition::GetPalette() const { return TPALETTE("\x01\x02\x03"); }

std::string TLessonPosition::Text() const {
    const int total = viewer_->LineCount();
    const std::string where = std::to_string(viewer_->TopLine()) + std::string(kOf) + std::to_string(total);
    if (!viewer_->AtEnd()) return std::string(kLine) + where + " ";
    if (size.x >= wideFor(total)) return std::string(kLine) + where + std::string(kEnd) + " ";
    return std::string(kEndShort) + " " + where + " ";
}

void TLessonPosition::Draw() {
    // As the frame draws its own line: double while active or moving.
    const bool active = GetState(sfActive), dragging = GetState(sfDragging);
    const auto attr = static_cast<std::uint8_t>(GetColor(dragging ? 3 : active ? 2 : 1));
    TDrawBuffer b(std::max(size.x, 1));
    b.MoveChar(0, active || dragging ? '\xCD' : '\xC4', attr, size.x);
    const std::string text = Text();
    const int at = std::max(size.x - static_cast<int>(text.size()), 0);
    b.MoveStr(at, text, attr);
    WriteLine(0, 0, size.x, 1, b);
}

void TLessonPosition::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Checking the sender keeps other scroll bars from causing a redraw.
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr == viewer_->vScrollBar)
        DrawView();
}

void TLessonPosition::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // These two states choose the colour and the single or double line in Draw.
    if (aState & (sfActive | sfDragging)) DrawView();
}

void TLessonPosition::ChangeBounds(const TRect& bounds) {
    // Narrower where the wide one has no room, wide again where it has.
    TView::ChangeBounds(owner ? boundsIn(owner->size, viewer_->LineCount()) : bounds);
    showWhereThereIsRoom();
}

void TLessonPosition::showWhereThereIsRoom() {
    const bool room = origin.x >= kLeftRoom && (owner == nullptr || origin.x + size.x <= owner->size.x - kRightRoom);
    if (room && viewer_->LineCount() > 0) Show();
    else Hide();
}
