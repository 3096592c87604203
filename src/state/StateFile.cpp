#include "state/StateFile.h"

#include "framework/Cp437Literal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cp437::literals;
namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string errorText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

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

std::string StateFile::save(const DesktopState& state) const {
    if (folder_.empty()) return "no folder for it: neither XDG_STATE_HOME nor HOME names one";
    std::string tmpl = (folder_ / "state.XXXXXX").string();
    Fd f{::mkostemp(tmpl.data(), O_CLOEXEC)};
    if (f.fd < 0 && errno == ENOENT) {
        // The first save: the folder is made, for its owner alone. Later
        // saves go straight to their file.
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec) return folder_.string() + ": " + ec.message();
        ::chmod(folder_.c_str(), 0700);
        tmpl = (folder_ / "state.XXXXXX").string();
        f.fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    }
    if (f.fd < 0) return errorText(folder_.string(), errno);
    const std::string tmp = tmpl;
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return errorText(path().string(), err);
    };
    const std::string text = state.toText();
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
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
