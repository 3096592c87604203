/*
 * Each row pairs one byte sequence with the code and modifier flags it must decode to, so a test
 * can send the bytes and compare both. The relation is many-to-one: ESC O A and ESC [ A both give
 * kbUp, and ESC x and ESC X both give kbAltX, so a code does not identify a single row.
 */
#pragma once
// What terminals (xterm, tmux, screen) send for the keys the program knows,
// and the framework code each must become: one table for the decoder's
// tests and for the end-to-end ones.
#include "framework/views/Keys.h"

#include <cstdint>

struct TerminalKeyBytes {
    // Zero-terminated, so a key that sends a NUL byte can't be listed. An escape followed by a
    // digit needs two adjacent literals, since a hex escape would swallow the digit.
    const char* bytes;
    TKeyCode code;
    std::uint8_t shift;
};

// Text is expected in code page 437: the UTF-8 pair C3 A9 (é) must arrive as 0x82.
inline const TerminalKeyBytes kTerminalKeyBytes[] = {
    {"\x1b", kbEsc, 0},
    {"\r", kbEnter, 0},
    {"\t", kbTab, 0},
    {"\x1b[Z", kbShiftTab, kbShift},
    {"\x7f", kbBack, 0},
    {"\x03", kbCtrlC, kbCtrlShift},
    {"a", charKey('a'), 0},
    {"\xc3\xa9", charKey(0x82), 0},
    {"\x1bOA", kbUp, 0},
    {"\x1b[A", kbUp, 0},
    {"\x1bOB", kbDown, 0},
    {"\x1b[D", kbLeft, 0},
    {"\x1b[1;2A", kbUp, kbShift},
    {"\x1b[1;2B", kbDown, kbShift},
    {"\x1b[1;2C", kbRight, kbShift},
    {"\x1b[1;2D", kbLeft, kbShift},
    {"\x1b[1;5C", kbCtrlRight, kbCtrlShift},
    {"\x1b[1~", kbHome, 0},
    {"\x1bOH", kbHome, 0},
    {"\x1b[4~", kbEnd, 0},
    {"\x1bOF", kbEnd, 0},
    {"\x1b[5~", kbPgUp, 0},
    {"\x1b[6~", kbPgDn, 0},
    {"\x1b[5;5~", kbCtrlPgUp, kbCtrlShift},
    {"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
    {"\x1b[2~", kbIns, 0},
    {"\x1b[3~", kbDel, 0},
    {"\x1bOP", kbF1, 0},
    {"\x1b[1;2P", kbShiftF1, kbShift},
    {"\x1b[1;5P", kbCtrlF1, kbCtrlShift},
    {"\x1b[1;3P", kbAltF1, kbAltShift},
    {"\x1b[15~", kbF5, 0},
    {"\x1b[15;5~", kbCtrlF5, kbCtrlShift},
    {"\x1b[21~", kbF10, 0},
    {"\x1b[21;2~", kbShiftF10, kbShift},
    {"\x1b[23~", kbF11, 0},
    {"\x1b[24~", kbF12, 0},
    {"\x1bx", kbAltX, kbAltShift},
    {"\x1bs", kbAltS, kbAltShift},
    {"\x1bz", kbAltZ, kbAltShift},
    {"\x1bX", kbAltX, kbAltShift},
    {"\x1b" "1", kbAlt1, kbAltShift},
    {"\x1b" "9", kbAlt9, kbAltShift},
    {"\x01", charKey(1), kbCtrlShift},
    {"z", charKey('z'), 0},
};
