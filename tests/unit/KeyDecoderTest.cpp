// Key decoding: the pure mapping, then the bytes terminals send, read by a
// real curses on a pty under several TERMs.
#include "framework/platform/terminal/CursesInput.h"
#include "support/TerminalKeyBytes.h"
#include "framework/platform/terminal/KeyDecoder.h"
#include "framework/platform/terminal/MouseDecoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <memory>
#include <string>
#include <cstdio>
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

struct CapCase {
    const char* cap;
    DecodedKey key;
};

TEST(KeyDecoder, BindsCapabilitiesByName) {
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
    KeyDecoder d;
    int code = 1000;  // the numbers are the terminal's business; any will do
    for (const CapCase& c : cases) {
        d.bind(c.cap, ++code);
        EXPECT_EQ(d.decodeKeyCode(code), std::optional(c.key)) << c.cap;
    }
    d.bind("kNOTACAP", 2000);
    d.bind("kf1", 0);
    EXPECT_FALSE(d.decodeKeyCode(2000));
    EXPECT_FALSE(d.decodeKeyCode(0));
    EXPECT_FALSE(d.decodeKeyCode(99999));
}

TEST(KeyDecoder, Characters) {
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
    KeyDecoder d;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        EXPECT_NE(extras[i].key.code, kbNoKey) << i;
        EXPECT_EQ(d.decodeKeyCode(KeyDecoder::privateCode(i)), std::optional(extras[i].key));
        for (std::size_t j = 0; j < extras.size(); ++j)
            if (i != j) {
                EXPECT_NE(extras[j].bytes.rfind(extras[i].bytes, 0), 0u) << extras[i].bytes.substr(1);
            }
    }
}

// The private codes stay below what curses' trie can hold.
TEST(KeyDecoder, PrivateCodesFitCurses) {
    EXPECT_GT(KeyDecoder::kMouseSgrCode, KEY_MAX);
    EXPECT_LT(KeyDecoder::privateCode(KeyDecoder::extraSequences().size()), 0xFFFF);
}

TEST(MouseDecoder, SgrReports) {
    using A = PlatformEvent::MouseAction;
    const struct {
        const char* params;
        char final;
        bool valid;
        A action;
        int buttons;
        TPoint where;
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
        {"35;5;5", 'M', true, A::Move, 0, {4, 4}},     // motion with no button (mode 1003)
        {"0;0;5", 'M', false, A::Press, 0, {}},
        {"0;5", 'M', false, A::Press, 0, {}},
        {"0;5;5;", 'M', false, A::Press, 0, {}},
        {"0;5;5", 'x', false, A::Press, 0, {}},
        {"", 'M', false, A::Press, 0, {}},
    };
    MouseDecoder m;
    for (const auto& c : cases) {
        auto report = MouseDecoder::parseSgr(c.params, c.final);
        ASSERT_EQ(report.has_value(), c.valid) << c.params;
        if (!c.valid) continue;
        auto ev = m.decode(*report);
        ASSERT_TRUE(ev) << c.params;
        EXPECT_EQ(ev->action, c.action) << c.params;
        EXPECT_EQ(ev->buttons, c.buttons) << c.params;
        EXPECT_EQ(ev->where, c.where) << c.params;
    }
    EXPECT_EQ(m.held(), 0);
}

TEST(MouseDecoder, MoveReportsEveryButtonHeld) {
    MouseDecoder m;
    m.decode(*MouseDecoder::parseSgr("0;1;1", 'M'));
    m.decode(*MouseDecoder::parseSgr("2;1;1", 'M'));
    auto ev = m.decode(*MouseDecoder::parseSgr("32;2;1", 'M'));
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->buttons, 3);
    m.decode(*MouseDecoder::parseSgr("0;2;1", 'm'));
    EXPECT_EQ(m.held(), 2);
}

TEST(MouseDecoder, OldEncodingReleaseNamesNoButton) {
    MouseDecoder m;
    auto press = m.decode(MouseDecoder::parseX10(32 + 2, 33 + 4, 33 + 3));
    ASSERT_TRUE(press);
    EXPECT_EQ(press->buttons, 2);
    EXPECT_EQ(press->where, (TPoint{4, 3}));
    auto release = m.decode(MouseDecoder::parseX10(32 + 3, 33 + 4, 33 + 3));
    ASSERT_TRUE(release);
    EXPECT_EQ(release->action, PlatformEvent::MouseAction::Release);
    EXPECT_EQ(release->buttons, 2);
}

