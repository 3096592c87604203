#include "framework/dialogs/ListDialogLayout.h"

#include "framework/views/TRect.h"
#include "framework/views/TView.h"

#include <algorithm>
#include <utility>

void placeListDialog(TPoint size, int top, TView* bar, TView* list, TView* first, TView* second) {
    const int w = size.x, h = size.y;
    const int listBottom = std::max(h - 4, top + 1);
    const int bx = std::max((w - 26) / 2, 1);
    const std::pair<TView*, TRect> places[] = {
        {bar, TRect(w - 3, top, w - 2, listBottom)},
        {list, TRect(2, top, w - 3, listBottom)},
        {first, TRect(bx, h - 3, bx + 12, h - 1)},
        {second, TRect(bx + 14, h - 3, bx + 26, h - 1)},
    };
    for (auto [view, r] : places)
        if (!(r == view->GetBounds())) view->ChangeBounds(r);
}
