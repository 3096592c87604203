#pragma once
#include "framework/TView.h"

#include <cstdint>
#include <string>

// The memory still available to the program, as "Libre: <n> K".
class TFreeMemView : public TView {
public:
    explicit TFreeMemView(const TRect& bounds) : TView(bounds) {}

    std::int32_t LastKB = 0;

    void Draw() override;
    void Update();

    // The text for a number of kilobytes in a view of the given width: in
    // K while it fits, else in whole M, else in whole G, so that the figure
    // shown is never cut.
    static std::string freeText(std::int64_t kb, int width);
};
