/*
 * Feeds the program one event at a time from the platform's reports and a repeat timer. A call to
 * next first looks for a due repeat, then waits for a report and has translate turn it into an
 * event, a resize or a hang-up. Both paths share the held buttons, the last pointer place and the
 * time of the next repeat, which a press arms. Reports that change nothing are swallowed inside
 * the loop.
 */
#include "framework/views/TEventQueue.h"

#include <algorithm>

bool TEventQueue::autoDue(TEvent& event) {
    if (!buttons_) return false;
    std::int64_t now = platform_.clock().monotonicMs();
    if (now < nextAutoMs_) return false;
    // Counted from now rather than from the missed time, so a slow program gets one repeat and not
    // a burst of overdue ones.
    nextAutoMs_ = now + repeatIntervalMs;
    event = TEvent{};
    event.what = evMouseAuto;
    event.mouse.where = where_;
    event.mouse.buttons = buttons_;
    return true;
}

TEventQueue::Result TEventQueue::translate(const PlatformEvent& pe, TEvent& event, TPoint& newSize) {
    event = TEvent{};
    switch (pe.kind) {
    case PlatformEvent::Kind::Key:
        event = TEvent::key(pe.keyCode, pe.shiftState);
        return Result::event;
    case PlatformEvent::Kind::Resize:
        newSize = pe.size;
        return Result::resize;
    case PlatformEvent::Kind::Hangup:
        return Result::hangup;
    case PlatformEvent::Kind::Paste:
        // The event carries a pointer to this member, so the text lasts only until the next paste
        // is translated.
        pasted_ = pe.text;
        event.what = evPaste;
        event.message.infoPtr = &pasted_;
        return Result::event;
    case PlatformEvent::Kind::None:
        return Result::none;
    case PlatformEvent::Kind::Mouse:
        break;
    }
    std::int64_t now = platform_.clock().monotonicMs();
    event.mouse.where = pe.where;
    event.mouse.shiftState = pe.shiftState;
    switch (pe.action) {
    case PlatformEvent::MouseAction::Press: {
        if (buttons_ & pe.buttons) return Result::none;  // repeated report of a held button
        buttons_ |= pe.buttons;
        event.what = evMouseDown;
        event.mouse.buttons = buttons_;
        // Same button, same cell, within 300 ms. Presses at 1000 and 1250 make a double click; a
        // third at 1400 is measured against -100000 and counts as a plain press.
        if (pe.buttons == lastPressButton_ && pe.where == lastPressWhere_ && now - lastPressMs_ <= doubleClickMs) {
            event.mouse.eventFlags |= meDoubleClick;
            lastPressMs_ = -100000;  // a third press starts anew
        } else {
            lastPressMs_ = now;
        }
        lastPressWhere_ = pe.where;
        lastPressButton_ = pe.buttons;
        nextAutoMs_ = now + repeatDelayMs;
        break;
    }
    case PlatformEvent::MouseAction::Release:
        if (!buttons_) return Result::none;
        event.what = evMouseUp;
        // A release that names no button lets go of all that are held. The event is filled before
        // buttons_ changes, as it reports what was released.
        event.mouse.buttons = pe.buttons ? pe.buttons : buttons_;
        buttons_ = pe.buttons ? static_cast<std::uint8_t>(buttons_ & ~pe.buttons) : 0;
        break;
    case PlatformEvent::MouseAction::Move:
        if (pe.where == where_ && pe.buttons == buttons_) return Result::none;
        // A move reported without buttons does not end a drag: the held set stays until a release.
        if (pe.buttons) buttons_ = pe.buttons;
        event.what = evMouseMove;
        event.mouse.buttons = buttons_;
        event.mouse.eventFlags = meMouseMoved;
        break;
    case PlatformEvent::MouseAction::WheelUp:
    case PlatformEvent::MouseAction::WheelDown:
        event.what = evMouseWheel;
        event.mouse.wheel = pe.action == PlatformEvent::MouseAction::WheelUp ? mwUp : mwDown;
        event.mouse.buttons = buttons_;
        break;
    }
    // Repeats are sent from this place, so it follows each mouse report that becomes an event.
    where_ = pe.where;
    return Result::event;
}

TEventQueue::Result TEventQueue::next(TEvent& event, TPoint& newSize, int timeoutMs) {
    for (;;) {
        if (autoDue(event)) return Result::event;
        int wait = timeoutMs;
        if (buttons_ && timeoutMs != 0) {
            auto untilAuto = nextAutoMs_ - platform_.clock().monotonicMs();
            // At least 1 ms, so that a repeat just falling due does not turn the wait into a poll.
            // With a timeout of 500 and 60 ms to go the wait is 60; a negative timeout also gives
            // way to the repeat time.
            int a = static_cast<int>(std::max<std::int64_t>(untilAuto, 1));
            wait = wait < 0 ? a : std::min(wait, a);
        }
        PlatformEvent pe;
        if (!platform_.waitEvent(pe, wait)) {
            // The wait may have been cut short for the repeat, so running out of time can itself
            // mean an event.
            if (autoDue(event)) return Result::event;
            return Result::none;
        }
        Result r = translate(pe, event, newSize);
        if (r != Result::none) return r;
        // A report that carried nothing new: poll on without waiting again.
        timeoutMs = 0;
    }
}
