/*
 * Turns a terminal's mouse report into a platform event in two stages. The static parsers bring
 * both wire forms to one MouseReport with zero-based cells; decode then reads the modifier bits
 * and sorts the code into wheel, motion, release or press. Presses and releases update the held
 * buttons, which wheel and motion events report, so reports must be decoded in the order they
 * arrive.
 */
#include "framework/platform/terminal/MouseDecoder.h"

#include <charconv>

namespace {

// xterm numbers buttons 0 left, 1 middle, 2 right; the framework 1, 4, 2.
std::uint8_t buttonBit(int low) {
    switch (low) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
    }
}

} // namespace

std::optional<MouseReport> MouseDecoder::parseSgr(std::string_view params, char final) {
    if (final != 'M' && final != 'm') return std::nullopt;
    int values[3] = {};
    const char* p = params.data();
    const char* end = p + params.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        // An empty field, a leading plus sign or a number too big for int fails here, so "0;;5" is
        // refused.
        if (ec != std::errc{} || values[i] < 0) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != ';') return std::nullopt;
            ++p;
        }
    }
    if (p != end || values[1] < 1 || values[2] < 1) return std::nullopt;
    return MouseReport{values[0], {values[1] - 1, values[2] - 1}, final == 'm'};
}

MouseReport MouseDecoder::parseX10(int b, int x, int y) {
    MouseReport r;
    // The bytes 32, 33, 33 become code 0 at cell 0,0: the left button at the top left. A smaller
    // position byte gives a negative cell, which decode refuses.
    r.code = b - 32;
    r.where = {x - 33, y - 33};
    // The old form says only "a button went up", as button number 3.
    if ((r.code & 3) == 3 && !(r.code & 64)) r.release = true;
    return r;
}

std::optional<PlatformEvent> MouseDecoder::decode(const MouseReport& report) {
    if (report.where.x < 0 || report.where.y < 0) return std::nullopt;
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Mouse;
    ev.where = report.where;
    // xterm adds 4 for Shift, 8 for Meta and 16 for Ctrl.
    if (report.code & 4) ev.shiftState |= kbShift;
    if (report.code & 8) ev.shiftState |= kbAltShift;
    if (report.code & 16) ev.shiftState |= kbCtrlShift;
    const int low = report.code & 3;
    if (report.code & 64) {
        if (report.code & 32) return std::nullopt;
        // A sideways wheel (buttons 6 and 7) reads as the wheel with Shift,
        // the usual way to scroll sideways.
        if (low > 1) ev.shiftState |= kbShift;
        // Code 66 has low bits 2 and reads as up with Shift, 67 as down with Shift.
        ev.action = (low & 1) == 0 ? PlatformEvent::MouseAction::WheelUp : PlatformEvent::MouseAction::WheelDown;
        ev.buttons = held_;
        return ev;
    }
    if (report.code & 128) return std::nullopt;  // buttons 8 to 11
    // Tested before release, because parseX10 also marks motion without a button (code 35) as a
    // release.
    if (report.code & 32) {
        ev.action = PlatformEvent::MouseAction::Move;
        ev.buttons = held_ ? held_ : buttonBit(low);
        return ev;
    }
    std::uint8_t bit = buttonBit(low);
    if (report.release) {
        if (!bit) bit = held_ ? lastPressed_ : 1;
        held_ = static_cast<std::uint8_t>(held_ & ~bit);
        ev.action = PlatformEvent::MouseAction::Release;
        ev.buttons = bit;
        return ev;
    }
    // Low bits 3 name no button, so there is nothing to press.
    if (!bit) return std::nullopt;
    held_ = static_cast<std::uint8_t>(held_ | bit);
    lastPressed_ = bit;
    ev.action = PlatformEvent::MouseAction::Press;
    ev.buttons = bit;
    return ev;
}
