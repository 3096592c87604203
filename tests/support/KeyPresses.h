/*
 * Holds byte strings, each starting with ESC, that a test writes to a program's terminal input as
 * they stand, one string for one key press with its modifiers.
 */
#pragma once
// What an xterm sends for the keys the end-to-end tests press.

inline constexpr const char* kF1 = "\x1bOP";
// A modified key carries a second parameter of 1 plus the sum of its modifiers, with Shift 1, Alt
// 2 and Ctrl 4: here 1 + 1 = 2, while Ctrl gives 5 and Alt 3.
inline constexpr const char* kShiftF1 = "\x1b[1;2P";
inline constexpr const char* kCtrlF1 = "\x1b[1;5P";
inline constexpr const char* kAltF1 = "\x1b[1;3P";
inline constexpr const char* kF3 = "\x1bOR";
inline constexpr const char* kShiftF3 = "\x1b[1;2R";
inline constexpr const char* kF5 = "\x1b[15~";
inline constexpr const char* kCtrlF5 = "\x1b[15;5~";
inline constexpr const char* kF6 = "\x1b[17~";
inline constexpr const char* kShiftF6 = "\x1b[17;2~";
inline constexpr const char* kF7 = "\x1b[18~";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kF12 = "\x1b[24~";
inline constexpr const char* kAltX = "\x1bx";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kLeft = "\x1b[D";
inline constexpr const char* kRight = "\x1b[C";
inline constexpr const char* kCtrlRight = "\x1b[1;5C";
inline constexpr const char* kHome = "\x1bOH";
inline constexpr const char* kEnd = "\x1b[4~";
inline constexpr const char* kPgDn = "\x1b[6~";
inline constexpr const char* kCtrlPgUp = "\x1b[5;5~";
inline constexpr const char* kCtrlPgDn = "\x1b[6;5~";
inline constexpr const char* kDel = "\x1b[3~";
