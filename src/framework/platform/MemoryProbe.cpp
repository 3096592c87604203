#include "framework/platform/MemoryProbe.h"

#include <algorithm>
#include <string_view>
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

// The file's text from its start, in `buf`; procfs and cgroupfs regenerate
// it per read. Nothing is allocated: a reading comes on a wake from a long
// sleep, when every byte touched is cold.
using ReadBuffer = char[4096];
std::string_view readAll(int fd, ReadBuffer& buf) {
    if (fd < 0) return {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    buf[n] = '\0';
    return std::string_view(buf, static_cast<std::size_t>(n));
}

// A "Name:   123 kB" line, in bytes.
std::uint64_t kbField(std::string_view text, std::string_view name) {
    auto at = text.find(name);
    if (at == std::string_view::npos) return kUnknown;
    const char* p = text.data() + at + name.size();  // the text ends in a NUL
    while (*p == ':' || *p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    unsigned long long kb = std::strtoull(p, &end, 10);
    return end == p ? kUnknown : kb * 1024;
}

// One number; "max" (or nonsense) means no limit. The text ends in a NUL.
std::uint64_t number(std::string_view text) {
    if (text.empty() || text.starts_with("max")) return kUnknown;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.data(), &end, 10);
    return end == text.data() ? kUnknown : v;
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
        ReadBuffer buf;
        const std::uint64_t limit = fd >= 0 ? number(readAll(fd, buf)) : kUnknown;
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

namespace {

std::int64_t coarseNowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

} // namespace

std::uint64_t SystemMemoryProbe::availableBytesWithin(std::uint64_t tolerance) const {
    return measure(coarseNowMs(), tolerance);
}

std::uint64_t SystemMemoryProbe::availableBytes() const {
    constexpr std::int64_t kReuseMs = 250;
    const std::int64_t nowMs = coarseNowMs();
    // Near the end every reading is fresh: a lesson loaded in those 250 ms
    // could take what the last reading said was there.
    if (lastMs_ >= 0 && nowMs - lastMs_ < kReuseMs && lastBytes_ >= kFreshBelow) return lastBytes_;
    lastMs_ = nowMs;
    lastBytes_ = measure(nowMs, 0);
    return lastBytes_;
}

bool SystemMemoryProbe::meminfoHolds(const Meminfo& last, std::uint64_t free, std::uint64_t total,
                                     std::int64_t nowMs, std::uint64_t tolerance) {
    // While free memory is plentiful the kernel reclaims nothing, so what
    // MemAvailable counts beyond it (the page cache, reclaimable slab) grows
    // or shrinks only by taking free memory or giving it back: MemAvailable
    // moves no further than the free memory sysinfo() sees. While that moved
    // less than about a thousandth of the figure, or than the caller
    // tolerates, the last MemAvailable still holds; once a minute it is read
    // anyway, for what escapes that (file pages locked, say). Short of free
    // memory the kernel reclaims the cache to keep the free memory level
    // while MemAvailable falls: every reading is then fresh.
    constexpr std::int64_t kFullEveryMs = 60'000;
    if (last.ms < 0 || nowMs - last.ms >= kFullEveryMs || nowMs < last.ms) return false;
    if (free == kUnknown || free < total / 16) return false;
    const std::uint64_t slack = std::max({std::uint64_t{256 * 1024}, last.available / 1024, tolerance});
    return (free > last.free ? free - last.free : last.free - free) < slack;
}

std::uint64_t SystemMemoryProbe::systemAvailable(std::int64_t nowMs, std::uint64_t tolerance) const {
    // /proc/meminfo is generated whole on every read: on a wake from a long
    // sleep it costs several times sysinfo() (about 45 against 10 us here).
    struct sysinfo si {};
    const bool cheap = ::sysinfo(&si) == 0;
    const std::uint64_t free = cheap ? static_cast<std::uint64_t>(si.freeram) * si.mem_unit : kUnknown;
    const std::uint64_t total = cheap ? static_cast<std::uint64_t>(si.totalram) * si.mem_unit : 0;
    if (meminfoHolds(lastMeminfo_, free, total, nowMs, tolerance)) return lastMeminfo_.available;
    ReadBuffer buf;
    lastMeminfo_.available = kbField(readAll(meminfo_, buf), "MemAvailable");
    lastMeminfo_.free = free;
    lastMeminfo_.ms = cheap ? nowMs : -1;
    return lastMeminfo_.available;
}

std::uint64_t SystemMemoryProbe::measure(std::int64_t nowMs, std::uint64_t tolerance) const {
    std::uint64_t avail = systemAvailable(nowMs, tolerance);
    ReadBuffer buf;
    if (cgroupLimit_ != kUnknown) avail = std::min(avail, headroom(cgroupLimit_, number(readAll(cgroupUsage_, buf))));
    if (addressLimit_ != kUnknown) {
        // statm's first figure is the size of the address space in pages.
        std::uint64_t pages = number(readAll(statm_, buf));
        std::uint64_t used = pages == kUnknown ? kUnknown : pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        avail = std::min(avail, headroom(addressLimit_, used));
    }
    return avail;  // nothing known: no limit to report
}
