/*
 * Builds control sequences with variable parameters as strings; nothing is written to the terminal
 * here.
 */
#include "framework/platform/terminal/TerminalProtocol.h"

namespace protocol {

namespace {

// One is the default count, so panUp(1) gives CSI S, while repeatLast(1) keeps it: CSI 1 b.
std::string csi(int n, char final, bool countOne) {
    return "\x1b[" + (n == 1 && !countOne ? std::string() : std::to_string(n)) + final;
}

} // namespace

std::string rendition(std::string_view params) { return "\x1b[" + std::string(params) + "m"; }
std::string panUp(int n) { return csi(n, 'S', false); }
std::string panDown(int n) { return csi(n, 'T', false); }
std::string repeatLast(int n) { return csi(n, 'b', true); }

std::string setMargins(int left, int right) {
    return "\x1b[" + std::to_string(left + 1) + ";" + std::to_string(right + 1) + "s";
}

} // namespace protocol
