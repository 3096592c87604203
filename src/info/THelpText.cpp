/*
 * Holds the page's rows, already formatted, and shows the part of them that delta selects. The
 * constructor fixes the scroll limits from those rows; key handling moves delta through ScrollTo,
 * and Draw reads it back. Whether a bar is visible depends on limit against size, so showBars runs
 * again after a change of either size or state.
 */
#include "info/THelpText.h"

#include "framework/base/FormatStr.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>

THelpText::THelpText(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                     std::span<const std::string_view> lines)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    // The page's button keeps the focus; the keys it leaves come here.
    options &= static_cast<std::uint16_t>(~ofSelectable);
    // Not being selectable, the view gets its keys in the post-process phase, after the focused
    // view has had them.
    options |= ofPostProcess;
    int widest = 0;
    for (std::string_view l : lines) {
        lines_.push_back(FormatStr(l));
        widest = std::max(widest, static_cast<int>(lines_.back().size()));
    }
    SetLimit(widest, static_cast<int>(lines_.size()));
    showBars();
}

TPalette THelpText::GetPalette() const { return TPALETTE("\x06"); }

void THelpText::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b(std::max(size.x, 1));
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', color, size.x);
        const auto i = static_cast<std::size_t>(delta.y + y);
        // Rows past the last line and lines that end left of delta.x stay blank; without the
        // length test substr could throw.
        if (i < lines_.size() && delta.x < static_cast<int>(lines_[i].size()))
            b.MoveStr(0, std::string_view(lines_[i]).substr(static_cast<std::size_t>(delta.x)), color);
        WriteLine(0, y, size.x, 1, b);
    }
}

void THelpText::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    // The base class may have used up the event, so its type is tested only now.
    if (event.what != evKeyDown) return;
    const bool down = limit.y > size.y, across = limit.x > size.x;
    const int page = std::max(size.y - 1, 1);
    int x = delta.x, y = delta.y;
    switch (event.keyDown.keyCode) {
    case kbUp: y -= 1; break;
    case kbDown: y += 1; break;
    case kbPgUp: y -= page; break;
    case kbPgDn: y += page; break;
    case kbHome:
    case kbCtrlPgUp: y = 0; break;
    case kbEnd:
    // Deliberately too far: the clamp below brings it back. With 30 lines in 12 rows, End gives 30
    // and then 30 - 12 = 18, the last full page.
    case kbCtrlPgDn: y = limit.y; break;
    case kbLeft: x -= 1; break;
    case kbRight: x += 1; break;
    default: return;
    }
    // Keys along an axis with nothing to scroll stay the page's.
    if (y != delta.y && !down && x == delta.x) return;
    if (x != delta.x && !across && y == delta.y) return;
    ScrollTo(std::clamp(x, 0, std::max(limit.x - size.x, 0)), std::clamp(y, 0, std::max(limit.y - size.y, 0)));
    ClearEvent(event);
}

void THelpText::SetState(std::uint16_t aState, bool enable) {
    TScroller::SetState(aState, enable);
    // Runs after the base call, so that showBars has the last word on the bars.
    if (aState & (sfActive | sfSelected | sfExposed)) showBars();
}

void THelpText::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    showBars();
}

void THelpText::showBars() {
    auto show = [](TScrollBar* bar, bool needed) {
        if (!bar) return;
        if (needed) bar->Show();
        else bar->Hide();
    };
    show(vScrollBar, limit.y > size.y);
    show(hScrollBar, limit.x > size.x);
}
