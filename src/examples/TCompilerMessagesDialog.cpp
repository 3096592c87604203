/*
 * Shows message rows in a modal list and ends with cmOK or cmCancel. The constructor inserts the
 * subviews with throwaway bounds, and layOut then gives them their places, both at construction
 * and whenever the bounds change.
 */
#include "examples/TCompilerMessagesDialog.h"

#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/ListDialogLayout.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TListBox.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace cp437::literals;

namespace {

TRect placed(TPoint desktop, std::size_t rows) {
    const int w = std::min(78, desktop.x);
    // Six rows go on top of the messages, within 8 to 18 unless the desktop is shorter: 1 message
    // asks for 7 and gets 8, and 40 messages get 18.
    const int h = std::min(static_cast<int>(rows) + 6, std::min(18, desktop.y));
    return TRect::centredIn(desktop, w, std::max(h, std::min(8, desktop.y)));
}

} // namespace

TCompilerMessagesDialog::TCompilerMessagesDialog(TPoint desktopSize, std::string_view aTitle, std::vector<std::string> rows)
    : TDialog(placed(desktopSize, rows.size()), aTitle) {
    const TRect nowhere(1, 1, 2, 2);
    bar_ = Insert(std::make_unique<TScrollBar>(TRect(1, 1, 2, 4)));
    list = Insert(std::make_unique<TListBox>(TRect(1, 1, 2, 4), 1, bar_));
    list->NewList(std::move(rows));
    go_ = Insert(std::make_unique<TButton>(nowhere, "~I~r"_cp, cmOK, bfDefault));
    cancel_ = Insert(std::make_unique<TButton>(nowhere, "Cerrar"_cp, cmCancel, bfNormal));
    layOut();
    list->Select();
}

void TCompilerMessagesDialog::ChangeBounds(const TRect& bounds) {
    // The base must run first, because layOut places the subviews from the new size.
    TDialog::ChangeBounds(bounds);
    layOut();
}

void TCompilerMessagesDialog::layOut() { placeListDialog(size, 2, bar_, list, go_, cancel_); }

void TCompilerMessagesDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // Checking infoPtr keeps a selection made in some other list from closing this dialog.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
        EndModal(cmOK);
        ClearEvent(event);
    }
}
