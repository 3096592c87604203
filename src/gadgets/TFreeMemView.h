#pragma once
#include "framework/views/TView.h"

#include <cstdint>
#include <string>

// The memory still available to the program, as "Libre: <n> K".
class TFreeMemView : public TView {
public:
    explicit TFreeMemView(const TRect& bounds) : TView(bounds) {}

    std::int32_t LastKB = 0;  // the figure behind the text shown
    // The figure moves all the time; read more often than this, it would
    // only wake the program to show noise.
    static constexpr std::int64_t readEveryMs = 5000;

    void Draw() override;
    // Reads the figure when it is due and the view is shown; redraws when
    // its text differs from the one shown.
    void Update();
    // Milliseconds until Update reads again; -1 while the view is hidden.
    int msUntilReading() const;

    // The text for a number of kilobytes in a view of the given width: in
    // K while it fits, else in whole M, else in whole G, so that the figure
    // shown is never cut.
    static std::string freeText(std::int64_t kb, int width);
    // A figure of `bytes` that moves, either way, by less than this keeps
    // its text at this width.
    static std::uint64_t textHoldsWithin(std::uint64_t bytes, int width);

private:
    void read();

    std::uint64_t bytes_ = 0;
    std::int64_t readMs_ = -1;  // monotonic time of the last reading; -1: none yet
    std::string shown_;         // the text last drawn, at shownWidth_
    int shownWidth_ = -1;
};
