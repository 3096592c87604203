/*
 * Fixes which key code and shift state a terminfo key name, a raw byte sequence or a single
 * character stands for. Two lists are built on first use, one keyed by capability name and one by
 * bytes. Both send modified cursor keys through the same modifier table and helper, so Ctrl+Left
 * comes out alike whichever list supplied it. Characters take a separate path that uses neither
 * list and yields no value for input that is no key.
 */
#include "framework/platform/terminal/KeyDecoder.h"

#include "framework/base/Cp437.h"

namespace {

constexpr std::uint8_t kNone = 0;

DecodedKey fn(int n, int mod, std::uint8_t shift) { return {functionKey(n, mod), shift}; }

// xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift.
struct Modifier {
    int param;
    // Ctrl+Shift shares Ctrl's 2, so Ctrl+Shift+F1 and Ctrl+F1 have one key code and differ only
    // in the shift bits.
    int fnMod;  // functionKey()'s: 1 shift, 2 ctrl, 3 alt
    std::uint8_t shift;
};
constexpr Modifier kModifiers[] = {
    {2, 1, kbShift}, {3, 3, kbAltShift}, {5, 2, kbCtrlShift}, {6, 2, kbCtrlShift | kbShift}};

// The code of a cursor or editing key under a modifier.
DecodedKey modifiedKey(TKeyCode plain, std::uint8_t shift) {
    // Ctrl is tested before Alt, and Ctrl+Shift takes this branch too: kbLeft becomes kbCtrlLeft
    // with both bits kept. A key without a case, such as kbUp, falls out of the switch to the
    // plain return.
    if (shift & kbCtrlShift) {
        switch (plain) {
        case kbLeft: return {kbCtrlLeft, shift};
        case kbRight: return {kbCtrlRight, shift};
        case kbHome: return {kbCtrlHome, shift};
        case kbEnd: return {kbCtrlEnd, shift};
        case kbPgUp: return {kbCtrlPgUp, shift};
        case kbPgDn: return {kbCtrlPgDn, shift};
        default: break;
        }
    } else if (shift & kbAltShift) {
        switch (plain) {
        case kbLeft: return {kbAltLeft, shift};
        case kbRight: return {kbAltRight, shift};
        default: break;
        }
    }
    // Shift alone ends here, as does Alt+Home: the code stays kbHome, and only the shift state
    // tells it from the unmodified key.
    return {plain, shift};
}

std::vector<KeyCapability> buildCapabilities() {
    std::vector<KeyCapability> caps = {
        {"kcuu1", {kbUp, kNone}},     {"kcud1", {kbDown, kNone}},  {"kcub1", {kbLeft, kNone}},
        {"kcuf1", {kbRight, kNone}},  {"khome", {kbHome, kNone}},  {"kend", {kbEnd, kNone}},
        {"kpp", {kbPgUp, kNone}},     {"knp", {kbPgDn, kNone}},    {"kich1", {kbIns, kNone}},
        {"kdch1", {kbDel, kNone}},    {"kbs", {kbBack, kNone}},    {"kcbt", {kbShiftTab, kbShift}},
        {"kent", {kbEnter, kNone}},   {"ka1", {kbHome, kNone}},    {"ka3", {kbPgUp, kNone}},
        {"kc1", {kbEnd, kNone}},      {"kc3", {kbPgDn, kNone}},    {"kri", {kbUp, kbShift}},
        {"kind", {kbDown, kbShift}},  {"kIC", {kbIns, kbShift}},   {"kDC", {kbDel, kbShift}},
        {"kDC5", {kbDel, kbCtrlShift}}, {"kIC5", {kbIns, kbCtrlShift}},
    };
    // Extended names: the cursor keys with a modifier digit (2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift).
    struct Named {
        const char* stem;
        TKeyCode plain;
    };
    constexpr Named kCursor[] = {{"kUP", kbUp},   {"kDN", kbDown}, {"kLFT", kbLeft}, {"kRIT", kbRight},
                                 {"kHOM", kbHome}, {"kEND", kbEnd}, {"kPRV", kbPgUp}, {"kNXT", kbPgDn}};
    for (const Named& k : kCursor) {
        for (const Modifier& m : kModifiers) {
            std::string name = k.stem;
            // Shift-only forms have no digit: kUP, kLFT, kPRV ...
            if (m.param != 2) name += std::to_string(m.param);
            // kLFT5 pairs kbLeft with Ctrl and so means kbCtrlLeft, while kUP5 stays kbUp with the
            // Ctrl bit.
            caps.push_back({name, modifiedKey(k.plain, m.shift)});
        }
    }
    // kf1..kf12 plain, kf13..24 Shift, kf25..36 Ctrl, kf37..48 Ctrl+Shift, kf49..60 Alt.
    struct Bank {
        int mod;
        std::uint8_t shift;
    };
    // Indexed by bank, so the order must follow the kf numbering: kf27 is bank 2, n 3, which is F3
    // with Ctrl.
    constexpr Bank kBanks[] = {{0, kNone}, {1, kbShift}, {2, kbCtrlShift}, {2, kbCtrlShift | kbShift}, {3, kbAltShift}};
    for (int bank = 0; bank < 5; ++bank)
        for (int n = 1; n <= 12; ++n)
            caps.push_back({"kf" + std::to_string(bank * 12 + n), fn(n, kBanks[bank].mod, kBanks[bank].shift)});
    return caps;
}

std::vector<ExtraSequence> buildExtras() {
    std::vector<ExtraSequence> extras;
    const std::string esc = "\x1b";
    // Alt+letter and Alt+digit arrive as Esc and the key. "\EO" and "\E[" start
    // the terminal's own sequences and stay undefined.
    for (char c = 'a'; c <= 'z'; ++c) {
        // Both cases of a letter give one result: Esc a and Esc A are the same Alt code, and Shift
        // is not reported.
        extras.push_back({esc + c, {GetAltCode(c), kbAltShift}});
        // Only the capital O is left out; Esc o still means Alt+O.
        if (c != 'o') extras.push_back({esc + static_cast<char>(c - 'a' + 'A'), {GetAltCode(c), kbAltShift}});
    }
    for (char c = '0'; c <= '9'; ++c) extras.push_back({esc + c, {GetAltCode(c), kbAltShift}});

    // Plain keys in both cursor-key modes and the common vt220/rxvt forms.
    const std::pair<const char*, DecodedKey> plain[] = {
        {"\x1b[A", {kbUp, kNone}},     {"\x1b[B", {kbDown, kNone}},   {"\x1b[C", {kbRight, kNone}},
        {"\x1b[D", {kbLeft, kNone}},   {"\x1bOA", {kbUp, kNone}},     {"\x1bOB", {kbDown, kNone}},
        {"\x1bOC", {kbRight, kNone}},  {"\x1bOD", {kbLeft, kNone}},   {"\x1b[H", {kbHome, kNone}},
        {"\x1b[F", {kbEnd, kNone}},    {"\x1bOH", {kbHome, kNone}},   {"\x1bOF", {kbEnd, kNone}},
        {"\x1b[1~", {kbHome, kNone}},  {"\x1b[4~", {kbEnd, kNone}},   {"\x1b[7~", {kbHome, kNone}},
        {"\x1b[8~", {kbEnd, kNone}},   {"\x1b[2~", {kbIns, kNone}},   {"\x1b[3~", {kbDel, kNone}},
        {"\x1b[5~", {kbPgUp, kNone}},  {"\x1b[6~", {kbPgDn, kNone}},  {"\x1b[Z", {kbShiftTab, kbShift}},
        {"\x1bOM", {kbEnter, kNone}},  {"\x1bOP", fn(1, 0, kNone)},   {"\x1bOQ", fn(2, 0, kNone)},
        {"\x1bOR", fn(3, 0, kNone)},   {"\x1bOS", fn(4, 0, kNone)},   {"\x1b[11~", fn(1, 0, kNone)},
        {"\x1b[12~", fn(2, 0, kNone)}, {"\x1b[13~", fn(3, 0, kNone)}, {"\x1b[14~", fn(4, 0, kNone)},
    };
    for (const auto& [bytes, key] : plain) extras.push_back({bytes, key});

    // F5..F12 as "\E[n~", and every function and cursor key with xterm's
    // modifier parameter.
    constexpr int kFnNumber[13] = {0, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    // The table is indexed by the key's own number, hence the filler at 0. The numbers have gaps
    // at 16 and 22, so they cannot be computed by adding to n: F5 is 15, F6 is 17 and F12 is 24.
    for (int n = 5; n <= 12; ++n) extras.push_back({"\x1b[" + std::to_string(kFnNumber[n]) + "~", fn(n, 0, kNone)});
    const std::pair<char, TKeyCode> cursorFinal[] = {{'A', kbUp},   {'B', kbDown}, {'C', kbRight},
                                                     {'D', kbLeft}, {'H', kbHome}, {'F', kbEnd}};
    const std::pair<int, TKeyCode> tildeKey[] = {{2, kbIns}, {3, kbDel}, {5, kbPgUp}, {6, kbPgDn}};
    for (const Modifier& m : kModifiers) {
        const std::string p = std::to_string(m.param);
        // F1 to F4 are told apart by the final letter, P to S: Ctrl+F3 is "\E[1;5R".
        for (int n = 1; n <= 4; ++n)
            extras.push_back({"\x1b[1;" + p + static_cast<char>('P' + n - 1), fn(n, m.fnMod, m.shift)});
        // From F5 on the first number names the key and the second the modifier: Shift+F5 is
        // "\E[15;2~".
        for (int n = 5; n <= 12; ++n)
            extras.push_back({"\x1b[" + std::to_string(kFnNumber[n]) + ";" + p + "~", fn(n, m.fnMod, m.shift)});
        // The letter names the key again, after a constant 1: "\E[1;5C" is kbCtrlRight.
        for (const auto& [final, key] : cursorFinal)
            extras.push_back({"\x1b[1;" + p + final, modifiedKey(key, m.shift)});
        // "\E[5;5~" is PgUp with Ctrl and becomes kbCtrlPgUp; "\E[3;3~" stays kbDel with
        // kbAltShift.
        for (const auto& [number, key] : tildeKey)
            extras.push_back({"\x1b[" + std::to_string(number) + ";" + p + "~", modifiedKey(key, m.shift)});
    }
    return extras;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<KeyCapability>& KeyDecoder::capabilities() {
    static const std::vector<KeyCapability> caps = buildCapabilities();
    return caps;
}

const std::vector<ExtraSequence>& KeyDecoder::extraSequences() {
    static const std::vector<ExtraSequence> extras = buildExtras();
    return extras;
}

std::optional<DecodedKey> KeyDecoder::decodeChar(char32_t ch, bool unicodeInput) {
    if (ch == 0x1B) return DecodedKey{kbEsc, kNone};
    if (ch == 0x7F || ch == 0x08) return DecodedKey{kbBack, kNone};
    if (ch == 0x09) return DecodedKey{kbTab, kNone};
    if (ch == 0x0D || ch == 0x0A) return DecodedKey{ch == 0x0D ? kbEnter : charKey(0x0A), ch == 0x0D ? kNone : kbCtrlShift};
    // The control character itself is the key code: Ctrl+A arrives as 1 and leaves as charKey(1)
    // with kbCtrlShift.
    if (ch >= 1 && ch <= 26) return DecodedKey{charKey(static_cast<std::uint8_t>(ch)), kbCtrlShift};
    if (ch < 0x20) return std::nullopt;  // NUL and Ctrl+\ ] ^ _
    if (ch < 0x7F) return DecodedKey{charKey(static_cast<std::uint8_t>(ch)), kNone};
    if (!unicodeInput) return std::nullopt;  // a byte of an unknown encoding
    // Only the upper half: the glyphs of control codes must not turn into Ctrl keys.
    auto byte = cp437::fromUnicode(ch);
    // U+00E9 is 0x82 in code page 437 and passes; a character the code page lacks gives no key.
    if (!byte || *byte < 0x80) return std::nullopt;
    return DecodedKey{charKey(*byte), kNone};
}
