/*
 * Copies the terminal's terminfo strings, flags and numbers into one object and builds output
 * sequences from them. fromTerminfo fills the fields; the other methods only read them and return
 * text, sending nothing. Where a capability is empty or lacks the exact form a method needs, the
 * result is mostly an empty string, which a caller can test for. tigetflag and tigetnum read the
 * entry curses has loaded, so it must be loaded by the time they are reached.
 */
#include "framework/platform/terminal/TerminalCapabilities.h"

#include "framework/platform/terminal/TerminalProtocol.h"
#include "framework/platform/terminal/Terminfo.h"

#include <algorithm>
#include <curses.h>
#include <term.h>

namespace {

// Most terminals' parameterised strings are "\E[" numbers and a final
// letter; those are formatted here, the rest by terminfo's interpreter.
struct Simple {
    bool ok = false;
    bool increment = false;
    int params = 0;
    char final = 0;
};

// Peels the string from the front and sets ok only if nothing unexpected is left:
// "\E[%i%p1%d;%p2%dH" gives increment, two params and final H, while a conditional or a padding
// suffix leaves ok false.
Simple simpleForm(std::string_view cap) {
    Simple f;
    if (cap.substr(0, 2) != "\x1b[") return f;
    cap.remove_prefix(2);
    if (cap.substr(0, 2) == "%i") {
        f.increment = true;
        cap.remove_prefix(2);
    }
    if (cap.substr(0, 5) != "%p1%d") return f;
    cap.remove_prefix(5);
    f.params = 1;
    if (cap.substr(0, 6) == ";%p2%d") {
        f.params = 2;
        cap.remove_prefix(6);
    }
    if (cap.size() != 1 || cap[0] < 0x40 || cap[0] > 0x7E) return f;
    f.final = cap[0];
    f.ok = true;
    return f;
}

std::string format(const std::string& cap, int a) {
    if (cap.empty()) return {};
    const Simple f = simpleForm(cap);
    if (f.ok && f.params == 1) return "\x1b[" + std::to_string(a + (f.increment ? 1 : 0)) + f.final;
    // tiparm returns a buffer of its own that later calls reuse, or null on failure; the returned
    // std::string keeps a copy.
    const char* s = tiparm(cap.c_str(), a);
    return s ? s : "";
}

std::string format(const std::string& cap, int a, int b) {
    if (cap.empty()) return {};
    const Simple f = simpleForm(cap);
    if (f.ok && f.params == 2) {
        const int inc = f.increment ? 1 : 0;
        // With %i both numbers go up by one: row 4, column 9 in a cup of this form becomes
        // "\E[5;10H".
        return "\x1b[" + std::to_string(a + inc) + ";" + std::to_string(b + inc) + f.final;
    }
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? s : "";
}

std::string repeated(const std::string& once, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += once;
    return out;
}

} // namespace

