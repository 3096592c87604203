/*
 * Makes the three top-row gadgets, fits them to the row and passes on their refreshes. insertInto
 * hands the views to the group and keeps plain pointers to them, so a GadgetRow must not be used
 * once the group has gone. msUntilChange tells a caller how long it may wait before calling update
 * again.
 */
#include "gadgets/GadgetRow.h"

#include "framework/platform/Platform.h"
#include "framework/views/TGroup.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"

#include <memory>

GadgetRow GadgetRow::insertInto(TView& view) {
    // A view that is not a TGroup makes this reference cast throw std::bad_cast.
    auto& group = dynamic_cast<TGroup&>(view);
    const int w = group.size.x;
    GadgetRow row;
    row.freeMem = group.Insert(std::make_unique<TFreeMemView>(TRect(w - 13, 0, w, 1)));
    row.time = group.Insert(std::make_unique<TTimeView>(TRect(w - 20, 0, w - 13, 1)));
    row.date = group.Insert(std::make_unique<TDateView>(TRect(w - 30, 0, w - 20, 1)));
    return row;
}

void GadgetRow::place(int rowWidth, int titlesEnd) const {
    struct Gadget {
        TView* view;
        int width;
    };
    // Listed from left to right; place drops gadgets from the end, so this order is also the order
    // of importance.
    const Gadget gadgets[] = {{date, 10}, {time, 7}, {freeMem, 13}};
    if (!date || !time || !freeMem) return;
    // With rowWidth 80 and titlesEnd 55, 80 - 30 = 50 is too far left, so the free memory goes and
    // width becomes 17; the date then stands at 63 and the time at 73.
    int shown = 3, width = 30;
    while (shown > 0 && rowWidth - width < titlesEnd) width -= gadgets[--shown].width;
    int x = rowWidth - width;
    for (int i = 0; i < 3; ++i) {
        TView* v = gadgets[i].view;
        if (i < shown) {
            v->MoveTo(x, 0);
            v->Show();
            x += gadgets[i].width;
        } else {
            v->Hide();
        }
    }
}

void GadgetRow::update() const {
    if (date) date->Update();
    if (time) time->Update();
    if (freeMem) freeMem->Update();
}

int GadgetRow::msUntilChange() const {
    int ms = -1;
    auto sooner = [&ms](int t) {
        if (t >= 0 && (ms < 0 || t < ms)) ms = t;
    };
    // The date and the time change only at a minute's turn.
    const TView* clockShown = time && time->GetState(sfVisible)   ? static_cast<const TView*>(time)
                              : date && date->GetState(sfVisible) ? static_cast<const TView*>(date)
                                                                  : nullptr;
    if (clockShown) {
        // At 12.34 seconds past the minute this gives 60000 - 12000 - 340 = 47660 ms.
        const LocalTime t = clockShown->platform().clock().now();
        sooner(60'000 - t.second * 1000 - t.hundredths * 10);
    }
    if (freeMem) sooner(freeMem->msUntilReading());
    return ms;
}
