#pragma once
// What a terminal sends for the mouse (SGR reports) and how it names PC
// colours, for the tests that drive programs in a pty. Columns and rows
// count from 0 here, from 1 on the wire.
#include <string>

namespace terminal_input {

inline std::string mouseReport(int code, int x, int y, char final) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + final;
}
inline std::string press(int x, int y) { return mouseReport(0, x, y, 'M'); }
inline std::string release(int x, int y) { return mouseReport(0, x, y, 'm'); }
inline std::string drag(int x, int y) { return mouseReport(32, x, y, 'M'); }
inline std::string wheelDown(int x, int y) { return mouseReport(65, x, y, 'M'); }
inline std::string click(int x, int y) { return press(x, y) + release(x, y); }

// A PC colour as the terminal's palette index (PC blue is 1, ANSI blue 4).
inline int ansi(int pc) {
    static const int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (pc & 8) + map[pc & 7];
}

} // namespace terminal_input
