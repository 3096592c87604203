#pragma once
// Writes text (code page 437) to standard output, through the platform so
// that it lands where the terminal expects it and tests can read it.
#include <string_view>

void PrintStr(std::string_view text);
