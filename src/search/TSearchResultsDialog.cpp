#include "search/TSearchResultsDialog.h"

#include "search/SearchSession.h"
#include "search/TSearchResultsList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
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
    const int w = size.x, h = size.y;
    const int listBottom = std::max(h - 4, 3);
    const int bx = std::max((w - 26) / 2, 1);
    const std::pair<TView*, TRect> places[] = {
        {count_, TRect(2, 1, w - 2, 2)},
        {bar_, TRect(w - 3, 2, w - 2, listBottom)},
        {list, TRect(2, 2, w - 3, listBottom)},
        {go_, TRect(bx, h - 3, bx + 12, h - 1)},
        {cancel_, TRect(bx + 14, h - 3, bx + 26, h - 1)},
    };
    for (auto [view, r] : places)
        if (!(r == view->GetBounds())) view->ChangeBounds(r);
}

void TSearchResultsDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
        EndModal(cmOK);
        ClearEvent(event);
    }
}
