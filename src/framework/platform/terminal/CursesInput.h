#pragma once
// Keyboard and mouse through curses: at start, the terminal's key codes are
// looked up by capability name and the sequences its terminfo entry lacks
// are defined; then whatever curses has read becomes platform events.
#include "framework/platform/Platform.h"
#include "framework/platform/terminal/KeyDecoder.h"
#include "framework/platform/terminal/MouseDecoder.h"

#include <deque>

class CursesInput {
public:
    // After newterm and keypad(stdscr, TRUE).
    explicit CursesInput(bool unicodeInput);

    // Reads every key curses has or can get without waiting (a lone Esc
    // still waits the escape delay) and appends the events. Returns false
    // when nothing at all could be read.
    bool readAvailable(std::deque<PlatformEvent>& out);

    // Set when curses saw a terminal resize (KEY_RESIZE).
    bool resizeSeen = false;

private:
    void onKeyCode(int code, std::deque<PlatformEvent>& out);
    void onMouseSgr(std::deque<PlatformEvent>& out);
    void onMouseX10(std::deque<PlatformEvent>& out);

    KeyDecoder keys_;
    MouseDecoder mouse_;
    bool unicodeInput_;
};
