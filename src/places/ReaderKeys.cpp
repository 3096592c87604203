/*
 * Turns single letters into scrolling of the lesson viewer or into commands posted to the program,
 * so that closing and searching run through the usual command handling.
 */
#include "places/ReaderKeys.h"

#include "course/CommandTable.h"
#include "framework/program/TProgram.h"
#include "framework/program/TViewContext.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"

#include <algorithm>

namespace {

void scrollTo(TLessonViewer& v, int line) {
    // The clamp lets callers pass targets out of range: with 100 lines and 20 rows, G asks for 100
    // and lands on 80.
    v.ScrollTo(v.delta.x, std::clamp(line, 0, std::max(v.limit.y - v.size.y, 0)));
}

// To the program the window is shown in.
void post(const TView& window, std::uint16_t command) {
    TEvent e = TEvent::command(command);
    if (TViewContext* c = window.findContext(); c && c->program) c->program->PutEvent(e);
}

} // namespace

bool ReaderKeys::Handle(const KeyDownEvent& key, TLessonWindow& window) {
    // Shift alone must pass, since N and G need it.
    if (key.shiftState & (kbCtrlShift | kbAltShift)) return false;
    TLessonViewer* v = window.viewer;
    if (!v) return false;
    // One row less than the view, so a row of the old page stays in sight.
    const int page = std::max(v->size.y - 1, 1);
    switch (key.charCode()) {
    case 'q': post(window, cmClose); break;
    case '/': post(window, cmSearch); break;
    case 'n': post(window, cmSearchNext); break;
    case 'N': post(window, cmSearchPrev); break;
    case 'j': scrollTo(*v, v->delta.y + 1); break;
    case 'k': scrollTo(*v, v->delta.y - 1); break;
    case 'g': scrollTo(*v, 0); break;
    case 'G': scrollTo(*v, v->limit.y); break;
    case 'b': scrollTo(*v, v->delta.y - page); break;
    default: return false;
    }
    return true;
}
