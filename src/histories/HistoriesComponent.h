#pragma once
// The input lines' histories, kept between runs.
#include "course/Component.h"

class HistoriesComponent : public Component {
public:
    HistoriesComponent() : Component({}) {}

    bool Run(std::uint16_t) override { return false; }
    void Keep(DesktopState& state) const override;
    // Added back oldest first, so each list is as it was.
    void Restore(const DesktopState& state) override;
};
