#include "framework/platform/terminal/TerminalKind.h"

#include "framework/platform/terminal/TerminalAnswers.h"
#include "framework/platform/terminal/TerminalCapabilities.h"
#include "framework/platform/terminal/TerminalProtocol.h"

#include <array>
#include <cstdlib>

namespace {

using Repeat = TerminalKind::Repeat;
using Mouse = TerminalKind::Mouse;

// What each kind is known to do; the last row is every terminal not known.
constexpr std::array<TerminalKind, 6> kKinds = {{
    // name      XTVERSION  TERM      mouse          REP            bce    ECH    CNL    DECSTBM DECAWM
    {"xterm",   "XTerm(",  "",       Mouse::always,  Repeat::any,   true,  true,  true,  true,   true},
    // Seen on tmux 3.3a: it drops a REP after a UTF-8 character, and
    // answers no mode query.
    {"tmux",    "tmux ",   "tmux",   Mouse::always,  Repeat::ascii, true,  true,  true,  true,   true},
    // GNU screen 4.9: erases in the default colours unless told otherwise;
    // while mouse reports are on it holds a lone Esc until the next key.
    {"screen",  "",        "screen", Mouse::never,   Repeat::none,  false, false, false, true,   true},
    {"linux",   "",        "linux",  Mouse::asEntry, Repeat::none,  true,  true,  false, true,   true},
    {"vt100",   "",        "vt100",  Mouse::asEntry, Repeat::none,  false, false, false, true,   true},
    // Whatever it says it is: only what it answers is used.
    {"basic",   "",        "",       Mouse::asEntry, Repeat::none,  false, false, false, false,  false},
}};

const TerminalKind& basic() { return kKinds.back(); }

const TerminalKind* byTerm(std::string_view term) {
    for (const TerminalKind& k : kKinds)
        if (!k.term.empty() && term.starts_with(k.term)) return &k;
    return nullptr;
}

const TerminalKind* byVersion(std::string_view version) {
    if (version.empty()) return nullptr;
    for (const TerminalKind& k : kKinds)
        if (!k.version.empty() && version.starts_with(k.version)) return &k;
    return nullptr;
}

// Before any answer: the setting, the multiplexer's environment, TERM.
const TerminalKind& unasked(const TerminalEnvironment& env) {
    if (const TerminalKind* k = TerminalKind::named(env.setting)) return *k;
    if (env.screen) return *TerminalKind::named("screen");
    if (env.tmux) return *TerminalKind::named("tmux");
    if (const TerminalKind* k = byTerm(env.term)) return *k;
    return basic();
}

std::string orForm(const std::string& fromEntry, std::string_view form) {
    return fromEntry.empty() ? std::string(form) : fromEntry;
}

} // namespace

TerminalEnvironment TerminalEnvironment::fromProcess() {
    auto get = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    TerminalEnvironment env;
    env.term = get("TERM");
    env.setting = get("TIVEL_TERMINAL");
    env.tmux = !get("TMUX").empty();
    env.screen = !get("STY").empty();
    return env;
}

std::span<const TerminalKind> TerminalKind::all() { return kKinds; }

const TerminalKind* TerminalKind::named(std::string_view name) {
    for (const TerminalKind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

const TerminalKind& TerminalKind::beforeAnswers(const TerminalEnvironment& env) { return unasked(env); }

const TerminalKind& TerminalKind::identify(const TerminalEnvironment& env, const TerminalAnswers& answers) {
    // A terminal that lies is told what it is by the setting; otherwise it
    // is what it calls itself, whatever TERM or the environment inherited.
    if (const TerminalKind* k = named(env.setting)) return *k;
    if (const TerminalKind* k = byVersion(answers.version)) return *k;
    return unasked(env);
}

bool TerminalKind::wantsMouse(const TerminalEnvironment& env, bool entryHasMouse) {
    switch (beforeAnswers(env).mouse) {
    case Mouse::always: return true;
    case Mouse::never: return false;
    case Mouse::asEntry: break;
    }
    // xterm's own entries lack kmous.
    return entryHasMouse || env.term.find("xterm") != std::string::npos;
}

void TerminalKind::amend(TerminalCapabilities& caps, const TerminalAnswers& answers) const {
    // DA1 places the terminal in the VT family: every VT100 has scroll
    // regions and autowrap that can be turned off, every VT220 ECH.
    const bool vt100 = answers.deviceClass.has_value();
    const bool vt220 = vt100 && *answers.deviceClass >= 62;
    const bool ansi = caps.ansiControls();
    caps.bce = ansi && erasesInColour;
    // The terminal repeated the character it was asked to: the cursor
    // stood two columns further on.
    const bool repeated = answers.reported(protocol::kRepeatRow, protocol::kRepeatedColumn);
    const bool repeatedWide = answers.reported(protocol::kRepeatWideRow, protocol::kRepeatedColumn);
    const bool repeats = repeat != Repeat::none || repeated;
    caps.rep = ansi && repeats ? std::string(protocol::kRepeatForm) : std::string();
    caps.repeatsWide = repeat == Repeat::any || (repeated && repeatedWide);
    caps.cnl = ansi && nextLine ? std::string(protocol::kNextLine) : std::string();
    if (ansi && (eraseChars || vt220)) caps.ech = orForm(caps.ech, protocol::kEraseCharsForm);
    else caps.ech.clear();
    if (ansi && (scrollRegions || vt100)) caps.csr = orForm(caps.csr, protocol::kScrollRegionForm);
    else caps.csr.clear();
    if (ansi && (autowrapOff || vt100 || answers.has(protocol::kAutowrapMode))) {
        caps.rmam = orForm(caps.rmam, protocol::kAutowrapOff);
        caps.smam = orForm(caps.smam, protocol::kAutowrapOn);
    } else {
        caps.rmam.clear();
        caps.smam.clear();
    }
}
