/*
 * Turns a seeded random engine into one platform event per call of next(), which draws a number,
 * picks a kind of event by its range and hands the details to small builders for keys, mouse
 * events, points and sizes. All draws come from the one engine, so adding, removing or reordering
 * a single draw changes everything after it for every seed. The buttons held down carry over from
 * call to call, which makes later motion a drag. The screen size does not: the caller passes the
 * current one each time.
 */
#include "RandomInput.h"

#include "framework/views/TEvent.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using MA = PlatformEvent::MouseAction;

// The left button must stay first: presses take index 0 for it and 1 or 2 for the others.
constexpr std::uint8_t kButtons[] = {mbLeftButton, mbRightButton, mbMiddleButton};

} // namespace

RandomInput::RandomInput(std::uint64_t seed) : rng_(seed) {}

// Needs lo <= hi. How a distribution turns engine output into a number is up to the standard
// library, so a seed's stream belongs to the library it was drawn with.
int RandomInput::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

const std::vector<TKeyCode>& RandomInput::knownKeys() {
    // Built once, through a set, which drops codes reached in two ways and gives a fixed sorted
    // order. Keys are drawn by index, so adding or removing one shifts what a seed produces.
    static const std::vector<TKeyCode> keys = [] {
        std::set<TKeyCode> k = {kbEsc,      kbBack,     kbTab,      kbShiftTab, kbEnter,    kbSpace,  kbCtrlEnter,
                                kbUp,       kbDown,     kbLeft,     kbRight,    kbHome,     kbEnd,    kbPgUp,
                                kbPgDn,     kbIns,      kbDel,      kbCtrlLeft, kbCtrlRight, kbCtrlHome, kbCtrlEnd,
                                kbCtrlPgUp, kbCtrlPgDn, kbCtrlC,    kbCtrlZ};
        for (int n = 1; n <= 12; ++n)
            for (int mod = 0; mod < 4; ++mod) k.insert(functionKey(n, mod));
        for (char c = 'A'; c <= 'Z'; ++c) k.insert(GetAltCode(c));
        for (char c = '0'; c <= '9'; ++c) k.insert(GetAltCode(c));
        // The counter is an int because a std::uint8_t could never reach 256 and the loop would
        // not end.
        for (int ch = 1; ch < 256; ++ch) k.insert(charKey(static_cast<std::uint8_t>(ch)));
        // Ending the program is left to the rare quit keys.
        k.erase(kbAltX);
        k.erase(kbAltS);
        k.erase(0);
        return std::vector<TKeyCode>(k.begin(), k.end());
    }();
    return keys;
}

PlatformEvent RandomInput::key(TKeyCode code, std::uint8_t shift) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Key;
    ev.keyCode = code;
    ev.shiftState = shift;
    // Counts every key event, including those next() also counts as known, random or quit keys;
    // total() therefore adds this count and leaves the other three out.
    ++counts_.keys;
    return ev;
}

PlatformEvent RandomInput::mouse(MA action, TPoint where, std::uint8_t buttons) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Mouse;
    ev.action = action;
    ev.where = where;
    ev.buttons = buttons;
    return ev;
}

// Mostly on the screen, its edges often, now and then past them (a report
// sent before the terminal shrank).
TPoint RandomInput::anywhere(TPoint screen) {
    const int r = between(0, 99);
    // The values in braces are drawn from left to right, which keeps the order of draws fixed. On
    // an 80 x 25 screen this gives column 0 or 79 and a row from 0 to 24.
    if (r < 10) return {between(0, 1) ? 0 : screen.x - 1, between(0, screen.y - 1)};
    if (r < 20) return {between(0, screen.x - 1), between(0, 1) ? 0 : screen.y - 1};
    if (r < 23) return {between(0, screen.x + 5), between(0, screen.y + 5)};
    if (r < 24) return {between(0, 100000), between(0, 100000)};
    return {between(0, screen.x - 1), between(0, screen.y - 1)};
}

TPoint RandomInput::size() {
    // 80 x 25 is listed twice to double its chance: 2 of 12 entries, in the third of the draws
    // that use the table.
    static constexpr TPoint kNotable[] = {{1, 1}, {300, 120}, {10, 5}, {80, 25}, {80, 25}, {1, 120},
                                          {300, 1}, {2, 2}, {16, 6}, {79, 24}, {81, 26}, {132, 43}};
    TPoint s;
    if (between(0, 2) == 0) s = kNotable[between(0, std::size(kNotable) - 1)];
    else s = {between(1, 300), between(1, 120)};
    const int area = s.x * s.y;
    // The starting values make the first size both smallest and largest; after that only a
    // strictly smaller or larger area replaces one, so the first of equals stays.
    if (area < smallestArea) smallestArea = area, smallest = s;
    if (area > largestArea) largestArea = area, largest = s;
    return s;
}

