#pragma once
// Turns the platform's input into framework events: tracks the mouse
// buttons, marks double clicks and repeats evMouseAuto while a button is
// held still.
#include "framework/views/TEvent.h"
#include "framework/platform/Platform.h"

#include <string>

class TEventQueue {
public:
    explicit TEventQueue(Platform& platform) : platform_(platform) {}

    enum class Result { event, none, resize, hangup };

    // timeoutMs 0 polls; otherwise waits at most that long (less while a
    // button is held, for the repeat).
    Result next(TEvent& event, TPoint& newSize, int timeoutMs);

    bool buttonsHeld() const { return buttons_ != 0; }

    static constexpr int doubleClickMs = 300;
    static constexpr int repeatDelayMs = 400;
    static constexpr int repeatIntervalMs = 60;

private:
    Result translate(const PlatformEvent& pe, TEvent& event, TPoint& newSize);
    bool autoDue(TEvent& event);

    Platform& platform_;
    std::uint8_t buttons_ = 0;
    TPoint where_;
    std::int64_t nextAutoMs_ = 0;
    std::int64_t lastPressMs_ = -100000;
    TPoint lastPressWhere_{-1, -1};
    std::uint8_t lastPressButton_ = 0;
    std::string pasted_;  // the text of the last evPaste handed out
};
