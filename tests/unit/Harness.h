#pragma once
// Runs a program on the headless platform, one batch of input at a time.
#include "framework/program/TProgram.h"
#include "framework/platform/HeadlessPlatform.h"

#include <memory>
#include <stdexcept>
#include <string>

// A fresh headless platform for the lifetime of a test; the programs of the
// test are built on it.
class HeadlessScope {
public:
    explicit HeadlessScope(TPoint size = {80, 25}, PaletteKind kind = PaletteKind::Color)
        : owned_(std::make_unique<HeadlessPlatform>(size, kind)), platform(owned_.get()) {
        // A modal loop that runs dry of input would wait for ever.
        platform->onIdleWait = [this] {
            if (platform->inputEmpty() && ++dryWaits > 50) throw std::runtime_error("a loop waits for input that never comes");
        };
    }
    HeadlessScope(const HeadlessScope&) = delete;
    HeadlessScope& operator=(const HeadlessScope&) = delete;

private:
    std::unique_ptr<HeadlessPlatform> owned_;

public:
    HeadlessPlatform* platform;
    int dryWaits = 0;
};

// Handles every queued event (and what they post) through the program's own
// loop steps, then paints and flushes.
inline void pump(TProgram& app, HeadlessScope& scope) {
    scope.dryWaits = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        TEvent e;
        const int waits = scope.platform->waits;
        app.GetEvent(e);
        if (e.what == evNothing) {
            // An event the status line took comes back empty too; only a
            // wait that found nothing means the input has run dry.
            if (scope.platform->waits != waits && scope.platform->inputEmpty()) break;
            continue;
        }
        app.HandleEvent(e);
        app.collectGarbage();
    }
    app.flushScreen();
}

inline std::string row(HeadlessScope& s, int y) { return s.platform->screen.rowText(y); }
inline TCell cell(HeadlessScope& s, int x, int y) { return s.platform->screen.at(x, y); }
