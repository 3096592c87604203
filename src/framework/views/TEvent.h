#pragma once
#include "framework/views/Keys.h"
#include "framework/views/TPoint.h"

#include <cstdint>

// Event classes (TEvent::what).
constexpr std::uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004,
                        evMouseAuto = 0x0008, evMouseWheel = 0x0020, evKeyDown = 0x0010, evCommand = 0x0100,
                        evBroadcast = 0x0200, evPaste = 0x0040;
constexpr std::uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
                        evKeyboard = evKeyDown, evMessage = 0xFF00;
// Events routed by position rather than to the focused chain.
constexpr std::uint16_t positionalEvents = evMouse;
constexpr std::uint16_t focusedEvents = evKeyboard | evCommand | evPaste;

// Mouse buttons and flags.
constexpr std::uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
constexpr std::uint8_t meMouseMoved = 0x01, meDoubleClick = 0x02;
constexpr int mwUp = -1, mwDown = 1;

struct MouseEventType {
    TPoint where;               // screen coordinates; views convert with MakeLocal
    std::uint8_t buttons = 0;   // held (for a release: the one released)
    std::uint8_t eventFlags = 0;
    int wheel = 0;              // mwUp or mwDown for evMouseWheel
    std::uint8_t shiftState = 0;  // kbShift, kbCtrlShift, kbAltShift held, as far as the terminal tells
};

struct KeyDownEvent {
    TKeyCode keyCode = 0;
    std::uint8_t shiftState = 0;
    std::uint8_t charCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
    std::uint8_t scanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

struct MessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;
};

// evPaste: message.infoPtr is the pasted text, a const std::string of UTF-8
// as the terminal sent it, valid while the event is handled.

struct TEvent {
    std::uint16_t what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;

    static TEvent command(std::uint16_t cmd, void* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmd;
        e.message.infoPtr = info;
        return e;
    }
    static TEvent broadcast(std::uint16_t cmd, void* info = nullptr) {
        TEvent e = command(cmd, info);
        e.what = evBroadcast;
        return e;
    }
    static TEvent key(TKeyCode code, std::uint8_t shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.shiftState = shift;
        return e;
    }
};
