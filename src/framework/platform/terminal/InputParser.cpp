#include "framework/platform/terminal/InputParser.h"

#include "framework/base/Cp437.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr unsigned char kEsc = 0x1B;
// A string answer (OSC, DCS ...) whose end never comes stops eating input here.
constexpr std::size_t kMaxString = 4096;
// Bracketed paste: the terminal wraps pasted text in these.
constexpr std::string_view kPasteEnd = "\x1b[201~";

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
bool in(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

void pushKey(std::deque<PlatformEvent>& out, DecodedKey key) {
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Key;
    ev.keyCode = key.code;
    ev.shiftState = key.shift;
    out.push_back(ev);
}

enum class Scan { Complete, Incomplete, Broken };
struct Scanned {
    Scan state;
    std::size_t length;  // Complete: the whole sequence; otherwise the bytes before the end or the break
};

// ESC '[' parameters intermediates final, or ESC 'O' parameters final
// (old terminals send "\EO2P" for Shift+F1).
Scanned scanControl(std::string_view s, bool csi) {
    std::size_t j = 2;
    while (j < s.size() && in(byteAt(s, j), 0x30, 0x3F)) ++j;
    if (csi)
        while (j < s.size() && in(byteAt(s, j), 0x20, 0x2F)) ++j;
    if (j == s.size()) return {Scan::Incomplete, j};
    if (in(byteAt(s, j), 0x40, 0x7E)) return {Scan::Complete, j + 1};
    return {Scan::Broken, j};
}

// The answer to XTVERSION, as a DCS string: ">|" and the name.
constexpr std::string_view kVersionAnswer = ">|";
constexpr std::size_t kMaxVersion = 128;

// "N;V", the body of a DECRQM answer (and of a cursor position report).
std::optional<InputParser::ModeReport> parseModeReport(std::string_view body) {
    InputParser::ModeReport r{};
    const char* p = body.data();
    const char* end = p + body.size();
    auto first = std::from_chars(p, end, r.mode);
    if (first.ec != std::errc{} || first.ptr == end || *first.ptr != ';') return std::nullopt;
    auto second = std::from_chars(first.ptr + 1, end, r.value);
    if (second.ec != std::errc{} || second.ptr != end) return std::nullopt;
    return r;
}

} // namespace

InputParser::InputParser(KeyTable table, bool unicodeInput, int escapeDelayMs, int tailMs)
    : table_(std::move(table)), unicodeInput_(unicodeInput), escapeDelayMs_(escapeDelayMs), tailMs_(tailMs) {}

void InputParser::feed(std::string_view bytes, std::int64_t nowMs, std::deque<PlatformEvent>& out) {
    if (bytes.empty()) return;
    // What waits takes the new bytes a little at a time, so that it never
    // holds more than a sequence and a bit, however much was read.
    while (!pending_.empty() && !bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kMaxPending);
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        pending_.erase(0, parse(pending_, false, out));
    }
    if (!bytes.empty()) pending_.assign(bytes.substr(parse(bytes, false, out)));
    setDeadline(nowMs);
}

void InputParser::expire(std::int64_t nowMs, std::deque<PlatformEvent>& out) {
    if (!deadline_ || nowMs < *deadline_) return;
    deadline_.reset();
    skip_ = Skip::None;
    const std::string waiting = std::exchange(pending_, {});
    parse(waiting, true, out);
    skip_ = Skip::None;
    if (pasting_) endPaste(out);
}

std::vector<InputParser::ModeReport> InputParser::takeModeReports() { return std::exchange(modeReports_, {}); }

void InputParser::setDeadline(std::int64_t nowMs) {
    if (pasting_)
        deadline_ = nowMs + kPasteTimeoutMs;
    else if (!pending_.empty())
        deadline_ = nowMs + (pending_ == "\x1b" || pending_ == "\x1bP" ? escapeDelayMs_ : tailMs_);
    else if (skip_ != Skip::None)
        deadline_ = nowMs + tailMs_;
    else
        deadline_.reset();
}

std::size_t InputParser::parse(std::string_view bytes, bool final, std::deque<PlatformEvent>& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (skip_ != Skip::None) {
            i += skip(bytes.substr(i));
            continue;
        }
        const std::string_view rest = bytes.substr(i);
        const std::size_t used = pasting_                  ? pasted(rest, final, out)
                                 : byteAt(rest, 0) == kEsc ? escape(rest, final, out)
                                                           : plain(rest, final, out);
        if (used == kNeedMore) break;
        i += used;
    }
    return i;
}

