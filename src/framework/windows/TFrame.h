#pragma once
// The frame of a window: border, title, icons and the resize corner. It
// turns mouse actions on itself into window commands and drags.
#include "framework/views/TView.h"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

private:
    // Follows the mouse while the button is held; true when released over
    // the icon at columns [x, x+3) of the top row.
    bool trackIcon(TEvent& event, int x);
    void dragWindow(TEvent& event, std::uint8_t mode);
};
