#pragma once
// A framed, movable window: close, zoom and resize through its frame, the
// keyboard or commands.
#include "framework/TFrame.h"
#include "framework/TGroup.h"

#include <string>

class TFrame;
class TScrollBar;

constexpr std::uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
constexpr int wnNoNumber = 0;
constexpr int wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
constexpr std::uint16_t sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;
constexpr TPoint minWinSize{16, 6};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int number);
    ~TWindow() override;

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    int number = wnNoNumber;
    int palette = wpBlueWindow;
    TFrame* frame = nullptr;  // a subview; not owning
    std::string title;        // at most 80 characters, code page 437

    virtual void Close();
    virtual std::string GetTitle(int maxSize) const;
    virtual TFrame* InitFrame(const TRect& bounds);
    virtual void Zoom();
    TScrollBar* StandardScrollBar(std::uint16_t aOptions);

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Its frame paints every cell, the interior included.
    bool paintsWholeArea() const override { return frame != nullptr && frame->owner == this; }

protected:
    // Moving and sizing from the keyboard (cmResize).
    void keyboardResize();
};
