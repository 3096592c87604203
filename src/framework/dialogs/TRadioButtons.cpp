#include "framework/dialogs/TRadioButtons.h"

void TRadioButtons::Press(int item) {
    if (item >= 0 && item < static_cast<int>(strings.size())) value = static_cast<std::uint16_t>(item);
}

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    sel = value;
}
