#pragma once
// The plain letters a reader of `less` or `man` expects in a lesson window,
// where no other key of the window uses them: q closes it (as Esc), / opens
// the search, n and N go to the next and the previous hit (as F3 and
// Shift+F3), j and k a line down and up, g and G to the start and the end,
// b a page up (Space, the viewer's own, a page down).
#include "framework/views/TEvent.h"

class TLessonWindow;

class ReaderKeys {
public:
    // Acts on a key the window left alone; false when it is none of these.
    // A key that stands for a command posts it.
    static bool Handle(const KeyDownEvent& key, TLessonWindow& window);
};
