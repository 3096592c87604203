#pragma once
// "línea 173 de 455" on the bottom frame of a lesson window, in the frame's
// colours: the number of the line on the top row and how many there are.
// It sits over the frame's right part and redraws itself, alone, when the
// text scrolls, so a scroll costs the few cells whose digits changed. It is
// hidden where the frame has no room for it beside the corner and a
// sideways bar.
#include "framework/views/TView.h"

#include <string>

class TLessonViewer;

class TLessonPosition : public TView {
public:
    // bounds: one row, as wide as widthFor(the number of lines).
    TLessonPosition(const TRect& bounds, const TLessonViewer* aViewer);

    static int widthFor(int lines);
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
