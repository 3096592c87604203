// Key decoding: what terminfo's key names and characters mean, and mouse reports.
#include "framework/platform/terminal/KeyDecoder.h"
#include "framework/platform/terminal/MouseDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

struct CapCase {
    const char* cap;
    DecodedKey key;
};

TEST(KeyDecoder, CapabilityNamesMeanTheirKeys) {
    // Function keys are numbered in blocks of twelve: plain, Shift from 13, Ctrl from 25,
    // Ctrl+Shift from 37 and Alt from 49. So kf29 is Ctrl+F5 (29 - 24) and kf60 is Alt+F12 (60 -
    // 48). Ctrl+Shift has no codes of its own here: kf37 carries Ctrl+F1's code and differs only
    // in its shift state.
    const CapCase cases[] = {
        {"kcuu1", {kbUp, 0}},           {"kri", {kbUp, kbShift}},          {"kLFT", {kbLeft, kbShift}},
        {"kLFT5", {kbCtrlLeft, kbCtrlShift}}, {"khome", {kbHome, 0}},      {"kHOM5", {kbCtrlHome, kbCtrlShift}},
        {"kPRV5", {kbCtrlPgUp, kbCtrlShift}}, {"kNXT5", {kbCtrlPgDn, kbCtrlShift}},
        {"kcbt", {kbShiftTab, kbShift}}, {"kbs", {kbBack, 0}},            {"kent", {kbEnter, 0}},
        {"kf1", {kbF1, 0}},             {"kf10", {kbF10, 0}},              {"kf11", {kbF11, 0}},
        {"kf12", {kbF12, 0}},           {"kf13", {kbShiftF1, kbShift}},    {"kf22", {kbShiftF10, kbShift}},
        {"kf25", {kbCtrlF1, kbCtrlShift}}, {"kf29", {kbCtrlF5, kbCtrlShift}}, {"kf34", {kbCtrlF10, kbCtrlShift}},
        {"kf37", {kbCtrlF1, kbCtrlShift | kbShift}}, {"kf49", {kbAltF1, kbAltShift}},
        {"kf58", {kbAltF10, kbAltShift}}, {"kf60", {functionKey(12, 3), kbAltShift}},
    };
    const auto& caps = KeyDecoder::capabilities();
    for (const CapCase& c : cases) {
        const auto it = std::find_if(caps.begin(), caps.end(), [&](const KeyCapability& k) { return k.name == c.cap; });
        // Must stop the test, since the next line reads through the iterator.
        ASSERT_NE(it, caps.end()) << c.cap;
        EXPECT_EQ(it->key, c.key) << c.cap;
    }
}

TEST(KeyDecoder, Characters) {
    // Control codes with a key of their own win over the Ctrl letter they equal: 0x09 is Tab, not
    // Ctrl+I. Other letters' codes keep the Ctrl shift state. The same value 0xE9 is é (0x82 in
    // code page 437) when it is a Unicode character and nothing when the encoding is unknown.
    const struct {
        char32_t ch;
        bool unicode;
        std::optional<DecodedKey> key;
    } cases[] = {
        {U'a', true, DecodedKey{charKey('a'), 0}},
        {U'Z', false, DecodedKey{charKey('Z'), 0}},
        {0x1B, true, DecodedKey{kbEsc, 0}},
        {0x0D, true, DecodedKey{kbEnter, 0}},
        {0x09, true, DecodedKey{kbTab, 0}},
        {0x7F, true, DecodedKey{kbBack, 0}},
        {0x08, true, DecodedKey{kbBack, 0}},
        {0x03, true, DecodedKey{kbCtrlC, kbCtrlShift}},  // raw mode: an ordinary key
        {0x1A, true, DecodedKey{kbCtrlZ, kbCtrlShift}},
        {0x01, true, DecodedKey{charKey(1), kbCtrlShift}},
        {0x00, true, std::nullopt},
        {0x1C, true, std::nullopt},
        {U'é', true, DecodedKey{charKey(0x82), 0}},
        {U'ñ', true, DecodedKey{charKey(0xA4), 0}},
        {U'½', true, DecodedKey{charKey(0xAB), 0}},
        {U'☺', true, std::nullopt},  // a control code's glyph must not become Ctrl+A
        {U'中', true, std::nullopt},
        {0xE9, false, std::nullopt},  // a byte of an unknown encoding
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyDecoder::decodeChar(c.ch, c.unicode), c.key) << std::hex << static_cast<unsigned>(c.ch);
}

TEST(KeyDecoder, ExtraSequencesAreUniqueAndNeverShadowEachOther) {
    const auto& extras = KeyDecoder::extraSequences();
    for (std::size_t i = 0; i < extras.size(); ++i) {
        EXPECT_NE(extras[i].key.code, kbNoKey) << i;
        for (std::size_t j = 0; j < extras.size(); ++j)
            if (i != j) {
                // rfind() with position 0 tests only whether one string starts with the other.
                // Equal strings fail as well, so this covers duplicates, and since i and j both
                // run over the whole list each pair is tried both ways. The message leaves out the
                // first byte.
                EXPECT_NE(extras[j].bytes.rfind(extras[i].bytes, 0), 0u) << extras[i].bytes.substr(1);
            }
    }
}

