// The memory figure of the real system: what it reads, and that memory taken
// shows at once even though MemAvailable is not read on every pass.
#include "framework/platform/MemoryProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <thread>

namespace {

std::uint64_t meminfoKb(const std::string& field) {
    std::ifstream in("/proc/meminfo");
    for (std::string name; in >> name;) {
        std::uint64_t kb = 0;
        in >> kb;
        if (name == field + ":") return kb;
        in.ignore(64, '\n');
    }
    return 0;
}

std::int64_t gap(std::uint64_t a, std::uint64_t b) {
    return a > b ? static_cast<std::int64_t>(a - b) : static_cast<std::int64_t>(b - a);
}

// Other programs move the system's memory meanwhile, so the probe is held
// against MemAvailable read at the same moment, not against its own earlier figure.
TEST(SystemMemoryProbe, FollowsMemAvailableWhenMemoryIsTaken) {
    SystemMemoryProbe probe;
    const std::uint64_t before = probe.availableBytes();
    ASSERT_GT(before, 0u);
    EXPECT_LE(before, meminfoKb("MemTotal") * 1024);
    // Well above what the probe lets pass unread (a thousandth of the figure).
    const std::size_t taken = std::max<std::size_t>(64u << 20, static_cast<std::size_t>(before / 256));
    if (before < 4 * taken) GTEST_SKIP() << "too little memory free to take " << (taken >> 20) << " MiB";
    if (gap(before, meminfoKb("MemAvailable") * 1024) > static_cast<std::int64_t>(taken / 4))
        GTEST_SKIP() << "a cgroup or address-space limit is tighter than MemAvailable";

    // Past the time a reading is reused for, then memory taken and touched.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::unique_ptr<char[]> block(new char[taken]);
    std::memset(block.get(), 1, taken);
    // On a busy machine MemAvailable can move by more than the tolerance
    // between two reads; the probe is judged only at a moment when the
    // system's own figure held still around it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::uint64_t systemBefore = meminfoKb("MemAvailable") * 1024;
        const std::uint64_t after = probe.availableBytes();
        const std::uint64_t system = meminfoKb("MemAvailable") * 1024;
        if (gap(systemBefore, system) > static_cast<std::int64_t>(taken / 8)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        // The probe may let a change of about a thousandth of the figure pass
        // unread, a quarter of what was taken: half of it must show.
        EXPECT_LT(gap(after, system), static_cast<std::int64_t>(taken / 2))
            << "probe " << after << ", MemAvailable " << system << ", before " << before;
        return;
    }
    GTEST_SKIP() << "the system's free memory never held still long enough to compare";
}

// When the last MemAvailable may stand for a new reading: only while free
// memory is plentiful and has not moved, and never for long.
TEST(SystemMemoryProbe, MemAvailableIsReadAgainWhenItMayHaveMoved) {
    constexpr std::uint64_t kGiB = 1ull << 30, total = 16 * kGiB;
    const SystemMemoryProbe::Meminfo last{8 * kGiB, 6 * kGiB, 10'000};
    struct Case {
        const char* name;
        std::uint64_t free;
        std::int64_t ms;
        bool holds;
    };
    const Case cases[] = {
        {"the same free memory, a moment later", 6 * kGiB, 10'005, true},
        {"free memory moved by less than a thousandth of the figure", 6 * kGiB + 7 * (1 << 20), 15'000, true},
        {"free memory fell by a thousandth of it", 6 * kGiB - 8 * (1 << 20), 15'000, false},
        {"free memory rose by more", 6 * kGiB + 100 * (1 << 20), 15'000, false},
        {"a minute later", 6 * kGiB, 70'000, false},
        {"the clock went back", 6 * kGiB, 9'000, false},
        {"free memory unknown", ~std::uint64_t{0}, 10'005, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SystemMemoryProbe::meminfoHolds(last, k.free, total, k.ms), k.holds) << k.name;
    // A caller that tolerates more (a figure shown in whole G) lets more pass,
    // never a minute's age or a short supply.
    constexpr std::uint64_t kMiB = 1 << 20;
    EXPECT_TRUE(SystemMemoryProbe::meminfoHolds(last, 6 * kGiB - 300 * kMiB, total, 15'000, 400 * kMiB));
    EXPECT_FALSE(SystemMemoryProbe::meminfoHolds(last, 6 * kGiB - 400 * kMiB, total, 15'000, 400 * kMiB));
    EXPECT_FALSE(SystemMemoryProbe::meminfoHolds(last, 6 * kGiB, total, 70'000, 400 * kMiB));
    // Short of free memory the kernel reclaims the cache while the free
    // memory stays level: every reading is fresh.
    const SystemMemoryProbe::Meminfo tight{8 * kGiB, total / 20, 10'000};
    EXPECT_FALSE(SystemMemoryProbe::meminfoHolds(tight, total / 20, total, 10'005));
    EXPECT_FALSE(SystemMemoryProbe::meminfoHolds(SystemMemoryProbe::Meminfo{}, 6 * kGiB, total, 10'005))
        << "nothing read yet";
    // A small figure is still read again when a quarter of a megabyte moves.
    const SystemMemoryProbe::Meminfo small{64 << 20, 2 * kGiB, 10'000};
    EXPECT_TRUE(SystemMemoryProbe::meminfoHolds(small, 2 * kGiB + 200 * 1024, total, 11'000));
    EXPECT_FALSE(SystemMemoryProbe::meminfoHolds(small, 2 * kGiB + 300 * 1024, total, 11'000));
}

// A made-up system under a scratch directory: /proc files and cgroup mounts.
class FakeSystem {
public:
    FakeSystem() {
        char tmpl[] = "/tmp/tivel-probe-XXXXXX";
        root_ = ::mkdtemp(tmpl);
        file("/proc/meminfo", "MemTotal:       16000000 kB\nMemAvailable:    8000000 kB\n");
    }
    ~FakeSystem() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void file(const std::string& path, const std::string& body) const {
        const std::filesystem::path p = root_ + path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << body;
    }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

constexpr std::uint64_t kMiB = 1 << 20;

struct CgroupLayout {
    const char* name;
    std::function<void(const FakeSystem&)> make;
    std::uint64_t expected;  // what the probe reports
};

// Where a cgroup's limit is found, whatever the mount shows at its top.
TEST(SystemMemoryProbe, FindsTheCgroupLimitWhereTheLayoutPutsIt) {
    const std::uint64_t system = 8000000ull * 1024;
    const CgroupLayout layouts[] = {
        {"v1 in a container: the mount's top is the container's cgroup",
         [](const FakeSystem& s) {
             s.file("/proc/self/cgroup", "5:cpu,cpuacct:/docker/abc\n4:memory:/docker/abc\n0::/docker/abc\n");
             s.file("/proc/self/mountinfo",
                    "30 25 0:26 / /sys/fs/cgroup ro - tmpfs tmpfs ro\n"
                    "35 30 0:31 /docker/abc /sys/fs/cgroup/cpu,cpuacct ro - cgroup cgroup rw,cpu,cpuacct\n"
                    "36 30 0:32 /docker/abc /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n");
             s.file("/sys/fs/cgroup/memory/memory.limit_in_bytes", std::to_string(64 * kMiB) + "\n");
             s.file("/sys/fs/cgroup/memory/memory.usage_in_bytes", std::to_string(16 * kMiB) + "\n");
         },
         48 * kMiB},
        {"v1 on the host, mounted elsewhere, the limit on a parent",
         [](const FakeSystem& s) {
             s.file("/proc/self/cgroup", "4:memory:/user/me/session\n");
             s.file("/proc/self/mountinfo", "36 30 0:32 / /cg/mem rw - cgroup cgroup rw,memory\n");
             s.file("/cg/mem/user/me/session/memory.limit_in_bytes", "9223372036854771712\n");
             s.file("/cg/mem/user/me/session/memory.usage_in_bytes", std::to_string(10 * kMiB) + "\n");
             s.file("/cg/mem/user/me/memory.limit_in_bytes", std::to_string(100 * kMiB) + "\n");
             s.file("/cg/mem/user/me/memory.usage_in_bytes", std::to_string(30 * kMiB) + "\n");
             s.file("/cg/mem/memory.limit_in_bytes", "9223372036854771712\n");
         },
         70 * kMiB},
        {"v2 in a container with its own cgroup namespace",
         [](const FakeSystem& s) {
             s.file("/proc/self/cgroup", "0::/\n");
             s.file("/proc/self/mountinfo", "30 25 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
             s.file("/sys/fs/cgroup/memory.max", std::to_string(32 * kMiB) + "\n");
             s.file("/sys/fs/cgroup/memory.current", std::to_string(2 * kMiB) + "\n");
         },
         30 * kMiB},
        {"v2 in a container without one: the host's path, the mount's top ours",
         [](const FakeSystem& s) {
             s.file("/proc/self/cgroup", "0::/system.slice/docker-abc.scope\n");
             s.file("/proc/self/mountinfo",
                    "30 25 0:26 /system.slice/docker-abc.scope /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
             s.file("/sys/fs/cgroup/memory.max", std::to_string(20 * kMiB) + "\n");
             s.file("/sys/fs/cgroup/memory.current", std::to_string(5 * kMiB) + "\n");
         },
         15 * kMiB},
        {"v2 without a limit anywhere",
         [](const FakeSystem& s) {
             s.file("/proc/self/cgroup", "0::/user.slice\n");
             s.file("/proc/self/mountinfo", "30 25 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
             s.file("/sys/fs/cgroup/user.slice/memory.max", "max\n");
             s.file("/sys/fs/cgroup/user.slice/memory.current", std::to_string(5 * kMiB) + "\n");
         },
         system},
    };
    rlimit as{};
    ::getrlimit(RLIMIT_AS, &as);
    if (as.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "an address-space limit would bound the figure";
    for (const CgroupLayout& l : layouts) {
        FakeSystem s;
        l.make(s);
        SystemMemoryProbe probe(s.root());
        EXPECT_EQ(probe.availableBytes() / kMiB, l.expected / kMiB) << l.name;
    }
}

} // namespace
