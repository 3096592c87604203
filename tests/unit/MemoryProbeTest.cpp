// The memory figure of the real system: what it reads, and that memory taken
// shows at once even though MemAvailable is not read on every pass.
#include "framework/platform/MemoryProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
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
    const std::uint64_t after = probe.availableBytes();
    const std::uint64_t system = meminfoKb("MemAvailable") * 1024;
    EXPECT_LT(gap(after, system), static_cast<std::int64_t>(taken / 4))
        << "probe " << after << ", MemAvailable " << system << ", before " << before;
}

} // namespace
