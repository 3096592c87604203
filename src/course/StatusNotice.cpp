/*
 * Sends the notice straight to the status line; the text is a local, so the receiver must copy it.
 */
#include "course/StatusNotice.h"

#include "framework/menus/TStatusLine.h"
#include "framework/program/TProgram.h"

#include <string>

void tellOnStatusLine(TProgram& app, std::string_view cp437Notice) {
    if (!app.StatusLine) return;
    std::string text(cp437Notice);
    TEvent e = TEvent::broadcast(cmStatusNotice, &text);
    app.StatusLine->HandleEvent(e);
}
