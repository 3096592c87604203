#pragma once
#include "framework/TWindow.h"

class TLessonViewer;

// A framed, scrollable window over one lesson block.
class TLessonWindow : public TWindow {
public:
    TLessonWindow(const TRect& bounds, std::string_view title, const char* text);

    const char* block;                // the lesson it shows
    TLessonViewer* viewer = nullptr;  // a subview; not owning
};
