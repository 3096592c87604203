#pragma once
// The rows of a help page, in the colour of the page's static text, that
// scroll when the page is shown smaller than its text: the arrows, PgUp and
// PgDn, Home and End, the wheel and the page's scroll bars, each bar shown
// only while there is something that way to see.
#include "framework/views/TScroller.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class THelpText : public TScroller {
public:
    THelpText(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              std::span<const std::string_view> lines);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    void showBars();

    std::vector<std::string> lines_;
};
