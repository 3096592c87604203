#pragma once
// "línea 173 de 455" on the bottom frame of a lesson window, in the frame's
// colours: the number of the lesson's line on the top row and how many there
// are, whatever the wrapping; ", fin" after it once the last row is in view.
// It sits over the frame's right part and redraws itself, alone, when the
// text scrolls, so a scroll costs the few cells whose digits changed. It is
// hidden where the frame has no room for it beside the corner and a
// sideways bar.
#include "framework/views/TView.h"

#include <string>

class TLessonViewer;

class TLessonPosition : public TView {
public:
    // bounds: one row, as boundsIn gives.
    TLessonPosition(const TRect& bounds, const TLessonViewer* aViewer);

    // The cells of the position alone, and with the end after it.
    static int widthFor(int lines);
    static int wideFor(int lines);
    // Its place on the bottom frame of a window of that size: wide where
    // there is room for it, else as narrow as the position alone.
    static TRect boundsIn(TPoint window, int lines);
    // What it shows now, code page 437.
    std::string Text() const;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

private:
    void showWhereThereIsRoom();

    const TLessonViewer* viewer_;  // a sibling in the same window; not owning
};
