#pragma once
// Radio buttons: the value is the index of the one chosen item; moving the
// focus chooses too.
#include "framework/dialogs/TCluster.h"

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    bool Mark(int item) const override { return item == value; }
    void Press(int item) override;
    void MovedTo(int item) override { Press(item); }
    void SetData(const void* rec) override;

protected:
    std::string_view icon() const override { return " ( ) "; }
    char markChar() const override { return '\x07'; }  // •
};
