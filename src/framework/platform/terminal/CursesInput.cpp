/*
 * Turns what curses reads into platform events. The constructor binds key sequences to codes, so
 * curses and its terminal description must be set up before it runs. After that readAvailable
 * drains the pending input: characters and key codes go through the key decoder, while a code that
 * marks the start of a mouse report hands over to a reader that takes the rest of the report from
 * the same stream.
 */
#include "framework/platform/terminal/CursesInput.h"

#include <curses.h>
#include <string>

namespace {

static_assert(KeyDecoder::kMouseSgrCode > KEY_MAX, "private key codes must not meet curses' own");

// How long the rest of a mouse report may take to arrive after its start.
constexpr int kTailMs = 50;

PlatformEvent keyEvent(const DecodedKey& k) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Key;
    ev.keyCode = k.code;
    ev.shiftState = k.shift;
    return ev;
}

// Code 0 first removes whatever the sequence was bound to, then the new code takes its place.
void define(const std::string& bytes, int code) {
    define_key(bytes.c_str(), 0);
    define_key(bytes.c_str(), code);
}

} // namespace

CursesInput::CursesInput(bool unicodeInput) : unicodeInput_(unicodeInput) {
    for (const KeyCapability& cap : KeyDecoder::capabilities()) {
        const char* s = tigetstr(cap.name.c_str());
        // tigetstr answers null for an absent capability and -1 for a name that is not a string
        // capability; neither may be dereferenced.
        if (!s || s == reinterpret_cast<const char*>(-1) || !*s) continue;
        keys_.bind(cap.name, key_defined(s));
    }
    const auto& extras = KeyDecoder::extraSequences();
    for (std::size_t i = 0; i < extras.size(); ++i) {
        // Positive is the code already bound, 0 means unbound, and negative means the sequence
        // collides with longer ones.
        const int existing = key_defined(extras[i].bytes.c_str());
        // Keep what terminfo already names and the decoder understands.
        if (existing > 0 && keys_.knows(existing)) continue;
        if (existing < 0) continue;  // a prefix of longer keys: defining it would shadow them
        define(extras[i].bytes, KeyDecoder::privateCode(i));
    }
    // Mouse reports are read here, whatever kmous says (tmux's names the old
    // form while the SGR form is what gets sent once asked for).
    define("\x1b[<", KeyDecoder::kMouseSgrCode);
    define("\x1b[M", KeyDecoder::kMouseX10Code);
}

bool CursesInput::readAvailable(std::deque<PlatformEvent>& out) {
    bool any = false;
    wtimeout(stdscr, 0);
    for (;;) {
        wint_t wch = 0;
        const int r = wget_wch(stdscr, &wch);
        if (r == ERR) break;
        // Set for input of whatever sort, so the result can be true with nothing queued, as after
        // a resize.
        any = true;
        if (r == KEY_CODE_YES) {
            onKeyCode(static_cast<int>(wch), out);
        } else if (auto k = KeyDecoder::decodeChar(static_cast<char32_t>(wch), unicodeInput_)) {
            out.push_back(keyEvent(*k));
        }
    }
    return any;
}

void CursesInput::onKeyCode(int code, std::deque<PlatformEvent>& out) {
    if (code == KEY_RESIZE) {
        resizeSeen = true;
        return;
    }
    if (code == KeyDecoder::kMouseSgrCode) return onMouseSgr(out);
    if (code == KeyDecoder::kMouseX10Code) return onMouseX10(out);
    if (auto k = keys_.decodeKeyCode(code)) out.push_back(keyEvent(*k));
}

void CursesInput::onMouseSgr(std::deque<PlatformEvent>& out) {
    std::string params;
    char final = 0;
    wtimeout(stdscr, kTailMs);
    // The timeout applies to each read, not to the whole report, and the cap of 24 bounds the
    // loop. For ESC [ < 0;10;5M curses has consumed the first three characters, params becomes
    // "0;10;5" and final 'M'. When time runs out, final stays 0.
    for (int i = 0; i < 24; ++i) {
        wint_t wch = 0;
        if (wget_wch(stdscr, &wch) != OK) break;
        if ((wch >= '0' && wch <= '9') || wch == ';') {
            params += static_cast<char>(wch);
            continue;
        }
        final = static_cast<char>(wch);
        break;
    }
    // Back to polling, or the loop in readAvailable would pause on its next read.
    wtimeout(stdscr, 0);
    if (auto report = MouseDecoder::parseSgr(params, final))
        if (auto ev = mouse_.decode(*report)) out.push_back(*ev);
}

void CursesInput::onMouseX10(std::deque<PlatformEvent>& out) {
    int v[3] = {};
    wtimeout(stdscr, kTailMs);
    int got = 0;
    for (; got < 3; ++got) {
        wint_t wch = 0;
        if (wget_wch(stdscr, &wch) != OK) break;
        v[got] = static_cast<int>(wch);
    }
    wtimeout(stdscr, 0);
    // A report cut short is dropped, since its missing values would otherwise be decoded as zeros.
    if (got == 3)
        if (auto ev = mouse_.decode(MouseDecoder::parseX10(v[0], v[1], v[2]))) out.push_back(*ev);
}
