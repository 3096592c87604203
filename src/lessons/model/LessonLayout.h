#pragma once
// The rows a lesson is shown in at a width: one row a line, or, for a prose
// paragraph wider than the width, its words wrapped again at it. A row is
// made of pieces, each a run of one line's text put at a column of the row,
// so highlights and search marks stay with the lines' own columns and the
// lines themselves are never copied.
#include "lessons/model/Lesson.h"

#include <span>
#include <vector>

class LessonLayout {
public:
    struct Piece {
        int line = 0;    // index in the lesson, from 0
        int column = 0;  // where the run starts in that line's text
        int at = 0;      // where it stands in the row, in columns of text
        int length = 0;
    };
    struct Place {
        int line = 0;
        int column = 0;
    };
    // The text columns of an 80-column window: at this width and wider no
    // line is wrapped.
    static constexpr int kFullWidth = 76;

    // wrapAt: the text columns to wrap prose at, 0 for none (every line its
    // own row); paragraphs whose lines all fit keep their lines.
    void build(const Lesson& lesson, int wrapAt);

    int wrapAt() const { return wrapAt_; }
    int rowCount() const { return static_cast<int>(starts_.size()); }
    std::span<const Piece> row(int r) const;
    // Columns of text of the widest row.
    int widest() const { return widest_; }
    // Where a row starts in the lesson's lines.
    Place placeOf(int r) const;
    // The row that shows a place: the last that starts at or before it.
    int rowOf(Place p) const;
    // The column of its row where a place stands.
    int columnOf(Place p) const;

private:
    void addLine(const Lesson& lesson, int line);
    void wrap(const Lesson& lesson, const ProseParagraph& p);
    void startRow();
    void put(int line, int column, int at, int length);

    int wrapAt_ = 0;
    int widest_ = 0;
    std::vector<Piece> pieces_;
    std::vector<int> starts_;  // each row's first piece
};
