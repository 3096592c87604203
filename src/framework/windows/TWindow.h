#pragma once
// A framed, movable window: close, zoom and resize through its frame, the
// keyboard or commands.
#include "framework/windows/TFrame.h"
#include "framework/views/TGroup.h"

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
    // Called once the window is first inserted (Setup), so an override
    // takes effect.
    virtual TFrame* InitFrame(const TRect& bounds);
    virtual void Zoom();
    TScrollBar* StandardScrollBar(std::uint16_t aOptions);

    // The bounds the window was given (by opening, moving, sizing, zooming,
    // tiling or cascading), kept whatever the size of its owner: what it
    // shows is these fitted to the owner (fittedBounds), so a trip through a
    // smaller owner gives them back exactly.
    TRect ownBounds() const { return own_; }
    // Whether its own bounds are the owner's whole extent, which it then
    // keeps filling as the owner changes (a zoomed window, say).
    bool fillsOwner() const { return fills_; }
    // Gives the window new bounds of its own and shows them fitted.
    void Place(const TRect& bounds);
    // The same, for bounds given in an owner of size `area` (as they were
    // kept from another run): fitted as they would have been there.
    void Place(const TRect& bounds, TPoint area);
    // The owner's size when its own bounds were given.
    TPoint ownArea() const { return ownArea_; }
    // Its own bounds fitted to the owner as it is now: a window that does not
    // fit is moved and, down to its minimum size, shrunk so that its frame
    // stays inside (as far as it was inside when placed); a centred one
    // that was never moved stays centred.
    virtual TRect fittedBounds() const;

    void Setup() override;
    void CalcBounds(TRect& bounds, TPoint delta) override;
    void ChangeBounds(const TRect& bounds) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Its frame paints every cell, the interior included.
    bool paintsWholeArea() const override { return frame != nullptr && frame->owner == this; }

protected:
    // Moving and sizing from the keyboard (cmResize).
    void keyboardResize();

private:
    // Takes the bounds it shows now as its own, against the owner's size now.
    void remember(const TRect& bounds);
    void remember(const TRect& bounds, TPoint area);

    TRect own_;
    TPoint ownArea_;        // the owner's size when own_ was given
    bool fills_ = false;
    bool centred_ = true;   // never moved from where its owner centred it
    const TGroup* placedIn_ = nullptr;  // the owner own_ was taken in; never dereferenced
};
