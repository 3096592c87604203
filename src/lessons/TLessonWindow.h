#pragma once
#include "framework/windows/TWindow.h"

#include <cstdint>
#include <functional>

class TLessonPosition;
class TLessonViewer;

// A framed, scrollable window over one lesson block.
class TLessonWindow : public TWindow {
public:
    // number: the window's number, if any; lesson: the lesson's number (its
    // command), 0 for a block of no lesson; shortOfMemory: as the viewer's.
    TLessonWindow(const TRect& bounds, std::string_view title, const char* text, int number = wnNoNumber,
                  std::uint16_t lesson = 0, std::function<bool()> shortOfMemory = {});

    // The short sideways bar on the bottom frame, from its third cell.
    static constexpr int sidewaysBarWidth = 12;

    const char* block;                // the lesson it shows
    TLessonViewer* viewer = nullptr;  // a subview; not owning

    std::uint16_t lesson() const { return lesson_; }
    // Reflow of its prose, as TLessonViewer::SetReflow; cmReflow toggles it.
    bool Reflow() const;
    void SetReflow(bool on);

    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    // Shows another lesson in this window, from its first line.
    void ShowLesson(std::string_view title, const char* text, std::uint16_t lesson);

private:
    std::uint16_t lesson_;
    TLessonPosition* position_ = nullptr;  // a subview; not owning
};
