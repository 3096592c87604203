#pragma once
// xterm mouse reports (SGR "\E[<b;x;yM" or "m", and the old three-byte form)
// turned into platform mouse events. Pure; remembers the buttons held, since
// a terminal's motion report names at most one.
#include "framework/platform/Platform.h"

#include <optional>
#include <string_view>

struct MouseReport {
    int code = 0;        // xterm's button code: low bits button, +32 motion, +64 wheel
    TPoint where;        // zero-based cell
    bool release = false;
};

class MouseDecoder {
public:
    // The part after "\E[<": "b;x;y" and the final 'M' (press, motion) or 'm' (release).
    static std::optional<MouseReport> parseSgr(std::string_view params, char final);
    // The three bytes after "\E[M", each offset by 32.
    static MouseReport parseX10(int b, int x, int y);

    std::optional<PlatformEvent> decode(const MouseReport& report);
    std::uint8_t held() const { return held_; }

private:
    std::uint8_t held_ = 0;
    std::uint8_t lastPressed_ = 1;
};
