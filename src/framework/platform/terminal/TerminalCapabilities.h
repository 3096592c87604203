#pragma once
// What the terminal named by TERM can do, read once from terminfo: the
// strings the screen writer and the platform send, with padding removed.
// Parameterised ones are formatted here.
#include <array>
#include <string>

struct TerminalCapabilities {
    // From the current terminfo entry (after setupterm).
    static TerminalCapabilities fromTerminfo();

    std::string cup, csr, ech, el, cuf, cud, hpa, vpa, indn, rin, setaf, setab, rep;  // parameterised
    std::string cnl;  // CNL, where the terminal's kind has it
    std::string cub1, clear, ind, ri, sgr0, bold, rev, civis, cnorm, smacs, rmacs, enacs;
    std::string smcup, rmcup, smkx, rmkx, rmam, smam;
    bool bce = false;       // erasing fills with the current background
    bool autoWrap = false;  // am
    bool lateWrap = false;  // xenl: the last column does not wrap at once
    bool repeatsWide = true;  // rep repeats a character of several bytes too
    int colors = 0;
    int sizeRows = 0, sizeCols = 0;  // the size terminfo gives, 0 when it gives none
    // The colours and attributes are the ANSI ones, so several go in one
    // "\E[...m" sequence.
    bool ansiAttributes = false;
    // VT100 line-drawing letter to what the terminal shows it with; 0: none.
    std::array<char, 128> acs{};

    std::string moveTo(int row, int col) const;       // zero-based
    std::string scrollRegion(int top, int bottom) const;  // rows, inclusive
    std::string fullScrollRegion(int rows) const;
    // The whole screen again whatever its size (the ANSI form with no
    // parameters); empty when the terminal has no such form.
    std::string anySizeFullRegion() const;
    // The cursor is moved by the ANSI CSI forms: an ECMA-48 terminal.
    bool ansiControls() const { return cup.rfind("\x1b[", 0) == 0; }
    std::string eraseChars(int n) const;
    // The character just written, n more times; empty when the terminal has
    // no repeat that takes it as written (a UTF-8 sequence included).
    std::string repeatLast(int n) const;
    std::string forward(int n) const;
    // A row down, the column kept, never scrolling (ANSI CUD; a line feed
    // would scroll on a terminal smaller than it says); empty when not that form.
    std::string down() const;
    std::string column(int col) const;  // empty when hpa is missing
    std::string row(int r) const;       // empty when vpa is missing
    std::string scrollUp(int n) const;   // at the region's bottom row: n lines up
    std::string scrollDown(int n) const; // at the region's top row: n lines down
    // The same wherever the cursor is (ANSI SU and SD); empty when the
    // terminal's count forms are not those.
    std::string panUp(int n) const;
    std::string panDown(int n) const;
    std::string foreground(int color) const;
    std::string background(int color) const;
};
