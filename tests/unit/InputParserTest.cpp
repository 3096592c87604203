// The terminal input parser: the key table built from terminfo, then bytes
// as terminals send them, whole, split and mixed with garbage.
#include "framework/platform/terminal/InputParser.h"
#include "framework/platform/terminal/KeyTable.h"
#include "framework/platform/terminal/Terminfo.h"
#include "support/TerminalKeyBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// fromTerminfo() takes no argument and reads whichever entry is loaded, so the ScopedEntry has to
// outlive that call. An unknown TERM is recorded as a failure and gives an empty table, because a
// gtest ASSERT cannot be used in a function that returns a value.
KeyTable tableFor(const char* term) {
    terminfo::ScopedEntry entry(term);
    EXPECT_TRUE(entry.ok()) << term;
    return entry.ok() ? KeyTable::fromTerminfo() : KeyTable{};
}

// Built on the first call and shared by the tests after that. Each Reader takes its table by
// value, so a test that wants extra entries adds them to a copy and leaves this one as it was.
const KeyTable& xtermTable() {
    static const KeyTable table = tableFor("xterm-256color");
    return table;
}

// keys() puts this in for any event that is not a key, so a paste shows up as kMouse too.
constexpr TKeyCode kMouse = 0xFFFF;  // in keys(): a mouse event

// A parser with its own clock: bytes come 1 ms apart unless said otherwise.
struct Reader {
    explicit Reader(KeyTable table = xtermTable(), bool unicode = true) : parser(std::move(table), unicode) {}

    // The bytes arrive at the current time and the clock moves on afterwards: after feed(x, 10)
    // the bytes were stamped now - 10. Events pile up over calls, so keys() gives everything since
    // the Reader was made or its events were last cleared.
    Reader& feed(std::string_view bytes, int afterMs = 1) {
        parser.feed(bytes, now, events);
        now += afterMs;
        return *this;
    }
    // Each view points at the loop variable and is good only for that one call, so a parser that
    // kept the view instead of the byte would fail here.
    Reader& feedByteByByte(std::string_view bytes) {
        for (char c : bytes) feed(std::string_view(&c, 1));
        return *this;
    }
    // Nothing more comes: whatever waits is decided.
    Reader& settle() {
        // The clock jumps to the deadline but does not go back if it is already past it. A lone
        // Esc fed at 1000 leaves now at 1001 with its deadline at 1025, so expire() runs at 1025.
        if (auto d = parser.deadlineMs()) {
            now = std::max(now, *d);
            parser.expire(now, events);
        }
        // One expire() has to settle everything that waits; a second deadline left behind is a
        // failure.
        EXPECT_FALSE(parser.deadlineMs());
        return *this;
    }
    // Order is kept, so a test can check where a mouse report or paste falls among the keys.
    std::vector<TKeyCode> keys() const {
        std::vector<TKeyCode> codes;
        for (const PlatformEvent& ev : events) codes.push_back(ev.kind == PlatformEvent::Kind::Key ? ev.keyCode : kMouse);
        return codes;
    }

    InputParser parser;
    std::int64_t now = 1000;
    std::deque<PlatformEvent> events;
};

// Makes raw bytes readable in failure messages: Esc, '[', 'A' becomes "\E[A" and byte 0xC3 becomes
// "\xc3".
std::string shown(std::string_view bytes) {
    std::string s;
    // The bytes must be unsigned: where char is signed, 0xC3 would be negative and print as
    // ffffffc3, which does not fit in hex.
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            s += "\\E";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

std::string allKeyBytes() {
    std::string all;
    for (const TerminalKeyBytes& k : kTerminalKeyBytes) all += k.bytes;
    return all;
}

void expectAllKeys(const std::deque<PlatformEvent>& events, const std::string& context) {
    // The sizes must agree before both lists are indexed with i. ASSERT leaves only this helper,
    // so the calling test carries on after a failure here.
    ASSERT_EQ(events.size(), std::size(kTerminalKeyBytes)) << context;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TerminalKeyBytes& k = kTerminalKeyBytes[i];
        EXPECT_EQ(events[i].kind, PlatformEvent::Kind::Key) << context << " " << shown(k.bytes);
        EXPECT_EQ(events[i].keyCode, k.code) << context << " " << shown(k.bytes);
        EXPECT_EQ(events[i].shiftState, k.shift) << context << " " << shown(k.bytes);
    }
}