std::size_t InputParser::escape(std::string_view s, bool final, std::deque<PlatformEvent>& out) {
    if (s.size() == 1) {
        if (!final) return kNeedMore;
        pushKey(out, {kbEsc, 0});
        return 1;
    }
    const unsigned char c = byteAt(s, 1);
    // Mouse reports whatever the table says of "\E[M" (kmous).
    if (c == '[' && s.size() > 2 && s[2] == 'M') return oldMouse(s, final, out);

    const KeyTable::Match m = table_.match(s);
    if (m.longer && !final) return kNeedMore;
    auto key = [&] {
        pushKey(out, m.key);
        return m.length;
    };

    // Strings the terminal sends as answers, read to their end and dropped.
    // "\EP" alone is Alt+P; a DCS answer goes on with parameters, so "\EP"
    // at the end of a read waits as a lone Esc does.
    if (c == 'P' && s.size() == 2 && !final) return kNeedMore;
    if (c == ']' || c == '^' || c == '_' || (c == 'P' && s.size() > 2 && in(byteAt(s, 2), 0x20, 0x3F))) {
        skip_ = Skip::String;
        skipped_ = 0;
        keepString_ = c == 'P';
        string_.clear();
        return 2;
    }
    if (c == '[' || c == 'O') {
        const auto [state, length] = scanControl(s, c == '[');
        // The longest wins: "\E[[A" (F1 on the Linux console) is longer than
        // the "\E[[" the grammar sees.
        if (m.length > 0 && (state != Scan::Complete || m.length >= length)) return key();
        switch (state) {
        case Scan::Complete:
            controlSequence(s.substr(0, length), out);
            return length;
        case Scan::Broken:
            return length;  // dropped; the byte that broke it is read again
        case Scan::Incomplete:
            if (final) return length;  // half a sequence is no key
            if (length > kMaxPending) {
                skip_ = Skip::Control;
                return length;
            }
            return kNeedMore;
        }
    }
    if (m.length > 0) return key();
    // Esc before a control byte, another Esc or a non-ASCII character is a
    // key of its own; before anything else printable it is an Alt key the
    // program does not have, dropped whole rather than read as Esc.
    if (c == kEsc || c < 0x20 || c >= 0x7F) {
        pushKey(out, {kbEsc, 0});
        return 1;
    }
    return 2;
}

std::size_t InputParser::oldMouse(std::string_view s, bool final, std::deque<PlatformEvent>& out) {
    // Each of the three bytes is 32 or more: a control byte means this was no report.
    for (std::size_t k = 3; k < 6 && k < s.size(); ++k)
        if (byteAt(s, k) < 0x20) return 3;
    if (s.size() < 6) return final ? s.size() : kNeedMore;
    if (auto ev = mouse_.decode(MouseDecoder::parseX10(byteAt(s, 3), byteAt(s, 4), byteAt(s, 5))))
        out.push_back(*ev);
    return 6;
}

void InputParser::controlSequence(std::string_view seq, std::deque<PlatformEvent>& out) {
    if (seq[1] != '[') return;  // SS3 the table does not know
    const char finalByte = seq.back();
    const std::string_view body = seq.substr(2, seq.size() - 3);
    if (!body.empty() && body.front() == '<') {
        if (auto report = MouseDecoder::parseSgr(body.substr(1), finalByte))
            if (auto ev = mouse_.decode(*report)) out.push_back(*ev);
        return;
    }
    if (finalByte == '~' && body == "200") {
        pasting_ = true;
        paste_.clear();
        return;
    }
    if (finalByte == 'y' && body.size() > 2 && body.front() == '?' && body.back() == '$')
        if (auto r = parseModeReport(body.substr(1, body.size() - 2))) {
            modeReports_.push_back(*r);
            answers_.modes.push_back(*r);
        }
    if (finalByte == 'R')
        if (auto p = parseModeReport(body); p && p->mode > 1) answers_.positions.push_back({p->mode, p->value});
    if (finalByte == 'c' && body.size() > 1 && body.front() == '?') {
        int deviceClass = 0;
        const auto [ptr, ec] = std::from_chars(body.data() + 1, body.data() + body.size(), deviceClass);
        if (ec == std::errc{} && (ptr == body.data() + body.size() || *ptr == ';')) answers_.deviceClass = deviceClass;
    }
}

