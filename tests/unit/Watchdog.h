#pragma once
// Ends the test binary when the code under test stops making progress: a
// hang would otherwise sit until the test runner's own time-out, with no word
// on what it was doing. beat() marks progress; onHang() says what was going
// on (it runs on the watchdog's thread, then the process aborts).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

class Watchdog {
public:
    Watchdog(std::chrono::milliseconds bound, std::function<void()> onHang)
        : bound_(bound), onHang_(std::move(onHang)), last_(now()), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void beat() { last_.store(now(), std::memory_order_relaxed); }

private:
    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            if (stop_) break;
            if (now() - last_.load(std::memory_order_relaxed) > bound_.count()) {
                std::fprintf(stderr, "watchdog: no progress for %lld ms\n", static_cast<long long>(bound_.count()));
                if (onHang_) onHang_();
                std::fflush(nullptr);
                std::abort();
            }
        }
    }

    std::chrono::milliseconds bound_;
    std::function<void()> onHang_;
    std::atomic<std::int64_t> last_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
