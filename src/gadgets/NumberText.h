#pragma once
#include <cstdint>
#include <string>

// Decimal text of a value: a leading "-" when negative, no padding or grouping.
std::string DecimalText(std::int32_t value);
// Decimal text padded on the left with "0" to two characters.
std::string TwoDigits(std::uint16_t value);
