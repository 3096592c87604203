// A small program on the terminal platform alone, for the pty tests: it
// draws a known screen (colours, code page 437 glyphs), reports every event
// on row 5 as "<n> key CODE/SHIFT", "<n> mouse ACTION BUTTONS X,Y" or
// "<n> resize WxH", and quits on 'q' with a two-line banner.
//   --crash=segv|abort  'c' raises that signal inside the program
//   's'                 runs the shell escape
#include "framework/platform/terminal/TerminalPlatform.h"
#include "framework/platform/terminal/TerminalSignals.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void put(ScreenBuffer& s, int x, int y, std::string_view text, std::uint8_t attr) {
    for (unsigned char c : text) {
        if (x >= s.width() || y >= s.height()) return;
        s.at(x++, y) = {c, attr};
    }
}

const char* paletteName(PaletteKind k) {
    switch (k) {
    case PaletteKind::Color: return "color";
    case PaletteKind::BlackWhite: return "blackwhite";
    case PaletteKind::Monochrome: return "monochrome";
    }
    return "?";
}

const char* actionName(PlatformEvent::MouseAction a) {
    switch (a) {
    case PlatformEvent::MouseAction::Press: return "press";
    case PlatformEvent::MouseAction::Release: return "release";
    case PlatformEvent::MouseAction::Move: return "move";
    case PlatformEvent::MouseAction::WheelUp: return "wheelup";
    case PlatformEvent::MouseAction::WheelDown: return "wheeldown";
    }
    return "?";
}

void draw(ScreenBuffer& s, const Platform& p, const std::string& last) {
    s.fill({' ', 0x07});
    put(s, 0, 0, "probe " + std::string(paletteName(p.paletteKind())), 0x1F);
    // Glyphs: control-code glyphs, box drawing, shades, accented letters.
    put(s, 0, 1, "\x03\x09\x13\xC9\xCD\xBB\xB3\xB0\xB1\xB2\xDB\x82\xA4\xE1\xF8\x10\x11\x1E\x1F", 0x07);
    // Row 2: the 16 foregrounds on black; row 3: the 8 backgrounds under white.
    for (int i = 0; i < 16; ++i) s.at(i, 2) = {static_cast<std::uint8_t>("0123456789ABCDEF"[i]), static_cast<std::uint8_t>(i)};
    for (int i = 0; i < 8; ++i) s.at(i, 3) = {static_cast<std::uint8_t>('0' + i), static_cast<std::uint8_t>(i << 4 | 0x0F)};
    put(s, 0, 4, "HIDDEN", 0x77);
    put(s, 8, 4, "blink", 0x9E);
    put(s, 0, 5, last, 0x07);
}

} // namespace

int main(int argc, char** argv) {
    std::string crash;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--crash=", 8) == 0) crash = argv[i] + 8;

    std::string error;
    std::unique_ptr<Platform> platform = openTerminalPlatform(error);
    if (!platform) {
        std::fprintf(stderr, "platform_probe: %s\n", error.c_str());
        return 1;
    }
    TPoint size = platform->screenSize();
    ScreenBuffer screen(size.x, size.y);
    std::string last = "ready " + std::to_string(size.x) + "x" + std::to_string(size.y);
    int count = 0;
    bool running = true;
    while (running) {
        draw(screen, *platform, last);
        platform->flush(screen, {2, 5}, true, ScreenChanges{});
        PlatformEvent ev;
        if (!platform->waitEvent(ev, 1000)) continue;
        char line[96] = {};
        switch (ev.kind) {
        case PlatformEvent::Kind::Key:
            std::snprintf(line, sizeof line, "%d key %04X/%02X", ++count, ev.keyCode, ev.shiftState);
            if (ev.keyCode == charKey('q')) running = false;
            if (ev.keyCode == charKey('s')) {
                const ShellOutcome out = platform->runShell([&] { platform->writeStdout("shell message:"); });
                if (!out.started())
                    std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), " shell failed %d",
                                  static_cast<int>(out.failure));
            }
            if (ev.keyCode == charKey('c') && crash == "segv") std::raise(SIGSEGV);
            if (ev.keyCode == charKey('c') && crash == "abort") std::abort();
            break;
        case PlatformEvent::Kind::Mouse:
            std::snprintf(line, sizeof line, "%d mouse %s %d %d,%d", ++count, actionName(ev.action), ev.buttons,
                          ev.where.x, ev.where.y);
            break;
        case PlatformEvent::Kind::Resize:
            std::snprintf(line, sizeof line, "%d resize %dx%d", ++count, ev.size.x, ev.size.y);
            screen.resize(ev.size.x, ev.size.y);
            break;
        case PlatformEvent::Kind::Paste: {
            // Bytes other than printable ASCII shown as '.'.
            std::string text = ev.text.substr(0, 40);
            for (char& c : text)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '.';
            std::snprintf(line, sizeof line, "%d paste %zu %s", ++count, ev.text.size(), text.c_str());
            break;
        }
        case PlatformEvent::Kind::Hangup:
            platform->shutdown();
            // Asked to end by TERM or HUP: dies of it, as a program should.
            if (const int sig = TerminalSignals::endRequested()) TerminalSignals::dieOf(sig);
            return 3;
        case PlatformEvent::Kind::None: break;
        }
        last = line;
    }
    platform->shutdown();
    platform->writeBanner({{0x1F, "Goodbye from the probe"}, {0x07, "second line \x82\xC4\xC4"}});
    return 0;
}
