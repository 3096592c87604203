#include "framework/platform/MemoryProbe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <ctime>
#include <unistd.h>

namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

int openRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

// The file's text from its start; procfs and cgroupfs regenerate it per read.
std::string readAll(int fd) {
    if (fd < 0) return {};
    char buf[4096];
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

// A "Name:   123 kB" line, in bytes.
std::uint64_t kbField(const std::string& text, const char* name) {
    auto at = text.find(name);
    if (at == std::string::npos) return kUnknown;
    const char* p = text.c_str() + at + std::strlen(name);
    while (*p == ':' || *p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    unsigned long long kb = std::strtoull(p, &end, 10);
    return end == p ? kUnknown : kb * 1024;
}

// One number; "max" (or nonsense) means no limit.
std::uint64_t number(const std::string& text) {
    if (text.empty() || text.compare(0, 3, "max") == 0) return kUnknown;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    return end == text.c_str() ? kUnknown : v;
}

std::uint64_t headroom(std::uint64_t limit, std::uint64_t used) {
    if (limit == kUnknown) return kUnknown;
    if (used == kUnknown) return limit;
    return limit > used ? limit - used : 0;
}

} // namespace

SystemMemoryProbe::SystemMemoryProbe() {
    meminfo_ = openRead("/proc/meminfo");
    statm_ = openRead("/proc/self/statm");
    // The memory cgroup: version 2's unified line "0::/path", or version 1's
    // "N:memory:/path".
    int cgroups = openRead("/proc/self/cgroup");
    const std::string all = readAll(cgroups);
    if (cgroups >= 0) ::close(cgroups);
    for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
        end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        if (line.rfind("0::", 0) == 0 && cgroupLimitFd_ < 0) {
            std::string dir = "/sys/fs/cgroup" + line.substr(3);
            cgroupLimitFd_ = openRead(dir + "/memory.max");
            if (cgroupLimitFd_ >= 0) cgroupUsage_ = openRead(dir + "/memory.current");
        } else if (auto at = line.find(":memory:"); at != std::string::npos) {
            std::string dir = "/sys/fs/cgroup/memory" + line.substr(at + 8);
            int limit = openRead(dir + "/memory.limit_in_bytes");
            if (limit >= 0) {
                if (cgroupLimitFd_ >= 0) ::close(cgroupLimitFd_);
                if (cgroupUsage_ >= 0) ::close(cgroupUsage_);
                cgroupLimitFd_ = limit;
                cgroupUsage_ = openRead(dir + "/memory.usage_in_bytes");
            }
        }
    }
    fixLimits();
}

void SystemMemoryProbe::fixLimits() {
    // The limits are set before a program starts and hardly ever change
    // while it runs: read once, the usage below them on every reading.
    if (cgroupLimitFd_ >= 0) {
        std::uint64_t limit = number(readAll(cgroupLimitFd_));
        // Version 1 reports "no limit" as a huge number.
        if (limit != kUnknown && limit < (1ull << 60)) cgroupLimit_ = limit;
        ::close(cgroupLimitFd_);
        cgroupLimitFd_ = -1;
    }
    if (cgroupLimit_ == kUnknown && cgroupUsage_ >= 0) {
        ::close(cgroupUsage_);
        cgroupUsage_ = -1;
    }
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) addressLimit_ = as.rlim_cur;
}

SystemMemoryProbe::~SystemMemoryProbe() {
    for (int fd : {meminfo_, cgroupLimitFd_, cgroupUsage_, statm_})
        if (fd >= 0) ::close(fd);
}

std::uint64_t SystemMemoryProbe::availableBytes() const {
    constexpr std::int64_t kReuseMs = 250;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const std::int64_t nowMs = static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
    if (lastMs_ >= 0 && nowMs - lastMs_ < kReuseMs) return lastBytes_;
    lastMs_ = nowMs;
    lastBytes_ = measure(nowMs);
    return lastBytes_;
}

std::uint64_t SystemMemoryProbe::systemAvailable(std::int64_t nowMs) const {
    // /proc/meminfo is generated whole on every read, the dearest part of an
    // idle pass by far; sysinfo() costs a tenth of it. MemAvailable is read
    // again every few seconds, and at once when the free memory sysinfo sees
    // moved by more than about a thousandth of the figure (what the figure
    // shows is rounded to a thousandth or coarser, and the page cache moves
    // the free memory by megabytes a second on a busy machine).
    constexpr std::int64_t kFullEveryMs = 5000;
    struct sysinfo si {};
    const bool cheap = ::sysinfo(&si) == 0;
    const std::uint64_t free = cheap ? static_cast<std::uint64_t>(si.freeram) * si.mem_unit : kUnknown;
    const std::uint64_t slack = std::max<std::uint64_t>(256 * 1024, meminfoAvailable_ / 1024);
    if (cheap && meminfoMs_ >= 0 && nowMs - meminfoMs_ < kFullEveryMs &&
        (free > meminfoFree_ ? free - meminfoFree_ : meminfoFree_ - free) < slack)
        return meminfoAvailable_;
    meminfoAvailable_ = kbField(readAll(meminfo_), "MemAvailable");
    meminfoFree_ = free;
    meminfoMs_ = cheap ? nowMs : -1;
    return meminfoAvailable_;
}

std::uint64_t SystemMemoryProbe::measure(std::int64_t nowMs) const {
    std::uint64_t avail = systemAvailable(nowMs);
    if (cgroupLimit_ != kUnknown) avail = std::min(avail, headroom(cgroupLimit_, number(readAll(cgroupUsage_))));
    if (addressLimit_ != kUnknown) {
        // statm's first figure is the size of the address space in pages.
        std::uint64_t pages = number(readAll(statm_));
        std::uint64_t used = pages == kUnknown ? kUnknown : pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        avail = std::min(avail, headroom(addressLimit_, used));
    }
    return avail;  // nothing known: no limit to report
}
