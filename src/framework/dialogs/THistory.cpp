/*
 * Draws a small button tied to an input line and offers the texts stored under its history number.
 * A click or Down leads to open, which runs a THistoryWindow modally in the owner and puts the
 * chosen text into the line. The cmRecordHistory broadcast works the other way, from the line into
 * the context's lists.
 */
#include "framework/dialogs/THistory.h"

#include "framework/views/TGroup.h"
#include "framework/program/TViewContext.h"
#include "framework/dialogs/THistoryWindow.h"
#include "framework/dialogs/TInputLine.h"

#include <memory>

namespace {

// arrow, sides
constexpr char kHistoryPalette[] = "\x16\x17";
constexpr char kIcon[] = "\xDE\x19\xDD";  // ▐↓▌

} // namespace

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // The input line holds the focus when Down is pressed, so the button has to see the key in the
    // pass after the focused view.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const { return TPALETTE(kHistoryPalette); }

void THistory::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(2)), size.x);
    b.MoveStr(0, std::string_view(kIcon, 3).substr(0, static_cast<std::size_t>(size.x)), static_cast<std::uint8_t>(GetColor(2)));
    if (size.x > 1) b.putAttribute(1, static_cast<std::uint8_t>(GetColor(1)));
    WriteLine(0, 0, size.x, size.y, b);
}

void THistory::open() {
    if (!link || !owner || link->GetState(sfDisabled)) return;
    if (!link->GetState(sfFocused)) link->Focus();
    const auto& entries = context().histories.entries(historyId);
    if (entries.empty()) return;
    // Under the line, as wide as it and the button, within the owner's inside.
    TRect r = link->GetBounds();
    // Ten entries, a line at (10,3)-(30,4) and a button ending at x 33 give (9,4)-(33,13): seven
    // rows plus two for the border. If the inside ends at y 11, the box moves up by 2.
    r.b.x = origin.x + size.x;
    r.a.x -= 1;
    r.a.y += 1;
    r.b.y = r.a.y + std::min(static_cast<int>(entries.size()), kListRows) + 2;
    TRect inside = owner->GetExtent();
    inside.Grow(-1, -1);
    if (r.b.y > inside.b.y) r.Move(0, inside.b.y - r.b.y);
    r.Intersect(inside);
    // The window gets its own copy of the entries.
    auto window = std::make_unique<THistoryWindow>(r, entries);
    if (owner->ExecView(window.get()) == cmOK) {
        link->setText(window->selection());
        link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        open();
        ClearEvent(event);
        break;
    case evKeyDown:
        if (event.keyDown.keyCode == kbDown && link && link->GetState(sfFocused)) {
            open();
            ClearEvent(event);
        }
        break;
    case evBroadcast:
        if (event.message.command == cmRecordHistory && link) context().histories.add(historyId, link->data);
        break;
    default:
        break;
    }
}
