#pragma once
// The interior of a lesson window: splits its block into lines once and
// draws the visible rows, examples in their own colour and highlights in
// theirs (lessons/model holds the format).
#include "framework/TScroller.h"
#include "lessons/TLessonLineCollection.h"

#include <memory>

class TLessonViewer : public TScroller {
public:
    TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const char* text);
    ~TLessonViewer() override;

    std::unique_ptr<TLessonLineCollection> Lines;
    bool Loaded = false;

    void Draw() override;
    void SetState(std::uint16_t aState, bool enable) override;
    bool Valid(std::uint16_t command) override;

private:
    void LoadText(const char* text);
};
