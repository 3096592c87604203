#pragma once
// Bytes that came from outside (an argument, the environment, a file name)
// as they can be shown on a terminal safely: printable ASCII as it is, any
// other byte and the backslash as \xHH, so that they cannot drive it.
#include <string>
#include <string_view>

std::string shownBytes(std::string_view bytes);