TerminalCapabilities TerminalCapabilities::fromTerminfo() {
    TerminalCapabilities c;
    auto s = [](const char* name) { return terminfo::string(name); };
    c.cup = s("cup");
    c.csr = s("csr");
    c.ech = s("ech");
    c.rep = s("rep");
    c.el = s("el");
    c.cuf = s("cuf");
    c.cud = s("cud");
    c.hpa = s("hpa");
    c.vpa = s("vpa");
    c.indn = s("indn");
    c.rin = s("rin");
    c.setaf = s("setaf");
    c.setab = s("setab");
    c.cub1 = s("cub1");
    c.clear = s("clear");
    c.ind = s("ind");
    if (c.ind.empty()) c.ind = "\n";
    c.ri = s("ri");
    c.sgr0 = s("sgr0");
    if (c.sgr0.empty()) c.sgr0 = protocol::kPlainRendition;
    c.bold = s("bold");
    c.rev = s("rev");
    c.civis = s("civis");
    c.cnorm = s("cnorm");
    c.smacs = s("smacs");
    c.rmacs = s("rmacs");
    c.enacs = s("enacs");
    c.smcup = s("smcup");
    c.rmcup = s("rmcup");
    c.smkx = s("smkx");
    c.rmkx = s("rmkx");
    c.rmam = s("rmam");
    c.smam = s("smam");
    // tigetflag gives -1 for a name that is no flag, so only a positive result counts as set.
    c.bce = tigetflag("bce") > 0;
    c.autoWrap = tigetflag("am") > 0;
    c.lateWrap = tigetflag("xenl") > 0;
    const int colors = tigetnum("colors");
    c.colors = colors > 0 ? colors : 0;
    c.sizeRows = std::max(tigetnum("lines"), 0);
    c.sizeCols = std::max(tigetnum("cols"), 0);
    const std::string acsc = s("acsc");
    // acsc is a list of pairs, letter then the byte to send for it; the bound drops an odd
    // character at the end.
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
        const auto letter = static_cast<unsigned char>(acsc[i]);
        if (letter < 128) c.acs[letter] = acsc[i + 1];
    }
    // Those bytes are meant to be sent between smacs and rmacs, so without both strings the table
    // is emptied.
    if (c.smacs.empty() || c.rmacs.empty()) c.acs = {};
    // Colours are judged by what they expand to, since setaf can be written in many ways. This
    // needs colors, setaf and setab filled in above; colour 9 is tried only from 16 colours up.
    c.ansiAttributes = c.bold == "\x1b[1m" && c.rev == "\x1b[7m" &&
                       (c.colors == 0 || (c.foreground(1) == "\x1b[31m" && c.background(1) == "\x1b[41m" &&
                                          (c.colors < 16 || c.foreground(9) == "\x1b[91m")));
    return c;
}

std::string TerminalCapabilities::moveTo(int r, int col) const { return format(cup, r, col); }

std::string TerminalCapabilities::scrollRegion(int top, int bottom) const { return format(csr, top, bottom); }

std::string TerminalCapabilities::anySizeFullRegion() const {
    return csr == protocol::kScrollRegionForm ? std::string(protocol::kWholeRegion) : std::string();
}

std::string TerminalCapabilities::fullScrollRegion(int rows) const {
    // The ANSI form without parameters is the whole screen, in 3 bytes.
    if (std::string any = anySizeFullRegion(); !any.empty()) return any;
    // Rows count from 0 and the bottom is inclusive: 24 rows give 0 and 23.
    return scrollRegion(0, rows - 1);
}

std::string TerminalCapabilities::eraseChars(int n) const { return format(ech, n); }
std::string TerminalCapabilities::repeatLast(int n) const {
    // The ANSI REP: the character itself, then CSI count-1 b. The character
    // goes out through the glyph table instead, so only the count is ours.
    if (rep != protocol::kRepeatForm || n < 1) return {};
    return protocol::repeatLast(n);
}

// Without a number CSI B moves one row, so the short form holds only if cud is exactly this one.
std::string TerminalCapabilities::down() const { return cud == "\x1b[%p1%dB" ? "\x1b[B" : std::string(); }

std::string TerminalCapabilities::forward(int n) const { return format(cuf, n); }
std::string TerminalCapabilities::column(int col) const { return format(hpa, col); }
std::string TerminalCapabilities::row(int r) const { return format(vpa, r); }

// A single row takes ind even where indn exists; without indn, three rows are ind three times. ind
// scrolls only with the cursor on the region's bottom row.
std::string TerminalCapabilities::scrollUp(int n) const {
    if (n > 1 && !indn.empty()) return format(indn, n);
    return repeated(ind, n);
}

// ri has no fallback as ind does, so this can come back empty; it scrolls only from the region's
// top row.
std::string TerminalCapabilities::scrollDown(int n) const {
    if (n > 1 && !rin.empty()) return format(rin, n);
    return repeated(ri, n);
}

// Unlike scrollUp, never falls back to line feeds: any other indn gives an empty string, even for
// one row.
std::string TerminalCapabilities::panUp(int n) const {
    return indn == "\x1b[%p1%dS" ? protocol::panUp(n) : std::string();
}

std::string TerminalCapabilities::panDown(int n) const {
    return rin == "\x1b[%p1%dT" ? protocol::panDown(n) : std::string();
}

std::string TerminalCapabilities::foreground(int color) const { return format(setaf, color); }
std::string TerminalCapabilities::background(int color) const { return format(setab, color); }
