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
    std::optional<double> idleCpuMs, idleWakeups, idleBytes;
    bool idleCpuExact = true;       // nanoseconds from schedstat, else clock ticks
    bool idleMinuteChanged = false; // the clock's minute turned during the idle time
    std::optional<double> startPeakMb, allOpenPeakMb;
    std::optional<double> quitMs;
    std::vector<std::string> problems;
};