TEST(MouseDecoder, SgrReports) {
    using A = PlatformEvent::MouseAction;
    // The first number is a button code plus flags: 4 Shift, 8 Alt, 16 Ctrl, 32 motion, 64 wheel.
    // So 68 is the wheel up with Shift, and 81 is 64 + 16 + 1, the wheel down with Ctrl. Codes 0,
    // 1 and 2 are left, middle and right, reported as masks 1, 4 and 2. Positions count from 1,
    // which is why a column of 0 is refused.
    const struct {
        const char* params;
        char final;
        bool valid;
        A action;
        int buttons;
        TPoint where;
        std::uint8_t shift = 0;
    } cases[] = {
        {"0;11;6", 'M', true, A::Press, 1, {10, 5}},
        {"32;12;6", 'M', true, A::Move, 1, {11, 5}},   // drag with the left button held
        {"0;12;6", 'm', true, A::Release, 1, {11, 5}},
        {"2;1;1", 'M', true, A::Press, 2, {0, 0}},
        {"2;1;1", 'm', true, A::Release, 2, {0, 0}},
        {"1;300;120", 'M', true, A::Press, 4, {299, 119}},
        {"1;300;120", 'm', true, A::Release, 4, {299, 119}},
        {"64;5;5", 'M', true, A::WheelUp, 0, {4, 4}},
        {"65;5;5", 'M', true, A::WheelDown, 0, {4, 4}},
        {"68;5;5", 'M', true, A::WheelUp, 0, {4, 4}, kbShift},  // Shift+wheel
        {"81;5;5", 'M', true, A::WheelDown, 0, {4, 4}, kbCtrlShift},
        {"66;5;5", 'M', true, A::WheelUp, 0, {4, 4}, kbShift},    // the sideways wheel
        {"67;5;5", 'M', true, A::WheelDown, 0, {4, 4}, kbShift},
        {"8;5;5", 'M', true, A::Press, 1, {4, 4}, kbAltShift},
        {"8;5;5", 'm', true, A::Release, 1, {4, 4}, kbAltShift},
        {"35;5;5", 'M', true, A::Move, 0, {4, 4}},     // motion with no button (mode 1003)
        {"0;0;5", 'M', false, A::Press, 0, {}},
        {"0;5", 'M', false, A::Press, 0, {}},
        {"0;5;5;", 'M', false, A::Press, 0, {}},
        {"0;5;5", 'x', false, A::Press, 0, {}},
        {"", 'M', false, A::Press, 0, {}},
    };
    // One decoder serves all rows, so their order matters: the drag in the second row reports
    // button 1 because the first row pressed it, and the motion row expects 0 because every press
    // before it has been released.
    MouseDecoder m;
    for (const auto& c : cases) {
        auto report = MouseDecoder::parseSgr(c.params, c.final);
        ASSERT_EQ(report.has_value(), c.valid) << c.params;
        // Refused rows stop here, before the empty report would be dereferenced; they do not touch
        // the held buttons.
        if (!c.valid) continue;
        auto ev = m.decode(*report);
        ASSERT_TRUE(ev) << c.params;
        EXPECT_EQ(ev->action, c.action) << c.params;
        EXPECT_EQ(ev->buttons, c.buttons) << c.params;
        EXPECT_EQ(ev->where, c.where) << c.params;
        EXPECT_EQ(ev->shiftState, c.shift) << c.params;
    }
    EXPECT_EQ(m.held(), 0);
}

TEST(MouseDecoder, MoveReportsEveryButtonHeld) {
    MouseDecoder m;
    m.decode(*MouseDecoder::parseSgr("0;1;1", 'M'));
    m.decode(*MouseDecoder::parseSgr("2;1;1", 'M'));
    auto ev = m.decode(*MouseDecoder::parseSgr("32;2;1", 'M'));
    ASSERT_TRUE(ev);
    // The motion code 32 names only the left button, yet the mask is 1 + 2 = 3: the decoder
    // reports what it remembers as held. Releasing the left button then leaves 2.
    EXPECT_EQ(ev->buttons, 3);
    m.decode(*MouseDecoder::parseSgr("0;2;1", 'm'));
    EXPECT_EQ(m.held(), 2);
}

TEST(MouseDecoder, OldEncodingReleaseNamesNoButton) {
    MouseDecoder m;
    auto press = m.decode(MouseDecoder::parseX10(32 + 2, 33 + 4, 33 + 3));
    // The arguments are the raw bytes: 32 plus the button code, and 33 plus the position counted
    // from 0, so 33 + 4 is column 4.
    ASSERT_TRUE(press);
    EXPECT_EQ(press->buttons, 2);
    EXPECT_EQ(press->where, (TPoint{4, 3}));
    // Code 3 says only that a button went up. The decoder has to supply which one from the press
    // before it, so the same instance must see both reports.
    auto release = m.decode(MouseDecoder::parseX10(32 + 3, 33 + 4, 33 + 3));
    ASSERT_TRUE(release);
    EXPECT_EQ(release->action, PlatformEvent::MouseAction::Release);
    EXPECT_EQ(release->buttons, 2);
}

} // namespace