// A real curses reading from a pty, as the platform does.
class CursesOnPty {
public:
    explicit CursesOnPty(const char* term) {
        savedLocale_ = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "C.UTF-8");
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
        out_ = fdopen(slave_, "w");
        in_ = fdopen(dup(slave_), "r");
        screen_ = newterm(term, out_, in_);
        if (!screen_) return;
        set_term(screen_);
        raw();
        noecho();
        nonl();  // as the platform: Enter is CR, not Ctrl+J
        keypad(stdscr, TRUE);
        set_escdelay(25);
        input_ = std::make_unique<CursesInput>(true);
    }
    ~CursesOnPty() {
        input_.reset();
        if (screen_) {
            endwin();
            delscreen(screen_);
        }
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
        if (master_ >= 0) close(master_);
        std::setlocale(LC_CTYPE, savedLocale_.c_str());
    }
    bool ok() const { return input_ != nullptr; }

    std::vector<PlatformEvent> feed(std::string_view bytes) {
        [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size());
        drainOutput();
        pollfd p{slave_, POLLIN, 0};
        poll(&p, 1, 1000);
        std::deque<PlatformEvent> got;
        input_->readAvailable(got);
        drainOutput();
        return {got.begin(), got.end()};
    }

private:
    void drainOutput() {
        char buf[4096];
        pollfd p{master_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) && read(master_, buf, sizeof buf) > 0) {}
    }
    std::string savedLocale_;
    int master_ = -1, slave_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::unique_ptr<CursesInput> input_;
};

class TerminalBytes : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalBytes, DecodeToKeyCodes) {
    CursesOnPty pty(GetParam());
    ASSERT_TRUE(pty.ok());
    for (const TerminalKeyBytes& c : kTerminalKeyBytes) {
        auto events = pty.feed(c.bytes);
        ASSERT_EQ(events.size(), 1u) << GetParam() << " " << (c.bytes + (c.bytes[0] == 0x1b));
        EXPECT_EQ(events[0].kind, PlatformEvent::Kind::Key);
        EXPECT_EQ(events[0].keyCode, c.code) << GetParam() << " " << (c.bytes + (c.bytes[0] == 0x1b));
        EXPECT_EQ(events[0].shiftState, c.shift) << GetParam() << " " << (c.bytes + (c.bytes[0] == 0x1b));
    }
}

TEST_P(TerminalBytes, MouseReportsInBothEncodings) {
    CursesOnPty pty(GetParam());
    ASSERT_TRUE(pty.ok());
    auto ev = pty.feed("\x1b[<0;11;6M\x1b[<32;13;7M\x1b[<0;13;7m\x1b[<65;1;1M\x1b[M\"!!");
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].action, PlatformEvent::MouseAction::Press);
    EXPECT_EQ(ev[0].where, (TPoint{10, 5}));
    EXPECT_EQ(ev[1].action, PlatformEvent::MouseAction::Move);
    EXPECT_EQ(ev[1].buttons, 1);
    EXPECT_EQ(ev[1].where, (TPoint{12, 6}));
    EXPECT_EQ(ev[2].action, PlatformEvent::MouseAction::Release);
    EXPECT_EQ(ev[3].action, PlatformEvent::MouseAction::WheelDown);
    EXPECT_EQ(ev[4].action, PlatformEvent::MouseAction::Press);
    EXPECT_EQ(ev[4].buttons, 2);
    EXPECT_EQ(ev[4].where, (TPoint{0, 0}));
}

TEST_P(TerminalBytes, KeysRightAfterEachOtherStayApart) {
    CursesOnPty pty(GetParam());
    ASSERT_TRUE(pty.ok());
    auto ev = pty.feed("\x1b[A\x1bxq\x1b[6;5~");
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].keyCode, kbUp);
    EXPECT_EQ(ev[1].keyCode, kbAltX);
    EXPECT_EQ(ev[2].keyCode, charKey('q'));
    EXPECT_EQ(ev[3].keyCode, kbCtrlPgDn);
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalBytes,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color", "xterm"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
