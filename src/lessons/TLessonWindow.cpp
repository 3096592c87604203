#include "lessons/TLessonWindow.h"

#include "framework/TScrollBar.h"
#include "lessons/TLessonPosition.h"
#include "lessons/TLessonViewer.h"

TLessonWindow::TLessonWindow(const TRect& bounds, std::string_view aTitle, const char* text, int aNumber)
    : TWindow(bounds, aTitle, aNumber), block(text) {
    options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    // A short sideways bar on the bottom frame, shown when some line is
    // wider than the window; Left and Right are the viewer's keys.
    TScrollBar* sideways = Insert(std::make_unique<TScrollBar>(TRect(2, size.y - 1, 2 + sidewaysBarWidth, size.y)));
    sideways->growMode = gfGrowLoY | gfGrowHiY;
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto v = std::make_unique<TLessonViewer>(r, sideways, bar, text);
    viewer = v.get();
    const int w = TLessonPosition::widthFor(viewer->limit.y);
    Insert(std::make_unique<TLessonPosition>(TRect(size.x - 3 - w, size.y - 1, size.x - 3, size.y), viewer));
    Insert(std::move(v));
}
