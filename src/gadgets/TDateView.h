#pragma once
#include "framework/views/TView.h"

#include <cstdint>

// The date as day-month-year, without leading zeros ("5-3-97").
class TDateView : public TView {
public:
    explicit TDateView(const TRect& bounds) : TView(bounds) {}

    std::uint16_t LastDay = 0;

    void Draw() override;
    void Update();
};
