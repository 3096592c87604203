/*
 * Paints a window's border and turns mouse presses on it into window actions. Draw() reads flags,
 * title and number from the owning window on each pass, so the frame keeps no copy of them.
 * HandleEvent() decides by the cell pressed: icons go through trackIcon() and post a command,
 * while the rest of the top row and the resize corner drag the window itself. The columns tested
 * there must match the ones Draw() paints.
 */
#include "framework/windows/TFrame.h"

#include "framework/windows/TWindow.h"

#include <algorithm>

namespace {

struct FrameChars {
    char tl, tr, bl, br, h, v;
};
constexpr FrameChars kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr FrameChars kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const { return TPALETTE("\x01\x01\x02\x02\x03"); }

void TFrame::Draw() {
    auto* w = dynamic_cast<TWindow*>(owner);
    const bool active = GetState(sfActive);
    const bool dragging = GetState(sfDragging);
    std::uint8_t frameAttr, titleAttr;
    const std::uint8_t iconAttr = static_cast<std::uint8_t>(GetColor(5));
    if (dragging) {
        frameAttr = titleAttr = iconAttr;
    } else if (!active) {
        frameAttr = static_cast<std::uint8_t>(GetColor(1));
        titleAttr = static_cast<std::uint8_t>(GetColor(2));
    } else {
        frameAttr = static_cast<std::uint8_t>(GetColor(3));
        titleAttr = static_cast<std::uint8_t>(GetColor(4));
    }
    const FrameChars& f = active || dragging ? kDouble : kSingle;
    const int W = size.x, H = size.y;
    if (W <= 0 || H <= 0) return;
    const std::uint8_t flags = w ? w->flags : 0;
    // A window's scroll repaints a row or a column of it, not all its rows.
    const TRect area = PaintArea();

    TDrawBuffer b(W);
    // Sides, with the interior blank for views that do not cover it.
    const int sideFrom = std::max(area.a.y, 1), sideTo = std::min(area.b.y, H - 1);
    if (sideFrom < sideTo) {
        b.MoveChar(0, ' ', frameAttr, W);
        b.putChar(0, f.v);
        b.putChar(W - 1, f.v);
        WriteLine(0, sideFrom, W, sideTo - sideFrom, b);
    }
    // Bottom row, with the resize corner while active.
    if (H > 1 && area.b.y >= H) {
        b.MoveChar(0, f.h, frameAttr, W);
        b.putChar(0, f.bl);
        b.putChar(W - 1, f.br);
        // The last two cells of the row take the icon colour and single-line glyphs; HandleEvent()
        // accepts a resize on the same two columns.
        if (active && !dragging && (flags & wfGrow) && W >= 2) {
            b.MoveChar(W - 2, '\xC4', iconAttr, 1);
            b.MoveChar(W - 1, '\xD9', iconAttr, 1);
        }
        WriteLine(0, H - 1, W, 1, b);
    }
    if (area.a.y > 0) return;
    // Top row: border, title, number and icons.
    b.MoveChar(0, f.h, frameAttr, W);
    b.putChar(0, f.tl);
    b.putChar(W - 1, f.tr);
    if (w) {
        std::string title = w->GetTitle(80);
        // With W = 30, a number and a zoom icon, room is 14. A title of 20 characters is cut to
        // 14, then to 12, and starts at column 9; its trailing blank is column 21 and the number
        // column 23, so column 22 still shows border.
        int room = W - 10;
        if (w->number != wnNoNumber) room -= 4;
        if (flags & wfZoom) room -= 2;
        room = std::max(room, 0);
        int len = std::min(static_cast<int>(title.size()), room);
        // A cut title keeps a stretch of frame before the number.
        if (len < static_cast<int>(title.size()) && w->number != wnNoNumber) len = std::max(len - 2, 0);
        if (len > 0) {
            int at = (W - len) / 2;
            b.MoveChar(at - 1, ' ', titleAttr, 1);
            b.MoveStr(at, std::string_view(title).substr(0, static_cast<std::size_t>(len)), titleAttr);
            b.MoveChar(at + len, ' ', titleAttr, 1);
        }
        if (w->number != wnNoNumber && w->number < 10) {
            int at = W - 3;
            if (flags & wfZoom) at -= 4;
            if (at > 1) b.MoveChar(at, static_cast<char>('0' + w->number), frameAttr, 1);
        }
        // The icons go in after the title: one of W - 10 characters starts at column 5, and its
        // leading blank would cover the close icon's bracket at column 4.
        if (active && !dragging) {
            if ((flags & wfClose) && W >= 8) {
                b.MoveChar(2, '[', frameAttr, 1);
                b.MoveChar(3, '\xFE', iconAttr, 1);
                b.MoveChar(4, ']', frameAttr, 1);
            }
            if ((flags & wfZoom) && W >= 12) {
                bool zoomed = w->fillsOwner();
                b.MoveChar(W - 5, '[', frameAttr, 1);
                b.MoveChar(W - 4, zoomed ? '\x12' : '\x18', iconAttr, 1);
                b.MoveChar(W - 3, ']', frameAttr, 1);
            }
        }
    }
    WriteLine(0, 0, W, 1, b);
}

// The base call comes first, so that GetState() in the repaint sees the new flags.
void TFrame::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) DrawView();
}

