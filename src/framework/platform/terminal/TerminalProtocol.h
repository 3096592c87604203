#pragma once
// The escape sequences the terminal back end writes that terminfo has no
// name for, or that it writes in their ANSI form whatever the entry says:
// modes, queries and the control functions a terminal's kind is known to
// have. Everything else comes from the terminfo entry (TerminalCapabilities).
#include <string>
#include <string_view>

namespace protocol {

// Press, release and motion while a button is held, in the SGR encoding
// (the old one stops at column 223), whatever terminfo's XM string says
// (tmux's names the old encoding).
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Pasted text comes bracketed, so that it is told from typed keys.
inline constexpr std::string_view kPasteOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteOff = "\x1b[?2004l";
// Left and right margins (DECLRMM), used only once the terminal said it has them.
inline constexpr int kMarginsMode = 69;
inline constexpr std::string_view kMarginsOn = "\x1b[?69h";
inline constexpr std::string_view kMarginsOff = "\x1b[?69l";
// Synchronized output: the terminal shows nothing of a frame until its end.
inline constexpr int kSyncMode = 2026;
inline constexpr std::string_view kSyncBegin = "\x1b[?2026h";
inline constexpr std::string_view kSyncEnd = "\x1b[?2026l";
inline constexpr int kAutowrapMode = 7;
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
// A text for the system clipboard (OSC 52, selection "c"), in base64 between
// these; BEL rather than ST, which older terminals and tmux take alike.
inline constexpr std::string_view kClipboardBegin = "\x1b]52;c;";
inline constexpr std::string_view kClipboardEnd = "\x07";

// The questions asked at start: the modes the writer would use (DECRQM)
// and the terminal's name and version (XTVERSION); then whether it repeats
// a character (REP), one of one byte on the second row and, in a UTF-8
// locale, one of three on the third, each followed by a cursor position
// report (CPR): the column says whether the repeat happened. The reports
// come from below the first row, where "CSI 1;2R" would be Shift+F3. Last
// the primary device attributes (DA1), which every terminal answers: its
// answer says all the others that will come have come.
inline constexpr std::string_view kAskModesAndName = "\x1b[?2026$p\x1b[?69$p\x1b[?7$p\x1b[>0q";
inline constexpr int kRepeatRow = 2, kRepeatWideRow = 3, kRepeatedColumn = 4;
inline constexpr std::string_view kTryRepeat = "\x1b[2;1Ha\x1b[2b\x1b[6n";
inline constexpr std::string_view kTryRepeatWide = "\x1b[3;1H\xe2\x94\x80\x1b[2b\x1b[6n";
inline constexpr std::string_view kAskAttributes = "\x1b[c";

// The ANSI forms of what some entries leave out, as terminfo strings.
inline constexpr std::string_view kEraseCharsForm = "\x1b[%p1%dX";     // ECH
inline constexpr std::string_view kRepeatForm = "%p1%c\x1b[%p2%{1}%-%db";  // REP after the character
inline constexpr std::string_view kScrollRegionForm = "\x1b[%i%p1%d;%p2%dr";  // DECSTBM
inline constexpr std::string_view kNextLine = "\x1b[E";                // CNL: no terminfo name
inline constexpr std::string_view kWholeRegion = "\x1b[r";             // DECSTBM without parameters
inline constexpr std::string_view kEraseLine = "\x1b[K";               // EL where an entry has none
inline constexpr std::string_view kPlainRendition = "\x1b[m";          // SGR 0 where an entry has none

// What a program run meanwhile may have left set, put back: origin mode,
// insert mode, new-line mode, reversed screen, G0 as ASCII and in use, every
// mouse and paste report; the cursor and keypad keys in their normal forms.
inline constexpr std::string_view kOthersModesOff = "\x1b[?6l\x1b[4l\x1b[20l\x1b[?5l\x1b(B\x0f";
inline constexpr std::string_view kReportsOff = "\x1b[?9;1000;1001;1002;1003;1004;1005;1006;1015;2004l";
inline constexpr std::string_view kNormalKeys = "\x1b[?1l\x1b>";

// CAN: ends whatever sequence was being written when a signal cut it short.
inline constexpr std::string_view kCancel = "\x18";

// SGR with its parameters ("0;1;37").
std::string rendition(std::string_view params);
// SU and SD, n lines (the count left out for one).
std::string panUp(int n);
std::string panDown(int n);
std::string repeatLast(int n);  // REP: the last character n more times
// DECSLRM, columns zero-based and inclusive; with DECLRMM on only: with it
// off the same final byte saves the cursor.
std::string setMargins(int left, int right);
inline constexpr std::string_view kWholeMargins = "\x1b[s";

} // namespace protocol
