#include "framework/platform/terminal/RestoreStack.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

RestoreStack& RestoreStack::instance() {
    static RestoreStack stack;
    return stack;
}

bool RestoreStack::pushBytes(int fd, std::string_view bytes, When when) {
    if (static_cast<std::size_t>(count_) >= kMaxSteps || bytes.size() > kMaxBytes) return false;
    Step& s = steps_[static_cast<std::size_t>(count_)];
    s.kind = Step::Kind::Bytes;
    s.when = when;
    s.fd = fd;
    s.length = bytes.size();
    std::memcpy(s.bytes, bytes.data(), bytes.size());
    std::atomic_signal_fence(std::memory_order_release);
    count_ = count_ + 1;
    return true;
}

bool RestoreStack::pushTermios(int fd, const termios& saved, When when) {
    if (static_cast<std::size_t>(count_) >= kMaxSteps) return false;
    Step& s = steps_[static_cast<std::size_t>(count_)];
    s.kind = Step::Kind::Termios;
    s.when = when;
    s.fd = fd;
    s.tio = saved;
    std::atomic_signal_fence(std::memory_order_release);
    count_ = count_ + 1;
    return true;
}

void RestoreStack::unwind(Path path) const noexcept {
    const int savedErrno = errno;
    for (std::size_t i = static_cast<std::size_t>(count_); i-- > 0;) {
        const Step& s = steps_[i];
        if (s.when == When::EmergencyOnly && path == Path::Orderly) continue;
        if (s.kind == Step::Kind::Termios) {
            while (tcsetattr(s.fd, TCSADRAIN, &s.tio) < 0 && errno == EINTR) {}
            continue;
        }
        std::size_t done = 0;
        while (done < s.length) {
            ssize_t n = ::write(s.fd, s.bytes + done, s.length - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // the terminal is gone; go on with the rest
            done += static_cast<std::size_t>(n);
        }
    }
    errno = savedErrno;
}

void RestoreStack::clear() noexcept { count_ = 0; }
