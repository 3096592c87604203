/*
 * Lays out the bookmark list above three buttons and turns the list's selection into the end of
 * the dialog. Removals go straight to the caller's vector through the list, so they stand
 * whichever button closes the dialog.
 */
#include "places/TBookmarksDialog.h"

#include "course/CommandTable.h"
#include "places/TBookmarkList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>
#include <memory>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 78, kHeight = 19;

TRect centred(TPoint desktop) { return TRect::centredIn(desktop, kWidth, kHeight); }

} // namespace

TBookmarksDialog::TBookmarksDialog(TPoint desktopSize, std::vector<DesktopState::Bookmark>& marks)
    : TDialog(centred(desktopSize), "Marcadores"_cp) {
    const int w = size.x, h = size.y;
    // At least 2, so that the list keeps one row however low the dialog is.
    const int listBottom = std::max(h - 4, 2);
    TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(w - 3, 1, w - 2, listBottom)));
    list = Insert(std::make_unique<TBookmarkList>(TRect(2, 1, w - 3, listBottom), bar, marks));
    // Three buttons of 12 and two gaps of 2 make 40 columns; at the full width of 78 they start at
    // 19.
    const int bx = std::max((w - 40) / 2, 1);
    Insert(std::make_unique<TButton>(TRect(bx, h - 3, bx + 12, h - 1), "~I~r"_cp, cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(bx + 14, h - 3, bx + 26, h - 1), "~Q~uitar"_cp, cmRemoveBookmark, bfNormal));
    Insert(std::make_unique<TButton>(TRect(bx + 28, h - 3, bx + 40, h - 1), "Cancelar"_cp, cmCancel, bfNormal));
    list->Select();
}

void TBookmarksDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // The sender is compared too, so that a selection in some other list cannot end this dialog.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmRemoveBookmark) {
        list->RemoveFocused();
        // Gives the focus back to the list after the button was used.
        list->Select();
        ClearEvent(event);
    }
}
