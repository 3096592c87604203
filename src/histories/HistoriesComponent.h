#pragma once
// The input lines' histories, kept between runs.
#include "course/Component.h"

class THistoryList;

class HistoriesComponent : public Component {
public:
    // The lists of the application's context.
    explicit HistoriesComponent(THistoryList& lists) : Component({}), lists_(lists) {}

    bool Run(std::uint16_t) override { return false; }
    void Keep(DesktopState& state) const override;
    // Added back oldest first, so each list is as it was.
    void Restore(const DesktopState& state) override;

private:
    THistoryList& lists_;
};
