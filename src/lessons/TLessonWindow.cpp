#include "lessons/TLessonWindow.h"

#include "framework/windows/TFrame.h"
#include "framework/views/TScrollBar.h"
#include "lessons/LessonCommands.h"
#include "lessons/TLessonPosition.h"
#include "lessons/TLessonViewer.h"

TLessonWindow::TLessonWindow(const TRect& bounds, std::string_view aTitle, const char* text, int aNumber,
                             std::uint16_t aLesson, std::function<bool()> shortOfMemory)
    : TWindow(bounds, aTitle, aNumber), block(text), lesson_(aLesson) {
    options |= ofTileable;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    // A short sideways bar on the bottom frame, shown when some line is
    // wider than the window; Left and Right are the viewer's keys.
    TScrollBar* sideways = Insert(std::make_unique<TScrollBar>(TRect(2, size.y - 1, 2 + sidewaysBarWidth, size.y)));
    sideways->growMode = gfGrowLoY | gfGrowHiY;
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto v = std::make_unique<TLessonViewer>(r, sideways, bar, text, std::move(shortOfMemory));
    viewer = v.get();
    position_ = Insert(std::make_unique<TLessonPosition>(TLessonPosition::boundsIn(size, viewer->LineCount()), viewer));
    Insert(std::move(v));
}

bool TLessonWindow::Reflow() const { return viewer->Reflow(); }

void TLessonWindow::SetReflow(bool on) {
    viewer->SetReflow(on);
    // The rows changed under the position without a scroll to tell it.
    position_->DrawView();
}

void TLessonWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmReflow) {
        SetReflow(!Reflow());
        ClearEvent(event);
    }
}

void TLessonWindow::SetState(std::uint16_t aState, bool enable) {
    TWindow::SetState(aState, enable);
    if (aState & sfSelected) {
        if (enable) EnableCommand(cmReflow);
        else DisableCommand(cmReflow);
    }
}

void TLessonWindow::ShowLesson(std::string_view aTitle, const char* text, std::uint16_t aLesson) {
    title = std::string(aTitle.substr(0, 80));
    block = text;
    lesson_ = aLesson;
    viewer->ShowText(text);
    // The position takes the width of the new number of lines.
    position_->ChangeBounds(TLessonPosition::boundsIn(size, viewer->LineCount()));
    if (frame) frame->DrawView();
    position_->DrawView();
}
