#pragma once
// The interior of a lesson window: splits its block into lines once and
// draws the visible rows, examples in their own colour and highlights in
// theirs (lessons/model holds the format).
#include "framework/views/TScroller.h"
#include "lessons/TLessonLineCollection.h"
#include "lessons/model/LessonLine.h"

#include <memory>
#include <optional>
#include <vector>

class TLessonViewer : public TScroller {
public:
    TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const char* text);
    ~TLessonViewer() override;

    std::unique_ptr<TLessonLineCollection> Lines;
    bool Loaded = false;

    // A span shown in the selection colour of the window's palette (a search
    // hit): from a line (a row, from 0) and a column of that line's visible
    // text to an end, past its last character, that may lie on a later line.
    struct Mark {
        int line = 0, column = 0, endLine = 0, endColumn = 0;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    static constexpr int kMarkRow = 2;  // the row a marked line is scrolled to, from 0
    // Marks the span and scrolls its line to the third row, as far as the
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

    // Whether some line is wider than the viewer, so that it scrolls sideways.
    bool Wider() const { return limit.x > size.x; }
    // The stored lines as they are drawn: text without marks, TABs as
    // blanks, highlights carried from the line before where it closes them.
    const std::vector<LessonLine>& Shown() const { return shown_; }

protected:
    bool rowsFollowDelta() const override { return true; }

private:
    void LoadText(const char* text);
    void scrollBy(int dx, int dy);
    void showSidewaysBar();
    void drawMark(TDrawBuffer& b, int line, std::uint8_t highlight) const;

    std::vector<LessonLine> shown_;
    std::optional<Mark> mark_;
};
