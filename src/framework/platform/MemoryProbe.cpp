#include "framework/platform/MemoryProbe.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// A "Name:   123 kB" line of a /proc status file, in bytes.
std::uint64_t procField(const char* path, const std::string& name) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) != 0 || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t kb = 0;
        if (fields >> kb) return kb * 1024;
    }
    return kUnknown;
}

// One number in a file, "max" meaning no limit.
std::uint64_t fileNumber(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word == "max") return kUnknown;
    try {
        return std::stoull(word);
    } catch (...) {
        return kUnknown;
    }
}

// The cgroup v2 directory of this process, from its "0::/path" line.
std::string cgroupDir() {
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("0::", 0) == 0) return "/sys/fs/cgroup" + line.substr(3);
    return {};
}

std::uint64_t headroom(std::uint64_t limit, std::uint64_t used) {
    if (limit == kUnknown) return kUnknown;
    if (used == kUnknown) return limit;
    return limit > used ? limit - used : 0;
}

} // namespace

std::uint64_t SystemMemoryProbe::availableBytes() const {
    std::uint64_t avail = procField("/proc/meminfo", "MemAvailable");
    if (const std::string dir = cgroupDir(); !dir.empty())
        avail = std::min(avail, headroom(fileNumber(dir + "/memory.max"), fileNumber(dir + "/memory.current")));
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY)
        avail = std::min(avail, headroom(as.rlim_cur, procField("/proc/self/status", "VmSize")));
    return avail;  // nothing known: no limit to report
}
