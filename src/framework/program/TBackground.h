#pragma once
#include "framework/views/TView.h"

// The desktop's field of one repeated character.
class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char aPattern);
    char pattern;
    void Draw() override;
    TPalette GetPalette() const override;
    bool paintsWholeArea() const override { return true; }
};
