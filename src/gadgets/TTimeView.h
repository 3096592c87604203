#pragma once
#include "framework/views/TView.h"

#include <cstdint>
#include <string>

// Hours and minutes; the text is renewed when the minute differs from the
// one last shown by at least Step.
class TTimeView : public TView {
public:
    explicit TTimeView(const TRect& bounds) : TView(bounds) {}

    std::uint8_t Step = 1;
    std::uint16_t LastMinute = 0xFFFF;
    std::string TimeText;  // at most 10 characters

    void Draw() override;
    virtual std::string FormatTime(std::uint16_t hour, std::uint16_t minute);
    virtual void Update();
};