PlatformEvent RandomInput::next(TPoint screen) {
    // An empty screen counts as 1 x 1, as anywhere() draws up to size - 1 and the upper limit may
    // not fall below 0.
    screen.x = std::max(screen.x, 1);
    screen.y = std::max(screen.y, 1);
    if (chance(quitKeyChance)) {
        ++counts_.quitKeys;
        return key(between(0, 1) ? kbAltX : kbAltS, kbAltShift);
    }
    // The limits below are running totals in thousandths: 520 known keys, 60 random codes, 120
    // presses, 150 motions, 100 releases, 35 wheel steps and 15 resizes.
    const int r = between(0, 999);
    if (r < 520) {
        // A third from the keys that move through the program (so the stream
        // also leaves the pages and menus it opens), the rest from all.
        static constexpr TKeyCode kMoving[] = {kbEsc,  kbEsc,  kbEnter, kbTab,  kbShiftTab, kbUp,   kbDown,
                                               kbLeft, kbRight, kbPgUp, kbPgDn, kbHome,     kbEnd,  kbF10,
                                               kbF5,   kbCtrlF5, kbF6,  kbAltB, kbAltC,     kbAltA, kbAltV,
                                               kbAltY, kbF1,   kbSpace, kbCtrlPgUp, kbCtrlPgDn};
        const auto& known = knownKeys();
        ++counts_.knownKeys;
        const std::uint8_t shift = between(0, 3) == 0 ? static_cast<std::uint8_t>(between(0, 15)) : 0;
        if (between(0, 2) == 0) return key(kMoving[between(0, std::size(kMoving) - 1)], shift);
        return key(known[static_cast<std::size_t>(between(0, static_cast<int>(known.size()) - 1))], shift);
    }
    if (r < 580) {
        ++counts_.randomKeys;
        TKeyCode code = static_cast<TKeyCode>(between(0, 0xFFFF));
        // A random code that happens to be a quit key is made harmless, so that quitKeyChance
        // alone decides how often those are sent.
        if (code == kbAltX || code == kbAltS) code = kbNoKey;
        return key(code, static_cast<std::uint8_t>(between(0, 255)));
    }
    if (r < 700) {
        ++counts_.presses;
        // Eight draws in ten give the left button, and the rest are shared evenly by the other
        // two.
        const std::uint8_t b = kButtons[between(0, 9) < 8 ? 0 : between(1, 2)];
        held_ |= b;
        return mouse(MA::Press, anywhere(screen), b);
    }
    if (r < 850) {
        // Motion: with the buttons held a drag, else a plain move; now and
        // then with buttons the stream never pressed.
        std::uint8_t b = held_;
        if (between(0, 19) == 0) b = static_cast<std::uint8_t>(between(0, 7));
        if (b) ++counts_.drags;
        else ++counts_.moves;
        return mouse(MA::Move, anywhere(screen), b);
    }
    if (r < 950) {
        ++counts_.releases;
        // Usually lets go of everything held, or of a random mask when nothing is. One time in
        // five it names a single button instead, held or not; only the bits released are cleared,
        // so with left and right held, releasing left keeps right down.
        std::uint8_t b = held_ ? held_ : static_cast<std::uint8_t>(between(0, 7));
        if (between(0, 4) == 0) b = kButtons[between(0, 2)];
        held_ = static_cast<std::uint8_t>(held_ & ~b);
        return mouse(MA::Release, anywhere(screen), b);
    }
    if (r < 985) {
        ++counts_.wheels;
        return mouse(between(0, 1) ? MA::WheelUp : MA::WheelDown, anywhere(screen), held_);
    }
    ++counts_.resizes;
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Resize;
    ev.size = size();
    return ev;
}

std::string RandomInput::describe(const PlatformEvent& ev) {
    char buf[80];
    switch (ev.kind) {
    case PlatformEvent::Kind::Key:
        std::snprintf(buf, sizeof buf, "key %04X/%02X", ev.keyCode, ev.shiftState);
        break;
    case PlatformEvent::Kind::Mouse: {
        // Indexed by the value of the mouse action, so the names must keep the order of that
        // enumeration.
        static constexpr const char* names[] = {"press", "release", "move", "wheelup", "wheeldown"};
        std::snprintf(buf, sizeof buf, "mouse %s %d at %d,%d", names[static_cast<int>(ev.action)], ev.buttons,
                      ev.where.x, ev.where.y);
        break;
    }
    case PlatformEvent::Kind::Resize:
        std::snprintf(buf, sizeof buf, "resize %dx%d", ev.size.x, ev.size.y);
        break;
    case PlatformEvent::Kind::Hangup: return "hangup";
    case PlatformEvent::Kind::Paste: return "paste of " + std::to_string(ev.text.size()) + " bytes";
    case PlatformEvent::Kind::None: return "none";
    }
    return buf;
}