// gtest allows only letters, digits and underscores in the name of a parameterized test, so
// "xterm-256color" has to become "xterm_256color".
std::string termName(const ::testing::TestParamInfo<const char*>& param) {
    std::string name = param.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

const auto kTerms = ::testing::Values("xterm-256color", "tmux-256color", "screen-256color", "xterm");

// ---- The table

TEST(KeyTable, LongestMatchAndPrefixes) {
    // add() refuses a sequence already present, an empty one and one longer than kMaxLength. Three
    // of the six calls succeed, hence the size of 3.
    KeyTable t;
    EXPECT_TRUE(t.add("\x1bx", {kbAltX, kbAltShift}));
    EXPECT_TRUE(t.add("\x1b[1;5P", {kbCtrlF1, kbCtrlShift}));
    EXPECT_TRUE(t.add("\x1b[1~", {kbHome, 0}));
    EXPECT_FALSE(t.add("\x1bx", {kbEsc, 0}));  // the first meaning stays
    EXPECT_FALSE(t.add("", {kbEsc, 0}));
    EXPECT_FALSE(t.add(std::string(KeyTable::kMaxLength + 1, 'a'), {kbEsc, 0}));
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.find("\x1bx"), (DecodedKey{kbAltX, kbAltShift}));
    // find() wants the exact bytes; the beginning of an entry is not enough.
    EXPECT_FALSE(t.find("\x1b[1"));

    // length is how many leading bytes form a known key, 0 if none do; longer says that more bytes
    // could still complete an entry. "\x1b[1;5Pz" gives 6 and leaves the z, "\x1b[1" gives 0 but
    // may grow, and "\x1b[1;6P" parts from the only similar entry at the 6, so nothing can come of
    // it.
    const struct {
        const char* bytes;
        std::size_t length;
        bool longer;
    } cases[] = {
        {"\x1b", 0, true},    {"\x1b[1", 0, true},       {"\x1b[1;5P", 6, false}, {"\x1b[1;5Pz", 6, false},
        {"\x1bxy", 2, false}, {"\x1b[1;6P", 0, false},   {"q", 0, false},
    };
    for (const auto& c : cases) {
        const KeyTable::Match m = t.match(c.bytes);
        EXPECT_EQ(m.length, c.length) << shown(c.bytes);
        EXPECT_EQ(m.longer, c.longer) << shown(c.bytes);
    }
    EXPECT_TRUE(t.startsWith(0x1b));
    // An 'x' occurs inside an entry, but only the first byte counts.
    EXPECT_FALSE(t.startsWith('x'));
}

class KeyTableTerminal : public ::testing::TestWithParam<const char*> {};

// Every key terminfo names is in the table as terminfo has it, and the extra
// sequences fill in only what terminfo left free.
TEST_P(KeyTableTerminal, TerminfoFirstThenTheExtras) {
    terminfo::ScopedEntry entry(GetParam());
    ASSERT_TRUE(entry.ok());
    const KeyTable table = KeyTable::fromTerminfo();
    std::vector<std::pair<std::string, DecodedKey>> named;
    for (const KeyCapability& cap : KeyDecoder::capabilities()) {
        const std::string bytes = terminfo::string(cap.name.c_str());
        // A capability this terminal does not define has no bytes to look up.
        if (bytes.empty()) continue;
        // Several capabilities can share the same bytes. The one listed first in capabilities()
        // gives the meaning, which is the rule add() keeps, so later names are expected to find
        // the first one's key.
        auto first = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == bytes; });
        const DecodedKey expected = first == named.end() ? cap.key : first->second;
        if (first == named.end()) named.push_back({bytes, cap.key});
        EXPECT_EQ(table.find(bytes), expected) << GetParam() << " " << cap.name;
    }
    // Without this an almost empty entry would pass, since the loop above skips every name that
    // has no bytes.
    EXPECT_GT(named.size(), 20u) << "too few keys: is the terminfo entry current?";
    for (const ExtraSequence& extra : KeyDecoder::extraSequences()) {
        // Where terminfo already uses an extra sequence's bytes, terminfo's key is the expected
        // one; otherwise the extra's own key must be there.
        auto byTerminfo = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == extra.bytes; });
        EXPECT_EQ(table.find(extra.bytes), byTerminfo == named.end() ? extra.key : byTerminfo->second)
            << GetParam() << " " << shown(extra.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(KeyTableTerms, KeyTableTerminal, kTerms, termName);

// ---- The bytes terminals send, under several TERMs

class InputParserTerminal : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { table_ = tableFor(GetParam()); }
    // Each call starts with an empty parser and a copy of the table, so nothing left over from one
    // key can affect the next.
    Reader reader() const { return Reader(table_); }
    KeyTable table_;
};

