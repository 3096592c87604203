#pragma once
// The interior of a lesson window: decodes its block into lines once and
// draws the visible rows, examples in their own colour and highlights in
// theirs (lessons/model holds the format). Narrower than the text, it wraps
// prose again at its width while reflow is on; rows then differ from lines,
// and every position it is told or tells is a place in the lines.
#include "framework/views/TScroller.h"
#include "lessons/model/Lesson.h"
#include "lessons/model/LessonLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TLessonViewer : public TScroller {
public:
    // Whether memory has run short, asked while a text is read: the lines
    // read so far are kept then. None: memory never runs short.
    using MemoryCheck = std::function<bool()>;

    TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const char* text,
                  MemoryCheck shortOfMemory = {});
    ~TLessonViewer() override;

    bool Loaded = false;

    // A span shown in the selection colour of the window's palette (a search
    // hit): from a line (from 0) and a column of that line's visible
    // text to an end, past its last character, that may lie on a later line.
    struct Mark {
        int line = 0, column = 0, endLine = 0, endColumn = 0;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    static constexpr int kMarkRow = 2;  // the row a marked line is scrolled to, from 0
    // Marks the span and scrolls its start to the third row, as far as the
    // text allows, and sideways as far as needed to show its start.
    void ShowMark(const Mark& mark);
    void ClearMark();
    const std::optional<Mark>& CurrentMark() const { return mark_; }

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    bool Valid(std::uint16_t command) override;
    // Another block in place of this one, shown from its first line.
    void ShowText(const char* text);

    // Whether some row is wider than the viewer, so that it scrolls sideways.
    bool Wider() const { return limit.x > size.x; }
    // The lines as they are drawn: text without marks, TABs as blanks,
    // highlights carried from the line before where it closes them.
    const std::vector<LessonLine>& Shown() const { return lesson_.lines; }
    const Lesson& lesson() const { return lesson_; }
    const LessonLayout& layout() const { return layout_; }

    // The lesson's line at the top row, from 1 (0 with no lines), and how
    // many lines it has, whatever the wrapping.
    int TopLine() const;
    int LineCount() const { return static_cast<int>(lesson_.lines.size()); }
    // Whether the last row is in view of a text taller than the viewer.
    bool AtEnd() const { return limit.y > size.y && delta.y + size.y >= limit.y; }
    // Scrolls the row that shows a line (from 1) to the top, `column` columns
    // sideways.
    void ScrollToLine(int line, int column);

    // Reflow: prose wrapped at the viewer's width where it is narrower than
    // the text. On by default; the window's choice, kept with it.
    bool Reflow() const { return reflow_; }
    void SetReflow(bool on);

protected:
    bool rowsFollowDelta() const override { return true; }

private:
    void LoadText(const char* text);
    void scrollBy(int dx, int dy);
    void showSidewaysBar();
    void drawMark(TDrawBuffer& b, const LessonLayout::Piece& piece, std::uint8_t highlight) const;
    // The text columns to wrap prose at for a viewer `width` cells wide, 0
    // for none.
    int wrapFor(int width) const;
    // Lays the rows out again for a width, keeping the top row's place.
    void relayout(int width);
    LessonLayout::Place topPlace() const;

    MemoryCheck shortOfMemory_;
    Lesson lesson_;
    LessonLayout layout_;
    bool reflow_ = true;
    // The place the top row was last laid out or scrolled to, and that row.
    LessonLayout::Place anchor_;
    int anchorRow_ = 0;
    std::optional<Mark> mark_;
};
