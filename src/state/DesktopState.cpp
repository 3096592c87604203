/*
 * Turns the desktop's state into items of the state file and back. write() puts out one item for
 * each window, bookmark, lesson read and history entry, and one for the last place if there is
 * one; readItem() takes them singly, checks ranges and the course's line counts, and adds what
 * passes to the same members. Reading adds and does not replace, so a load starts from an empty
 * state. Order in the file is order in memory, except for the lessons read, which are sorted.
 */
#include "state/DesktopState.h"

#include "framework/base/Cp437Literal.h"

#include <algorithm>

using namespace cp437::literals;

namespace {

// Far beyond any screen, near enough that nothing overflows.
constexpr int kMaxCoord = 10000;
// Bounds what a file may say of a line or a column; lines are checked again against the lesson's
// real count.
constexpr int kMaxLine = 1000000;

std::string named(std::string_view before, int n, std::string_view after = {}) {
    return std::string(before) + std::to_string(n) + std::string(after);
}

// What the course says of a lesson's line: empty when it has it.
std::string missing(std::string_view what, int lesson, int line, const DesktopState::LineCount& lines) {
    // The last line is still good: in a lesson of 40 lines, 40 passes and 41 is refused.
    const int count = lines(lesson);
    if (count < 0) return std::string(what) + named(" del tema ", lesson, ", que ya no existe");
    if (line > count) return std::string(what) + named(" del tema ", lesson) + named(" en la línea "_cp, line, ", que el tema ya no tiene"_cp);
    return {};
}

} // namespace

void DesktopState::write(StateWriter& out) const {
    for (const Window& w : windows) {
        auto line = out.item("window");
        // The order of these 14 numbers is the file's format: lows, highs and v in readItem() are
        // indexed by it, so they must change together.
        line.numbers({w.lesson, w.bounds.a.x, w.bounds.a.y, w.bounds.b.x, w.bounds.b.y, w.area.x, w.area.y, w.zoomed ? 1 : 0,
                      w.unzoomed.a.x, w.unzoomed.a.y, w.unzoomed.b.x, w.unzoomed.b.y, w.topLine, w.column});
        if (!w.reflow) line.number(0);  // a 15th field only when wrapping is off, as files before it had none
    }
    for (const Bookmark& b : bookmarks) out.item("bookmark").numbers({b.lesson, b.line});
    for (int lesson : read) out.item("read").number(lesson);
    if (lastPlace) out.item("place").numbers({lastPlace->lesson, lastPlace->line});
    // Each entry repeats its history's id, and a history without entries leaves nothing in the
    // file.
    for (const History& h : histories)
        for (const std::string& e : h.entries) out.item("history").number(h.id).text(e);
}

StateItem::Verdict DesktopState::readItem(const StateItem& item, const LineCount& lines) {
    using V = StateItem::Verdict;
    if (item.kind() == "window") {
        int v[14];
        // By index: 0 the lesson, 1 to 4 the bounds, 5 and 6 the area, 7 zoomed, 8 to 11 the
        // unzoomed bounds, 12 the top line, 13 the column.
        const int lows[14] = {0, -kMaxCoord, -kMaxCoord, -kMaxCoord, -kMaxCoord, 1, 1, 0,
                              -kMaxCoord, -kMaxCoord, -kMaxCoord, -kMaxCoord, 1, 0};
        const int highs[14] = {65535, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, 1,
                               kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord, kMaxLine, kMaxLine};
        int reflowOff = 0;
        // Fourteen fields mean that prose is wrapped. A fifteenth is accepted only as 0, so a
        // window that ends in 1 is dropped.
        bool ok = item.fields() == 14 || (item.fields() == 15 && item.number(14, 0, 0, reflowOff));
        for (std::size_t i = 0; ok && i < 14; ++i) ok = item.number(i, lows[i], highs[i], v[i]);
        if (!ok) return V::dropped(std::string("una ventana mal escrita"_cp));
        Window w{v[0], TRect(v[1], v[2], v[3], v[4]), {v[5], v[6]}, v[7] != 0, TRect(v[8], v[9], v[10], v[11]), v[12], v[13],
                 item.fields() == 14};
        // Coordinates can each be in range and still enclose nothing, as when both x are 10.
        if (w.bounds.Empty() || w.unzoomed.Empty())
            return V::dropped(named("la ventana del tema ", w.lesson, ", de un tamaño que ninguna pantalla tiene"_cp));
        if (std::string why = missing("la ventana", w.lesson, w.topLine, lines); !why.empty()) return V::dropped(why);
        windows.push_back(w);
        return V::used();
    }
    if (item.kind() == "bookmark") {
        Bookmark b;
        if (item.fields() != 2 || !item.number(0, 0, 65535, b.lesson) || !item.number(1, 1, kMaxLine, b.line))
            return V::dropped(std::string("un marcador mal escrito"_cp));
        if (std::string why = missing("el marcador", b.lesson, b.line, lines); !why.empty()) return V::dropped(why);
        bookmarks.push_back(b);
        return V::used();
    }
    if (item.kind() == "history") {
        int id = 0;
        std::string entry;
        if (item.fields() != 2 || !item.number(0, 0, 255, id) || !item.text(1, entry) || entry.empty())
            return V::dropped(std::string("una entrada de historia mal escrita"_cp));
        // Entries of one id gather in one History, each put at the end, so newest first in the
        // file stays newest first here. The limit of 255 above lets the id fit its byte.
        auto h = std::find_if(histories.begin(), histories.end(), [&](const History& x) { return x.id == id; });
        if (h == histories.end()) h = histories.insert(histories.end(), History{static_cast<std::uint8_t>(id), {}});
        h->entries.push_back(std::move(entry));
        return V::used();
    }
    if (item.kind() == "read") {
        int lesson = 0;
        if (item.fields() != 1 || !item.number(0, 0, 65535, lesson))
            return V::dropped(std::string("una lección leída mal escrita"_cp));
        if (lines(lesson) < 0) return V::dropped(named("el tema leído "_cp, lesson, ", que ya no existe"_cp));
        // Kept ascending and once each, whatever order the file had.
        const auto at = std::lower_bound(read.begin(), read.end(), lesson);
        // A repeated lesson still counts as used: 5, 3, 5 leaves 3, 5 and reports nothing.
        if (at == read.end() || *at != lesson) read.insert(at, lesson);
        return V::used();
    }
    if (item.kind() == "place") {
        Bookmark p;
        // A second place is refused and the first one stands.
        if (item.fields() != 2 || !item.number(0, 0, 65535, p.lesson) || !item.number(1, 1, kMaxLine, p.line) || lastPlace)
            return V::dropped(std::string("el último sitio leído, mal escrito"_cp));
        if (std::string why = missing("el último sitio leído"_cp, p.lesson, p.line, lines); !why.empty()) return V::dropped(why);
        lastPlace = p;
        return V::used();
    }
    // Not dropped: the caller decides, by the file's format, whether an unknown kind is an error
    // or just newer.
    return V::unknown();
}

StateSections::Section DesktopState::section(const LineCount& lines) {
    // Both functions hold this object's address, so it must stay where it is for as long as the
    // section is used; the line counter is copied.
    return {[this](StateWriter& out) { write(out); }, [this, lines](const StateItem& item) { return readItem(item, lines); }, {}};
}