TEST_P(InputParserTerminal, DecodeToKeyCodes) {
    for (const TerminalKeyBytes& k : kTerminalKeyBytes) {
        Reader whole = reader();
        // settle() is needed because some bytes, such as a lone Esc, become a key only when
        // nothing follows them in time.
        whole.feed(k.bytes).settle();
        ASSERT_EQ(whole.events.size(), 1u) << GetParam() << " " << shown(k.bytes);
        EXPECT_EQ(whole.events[0].kind, PlatformEvent::Kind::Key);
        EXPECT_EQ(whole.events[0].keyCode, k.code) << GetParam() << " " << shown(k.bytes);
        EXPECT_EQ(whole.events[0].shiftState, k.shift) << GetParam() << " " << shown(k.bytes);

        // The temporary Reader lives until the end of the full expression, so the references
        // passed along the chain stay valid until keys() has made its copy.
        EXPECT_EQ(reader().feedByteByByte(k.bytes).settle().keys(), whole.keys())
            << GetParam() << " byte by byte " << shown(k.bytes);
    }
}

// All the keys in one read, one byte a read, and cut at random places.
TEST_P(InputParserTerminal, KeysInOneReadOrInPieces) {
    // Run together, the keys have no pauses between them, so each must be told from the next by
    // its bytes alone. Only the end of the string gets a settle().
    const std::string all = allKeyBytes();
    expectAllKeys(reader().feed(all).settle().events, "one read");
    expectAllKeys(reader().feedByteByByte(all).settle().events, "byte by byte");
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        Reader r = reader();
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 9)(rng);
            // substr() shortens the last piece by itself. The position may then step past the end,
            // but the loop stops before using it again.
            r.feed(std::string_view(all).substr(at, n));
            at += n;
        }
        expectAllKeys(r.settle().events, "pieces, round " + std::to_string(round));
    }
}

