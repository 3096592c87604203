#include "state/StateFile.h"

#include "framework/base/Cp437Literal.h"
#include "messages/Messages.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <utility>

using namespace cp437::literals;
namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int d) : fd(d) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The folder locked with flock(): exclusively by a save from its temporary
// file to its rename, shared by a load. A save that finishes after its
// program ended holds it until then, so that the next program's load,
// however soon it starts, reads what was saved. A saver stuck on a dead
// disk must not hang every start: after a few seconds the lock is given up
// (the rename keeps the file whole either way). `locked` says how it went.
struct FolderLock {
    Fd fd;
    bool locked = false;
};

FolderLock lockFolder(const fs::path& folder, int how) {
    constexpr int kTries = 3000, kPauseUs = 1000;
    FolderLock lock{Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), false};
    for (int i = 0; lock.fd.fd >= 0 && i < kTries; ++i) {
        if (::flock(lock.fd.fd, how | LOCK_NB) == 0) {
            lock.locked = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        ::usleep(kPauseUs);
    }
    return lock;
}

// What a save left to finish after its program runs, with what it needs
// kept in its own memory.
struct Finisher {
    int fd, lockFd;
    char tmp[PATH_MAX], path[PATH_MAX];
};

void closeAllBut(int a, int b) {
    if (a > b) std::swap(a, b);
    auto closeRange = [](unsigned from, unsigned to) {  // both included
        if (from > to || ::close_range(from, to, 0) == 0) return;
        for (unsigned fd = from; fd <= std::min(to, 1023u); ++fd) ::close(static_cast<int>(fd));
    };
    if (a > 0) closeRange(0, static_cast<unsigned>(a) - 1);
    closeRange(static_cast<unsigned>(a) + 1, static_cast<unsigned>(b) - 1);
    closeRange(static_cast<unsigned>(b) + 1, ~0u);
}

// Runs in the ending program's memory (shared, not copied: copying a large
// program's pages costs more than the flush it spares, and the memory is
// then let go when this ends, not while the program's end is awaited), on a
// stack of its own. Only system calls: the program's memory is not to be
// touched but for what it prepared; its errno alone may be written, on a
// failure.
int finishSave(void* arg) {
    const auto* f = static_cast<const Finisher*>(arg);
    ::setsid();  // the terminal's hangup is no longer ours
    closeAllBut(f->fd, f->lockFd);  // nor the terminal: it is not held open
    bool ok = ::fsync(f->fd) == 0;
    ok = ::close(f->fd) == 0 && ok;
    ok = ok && ::rename(f->tmp, f->path) == 0;
    if (!ok) ::unlink(f->tmp);
    ::_exit(ok ? 0 : 1);  // the lock goes with the last descriptor
}

// Starts finishSave for a saved temporary file; false when it could not be
// started (the caller then finishes the save itself).
bool finishLater(int fd, int lockFd, const std::string& tmp, const std::string& path) {
    if (tmp.size() >= PATH_MAX || path.size() >= PATH_MAX) return false;
    constexpr std::size_t kStack = 64 * 1024;
    // Never unmapped: it is the finisher's until it ends, and this program
    // ends first (a program that goes on loses 64 KiB a save).
    void* block = ::mmap(nullptr, sizeof(Finisher) + kStack, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (block == MAP_FAILED) return false;
    auto* f = new (block) Finisher{fd, lockFd, {}, {}};
    std::memcpy(f->tmp, tmp.c_str(), tmp.size() + 1);
    std::memcpy(f->path, path.c_str(), path.size() + 1);
    char* stackTop = static_cast<char*>(block) + sizeof(Finisher) + kStack;
    // Started with every signal blocked, and it never unblocks them: the
    // hangup sent to our process group when the terminal's session ends
    // must not cut the save short.
    sigset_t all, before;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, &before);
    const int pid = ::clone(finishSave, stackTop, CLONE_VM | SIGCHLD, f);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (pid < 0) ::munmap(block, sizeof(Finisher) + kStack);
    return pid > 0;
}

} // namespace

fs::path StateFile::folderFromEnvironment() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // A relative value is to be ignored, as if it were not set.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "tivel";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : nullptr;
    }
    if (!home) return {};
    return fs::path(home) / ".local" / "state" / "tivel";
}

void StateFile::putAside() const {
    std::error_code ec;
    // One copy: the newest bad file replaces an older one, whatever it is.
    fs::remove_all(badPath(), ec);
    fs::rename(path(), badPath(), ec);
}

StateFile::Loaded StateFile::load(const DesktopState::LineCount& lines) const {
    Loaded out;
    if (folder_.empty()) return out;
    auto bad = [&](std::string why) {
        out.kind = Loaded::Kind::bad;
        out.why = std::move(why);
        out.state = {};
        putAside();
        return out;
    };
    // A save still finishing (its program just ended) is waited for.
    const FolderLock lock = lockFolder(folder_, LOCK_SH);
    struct stat st {};
    if (::lstat(path().c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return bad(std::string("no se puede leer"_cp));
    }
    if (!S_ISREG(st.st_mode)) return bad(std::string("no es un fichero"_cp));
    if (static_cast<std::size_t>(st.st_size) > DesktopState::kMaxBytes) return bad(std::string("es demasiado grande"_cp));
    Fd f{::open(path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (f.fd < 0) return bad(std::string("no se puede leer"_cp));
    std::string text;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return bad(std::string("no se puede leer"_cp));
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > DesktopState::kMaxBytes) return bad(std::string("es demasiado grande"_cp));
    }
    std::string why;
    if (!DesktopState::parse(text, lines, out.state, why)) return bad(why);
    out.kind = Loaded::Kind::ok;
    return out;
}

std::string StateFile::save(const DesktopState& state) const { return write(state, false); }

std::string StateFile::saveLeaving(const DesktopState& state) const { return write(state, true); }

void StateFile::awaitSaves() const {
    if (!folder_.empty()) lockFolder(folder_, LOCK_SH);
}

std::string StateFile::write(const DesktopState& state, bool leaving) const {
    if (folder_.empty()) return std::string(messages::kNoStateFolder);
    std::string tmpl = (folder_ / "state.XXXXXX").string();
    Fd f{::mkostemp(tmpl.data(), O_CLOEXEC)};
    if (f.fd < 0 && errno == ENOENT) {
        // The first save: the folder is made, for its owner alone. Later
        // saves go straight to their file.
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec) return messages::failedOn(folder_.string(), ec.value());
        ::chmod(folder_.c_str(), 0700);
        tmpl = (folder_ / "state.XXXXXX").string();
        f.fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    }
    if (f.fd < 0) return messages::failedOn(folder_.string(), errno);
    const std::string tmp = tmpl;
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return messages::failedOn(path().string(), err);
    };
    // Taken before the file is written: two programs that end one after
    // the other put their files in place in that order.
    const FolderLock lock = lockFolder(folder_, LOCK_EX);
    const std::string text = state.toText();
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // The flush to the disk, most of a save's time, and the rename after it
    // may outlive a program that is ending; only under the lock, which the
    // next program's load waits for.
    if (leaving && lock.locked && finishLater(f.fd, lock.fd.fd, tmp, path().string())) return {};
    if (::fsync(f.fd) != 0) return fail(errno);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail(errno);
    // The folder is not flushed after the rename: a crash may then lose the
    // rename, which leaves the old state, whole; flushing it costs a journal
    // commit, several times the rest of the save.
    if (::rename(tmp.c_str(), path().c_str()) != 0) return fail(errno);
    return {};
}
