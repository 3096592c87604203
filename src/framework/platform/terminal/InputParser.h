#pragma once
// Turns the bytes read from the terminal into key and mouse events. Pure: no
// I/O and no clock of its own; the caller says what time bytes came and asks
// when bytes that wait for the rest of a sequence must be decided as they are.
#include "framework/platform/Platform.h"
#include "framework/platform/terminal/KeyTable.h"
#include "framework/platform/terminal/MouseDecoder.h"
#include "framework/platform/terminal/TerminalAnswers.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InputParser {
public:
    // At most this many bytes wait for the rest of a sequence; a longer one is
    // no key and is thrown away up to its end.
    static constexpr std::size_t kMaxPending = 64;
    // A bracketed paste keeps this much of its text; the rest is read to the
    // paste's end and dropped.
    static constexpr std::size_t kMaxPaste = 64 * 1024;
    // A paste whose end never comes is ended after this long with nothing more.
    static constexpr int kPasteTimeoutMs = 1000;

    InputParser(KeyTable table, bool unicodeInput, int escapeDelayMs = 25, int tailMs = 50);

    // Bytes read from the terminal: appends every complete key and mouse
    // event. Bytes join what waits whatever the time: under load the rest of
    // a sequence may come late, and only expire() gives up on it.
    void feed(std::string_view bytes, std::int64_t nowMs, std::deque<PlatformEvent>& out);
    // Set while bytes wait for the rest of a sequence (a lone Esc, half a
    // UTF-8 character, half a mouse report): when, with nothing more, they
    // count as they stand.
    std::optional<std::int64_t> deadlineMs() const { return deadline_; }
    // How many bytes wait so; never more than kMaxPending.
    std::size_t waiting() const { return pending_.size(); }
    // The deadline passed with nothing more: decides the waiting bytes.
    // Before the deadline it does nothing.
    void expire(std::int64_t nowMs, std::deque<PlatformEvent>& out);

    // The terminal's answers to the questions asked at start, never keys:
    // DA1 ("\x1b[?62;22c"), XTVERSION ("\x1bP>|name\x1b\\"), DECRQM
    // ("\x1b[?<mode>;<value>$y"); those that came so far.
    const TerminalAnswers& answers() const { return answers_; }
    // The DECRQM answers that came since the last call.
    using ModeReport = TerminalAnswers::Mode;
    std::vector<ModeReport> takeModeReports();

private:
    // What is being thrown away across reads: the rest of an overlong
    // control sequence, or a string (OSC, DCS, APC, PM) up to its end.
    enum class Skip : std::uint8_t { None, Control, String };
    static constexpr std::size_t kNeedMore = 0;

    std::size_t parse(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    // Each decides the item at the front of `bytes` and returns its length,
    // or kNeedMore when the item may go on past the end (never when `final`).
    std::size_t escape(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    std::size_t plain(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    std::size_t utf8(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    std::size_t oldMouse(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    std::size_t pasted(std::string_view bytes, bool final, std::deque<PlatformEvent>& out);
    void endPaste(std::deque<PlatformEvent>& out);
    void controlSequence(std::string_view seq, std::deque<PlatformEvent>& out);
    std::size_t skip(std::string_view bytes);
    void endString(bool ended);  // else cancelled, or too long
    void setDeadline(std::int64_t nowMs);

    KeyTable table_;
    bool unicodeInput_;
    int escapeDelayMs_;
    int tailMs_;
    MouseDecoder mouse_;
    std::string pending_;
    Skip skip_ = Skip::None;
    std::size_t skipped_ = 0;
    std::optional<std::int64_t> deadline_;
    bool pasting_ = false;
    std::string paste_;  // UTF-8
    std::vector<ModeReport> modeReports_;
    TerminalAnswers answers_;
    bool keepString_ = false;  // the string skipped may be the terminal's name: kept
    std::string string_;
};