std::size_t InputParser::pasted(std::string_view s, bool final, std::deque<PlatformEvent>& out) {
    auto keep = [&](std::string_view text) {
        paste_.append(text.substr(0, kMaxPaste - std::min(kMaxPaste, paste_.size())));
    };
    const std::size_t end = s.find(kPasteEnd);
    if (end != std::string_view::npos) {
        keep(s.substr(0, end));
        endPaste(out);
        return end + kPasteEnd.size();
    }
    // The end marker may be cut by the read: its first bytes wait.
    std::size_t tail = 0;
    for (std::size_t t = std::min(s.size(), kPasteEnd.size() - 1); t > 0; --t)
        if (kPasteEnd.starts_with(s.substr(s.size() - t))) {
            tail = t;
            break;
        }
    if (final) tail = 0;
    keep(s.substr(0, s.size() - tail));
    return s.size() - tail;  // kNeedMore when only the tail is left
}

void InputParser::endPaste(std::deque<PlatformEvent>& out) {
    pasting_ = false;
    PlatformEvent ev;
    ev.kind = PlatformEvent::Kind::Paste;
    if (unicodeInput_) {
        ev.text = std::exchange(paste_, {});
    } else {
        // Of an unknown encoding only ASCII is understood.
        for (char c : paste_)
            if (static_cast<unsigned char>(c) < 0x80) ev.text += c;
            else cp437::appendUtf8(ev.text, 0xFFFD);
        paste_.clear();
    }
    out.push_back(std::move(ev));
}

std::size_t InputParser::plain(std::string_view s, bool final, std::deque<PlatformEvent>& out) {
    const unsigned char b = byteAt(s, 0);
    if (table_.startsWith(b)) {
        const KeyTable::Match m = table_.match(s);
        if (m.longer && !final) return kNeedMore;
        if (m.length > 0) {
            pushKey(out, m.key);
            return m.length;
        }
    }
    if (unicodeInput_ && b >= 0x80) return utf8(s, final, out);
    if (auto key = KeyDecoder::decodeChar(b, unicodeInput_)) pushKey(out, *key);
    return 1;
}

std::size_t InputParser::utf8(std::string_view s, bool final, std::deque<PlatformEvent>& out) {
    const unsigned char lead = byteAt(s, 0);
    std::size_t length = 0;
    char32_t ch = 0;
    // The second byte's range rules out overlong forms, surrogates and
    // anything past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (in(lead, 0xC2, 0xDF)) {
        length = 2;
        ch = lead & 0x1F;
    } else if (in(lead, 0xE0, 0xEF)) {
        length = 3;
        ch = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (in(lead, 0xF0, 0xF4)) {
        length = 4;
        ch = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 1;  // a stray continuation byte, or no lead byte at all
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k == s.size()) return final ? k : kNeedMore;
        const unsigned char b = byteAt(s, k);
        if (b < lo || b > hi) return k;  // dropped; the byte that broke it is read again
        lo = 0x80;
        hi = 0xBF;
        ch = (ch << 6) | (b & 0x3F);
    }
    if (auto key = KeyDecoder::decodeChar(ch, true)) pushKey(out, *key);
    return length;
}

void InputParser::endString(bool ended) {
    skip_ = Skip::None;
    if (ended && keepString_ && string_.starts_with(kVersionAnswer)) answers_.version = string_.substr(kVersionAnswer.size());
    keepString_ = false;
    string_.clear();
}

std::size_t InputParser::skip(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char b = byteAt(s, i);
        if (skip_ == Skip::Control) {
            if (in(b, 0x20, 0x3F)) continue;
            skip_ = Skip::None;
            return in(b, 0x40, 0x7E) ? i + 1 : i;
        }
        // BEL ends a string, CAN and SUB cancel it; ESC ends it too (as ST,
        // "\E\\", or as whatever it starts).
        if (b == 0x07 || b == 0x18 || b == 0x1A) {
            endString(b == 0x07);
            return i + 1;
        }
        if (b == kEsc || ++skipped_ > kMaxString) {
            endString(b == kEsc);
            return i;
        }
        if (keepString_ && string_.size() < kMaxVersion) string_ += static_cast<char>(b);
    }
    return s.size();
}
