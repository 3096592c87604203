#pragma once
// The terminal's current attributes, as far as we know them, and the
// shortest bytes that change them: a line of text usually needs one colour
// change, not a full reset.
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/TerminalCapabilities.h"

#include <optional>
#include <string>

class Pen {
public:
    explicit Pen(const TerminalCapabilities& caps) : caps_(caps) {}

    // What makes the terminal draw in `style`. For a blank only what shows
    // in a space counts: the background (and reverse video).
    void set(const CellStyle& style, bool blank, std::string& out);
    void lineDrawing(bool on, std::string& out);
    // Back to the terminal's normal attributes.
    void reset(std::string& out);
    // The terminal's state is not known (it was used by someone else).
    void forget();

    // Drawing `style` needs no change.
    bool matches(const CellStyle& style, bool blank) const {
        return current_ && (*current_ == style || (blank && sameBlank(*current_, style)));
    }
    bool lineDrawingIs(bool on) const { return acs_ && *acs_ == on; }

    static bool sameBlank(const CellStyle& a, const CellStyle& b);

private:
    void setAnsi(const CellStyle& style, std::string& out);
    void setTerminfo(const CellStyle& style, std::string& out);

    const TerminalCapabilities& caps_;
    std::optional<CellStyle> current_;
    std::optional<bool> acs_;
};
