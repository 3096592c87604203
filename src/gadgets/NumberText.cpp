/*
 * Turns numbers into text; TwoDigits makes 7 "07" but leaves 123 whole.
 */
#include "gadgets/NumberText.h"

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

std::string TwoDigits(std::uint16_t value) {
    std::string s = std::to_string(value);
    return s.size() >= 2 ? s : std::string(2 - s.size(), '0') + s;
}
