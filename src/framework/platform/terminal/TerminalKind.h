#pragma once
// The kinds of terminal told apart, and what each is known to do: the one
// place where a terminal's identity decides anything. A kind is found, in
// this order, by an explicit setting (TIVEL_TERMINAL), by the name the
// terminal gave for itself (XTVERSION), by the environment a multiplexer
// sets ($STY for GNU screen, $TMUX for tmux), and last by TERM. A TERM that
// merely starts with "xterm" proves nothing: many terminals say so.
//
// The optimisations the screen writer may use come each from a positive
// answer of the terminal or from its kind's row; everything else is drawn
// with plain cursor moves and text.
#include <span>
#include <string>
#include <string_view>

struct TerminalAnswers;
struct TerminalCapabilities;

// What identifies the terminal beyond its answers, read once at start.
struct TerminalEnvironment {
    std::string term;
    std::string setting;  // TIVEL_TERMINAL
    bool tmux = false;    // $TMUX set
    bool screen = false;  // $STY set
    static TerminalEnvironment fromProcess();
};

class TerminalKind {
public:
    enum class Repeat { none, ascii, any };
    // Whether xterm's mouse reports are asked for: as the entry says (kmous,
    // or TERM mentioning xterm), always, or never.
    enum class Mouse { asEntry, always, never };

    std::string_view name;     // as TIVEL_TERMINAL names it
    std::string_view version;  // how its XTVERSION answer starts; empty: none known
    std::string_view term;     // how TERM starts for it; empty: TERM never says it
    Mouse mouse;
    // REP: of a one-byte character only, or of any (a UTF-8 one too).
    Repeat repeat;
    // Erases (a scroll's new rows included) fill with the current background.
    bool erasesInColour;
    bool eraseChars;     // ECH
    bool nextLine;       // CNL: the start of the next row, never scrolling
    bool scrollRegions;  // DECSTBM, and scrolling within it
    bool autowrapOff;    // DECAWM can be turned off

    // The kind before any answer (whether its mouse is asked for), and with
    // the answers (`answers.version` decides when it names a known kind).
    static const TerminalKind& beforeAnswers(const TerminalEnvironment& env);
    static const TerminalKind& identify(const TerminalEnvironment& env, const TerminalAnswers& answers);
    static std::span<const TerminalKind> all();
    // The kind TIVEL_TERMINAL names; nullptr when it names none.
    static const TerminalKind* named(std::string_view name);
    // Whether to ask for xterm's mouse reports, before any answer;
    // `entryHasMouse`: the entry has kmous.
    static bool wantsMouse(const TerminalEnvironment& env, bool entryHasMouse);

    // Sets in `caps`, read from the entry, what the kind's row and the
    // terminal's answers prove: what neither proves is taken away.
    void amend(TerminalCapabilities& caps, const TerminalAnswers& answers) const;
};
