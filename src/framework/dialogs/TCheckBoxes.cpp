#include "framework/dialogs/TCheckBoxes.h"

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 16) value = static_cast<std::uint16_t>(value ^ (1u << item));
}
