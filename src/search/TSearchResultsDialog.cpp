/*
 * Shows the hits of a search session in a modal dialog: a row with the count, a list with its
 * scroll bar and two buttons. The constructor inserts the views with placeholder bounds and
 * layOut() then gives them their real ones, as it does again after a change of the dialog's
 * bounds. A choice made in the list comes back as a broadcast, which HandleEvent() turns into the
 * end of the dialog.
 */
#include "search/TSearchResultsDialog.h"

#include "search/SearchSession.h"
#include "search/TSearchResultsList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/dialogs/ListDialogLayout.h"
#include "framework/dialogs/TButton.h"
#include "framework/views/TScrollBar.h"
#include "framework/dialogs/TStaticText.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 78, kHeight = 21;

TRect centred(TPoint desktop) { return TRect::centredIn(desktop, kWidth, kHeight); }

std::string countText(std::size_t hits, int lessons) {
    // Each noun follows its own number: 1 hit in 1 lesson gives "1 resultado en 1 lección", 3 hits
    // in 2 give "3 resultados en 2 lecciones".
    return FormatStr(hits == 1 ? "%d resultado en "_cp : "%d resultados en "_cp, {static_cast<long>(hits)}) +
           FormatStr(lessons == 1 ? "%d lección"_cp : "%d lecciones"_cp, {static_cast<long>(lessons)});
}

} // namespace

TSearchResultsDialog::TSearchResultsDialog(TPoint desktopSize, SearchSession& session)
    : TDialog(centred(desktopSize), "Resultados"_cp) {
    const auto& hits = session.hits();
    // Built anywhere, then placed by layOut().
    const TRect nowhere(1, 1, 2, 2);
    count_ = Insert(std::make_unique<TStaticText>(nowhere, countText(hits.size(), CourseSearch::lessonsIn(hits))));
    bar_ = Insert(std::make_unique<TScrollBar>(TRect(1, 1, 2, 4)));
    // After the bar, since the list takes the bar's pointer when it is made.
    list = Insert(std::make_unique<TSearchResultsList>(TRect(1, 1, 2, 4), bar_, session));
    go_ = Insert(std::make_unique<TButton>(nowhere, "~I~r"_cp, cmOK, bfDefault));
    cancel_ = Insert(std::make_unique<TButton>(nowhere, "Cancelar"_cp, cmCancel, bfNormal));
    layOut();
    list->Select();
}

void TSearchResultsDialog::ChangeBounds(const TRect& bounds) {
    TDialog::ChangeBounds(bounds);
    layOut();
}

// From the size alone, so that a dialog open while the screen changes size
// comes back as it was.
void TSearchResultsDialog::layOut() {
    const TRect countRow(2, 1, size.x - 2, 2);
    if (!(countRow == count_->GetBounds())) count_->ChangeBounds(countRow);
    placeListDialog(size, 2, bar_, list, go_, cancel_);
}

void TSearchResultsDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // The sender is compared too, so that a broadcast from another list does not end this dialog.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
        EndModal(cmOK);
        ClearEvent(event);
    }
}
