#pragma once
// What one run measured of one program; a figure left empty was not taken.
#include <optional>
#include <string>
#include <vector>

struct RunFigures {
    std::optional<double> firstFrameMs, firstFrameBytes, firstFrameWrites;
    std::optional<double> lineBytes, lineRows, lineLatencyMs, lineWrites;
    std::optional<bool> lineScrolled;  // the terminal moved the rows itself
    std::optional<double> pageBytes, pageRows, pageLatencyMs, pageWrites;  // per press
    std::optional<double> lineCpuMs, pageCpuMs;  // the program's CPU per press
    std::optional<double> idleCpuMs, idleWakeups, idleBytes;
    std::vector<double> idleWakeTimes;  // seconds into the idle time when the program woke (to 0.1 s)
    bool idleCpuExact = true;       // nanoseconds from schedstat, else clock ticks
    bool idleMinuteChanged = false; // the clock's minute turned during the idle time
    std::optional<double> startPeakMb, allOpenPeakMb;
    std::optional<double> quitMs;
    std::vector<std::string> problems;
};
