/*
 * Tracks the attributes the terminal should have and appends to a caller's string the bytes that
 * change them. A request is first compared with the remembered style; only a visible difference
 * goes on to the ANSI or the terminfo writer. Nothing is sent from here, so the memory holds only
 * if the caller sends the bytes in order. An empty optional means unknown and forces the next
 * request to write.
 */
#include "framework/platform/terminal/Pen.h"

#include "framework/platform/terminal/TerminalProtocol.h"

bool Pen::sameBlank(const CellStyle& a, const CellStyle& b) {
    if (a.colored != b.colored || a.reverse != b.reverse) return false;
    // Reverse video shows the foreground as the space's background, so fg and bold count here.
    if (a.reverse) return a.fg == b.fg && a.bold == b.bold && a.bg == b.bg;
    return !a.colored || a.bg == b.bg;
}

void Pen::set(const CellStyle& style, bool blank, std::string& out) {
    // A skipped blank leaves current_ alone, so a following letter is still compared with what the
    // terminal really has.
    if (current_ && (*current_ == style || (blank && sameBlank(*current_, style)))) return;
    if (caps_.ansiAttributes) setAnsi(style, out);
    else setTerminfo(style, out);
    current_ = style;
}

void Pen::setAnsi(const CellStyle& style, std::string& out) {
    std::string params;
    auto add = [&](const std::string& p) {
        if (!params.empty()) params += ';';
        params += p;
    };
    const bool known = current_.has_value();
    // Turning anything off takes a 0, which clears the rest too: dropping bold from fg 7 on bg 1
    // gives "0;37;41".
    const bool restart = !known || (current_->bold && !style.bold) || (current_->reverse && !style.reverse) ||
                         (current_->colored && !style.colored);
    if (restart) add("0");
    const CellStyle was = restart ? CellStyle{} : *current_;
    if (style.bold && (restart || !was.bold)) add("1");
    if (style.reverse && (restart || !was.reverse)) add("7");
    if (style.colored && caps_.colors > 0) {
        if (restart || !was.colored || was.fg != style.fg)
            add(style.fg >= 8 ? std::to_string(90 + style.fg - 8) : std::to_string(30 + style.fg));
        if (restart || !was.colored || was.bg != style.bg) add(std::to_string(40 + style.bg));
    }
    out += protocol::rendition(params);
}

void Pen::setTerminfo(const CellStyle& style, std::string& out) {
    // Attributes can only be turned off all at once; the reset may also end
    // line drawing.
    out += caps_.sgr0;
    // Call lineDrawing() after set(), since this makes it write its bytes again.
    acs_.reset();
    if (style.bold) out += caps_.bold;
    if (style.reverse) out += caps_.rev;
    if (style.colored && caps_.colors > 0) {
        out += caps_.foreground(style.fg);
        out += caps_.background(style.bg);
    }
}

void Pen::lineDrawing(bool on, std::string& out) {
    if (acs_ && *acs_ == on) return;
    out += on ? caps_.smacs : caps_.rmacs;
    acs_ = on;
}

void Pen::reset(std::string& out) {
    out += caps_.sgr0;
    current_ = CellStyle{};  // the terminal's plain rendition
    acs_.reset();
}

void Pen::forget() {
    current_.reset();
    acs_.reset();
}
