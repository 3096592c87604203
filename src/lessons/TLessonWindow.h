#pragma once
#include "framework/TWindow.h"

class TLessonViewer;

// A framed, scrollable window over one lesson block.
class TLessonWindow : public TWindow {
public:
    TLessonWindow(const TRect& bounds, std::string_view title, const char* text, int number = wnNoNumber);

    // The short sideways bar on the bottom frame, from its third cell.
    static constexpr int sidewaysBarWidth = 12;

    const char* block;                // the lesson it shows
    TLessonViewer* viewer = nullptr;  // a subview; not owning
};
