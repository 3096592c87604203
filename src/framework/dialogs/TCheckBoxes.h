#pragma once
// Check boxes: each item switches its own bit of the value on and off.
#include "framework/dialogs/TCluster.h"

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    bool Mark(int item) const override { return item < 16 && (value & (1u << item)) != 0; }
    void Press(int item) override;

protected:
    std::string_view icon() const override { return " [ ] "; }
    char markChar() const override { return 'X'; }
};
