#include "state/DesktopState.h"

#include "framework/base/Cp437Literal.h"

#include <charconv>
#include <cstdio>

using namespace cp437::literals;

namespace {

constexpr std::string_view kMagic = "tivel-state";
constexpr std::string_view kEnd = "end";
// Far beyond any screen, near enough that nothing overflows.
constexpr int kMaxCoord = 10000;

// Printable ASCII as it is, every other byte and the backslash as \xHH.
std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 3 >= text.size()) return false;
            if (text[i + 1] != 'x') return false;
            unsigned v = 0;
            auto [p, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 4, v, 16);
            if (ec != std::errc() || p != text.data() + i + 4) return false;
            out += static_cast<char>(v);
            i += 3;
        } else if (c > 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

// The words of a line, split at single blanks.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', at);
        out.push_back(line.substr(at, blank - at));
        if (blank == std::string_view::npos) break;
        at = blank + 1;
    }
    return out;
}

bool number(std::string_view word, int least, int most, int& out) {
    if (word.empty() || word.size() > 7) return false;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size() && out >= least && out <= most;
}

// A line's name and its numbers, each after a blank. Written at the
// program's end, where every microsecond keeps the reader waiting: no
// formatting machinery, only the digits.
void appendLine(std::string& out, std::string_view name, std::initializer_list<int> numbers, bool end = true) {
    out += name;
    for (int n : numbers) {
        char digits[16];
        out += ' ';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    if (end) out += '\n';
}

} // namespace

std::string DesktopState::toText() const {
    std::string out;
    out.reserve(64 + windows.size() * 64 + bookmarks.size() * 20);
    appendLine(out, kMagic, {kVersion});
    for (const Window& w : windows) {
        appendLine(out, "window",
                   {w.lesson, w.bounds.a.x, w.bounds.a.y, w.bounds.b.x, w.bounds.b.y, w.area.x, w.area.y, w.zoomed ? 1 : 0,
                    w.unzoomed.a.x, w.unzoomed.a.y, w.unzoomed.b.x, w.unzoomed.b.y, w.topLine, w.column},
                   w.reflow);
        if (!w.reflow) out += " 0\n";
    }
    for (const Bookmark& b : bookmarks) appendLine(out, "bookmark", {b.lesson, b.line});
    for (int lesson : read) appendLine(out, "read", {lesson});
    if (lastPlace) appendLine(out, "place", {lastPlace->lesson, lastPlace->line});
    for (const History& h : histories)
        for (const std::string& e : h.entries) {
            appendLine(out, "history", {h.id}, false);
            out += ' ';
            out += escaped(e);
            out += '\n';
        }
    out += kEnd;
    out += '\n';
    return out;
}

bool DesktopState::parse(std::string_view text, const LineCount& lines, DesktopState& out, std::string& why) {
    out = {};
    auto bad = [&](std::string_view reason) {
        out = {};
        why = reason;
        return false;
    };
    if (text.size() > kMaxBytes) return bad("es demasiado grande"_cp);
    bool first = true, ended = false;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos) return bad("está incompleto"_cp);
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        if (ended) return bad("tiene texto tras su final"_cp);
        const auto w = words(line);
        if (first) {
            first = false;
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic || !number(w[1], 1, 999999, version)) return bad("no es un estado de TIVEL"_cp);
            if (version > kVersion) return bad("es de una versión más nueva de TIVEL"_cp);
            if (version < kVersion) return bad("es de una versión que esta no lee"_cp);
            continue;
        }
        if (w[0] == kEnd && w.size() == 1) {
            ended = true;
        } else if (w[0] == "window" && (w.size() == 15 || w.size() == 16)) {
            Window win;
            // A 16th word, "0", turns reflow off; without it (as files before
            // it were written) reflow is on.
            if (w.size() == 16) {
                if (w[15] != "0") return bad("tiene una ventana mal escrita"_cp);
                win.reflow = false;
            }
            int v[14];
            const int lows[14] = {0, -kMaxCoord, -kMaxCoord, -kMaxCoord, -kMaxCoord, 1, 1, 0,
                                  -kMaxCoord, -kMaxCoord, -kMaxCoord, -kMaxCoord, 1, 0};
            const int highs[14] = {65535, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, 1,
                                   kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, 1000000, 1000000};
            for (int i = 0; i < 14; ++i)
                if (!number(w[static_cast<std::size_t>(i) + 1], lows[i], highs[i], v[i])) return bad("tiene una ventana mal escrita"_cp);
            win.lesson = v[0];
            win.bounds = TRect(v[1], v[2], v[3], v[4]);
            win.area = {v[5], v[6]};
            win.zoomed = v[7] != 0;
            win.unzoomed = TRect(v[8], v[9], v[10], v[11]);
            win.topLine = v[12];
            win.column = v[13];
            if (win.bounds.Empty() || win.unzoomed.Empty()) return bad("tiene una ventana mal escrita"_cp);
            const int count = lines(win.lesson);
            if (count < 0) return bad("nombra un tema que no existe"_cp);
            if (win.topLine > count) return bad("nombra una línea que no existe"_cp);
            out.windows.push_back(win);
        } else if (w[0] == "bookmark" && w.size() == 3) {
            Bookmark b;
            if (!number(w[1], 0, 65535, b.lesson) || !number(w[2], 1, 1000000, b.line))
                return bad("tiene un marcador mal escrito"_cp);
            const int count = lines(b.lesson);
            if (count < 0) return bad("nombra un tema que no existe"_cp);
            if (b.line > count) return bad("nombra una línea que no existe"_cp);
            if (out.bookmarks.size() >= kMaxBookmarks) return bad("tiene demasiados marcadores"_cp);
            out.bookmarks.push_back(b);
        } else if (w[0] == "read" && w.size() == 2) {
            int lesson = 0;
            if (!number(w[1], 0, 65535, lesson)) return bad("tiene una lección leída mal escrita"_cp);
            if (lines(lesson) < 0) return bad("nombra un tema que no existe"_cp);
            if (!out.read.empty() && out.read.back() >= lesson) return bad("tiene una lección leída mal escrita"_cp);
            out.read.push_back(lesson);
        } else if (w[0] == "place" && w.size() == 3 && !out.lastPlace) {
            Bookmark p;
            if (!number(w[1], 0, 65535, p.lesson) || !number(w[2], 1, 1000000, p.line))
                return bad("tiene el último sitio leído mal escrito"_cp);
            const int count = lines(p.lesson);
            if (count < 0) return bad("nombra un tema que no existe"_cp);
            if (p.line > count) return bad("nombra una línea que no existe"_cp);
            out.lastPlace = p;
        } else if (w[0] == "history" && w.size() == 3) {
            int id = 0;
            std::string entry;
            if (!number(w[1], 0, 255, id) || !unescaped(w[2], entry) || entry.empty())
                return bad("tiene una entrada de historia mal escrita"_cp);
            if (out.histories.empty() || out.histories.back().id != id) {
                for (const History& h : out.histories)
                    if (h.id == id) return bad("tiene una entrada de historia mal escrita"_cp);
                out.histories.push_back({static_cast<std::uint8_t>(id), {}});
            }
            out.histories.back().entries.push_back(std::move(entry));
        } else {
            return bad("tiene una línea que no se entiende"_cp);
        }
    }
    if (first) return bad("está vacío"_cp);
    if (!ended) return bad("está incompleto"_cp);
    return true;
}
