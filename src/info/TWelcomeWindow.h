#pragma once
// The window behind all others, filling the desktop: a column of centred
// texts that wrap to the width it has and sit in the middle of its height,
// laid out again whenever its size changes. It cannot be selected, moved,
// sized or closed.
#include "framework/windows/TWindow.h"

#include <string>
#include <vector>

class TStaticText;

class TWelcomeWindow : public TWindow {
public:
    struct Block {
        std::string text;    // for a static text: CR between lines, 0x03 to centre one
        int gapBefore = 0;   // blank rows above it
        int blankAfter = 0;  // blank rows of its own below its lines
    };
    TWelcomeWindow(const TRect& bounds, std::vector<Block> blocks);

    void ChangeBounds(const TRect& bounds) override;

private:
    void layOut();

    std::vector<Block> blocks_;
    std::vector<TStaticText*> texts_;  // subviews, in block order; not owning
};
