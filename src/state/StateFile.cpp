#include "state/StateFile.h"

#include "framework/base/Cp437.h"
#include "framework/base/Cp437Literal.h"
#include "framework/platform/WriteAll.h"
#include "messages/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cp437::literals;
namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    explicit Fd(int d = -1) : fd(d) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int d = fd;
        fd = -1;
        return d;
    }
};

constexpr std::string_view kTempPrefix = "state.";
constexpr std::size_t kTempRandom = 6;  // mkstemp's XXXXXX

bool isTempName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempRandom || name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A UTF-8 text as the box shows it: in code page 437 where it can be, and
// never with a % the framework's formatter would take for its own.
std::string forBox(std::string_view utf8) {
    std::string cp;
    try {
        cp = cp437::fromUtf8(utf8);
    } catch (const std::invalid_argument&) {
        cp = messages::shown(utf8);
    }
    std::string out;
    for (char c : cp) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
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

std::string StateFile::checkFolder(bool& missing) const {
    missing = false;
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            missing = true;
            return {};
        }
        return messages::reason(errno);
    }
    if (!S_ISDIR(st.st_mode)) return std::string(messages::kStateFolderNotAFolder);
    // Another user could read, replace or plant the state in it.
    if (st.st_uid != ::geteuid()) return std::string(messages::kStateFolderNotOwn);
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return std::string(messages::kStateFolderOthersWrite);
    return {};
}

void StateFile::sweep() const {
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    const int dfd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (!isTempName(e->d_name)) continue;
        Fd f{::openat(dfd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
        if (f.fd < 0 || ::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;  // a save of another program's, under way
        // Held now, and still the file of that name: its save is gone.
        struct stat held {}, named {};
        if (::fstat(f.fd, &held) == 0 && ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev && S_ISREG(named.st_mode))
            ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(dir);
}

StateFile::Loaded StateFile::load(StateSections& sections) const {
    Loaded out;
    if (folder_.empty()) return out;
    bool missing = false;
    if (std::string why = checkFolder(missing); !why.empty()) {
        out.kind = Loaded::Kind::unusable;
        out.why = std::move(why);
        return out;
    }
    if (missing) return out;
    sweep();
    auto bad = [&](std::string why) {
        out.kind = Loaded::Kind::bad;
        out.why = std::move(why);
        std::error_code ec;
        // One copy: the newest bad file replaces an older one, whatever it is.
        fs::remove_all(badPath(), ec);
        if (::rename(path().c_str(), badPath().c_str()) == 0) out.setAside = true;
        else out.setAsideWhy = messages::reason(errno);
        return out;
    };
    struct stat st {};
    if (::lstat(path().c_str(), &st) != 0) {
        if (errno == ENOENT) return out;
        out.kind = Loaded::Kind::unusable;
        out.why = messages::reason(errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) return bad("no es un fichero");
    Fd f{::open(path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (f.fd < 0) return bad(messages::stateUnreadable(errno));
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return bad(messages::stateUnreadable(errno));
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > StateSections::kMaxBytes) break;  // enough to be refused as too large
    }
    out.report = sections.read(text);
    if (!out.report.whole) return bad(cp437::toUtf8(out.report.why));
    out.kind = Loaded::Kind::ok;
    return out;
}

std::string StateFile::Loaded::notice(const fs::path& folder) const {
    switch (kind) {
    case Kind::none: return {};
    case Kind::unusable:
        return std::string("No se puede usar la carpeta del estado, "_cp) + forBox(messages::shown(folder.string())) + ": " +
               forBox(why) + std::string(". Esta sesión no se guardará."_cp);
    case Kind::bad: {
        std::string msg = std::string("No se pudo recuperar la sesión anterior: el estado guardado "_cp) + forBox(why);
        if (setAside) return msg + std::string(". Se ha apartado como state.bad."_cp);
        return msg + std::string(", y no se ha podido apartar ("_cp) + forBox(setAsideWhy) + ").";
    }
    case Kind::ok: break;
    }
    if (report.dropped.empty() && report.skipped == 0) return {};
    constexpr std::size_t kNamed = 2;  // the box has room for no more
    std::string msg = std::string("De la sesión anterior se ha descartado "_cp);
    for (std::size_t i = 0; i < report.dropped.size() && i < kNamed; ++i) {
        if (i > 0) msg += "; ";
        std::string what = report.dropped[i];
        for (std::size_t at = 0; (at = what.find('%', at)) != std::string::npos; at += 2) what.insert(at, 1, '%');
        msg += what;
    }
    std::size_t more = report.dropped.size() > kNamed ? report.dropped.size() - kNamed : 0;
    if (more > 0) msg += " y " + std::to_string(more) + std::string(more == 1 ? " cosa más"_cp : " cosas más"_cp);
    if (report.skipped > 0) {
        if (!report.dropped.empty()) msg += std::string(", y "_cp);
        msg += std::to_string(report.skipped) + std::string(" datos de una versión más nueva de TIVEL"_cp);
        if (!report.writer.empty()) msg += " (" + forBox(report.writer) + ")";
    }
    return msg + std::string(". Lo demás se ha recuperado."_cp);
}

std::string StateFile::save(const StateSections& sections) const {
    if (folder_.empty()) return std::string(messages::kNoStateFolder);
    const std::string where = messages::shown(folder_.string());
    bool missing = false;
    if (std::string why = checkFolder(missing); !why.empty()) return where + ": " + why;
    if (missing) {
        // The first save: the folder is made, for its owner alone.
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec) return messages::failedOn(where, ec.value());
        ::chmod(folder_.c_str(), 0700);
    }
    const std::string text = sections.compose();
    Fd dir{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return messages::failedOn(where, errno);
    std::string tmp;
    Fd f;
    // Locked from its making to its rename, so that a start's sweep leaves
    // it alone; a sweep that took it in the moment before is seen (its name
    // is gone) and another is made.
    for (int tries = 0; f.fd < 0 && tries < 5; ++tries) {
        tmp = (folder_ / "state.XXXXXX").string();
        Fd made{::mkostemp(tmp.data(), O_CLOEXEC)};
        if (made.fd < 0) return messages::failedOn(where, errno);
        struct stat st {};
        if (::flock(made.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(made.fd, &st) == 0 && st.st_nlink > 0) f.fd = made.release();
    }
    if (f.fd < 0) return where + ": " + std::string(messages::kStateNoTemporary);
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return messages::failedOn(messages::shown(path().string()), err);
    };
    if (const int err = writeAll(f.fd, text)) return fail(err);
    if (::fsync(f.fd) != 0) return fail(errno);
    if (::rename(tmp.c_str(), path().c_str()) != 0) return fail(errno);
    // The rename made lasting; without it a crash may give back the state
    // before, whole.
    ::fsync(dir.fd);
    if (::close(f.release()) != 0) return messages::failedOn(messages::shown(path().string()), errno);
    return {};
}