// Each event overwrites inside, so leaving the icon and coming back still counts. The result needs
// both the last position seen in the loop and the one in the event that ended it to be on the
// icon.
bool TFrame::trackIcon(TEvent& event, int x) {
    bool inside = true;
    do {
        TPoint p = MakeLocal(event.mouse.where);
        inside = p.y == 0 && p.x >= x && p.x < x + 3;
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    TPoint p = MakeLocal(event.mouse.where);
    return p.y == 0 && p.x >= x && p.x < x + 3 && inside;
}

// The owner must be a TWindow, which HandleEvent() checks before it calls this. Limits are the
// extent of the window's own owner, and mode is added to the window's dragMode, so its limit bits
// stay in force.
void TFrame::dragWindow(TEvent& event, std::uint8_t mode) {
    auto* w = static_cast<TWindow*>(owner);
    TRect limits = w->owner ? w->owner->GetExtent() : TRect(0, 0, 32767, 32767);
    TPoint min, max;
    w->SizeLimits(min, max);
    w->DragView(event, static_cast<std::uint8_t>(w->dragMode | mode), limits, min, max);
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what != evMouseDown) return;
    auto* w = dynamic_cast<TWindow*>(owner);
    if (!w) return;
    TPoint p = MakeLocal(event.mouse.where);
    const bool active = GetState(sfActive);
    if (p.y == 0) {
        if (active && (w->flags & wfClose) && p.x >= 2 && p.x <= 4 && size.x >= 8) {
            if (trackIcon(event, 2)) {
                // Posted with the window as infoPtr, because TWindow::HandleEvent() skips a
                // command addressed to another window.
                TEvent cmd = TEvent::command(cmClose, w);
                PutEvent(cmd);
            }
            // Cleared wherever the button was released, so a press that left the icon does not go
            // on to start a move.
            ClearEvent(event);
            return;
        }
        if (active && (w->flags & wfZoom) && p.x >= size.x - 5 && p.x <= size.x - 3 && size.x >= 12) {
            if (trackIcon(event, size.x - 5)) {
                TEvent cmd = TEvent::command(cmZoom, w);
                PutEvent(cmd);
            }
            ClearEvent(event);
            return;
        }
        // Tested before wfMove, which would take the second press as a drag. The window need not
        // be active for this.
        if ((event.mouse.eventFlags & meDoubleClick) && (w->flags & wfZoom)) {
            TEvent cmd = TEvent::command(cmZoom, w);
            PutEvent(cmd);
            ClearEvent(event);
            return;
        }
        if (w->flags & wfMove) dragWindow(event, dmDragMove);
        return;
    }
    if (active && (w->flags & wfGrow) && p.x >= size.x - 2 && p.y >= size.y - 1) dragWindow(event, dmDragGrow);
}