TEST_P(InputParserTerminal, MouseReportsInBothEncodings) {
    // Four SGR reports and one in the old form. SGR counts cells from 1, so 11;6 is {10, 5}. The
    // old form adds 32 to each value: '"' is 34, button code 2 (the right button, mask 2), and '!'
    // is 33, column or row 1, which is {0, 0}.
    const std::string bytes = "\x1b[<0;11;6M\x1b[<32;13;7M\x1b[<0;13;7m\x1b[<65;1;1M\x1b[M\"!!";
    for (bool split : {false, true}) {
        Reader r = reader();
        split ? r.feedByteByByte(bytes) : r.feed(bytes);
        // Checked without settle(): a finished report must come out at once and leave nothing
        // waiting.
        EXPECT_FALSE(r.parser.deadlineMs());
        const auto& ev = r.events;
        ASSERT_EQ(ev.size(), 5u) << split;
        for (const PlatformEvent& e : ev) EXPECT_EQ(e.kind, PlatformEvent::Kind::Mouse);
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
}

TEST_P(InputParserTerminal, KeysRightAfterEachOtherStayApart) {
    Reader r = reader();
    r.feed("\x1b[A\x1bxq\x1b[6;5~");
    // None of the four keys begins a longer one, so the last comes out without waiting for a
    // timeout.
    EXPECT_FALSE(r.parser.deadlineMs());
    EXPECT_EQ(r.keys(), (std::vector<TKeyCode>{kbUp, kbAltX, charKey('q'), kbCtrlPgDn}));
}

INSTANTIATE_TEST_SUITE_P(InputParserTerms, InputParserTerminal, kTerms, termName);

// ---- Esc and the sequences it starts

TEST(InputParser, LoneEscOnlyAfterItsDelay) {
    Reader r;
    // The parser is called directly here to control the exact times; Reader's own clock plays no
    // part.
    r.parser.feed("\x1b", 0, r.events);
    EXPECT_TRUE(r.events.empty());
    ASSERT_EQ(r.parser.deadlineMs(), std::optional<std::int64_t>(25));
    r.parser.expire(24, r.events);
    EXPECT_TRUE(r.events.empty());
    r.parser.expire(25, r.events);
    EXPECT_EQ(r.keys(), std::vector<TKeyCode>{kbEsc});
    EXPECT_FALSE(r.parser.deadlineMs());

    // The rest of a sequence joins the Esc however late, until expire() gave up.
    Reader late;
    late.parser.feed("\x1b", 0, late.events);
    // 300 is far beyond the deadline of 25, but feed() does not act on the deadline. Only expire()
    // turns the waiting Esc into a key, so a slow read does not tear the arrow apart.
    late.parser.feed("[A", 300, late.events);
    EXPECT_EQ(late.keys(), std::vector<TKeyCode>{kbUp});
    Reader gaveUp;
    gaveUp.parser.feed("\x1b", 0, gaveUp.events);
    gaveUp.parser.expire(30, gaveUp.events);
    gaveUp.parser.feed("x", 31, gaveUp.events);
    EXPECT_EQ(gaveUp.keys(), (std::vector<TKeyCode>{kbEsc, charKey('x')}));
}

// Half a sequence waits the longer tail and then goes: never an Esc key.
TEST(InputParser, HalfSequencesWaitTheirTailThenGo) {
    // Among these are a mouse report in the old form without its row byte, a mode report without
    // its state and two UTF-8 characters without their last bytes.
    for (const char* half : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;11", "\x1b[M\"!", "\x1b[?2026;", "\xc3", "\xf0\x9f\x98"}) {
        Reader r;
        r.parser.feed(half, 0, r.events);
        ASSERT_EQ(r.parser.deadlineMs(), std::optional<std::int64_t>(50)) << shown(half);
        // At 25 a lone Esc would have been decided; a sequence already begun must still be
        // waiting.
        r.parser.expire(25, r.events);
        EXPECT_TRUE(r.events.empty()) << shown(half);
        r.parser.expire(50, r.events);
        EXPECT_TRUE(r.events.empty()) << shown(half);
        // The 'a' proves the half was really dropped. If "\x1b[1;5" were still held, the 'a' would
        // end it as a control sequence and vanish.
        r.parser.feed("a", 51, r.events);
        EXPECT_EQ(r.keys(), std::vector<TKeyCode>{charKey('a')}) << shown(half);
    }
}

TEST(InputParser, EscapeSequencesDecideAsWholes) {
    const TKeyCode a = charKey('a');
    // Unknown sequences must be swallowed up to their last byte: "\x1b[1;9Aa" leaves only the
    // final a. A sequence broken off by a control byte or a new Esc is dropped, but the byte that
    // broke it still counts, so "\x1b[1\x1b[B" gives Down. After Esc P, a 1 begins a string while
    // q or silence means Alt+P.
    const struct {
        const char* bytes;
        std::vector<TKeyCode> keys;
    } cases[] = {
        {"\x1b\x1b", {kbEsc, kbEsc}},
        {"\x1b\x1b[A", {kbEsc, kbUp}},
        {"\x1b\r", {kbEsc, kbEnter}},
        {"\x1b\x7f", {kbEsc, kbBack}},
        {"\x1b\xc3\xb1", {kbEsc, charKey(0xA4)}},  // Esc before a letter with no Alt code
        {"\x1b,a", {a}},                           // an Alt key the program does not have
        {"\x1b[1;9Aa", {a}},                       // control sequences the table does not know
        {"\x1b[?1;2ca", {a}},
        {"\x1b[>41;380;0ca", {a}},
        {"\x1b[12;40Ra", {a}},
        {"\x1bOza", {a}},
        {"\x1bO2P", {}},
        {"\x1b[1\x03", {kbCtrlC}},                 // a control byte breaks a sequence off
        {"\x1b[1\x1b[B", {kbDown}},
        {"\x1b]11;rgb:0000/0000/0000\x1b\\a", {a}},  // string answers, with either end
        {"\x1b]0;title\x07" "a", {a}},
        {"\x1bP1$r0m\x1b\\a", {a}},
        {"\x1b_Gi=1;OK\x1b\\a", {a}},
        {"\x1bP", {kbAltP}},                       // Alt+P, not a string
        {"\x1bPq", {kbAltP, charKey('q')}},
        {"\x1b[M\x03", {kbCtrlC}},                 // no mouse report after all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reader().feed(c.bytes).settle().keys(), c.keys) << shown(c.bytes);
        EXPECT_EQ(Reader().feedByteByByte(c.bytes).settle().keys(), c.keys) << "byte by byte " << shown(c.bytes);
    }
}

// A terminal whose own key the grammar would cut short (the Linux console's
// F1 is "\E[[A"), and one whose table names the old mouse form as a key.
TEST(InputParser, TableEntriesWinOverTheGrammarButNotOverTheMouse) {
    KeyTable t = xtermTable();
    // '[' is itself a valid final byte, so by the grammar "\x1b[[" would be complete and the A
    // would come out as a letter. The table entry has to be tried first.
    t.add("\x1b[[A", {kbF1, 0});
    // Were this entry to win, the report below would become F10 followed by the characters " !!".
    // Instead its three bytes are read as button 0 at column 1, row 1, which is {0, 0}.
    t.add("\x1b[M", {kbF10, 0});
    for (bool split : {false, true}) {
        Reader r(t);
        const std::string bytes = "\x1b[[A\x1b[M !!";
        split ? r.feedByteByByte(bytes) : r.feed(bytes);
        ASSERT_EQ(r.keys(), (std::vector<TKeyCode>{kbF1, kMouse})) << split;
        EXPECT_EQ(r.events[1].where, (TPoint{0, 0}));
    }
}

// What the terminal answers to the questions asked at start, whole, split
// anywhere or late among keys, is taken out of the input, never keys.
TEST(InputParser, TerminalAnswersAreNoKeys) {
    using Mode = TerminalAnswers::Mode;
    const struct {
        const char* bytes;
        std::vector<TKeyCode> keys;
        std::optional<int> deviceClass;
        std::string version;
        std::vector<Mode> modes;
        std::vector<TerminalAnswers::Position> positions = {};
    } cases[] = {
        // xterm: modes, its name, DA1.
        {"\x1b[?2026;0$y\x1b[?69;2$y\x1b[?7;1$y\x1bP>|XTerm(388)\x1b\\\x1b[?64;1;2;6;9;15;18;21;22c", {}, 64,
         "XTerm(388)", {{2026, 0}, {69, 2}, {7, 1}}},
        // tmux 3.3a: its name and DA1, keys typed in between.
        {"a\x1bP>|tmux 3.3a\x1b\\b\x1b[?1;2cc", {charKey('a'), charKey('b'), charKey('c')}, 1, "tmux 3.3a", {}},
        // GNU screen and libvterm: DA1 alone; the Linux console's.
        {"\x1b[?1;2c", {}, 1, "", {}},
        {"\x1b[?6cx", {charKey('x')}, 6, "", {}},
        // A name ended by BEL; another string (DA3's) is no name.
        {"\x1bP>|foot(1.13)\x07\x1bP!|00000000\x1b\\", {}, std::nullopt, "foot(1.13)", {}},
        // A mode report with no value, and a DA2 answer: dropped, the keys after them kept.
        {"\x1b[?12$ya\x1b[>0;10;1cb", {charKey('a'), charKey('b')}, std::nullopt, "", {}},
        // A name string cut off by CAN is no name.
        {"\x1bP>|xter\x18z", {charKey('z')}, std::nullopt, "", {}},
        // Cursor position reports below the first row; on it, the same bytes are Shift+F3.
        {"\x1b[2;4R\x1b[3;2R\x1b[1;2R", {kbShiftF3}, std::nullopt, "", {}, {{2, 4}, {3, 2}}},
    };
    for (const auto& c : cases)
        for (bool split : {false, true}) {
            Reader r;
            split ? r.feedByteByByte(c.bytes) : r.feed(c.bytes);
            r.settle();
            EXPECT_EQ(r.keys(), c.keys) << shown(c.bytes) << split;
            const TerminalAnswers& a = r.parser.answers();
            EXPECT_EQ(a.deviceClass, c.deviceClass) << shown(c.bytes) << split;
            EXPECT_EQ(a.version, c.version) << shown(c.bytes) << split;
            EXPECT_EQ(a.modes, c.modes) << shown(c.bytes) << split;
            EXPECT_EQ(a.positions, c.positions) << shown(c.bytes) << split;
        }
}

TEST(InputParser, ModesAnsweredAreSwitchableOrNot) {
    TerminalAnswers a;
    a.modes = {{2026, 2}, {69, 3}, {7, 0}, {1049, 4}};
    EXPECT_TRUE(a.switchable(2026));
    EXPECT_FALSE(a.switchable(69));
    EXPECT_TRUE(a.has(69));
    EXPECT_FALSE(a.has(7));     // unknown
    EXPECT_FALSE(a.has(1049));  // always off
    EXPECT_FALSE(a.has(25));    // not asked
}

// ---- Characters

TEST(InputParser, Utf8WholeSplitAndBroken) {
    // Key codes use code page 437, where ñ is 0xA4 and é is 0x82.
    const TKeyCode n = charKey(0xA4), e = charKey(0x82), a = charKey('a');
    // A broken character yields nothing and must not take the following 'a' with it. The literals
    // are split before the 'a' because a hex escape runs on over every hex digit: "\xc3a" would be
    // read as one escape too large for a char.
    const struct {
        const char* bytes;
        std::vector<TKeyCode> keys;
    } cases[] = {
        {"\xc3\xb1\xc3\xa9", {n, e}},
        {"\xc3" "a", {a}},              // a character cut off
        {"\x80\xbf" "a", {a}},          // stray continuation bytes
        {"\xc0\xaf" "a", {a}},          // overlong '/'
        {"\xe0\x80\xaf" "a", {a}},
        {"\xf0\x80\x80\xaf" "a", {a}},
        {"\xed\xa0\x80" "a", {a}},      // a surrogate
        {"\xf4\x90\x80\x80" "a", {a}},  // past U+10FFFF
        {"\xf8\x88\x80\x80\x80" "a", {a}},
        {"\xe2\x98\xba" "a", {a}},      // a glyph of a control code: no Ctrl key
        {"\xc3\xa9\xc3", {e}},          // half a character at the end, then nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reader().feed(c.bytes).settle().keys(), c.keys) << shown(c.bytes);
        EXPECT_EQ(Reader().feedByteByByte(c.bytes).settle().keys(), c.keys) << "byte by byte " << shown(c.bytes);
    }
    // Where the locale is not UTF-8 only ASCII means anything.
    Reader bytes(xtermTable(), false);
    // The two bytes of é and the lone 0xF1 each drop out, and 0xF1 must not wait for continuation
    // bytes.
    EXPECT_EQ(bytes.feed("\xc3\xa9z\xf1").settle().keys(), std::vector<TKeyCode>{charKey('z')});
}

// ---- Bracketed paste

std::vector<std::string> pastes(const Reader& r) {
    std::vector<std::string> texts;
    for (const PlatformEvent& ev : r.events)
        if (ev.kind == PlatformEvent::Kind::Paste) texts.push_back(ev.text);
    return texts;
}

TEST(InputParser, PastedTextIsOneEventNotKeys) {
    // An empty paste is still an event. In the third case the text ends in "\x1b[20", which is
    // also how the end marker begins: those bytes must go back into the text once the next one is
    // an Esc instead of a 1, and the marker that follows must still be recognized.
    const struct {
        const char* bytes;
        std::vector<std::string> texts;
        std::vector<TKeyCode> keys;  // kMouse stands for each paste
    } cases[] = {
        {"\x1b[200~a\x1b[201~", {"a"}, {kMouse}},
        {"\x1b[200~\x1b[201~", {""}, {kMouse}},
        // Keys, Esc, controls and line ends inside a paste are text.
        {"\x1b[200~\x1b[A\x1b\r\nq\x03\x1b[20\x1b[201~z", {"\x1b[A\x1b\r\nq\x03\x1b[20"}, {kMouse, charKey('z')}},
        {"x\x1b[200~\xc3\xb1\xe2\x82\xac\x1b[201~\x1b[B", {"\xc3\xb1\xe2\x82\xac"}, {charKey('x'), kMouse, kbDown}},
        {"\x1b[200~1\x1b[201~\x1b[200~2\x1b[201~", {"1", "2"}, {kMouse, kMouse}},
    };
    for (const auto& c : cases) {
        Reader whole, bytes;
        whole.feed(c.bytes).settle();
        bytes.feedByteByByte(c.bytes).settle();
        EXPECT_EQ(pastes(whole), c.texts) << shown(c.bytes);
        EXPECT_EQ(whole.keys(), c.keys) << shown(c.bytes);
        EXPECT_EQ(pastes(bytes), c.texts) << "byte by byte " << shown(c.bytes);
        EXPECT_EQ(bytes.keys(), c.keys) << "byte by byte " << shown(c.bytes);
    }
    // Where the locale is not UTF-8 a byte past ASCII is no known character.
    Reader latin(xtermTable(), false);
    // The byte 0xF1 is replaced by U+FFFD, whose UTF-8 form is EF BF BD, so the event's text stays
    // valid UTF-8.
    EXPECT_EQ(pastes(latin.feed("\x1b[200~a\xf1\x1b[201~").settle()), std::vector<std::string>{"a\xef\xbf\xbd"});
}

TEST(InputParser, HugeOrEndlessPastesStayBounded) {
    // Ten megabytes in reads of 4 KiB: the text kept stops at its bound,
    // and the key after the paste is a key.
    Reader big;
    big.feed("\x1b[200~");
    const std::string chunk(4096, 'p');
    for (int i = 0; i < 2560; ++i) {
        big.feed(chunk);
        // Checked after every read, so that a buffer which grows and shrinks again before the end
        // is caught too.
        ASSERT_LE(big.parser.waiting(), InputParser::kMaxPending);
    }
    big.feed("\x1b[201~\x1b[A").settle();
    ASSERT_EQ(pastes(big).size(), 1u);
    // Text beyond kMaxPaste is dropped, but the parser must go on looking for the end marker, or
    // the arrow after it would count as text.
    EXPECT_EQ(pastes(big)[0], std::string(InputParser::kMaxPaste, 'p'));
    EXPECT_EQ(big.keys().back(), kbUp);

    // An end that never comes: after a quiet second what came is the paste,
    // and what follows is keys again.
    Reader endless;
    endless.feed("\x1b[200~abc\x1b[20", 10);
    ASSERT_TRUE(endless.parser.deadlineMs());
    // The deadline runs from the last bytes. feed() has already moved the clock 10 ms on, hence
    // the - 10.
    EXPECT_EQ(*endless.parser.deadlineMs(), endless.now - 10 + InputParser::kPasteTimeoutMs);
    endless.parser.expire(endless.now, endless.events);
    EXPECT_TRUE(endless.events.empty());  // not yet
    endless.settle();
    // The unfinished end marker is handed over as text when the time runs out.
    EXPECT_EQ(pastes(endless), std::vector<std::string>{"abc\x1b[20"});
    EXPECT_EQ(endless.feed("q").settle().keys(), (std::vector<TKeyCode>{kMouse, charKey('q')}));
}

// ---- Garbage

TEST(InputParser, FloodsStayBoundedAndKeysAfterThemCome) {
    std::mt19937 rng(2024);
    std::string random(1 << 20, '\0');
    // The cast keeps the low byte of each 32-bit number, so Esc, control bytes and broken UTF-8
    // all turn up.
    for (char& c : random) c = static_cast<char>(rng());
    std::string noFinal;
    for (int i = 0; i < 5 << 20; ++i) noFinal += "\x1b[";  // 10 MB
    const std::string longParams = "\x1b[" + std::string(1 << 20, '1');
    const std::string longMouse = "\x1b[<" + std::string(1 << 20, ';');
    const std::string endlessString = "\x1b]" + std::string(1 << 20, 'x');
    const std::string all = allKeyBytes();

    // Pointers, because an initializer list of strings would copy megabytes. Each flood runs in
    // reads of 4 KiB and as one single read, so the bound must not depend on small reads.
    for (const std::string* flood : std::initializer_list<const std::string*>{&random, &noFinal, &longParams, &longMouse, &endlessString}) {
        for (std::size_t chunk : {std::size_t{4096}, flood->size()}) {
            Reader r;
            for (std::size_t at = 0; at < flood->size(); at += chunk) {
                r.feed(std::string_view(*flood).substr(at, chunk));
                ASSERT_LE(r.parser.waiting(), InputParser::kMaxPending);
            }
            // The order matters: settle() ends whatever the flood left open and may add events
            // itself, so the list is cleared after it. What follows must then match the key list
            // exactly.
            r.settle();
            r.events.clear();
            expectAllKeys(r.feed(all).settle().events, "after " + shown(flood->substr(0, 3)));
        }
    }
}

// Without a pause: the key right after an overlong sequence.
TEST(InputParser, KeyRightAfterAnOverlongSequence) {
    for (char final : {'~', 'M'}) {
        Reader r;
        // No settle() here: the parser must skip the thousand digits up to their final byte and no
        // further. Stopping early would turn digits into keys; going on too long would swallow the
        // arrow.
        r.feed("\x1b[<" + std::string(1000, '1') + final).feed("\x1b[A");
        EXPECT_EQ(r.keys(), std::vector<TKeyCode>{kbUp}) << final;
    }
}

} // namespace
