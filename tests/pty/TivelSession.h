#pragma once
// A test that runs the built tivel in an 80x25 pty: started, shown its
// welcome window before the test, quit with Alt-X afterwards if still running.
#include "support/PtyTerminal.h"

#include <gtest/gtest.h>

#include <string>

class TivelSession : public ::testing::Test {
protected:
    explicit TivelSession(PtyOptions o = {}) : t(withProgram(std::move(o))) {}
    static PtyOptions withProgram(PtyOptions o) {
        o.program = testBinary("tivel");
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(t.waitForText("TIVEL V2.15"));
        settle();
    }
    void TearDown() override {
        if (!t.waitExit(0)) {
            t.send("\x1bx");
            t.waitExit();
        }
    }
    void settle() { t.waitQuiet(120, 3000); }
    // Sends a key and waits for the screen to settle; a lone Esc waits past
    // the escape delay first.
    void key(const std::string& k) {
        t.send(k);
        if (k == "\x1b") t.pump(120);
        settle();
    }
    void esc() { key("\x1b"); }
    // n cells of a row from column x, as text.
    std::string cells(int row, int x, int n) const {
        std::string s;
        for (int i = x; i < x + n; ++i) s += t.cell(i, row).text;
        return s;
    }
    PtyTerminal t;
};
