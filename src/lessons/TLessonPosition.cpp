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
    growMode = gfGrowLoX | gfGrowHiX | gfGrowLoY | gfGrowHiY;
    eventMask |= evBroadcast;
    showWhereThereIsRoom();
}

int TLessonPosition::widthFor(int lines) {
    return static_cast<int>(kLine.size() + kOf.size()) + 2 * digits(lines) + 1;
}

TPalette TLessonPosition::GetPalette() const { return TPALETTE("\x01\x02\x03"); }

std::string TLessonPosition::Text() const {
    const int total = viewer_->limit.y;
    const int top = total == 0 ? 0 : viewer_->delta.y + 1;
    return std::string(kLine) + std::to_string(top) + std::string(kOf) + std::to_string(total) + " ";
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
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr == viewer_->vScrollBar)
        DrawView();
}

void TLessonPosition::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) DrawView();
}

void TLessonPosition::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    showWhereThereIsRoom();
}

void TLessonPosition::showWhereThereIsRoom() {
    const bool room = origin.x >= kLeftRoom && (owner == nullptr || origin.x + size.x <= owner->size.x - kRightRoom);
    if (room && viewer_->limit.y > 0) Show();
    else Hide();
}
