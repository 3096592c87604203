#pragma once
// What /proc tells about a running process, summed over its threads.
#include <cstdint>
#include <sys/types.h>

struct ProcessStats {
    std::uint64_t cpuNs = 0;          // time on a CPU (schedstat, else utime + stime)
    bool cpuExact = false;            // from schedstat, in nanoseconds
    std::uint64_t contextSwitches = 0; // voluntary + involuntary
    std::uint64_t peakRssBytes = 0;   // VmHWM
    std::uint64_t rssBytes = 0;       // VmRSS
    std::uint64_t writeCalls = 0;     // write system calls so far (io: syscw)

    static ProcessStats read(pid_t pid);
};
