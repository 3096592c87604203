#pragma once
// The program for the abuse tests (long runs of opening and closing, low
// memory, a terminal that goes): the course harness, with input handed over
// a batch at a time.
#include "CourseHarness.h"

struct CourseProgram : Course {
    using Course::Course;

    // Queues keys, then hands them all to the program.
    void keys(std::initializer_list<TKeyCode> codes) {
        Course::keys(codes);
        run();
    }
    // A command as the menus and hot keys post it, with whatever keys the
    // modal views it opens are to read already queued.
    void command(std::uint16_t cmd, std::initializer_list<TKeyCode> queued = {}) {
        Course::keys(queued);
        scope.dryWaits = 0;
        TEvent e = TEvent::command(cmd);
        app.HandleEvent(e);
        run();
    }
};
