#pragma once
// The area between the menu bar and the status line that holds the windows.
#include "framework/views/TGroup.h"

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    TBackground* background = nullptr;  // a subview; not owning

    // Called once the desktop is first inserted (Setup), so an override
    // takes effect.
    virtual TBackground* InitBackground();
    void Setup() override;
    // Arranges the visible tileable windows as a grid over r / stacked from r.
    void Tile(const TRect& r);
    void Cascade(const TRect& r);

    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    // With its background over all of it.
    bool paintsWholeArea() const override;

    // The windows that take part in tiling and cascading, front to back.
    std::vector<TView*> tileableViews() const;
};

// Grid cell i (row major, front window first) of n windows tiled over r.
TRect tileRect(const TRect& r, int n, int i);
