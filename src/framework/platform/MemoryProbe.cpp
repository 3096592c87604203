#include "framework/platform/MemoryProbe.h"

#include <algorithm>
#include <vector>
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

namespace {

// A line's fields split at blanks.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (end > i) out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

std::string readFile(const std::string& path) {
    const int fd = openRead(path);
    std::string text;
    for (char buf[4096];;) {
        const ssize_t n = fd >= 0 ? ::read(fd, buf, sizeof buf) : -1;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    return text;
}

bool hasWord(const std::string& list, const std::string& word) {
    for (std::size_t start = 0, end; start <= list.size(); start = end + 1) {
        end = std::min(list.find(',', start), list.size());
        if (list.compare(start, end - start, word) == 0) return true;
    }
    return false;
}

} // namespace

SystemMemoryProbe::SystemMemoryProbe(const std::string& root) {
    meminfo_ = openRead(root + "/proc/meminfo");
    statm_ = openRead(root + "/proc/self/statm");
    // The memory cgroup: version 1's "N:memory:/path" if that hierarchy is
    // used, else version 2's unified "0::/path".
    std::string v1Path, v2Path;
    bool v1 = false, v2 = false;
    for (const std::string& line : lines(readFile(root + "/proc/self/cgroup"))) {
        const auto a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos) continue;
        const std::string controllers = line.substr(a + 1, b - a - 1);
        if (line.compare(0, a, "0") == 0 && controllers.empty()) v2 = true, v2Path = line.substr(b + 1);
        else if (hasWord(controllers, "memory")) v1 = true, v1Path = line.substr(b + 1);
    }
    if (!v1 && !v2) {
        fixLimits();
        return;
    }
    // Where that hierarchy is mounted, and which of its cgroups the mount
    // shows at its top: in a container the mount's root is the container's
    // own cgroup, while /proc/self/cgroup names it from the host's root.
    std::string mountPoint = v1 ? "/sys/fs/cgroup/memory" : "/sys/fs/cgroup", mountRoot = "/";
    for (const std::string& line : lines(readFile(root + "/proc/self/mountinfo"))) {
        const std::vector<std::string> f = fields(line);
        const auto dash = std::find(f.begin(), f.end(), "-");
        if (f.size() < 5 || dash == f.end() || dash + 3 > f.end()) continue;
        const std::string& type = dash[1];
        const bool match = v1 ? type == "cgroup" && hasWord(dash[3], "memory") : type == "cgroup2";
        if (!match) continue;
        mountRoot = f[3];
        mountPoint = f[4];
        break;
    }
    std::string path = v1 ? v1Path : v2Path;
    if (mountRoot != "/" && path.compare(0, mountRoot.size(), mountRoot) == 0 &&
        (path.size() == mountRoot.size() || path[mountRoot.size()] == '/'))
        path.erase(0, mountRoot.size());
    else if (mountRoot != "/")
        path.clear();  // not below the mount's top: the top is ours
    // The tightest limit from our cgroup up to the mount's top; a parent's
    // limit holds for everything below it.
    const char* limitName = v1 ? "/memory.limit_in_bytes" : "/memory.max";
    const char* usageName = v1 ? "/memory.usage_in_bytes" : "/memory.current";
    std::uint64_t best = kUnknown;
    for (std::string rel = path;;) {
        while (rel.size() > 1 && rel.back() == '/') rel.pop_back();
        const std::string dir = root + mountPoint + (rel == "/" ? "" : rel);
        const int fd = openRead(dir + limitName);
        const std::uint64_t limit = fd >= 0 ? number(readAll(fd)) : kUnknown;
        if (fd >= 0) ::close(fd);
        // Version 1 reports "no limit" as a huge number.
        if (limit != kUnknown && limit < (1ull << 60) && (best == kUnknown || limit < best)) {
            const int usage = openRead(dir + usageName);
            if (usage >= 0) {
                if (cgroupUsage_ >= 0) ::close(cgroupUsage_);
                cgroupUsage_ = usage;
                best = limit;
            }
        }
        const auto slash = rel.rfind('/');
        if (rel.empty() || rel == "/" || slash == std::string::npos) break;
        rel.erase(slash == 0 ? 1 : slash);
    }
    cgroupLimit_ = best;
    fixLimits();
}

void SystemMemoryProbe::fixLimits() {
    // The limits are set before a program starts and hardly ever change
    // while it runs: read once, the usage below them on every reading.
    if (cgroupLimit_ == kUnknown && cgroupUsage_ >= 0) {
        ::close(cgroupUsage_);
        cgroupUsage_ = -1;
    }
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) addressLimit_ = as.rlim_cur;
}

SystemMemoryProbe::~SystemMemoryProbe() {
    for (int fd : {meminfo_, cgroupUsage_, statm_})
        if (fd >= 0) ::close(fd);
}

std::uint64_t SystemMemoryProbe::availableBytes() const {
    constexpr std::int64_t kReuseMs = 250;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const std::int64_t nowMs = static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
    // Near the end every reading is fresh: a lesson loaded in those 250 ms
    // could take what the last reading said was there.
    if (lastMs_ >= 0 && nowMs - lastMs_ < kReuseMs && lastBytes_ >= kFreshBelow) return lastBytes_;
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
