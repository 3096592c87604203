/*
 * Works out which runs of lesson text stand on which screen row, and translates between rows and
 * places in the lesson. A build walks the lines in order, giving each its own row or handing a
 * too-wide prose paragraph to the word wrapper. Pieces go into one flat list, and a second list
 * marks where each row begins in it; the lookups read both. Pieces hold line indexes, not text, so
 * the layout must be built again when the lesson's lines or the width change.
 */
#include "lessons/model/LessonLayout.h"

#include <algorithm>

void LessonLayout::build(const Lesson& lesson, int wrapAt) {
    wrapAt_ = wrapAt;
    widest_ = 0;
    pieces_.clear();
    starts_.clear();
    pieces_.reserve(lesson.lines.size() + lesson.lines.size() / 2);
    starts_.reserve(lesson.lines.size() + lesson.lines.size() / 2);
    const int count = static_cast<int>(lesson.lines.size());
    int line = 0;
    for (const ProseParagraph& p : lesson.prose) {
        if (p.first >= count) break;  // a lesson cut short
        for (; line < p.first; ++line) addLine(lesson, line);
        const int last = std::min(p.last, count - 1);
        const bool fits = std::all_of(lesson.lines.begin() + p.first, lesson.lines.begin() + last + 1,
                                      [&](const LessonLine& l) { return static_cast<int>(l.text.size()) <= wrapAt; });
        // When the paragraph fits, line is not advanced, so a later addLine loop gives its lines a
        // row each.
        if (wrapAt > 0 && !fits) {
            wrap(lesson, {p.first, last, p.hang});
            line = last + 1;
        }
    }
    for (; line < count; ++line) addLine(lesson, line);
}

// Records the index the next piece will get, so it must be called before the row's first put.
void LessonLayout::startRow() { starts_.push_back(static_cast<int>(pieces_.size())); }

void LessonLayout::put(int line, int column, int at, int length) {
    pieces_.push_back({line, column, at, length});
    widest_ = std::max(widest_, at + length);
}

void LessonLayout::addLine(const Lesson& lesson, int line) {
    startRow();
    // An empty line still gets a piece, of length 0, because placeOf reads the first piece of a
    // row.
    put(line, 0, 0, static_cast<int>(lesson.lines[static_cast<std::size_t>(line)].text.size()));
}

void LessonLayout::wrap(const Lesson& lesson, const ProseParagraph& p) {
    // Keeps at least one column free for text on the following rows, however narrow the width.
    const int hang = std::min(p.hang, std::max(wrapAt_ - 1, 0));
    startRow();
    int x = 0;           // the next free column of the row
    bool empty = true;   // the row has no word yet
    for (int line = p.first; line <= p.last; ++line) {
        const std::string& text = lesson.lines[static_cast<std::size_t>(line)].text;
        const int size = static_cast<int>(text.size());
        bool grow = false;  // the row's last piece is this line's and may take the next word
        for (int pos = 0;;) {
            int begin = pos;
            while (begin < size && text[static_cast<std::size_t>(begin)] == ' ') ++begin;
            if (begin >= size) break;
            // Blanks inside a line stay as they are; a line break is one blank.
            int gap = pos == 0 ? 1 : begin - pos;
            if (line == p.first && pos == 0) x = begin;  // the first row keeps its indent
            int end = begin;
            while (end < size && text[static_cast<std::size_t>(end)] != ' ') ++end;
            int from = begin, length = end - begin;
            if (!empty && x + gap + length > wrapAt_) {
                startRow();
                x = hang;
                empty = true;
                grow = false;
            } else if (!empty) {
                x += gap;
            }
            // A word wider than a whole row is cut where the row ends.
            while (empty && length > std::max(wrapAt_ - x, 1)) {
                // At least one character is taken each time, so the loop ends. With width 10 and
                // hang 2, a 25-letter word starting at column 0 is cut into 10, 8 and 7.
                const int part = std::max(wrapAt_ - x, 1);
                put(line, from, x, part);
                from += part;
                length -= part;
                startRow();
                x = hang;
            }
            if (grow) {
                Piece& last = pieces_.back();
                // Measured from the piece's own start, so the blanks between its words are
                // included.
                last.length = end - last.column;
                widest_ = std::max(widest_, last.at + last.length);
            } else {
                put(line, from, x, length);
            }
            x += length;
            empty = false;
            grow = true;
            pos = end;
        }
    }
}

std::span<const LessonLayout::Piece> LessonLayout::row(int r) const {
    const auto from = static_cast<std::size_t>(starts_[static_cast<std::size_t>(r)]);
    // The last row has no successor and runs to the end of the pieces. The row number is not
    // checked here.
    const auto to = r + 1 < rowCount() ? static_cast<std::size_t>(starts_[static_cast<std::size_t>(r) + 1]) : pieces_.size();
    return std::span<const Piece>(pieces_).subspan(from, to - from);
}

LessonLayout::Place LessonLayout::placeOf(int r) const {
    if (r < 0 || r >= rowCount()) return {};
    const Piece& p = pieces_[static_cast<std::size_t>(starts_[static_cast<std::size_t>(r)])];
    return {p.line, p.column};
}

int LessonLayout::rowOf(Place place) const {
    // Rows start in ascending order of line and column, which the binary search depends on. A
    // place before the first row, or an empty layout, gives 0.
    auto before = [&](int r) {
        const Place s = placeOf(r);
        return s.line < place.line || (s.line == place.line && s.column <= place.column);
    };
    int lo = 0, hi = rowCount();  // the answer is the last row in [lo, hi) that is before
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (before(mid)) lo = mid;
        else hi = mid;
    }
    return lo;
}

int LessonLayout::columnOf(Place place) const {
    if (rowCount() == 0) return 0;
    const auto pieces = row(rowOf(place));
    // The end of a piece counts as inside it, so a place just past the last character is found. A
    // place no piece covers, such as blanks dropped at a wrap, falls back to the row's first
    // column.
    for (const Piece& p : pieces)
        if (p.line == place.line && place.column >= p.column && place.column <= p.column + p.length)
            return p.at + place.column - p.column;
    return pieces.front().at;
}
