#include "lessons/TLessonWindow.h"

#include "framework/TFrame.h"
#include "framework/TScrollBar.h"
#include "lessons/TLessonViewer.h"

TLessonWindow::TLessonWindow(const TRect& bounds, std::string_view aTitle, const char* text, std::uint16_t aLesson)
    : TWindow(bounds, aTitle, wnNoNumber), lesson_(aLesson) {
    options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    viewer_ = Insert(std::make_unique<TLessonViewer>(r, nullptr, bar, text));
}

void TLessonWindow::ShowLesson(std::string_view aTitle, const char* text, std::uint16_t aLesson) {
    title = std::string(aTitle.substr(0, 80));
    lesson_ = aLesson;
    viewer_->ShowText(text);
    if (frame) frame->DrawView();
}
