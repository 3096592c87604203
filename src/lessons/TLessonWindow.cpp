#include "lessons/TLessonWindow.h"

#include "framework/TScrollBar.h"
#include "lessons/TLessonViewer.h"

TLessonWindow::TLessonWindow(const TRect& bounds, std::string_view aTitle, const char* text)
    : TWindow(bounds, aTitle, wnNoNumber) {
    options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Insert(std::make_unique<TLessonViewer>(r, nullptr, bar, text));
}
