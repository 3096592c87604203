/*
 * Shrinks the view from the front by what each write took, so the next call starts at the first
 * unwritten byte.
 */
#include "framework/platform/WriteAll.h"

#include <cerrno>
#include <unistd.h>

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}
