#pragma once
// The steps that give the terminal back, newest first. Built while the
// platform starts (and may allocate then); unwinding only writes bytes and
// calls tcsetattr, so a signal handler can run it at any moment.
#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>
#include <termios.h>

class RestoreStack {
public:
    // Steps marked EmergencyOnly matter only when the program was cut short
    // (ending an escape sequence it was half-way through writing).
    enum class When { Always, EmergencyOnly };
    enum class Path { Orderly, Emergency };

    // The one the signal handlers unwind.
    static RestoreStack& instance();

    // Returns false when full or too long; nothing is pushed then.
    bool pushBytes(int fd, std::string_view bytes, When when = When::Always);
    bool pushTermios(int fd, const termios& saved, When when = When::Always);

    // Undoes every step, newest first; the steps stay, so suspending and
    // resuming unwind the same ones again.
    void unwind(Path path) const noexcept;
    void clear() noexcept;
    std::size_t size() const noexcept { return static_cast<std::size_t>(count_); }

private:
    static constexpr std::size_t kMaxSteps = 8;
    static constexpr std::size_t kMaxBytes = 512;
    struct Step {
        enum class Kind { Bytes, Termios } kind = Kind::Bytes;
        When when = When::Always;
        int fd = -1;
        std::size_t length = 0;
        char bytes[kMaxBytes] = {};
        termios tio = {};
    };
    std::array<Step, kMaxSteps> steps_{};
    volatile std::sig_atomic_t count_ = 0;
};
