/*
 * Wraps a list box in a frame and turns the user's choice into a modal result. The constructor
 * fills the viewer, HandleEvent ends the run with cmOK or cmCancel, and the caller then reads
 * selection while the window still exists.
 */
#include "framework/dialogs/THistoryWindow.h"

#include "framework/dialogs/TListBox.h"
#include "framework/views/TScrollBar.h"

#include <memory>

namespace {

// The same entries as the dialog it opens in: its frame, scroll bar and
// list take the dialog's own colours.
constexpr char kHistoryWindowPalette[] =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20";

} // namespace

THistoryWindow::THistoryWindow(const TRect& bounds, std::vector<std::string> entries)
    : TWindow(bounds, "", wnNoNumber) {
    flags = 0;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    viewer = Insert(std::make_unique<TListBox>(r, 1, bar));
    viewer->NewList(std::move(entries));
}

TPalette THistoryWindow::GetPalette() const { return TPALETTE(kHistoryWindowPalette); }

std::string THistoryWindow::selection() const {
    const auto& list = viewer->List();
    // An empty list has focused at 0 and size 0, which yields an empty string.
    return viewer->focused >= 0 && viewer->focused < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(viewer->focused)]
               : std::string();
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // Tested before the base class gets the event, so a click outside is not handled there first.
    if (event.what == evMouseDown && !ContainsMouse(event)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    // The viewer gets its turn first. Space or a double click there sends cmListItemSelected to
    // this window, so HandleEvent is entered again for that broadcast and ends the run with cmOK.
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown && (event.keyDown.keyCode == kbEnter || event.keyDown.keyCode == kbEsc)) {
        EndModal(event.keyDown.keyCode == kbEnter ? cmOK : cmCancel);
        ClearEvent(event);
    } else if (event.what == evCommand && (event.message.command == cmClose || event.message.command == cmCancel)) {
        // Esc may come as the status line's cmClose.
        EndModal(cmCancel);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
               event.message.infoPtr == viewer) {
        EndModal(cmOK);
        ClearEvent(event);
    }
}
