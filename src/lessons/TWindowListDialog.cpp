/*
 * Takes one snapshot of a desktop's visible, selectable windows and shows it as a list to choose
 * or close from. The pointer vector and the list box rows share their indexes, so the focused row
 * alone tells which window is meant. A close therefore changes the vector first and then rebuilds
 * the rows from it. Windows opened after construction do not join the snapshot.
 */
#include "lessons/TWindowListDialog.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TListBox.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>
#include <string>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 56;

std::vector<TWindow*> listedWindows(TGroup* desk) {
    std::vector<TWindow*> v;
    for (TView* p : desk->subviews())
        if (auto* w = dynamic_cast<TWindow*>(p); w && w->GetState(sfVisible) && (w->options & ofSelectable))
            v.push_back(w);
    return v;
}

TRect boundsFor(TGroup* desk, int count) {
    // Room for every window, as far as the desktop allows: a frame row,
    // a blank row, the list, the buttons and the frame again.
    const int w = std::min(kWidth, desk->size.x);
    // Five windows give 12 rows, of which the list gets h - 6 = 6, one to spare. The inner max
    // keeps the upper limit from falling below 10, as std::clamp requires.
    const int h = std::clamp(count + 7, 10, std::max(desk->size.y, 10));
    TRect r(0, 0, w, h);
    r.Move((desk->size.x - w) / 2, std::max((desk->size.y - h) / 2, 0));
    return r;
}

} // namespace

TWindowListDialog::TWindowListDialog(TGroup* desk)
    : TDialog(boundsFor(desk, static_cast<int>(listedWindows(desk).size())), "Ventanas"_cp),
      windows_(listedWindows(desk)) {
    // Like the other dialogs it stays in the middle as the screen changes.
    options |= ofCentered;
    const int w = size.x, h = size.y;
    TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(w - 3, 2, w - 2, h - 4)));
    list_ = Insert(std::make_unique<TListBox>(TRect(2, 2, w - 3, h - 4), 1, bar));
    struct Button {
        std::string_view title;
        std::uint16_t command;
        std::uint8_t flags;
        int width;
    };
    const Button buttons[] = {
        {"~I~r"_cp, cmOK, bfDefault, 8},
        {"~C~errar"_cp, cmWindowListClose, bfBroadcast, 11},
        {"Cancelar"_cp, cmCancel, bfNormal, 12},
    };
    // Starts at -2 to cancel the gap counted after the last button: 10 + 13 + 14 - 2 = 35, so at
    // width 56 the row starts at column 10.
    int total = -2;
    for (const Button& b : buttons) total += b.width + 2;
    int x = std::max((w - total) / 2, 1);
    for (const Button& b : buttons) {
        Insert(std::make_unique<TButton>(TRect(x, h - 3, x + b.width, h - 1), b.title, b.command, b.flags));
        x += b.width + 2;
    }
    fill();
    list_->Select();
}

void TWindowListDialog::fill() {
    std::vector<std::string> names;
    names.reserve(windows_.size());
    for (TWindow* win : windows_) {
        // Both prefixes take three cells, so the titles line up.
        std::string name = win->number != wnNoNumber && win->number < 10 ? std::to_string(win->number) + "  " : "   ";
        name += win->GetTitle(80);
        names.push_back(std::move(name));
    }
    // Read before the rows are replaced: after a close the same index means the window that
    // followed.
    const int keep = list_->focused;
    list_->NewList(std::move(names));
    list_->FocusItemNum(keep);
}

TWindow* TWindowListDialog::Chosen() const {
    const int i = list_->focused;
    // The range check covers an empty list, where no index is valid.
    return i >= 0 && i < static_cast<int>(windows_.size()) ? windows_[static_cast<std::size_t>(i)] : nullptr;
}

void TWindowListDialog::closeFocused() {
    TWindow* win = Chosen();
    if (!win) return;
    win->Close();
    // A window that would not close stays on the list.
    if (win->owner) return;
    windows_.erase(windows_.begin() + list_->focused);
    fill();
}

void TWindowListDialog::HandleEvent(TEvent& event) {
    // Taken before the base class, so the list never sees the key.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbDel) {
        closeFocused();
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
    if (event.what != evBroadcast) return;
    if (event.message.command == cmListItemSelected && event.message.infoPtr == list_) {
        // A chosen row is turned into the command of the "Ir" button, so both end the dialog the
        // same way.
        TEvent ok = TEvent::command(cmOK);
        PutEvent(ok);
        ClearEvent(event);
    } else if (event.message.command == cmWindowListClose) {
        closeFocused();
        ClearEvent(event);
    }
}
