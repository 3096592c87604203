#pragma once
// The interior of a lesson window: splits its block into lines once and
// draws the visible rows, examples in their own colour and highlights in
// theirs (lessons/model holds the format).
#include "framework/TScroller.h"
#include "lessons/TLessonLineCollection.h"
#include "lessons/model/LessonLine.h"

#include <memory>
#include <vector>

class TLessonViewer : public TScroller {
public:
    TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const char* text);
    ~TLessonViewer() override;

    std::unique_ptr<TLessonLineCollection> Lines;
    bool Loaded = false;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    bool Valid(std::uint16_t command) override;

    // Whether some line is wider than the viewer, so that it scrolls sideways.
    bool Wider() const { return limit.x > size.x; }
    // The stored lines as they are drawn: text without marks, TABs as
    // blanks, highlights carried from the line before where it closes them.
    const std::vector<LessonLine>& Shown() const { return shown_; }

private:
    void LoadText(const char* text);
    void scrollBy(int dx, int dy);
    void showSidewaysBar();

    std::vector<LessonLine> shown_;
};
