/*
 * Reads a process's figures from the text files Linux keeps under /proc. Memory and the write
 * count come from the process-wide files, while CPU time and context switches are added up over
 * the threads in the task directory. The helpers open their file anew for each figure and return 0
 * when the file or the field is missing, so a process that has gone reads as zeros, not as an
 * error.
 */
#include "ProcessStats.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A "Name:   123 kB" or "Name:  123" line of a status file.
std::uint64_t statusField(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The colon must follow the name directly, so a longer field name that begins the same way
        // doesn't match.
        if (line.compare(0, name.size(), name) != 0 || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t v = 0;
        fields >> v;
        return v;
    }
    return 0;
}

// A "name: 123" line of an io file.
std::uint64_t ioField(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::string key;
    std::uint64_t v = 0;
    while (in >> key >> v)
        if (key == name + ":") return v;
    return 0;
}

// utime + stime of a stat file, in clock ticks.
std::uint64_t statTicks(const std::string& path) {
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) return 0;
    std::istringstream fields(all.substr(close + 2));
    std::string skip;
    // Fields 3 to 13 are eleven words; after them the stream stands at utime, field 14, with stime
    // next.
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    std::uint64_t utime = 0, stime = 0;
    fields >> utime >> stime;
    return utime + stime;
}

} // namespace

ProcessStats ProcessStats::read(pid_t pid) {
    ProcessStats s;
    const std::string base = "/proc/" + std::to_string(pid);
    s.peakRssBytes = statusField(base + "/status", "VmHWM") * 1024;
    s.rssBytes = statusField(base + "/status", "VmRSS") * 1024;
    s.writeCalls = ioField(base + "/io", "syscw");
    DIR* tasks = ::opendir((base + "/task").c_str());
    if (!tasks) return s;
    // One thread without a readable schedstat makes the whole sum fall back to ticks, so
    // nanoseconds and ticks are never mixed in one total.
    bool exact = true;
    std::uint64_t ticks = 0;
    while (dirent* e = ::readdir(tasks)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = base + "/task/" + e->d_name;
        s.contextSwitches += statusField(task + "/status", "voluntary_ctxt_switches") +
                             statusField(task + "/status", "nonvoluntary_ctxt_switches");
        std::ifstream sched(task + "/schedstat");
        std::uint64_t ns = 0;
        if (sched >> ns) s.cpuNs += ns;
        else exact = false;
        ticks += statTicks(task + "/stat");
    }
    ::closedir(tasks);
    s.cpuExact = exact;
    // At 100 ticks per second a tick is worth 10,000,000 ns.
    if (!exact) s.cpuNs = ticks * (1'000'000'000ull / static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK)));
    return s;
}
