#pragma once
// What every attack on the built program checks: it came up and drew, it
// ended with the status a shell user expects, and it left the terminal as
// it found it.
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

// Up and drawn: the menu bar on the top row, and nothing more coming.
inline ::testing::AssertionResult drawn(PtyTerminal& t, int timeoutMs = 10000) {
    if (!t.waitForRow(0, "Curso", timeoutMs)) return ::testing::AssertionFailure() << "not drawn:\n" << t.screenText();
    t.waitQuiet(100, 3000);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult endsWith(PtyTerminal& t, int status, int timeoutMs = 10000) {
    auto st = t.waitExit(timeoutMs);
    if (!st) return ::testing::AssertionFailure() << "still running";
    if (st->shellStatus() != status) {
        const std::string& out = t.output();
        return ::testing::AssertionFailure() << "status " << st->shellStatus() << ", want " << status << "\n"
                                             << out.substr(out.size() > 300 ? out.size() - 300 : 0);
    }
    return ::testing::AssertionSuccess();
}

// The terminal as it was before the program: modes field by field, cursor
// shown, no mouse reporting, main screen, keypad and cursor keys normal.
inline ::testing::AssertionResult restored(const PtyTerminal& t) {
    const std::string modes = termiosDifference(t.initialTermios(), t.currentTermios());
    if (!modes.empty()) return ::testing::AssertionFailure() << "termios: " << modes;
    if (!t.modes().leftOn().empty()) return ::testing::AssertionFailure() << "left on: " << t.modes().leftOn();
    return ::testing::AssertionSuccess();
}
