#pragma once
// Keyboard codes: the scan code in the high byte, the character in the low
// byte (0 for function, cursor and Alt keys), as a PC BIOS reports them.
#include <cstdint>

using TKeyCode = std::uint16_t;

constexpr TKeyCode kbNoKey = 0x0000;
constexpr TKeyCode kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D,
                   kbSpace = 0x3920, kbCtrlEnter = 0x1C0A;
constexpr TKeyCode kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00, kbHome = 0x4700,
                   kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300;
constexpr TKeyCode kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500,
                   kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600;
constexpr TKeyCode kbAltLeft = 0x9B00, kbAltRight = 0x9D00;
constexpr TKeyCode kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00, kbF6 = 0x4000,
                   kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400, kbF11 = 0x8500, kbF12 = 0x8600;
constexpr TKeyCode kbShiftF1 = 0x5400, kbShiftF6 = 0x5900, kbShiftF8 = 0x5B00, kbShiftF10 = 0x5D00;
constexpr TKeyCode kbCtrlF1 = 0x5E00, kbCtrlF5 = 0x6200, kbCtrlF10 = 0x6700;
constexpr TKeyCode kbAltF1 = 0x6800, kbAltF10 = 0x7100;
constexpr TKeyCode kbAltA = 0x1E00, kbAltB = 0x3000, kbAltC = 0x2E00, kbAltD = 0x2000, kbAltE = 0x1200,
                   kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300, kbAltI = 0x1700, kbAltJ = 0x2400,
                   kbAltK = 0x2500, kbAltL = 0x2600, kbAltM = 0x3200, kbAltN = 0x3100, kbAltO = 0x1800,
                   kbAltP = 0x1900, kbAltQ = 0x1000, kbAltR = 0x1300, kbAltS = 0x1F00, kbAltT = 0x1400,
                   kbAltU = 0x1600, kbAltV = 0x2F00, kbAltW = 0x1100, kbAltX = 0x2D00, kbAltY = 0x1500,
                   kbAltZ = 0x2C00;
constexpr TKeyCode kbAlt1 = 0x7800, kbAlt9 = 0x8000, kbAlt0 = 0x8100;
constexpr TKeyCode kbCtrlC = 0x2E03, kbCtrlK = 0x250B, kbCtrlW = 0x1117, kbCtrlZ = 0x2C1A;
constexpr TKeyCode kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbCtrlY = 0x1519;

// Shift state bits carried with a key.
constexpr std::uint8_t kbRightShift = 0x01, kbLeftShift = 0x02, kbShift = 0x03, kbCtrlShift = 0x04,
                       kbAltShift = 0x08;

// Scan code of a letter (A-Z, either case) or digit, 0 for anything else.
std::uint8_t scanCodeOf(char c);
// The Alt code of a letter or digit, 0 if none.
TKeyCode GetAltCode(char c);
// The letter or digit whose Alt code this is, 0 if none.
char GetAltChar(TKeyCode code);
// The full code of a plain character key: its scan code over the character.
TKeyCode charKey(std::uint8_t ch);
// F1..F12 with Shift, Ctrl or Alt (mod 0 plain, 1 shift, 2 ctrl, 3 alt); 0 if none.
TKeyCode functionKey(int n, int mod);
