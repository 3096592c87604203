#include "framework/dialogs/TStaticText.h"

namespace {

constexpr char kCentre = '\x03';
constexpr char kNewLine = '\r';

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), text(aText) {}

TPalette TStaticText::GetPalette() const { return TPALETTE("\x06"); }

std::vector<TStaticText::Row> TStaticText::Layout(std::string_view s, int width, int maxRows) {
    std::vector<Row> rows;
    if (width <= 0) return rows;
    const auto w = static_cast<std::size_t>(width);
    std::size_t p = 0;
    bool lineStart = true;
    bool centred = false;
    while (p < s.size() && static_cast<int>(rows.size()) < maxRows) {
        if (lineStart) {
            centred = s[p] == kCentre;
            if (centred) ++p;
            lineStart = false;
        }
        std::size_t end = s.find(kNewLine, p);
        if (end == std::string_view::npos) end = s.size();
        std::string_view row;
        std::size_t next;
        if (end - p <= w) {
            row = s.substr(p, end - p);
            next = end;
        } else {
            // Break after the last word that fits; a blank right at the
            // width ends the row as well. A word wider than the row is split.
            std::size_t cut = p + w;
            if (s[cut] != ' ') {
                std::size_t space = s.rfind(' ', cut);
                if (space != std::string_view::npos && space > p && !trimRight(s.substr(p, space - p)).empty())
                    cut = space;
            }
            row = trimRight(s.substr(p, cut - p));
            next = cut;
            while (next < end && s[next] == ' ') ++next;
        }
        int x = centred ? (width - static_cast<int>(row.size())) / 2 : 0;
        rows.push_back({x < 0 ? 0 : x, row});
        p = next;
        if (p == end && p < s.size()) {  // the carriage return ends this line
            ++p;
            lineStart = true;
        }
    }
    return rows;
}

void TStaticText::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    const std::string s = GetText();
    const std::vector<Row> rows = Layout(s, size.x, size.y);
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', color, size.x);
        if (y < static_cast<int>(rows.size())) {
            const Row& r = rows[static_cast<std::size_t>(y)];
            b.MoveStr(r.x, r.text, color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}
