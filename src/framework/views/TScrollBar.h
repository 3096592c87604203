#pragma once
// A scroll bar: two arrows, the page areas and the position marker.
#include "framework/views/TView.h"

// Parts of a scroll bar under the mouse.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
              sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    virtual void ScrollDraw();
    virtual int ScrollStep(int part);

    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax);
    void SetStep(int aPgStep, int aArStep);
    void SetValue(int aValue);

    bool vertical() const { return size.x == 1; }
    // Cell of the marker along the bar, from 1 to length - 2.
    int GetPos() const;
    int GetSize() const;
    int partAt(TPoint local) const;

private:
    char chars_[4];  // arrow back, arrow forward, page area, marker
};
