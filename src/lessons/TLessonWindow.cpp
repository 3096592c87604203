#include "lessons/TLessonWindow.h"

#include "framework/windows/TFrame.h"
#include "framework/views/TScrollBar.h"
#include "lessons/TLessonPosition.h"
#include "lessons/TLessonViewer.h"

TLessonWindow::TLessonWindow(const TRect& bounds, std::string_view aTitle, const char* text, int aNumber,
                             std::uint16_t aLesson)
    : TWindow(bounds, aTitle, aNumber), block(text), lesson_(aLesson) {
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
    position_ = Insert(std::make_unique<TLessonPosition>(TRect(size.x - 3 - w, size.y - 1, size.x - 3, size.y), viewer));
    Insert(std::move(v));
}

void TLessonWindow::ShowLesson(std::string_view aTitle, const char* text, std::uint16_t aLesson) {
    title = std::string(aTitle.substr(0, 80));
    block = text;
    lesson_ = aLesson;
    viewer->ShowText(text);
    // The position takes the width of the new number of lines.
    const int w = TLessonPosition::widthFor(viewer->limit.y);
    position_->ChangeBounds(TRect(size.x - 3 - w, size.y - 1, size.x - 3, size.y));
    if (frame) frame->DrawView();
    position_->DrawView();
}
