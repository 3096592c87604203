#include "examples/ExampleFile.h"

#include "framework/platform/WriteAll.h"

#include "framework/base/Cp437Literal.h"
#include "messages/Messages.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cp437::literals;

const ProgramListing* ExampleFile::find(const std::vector<ProgramListing>& listings, int line) {
    for (const ProgramListing& p : listings)
        if (p.lastLine >= line) return &p;
    return nullptr;
}

ExampleFile::Found ExampleFile::at(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Found::nothing;
    if (S_ISDIR(st.st_mode)) return Found::folder;
    return S_ISREG(st.st_mode) ? Found::file : Found::other;
}

std::string ExampleFile::reason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return std::string("la carpeta no existe"_cp);
    case EACCES:
    case EPERM: return std::string("no hay permiso para escribir ahí"_cp);
    case ENOSPC:
    case EDQUOT: return std::string("no queda sitio en el disco"_cp);
    case EFBIG: return std::string("pasa del tamaño de fichero permitido (ulimit -f)"_cp);
    case EISDIR: return std::string("es una carpeta"_cp);
    case EROFS: return std::string("el disco es de solo lectura"_cp);
    case ENAMETOOLONG: return std::string("el nombre es demasiado largo"_cp);
    default: return messages::reasonOnScreen(error);
    }
}

namespace {

// The temporary file's name beside `name`: a dot, the name, a dot and six
// random letters, with the name cut so that it fits where the name fits.
std::string temporaryName(const std::filesystem::path& folder, const std::string& name) {
    long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (most <= 0) most = NAME_MAX;
    constexpr std::size_t kAround = 8;  // "." and ".XXXXXX"
    const std::size_t room = static_cast<std::size_t>(most) > kAround ? static_cast<std::size_t>(most) - kAround : 1;
    return "." + name.substr(0, room) + ".XXXXXX";
}

} // namespace

std::string ExampleFile::write(const std::filesystem::path& given, std::string_view text) {
    if (given.filename().empty()) return std::string("falta el nombre del fichero"_cp);
    std::filesystem::path path = given;
    struct stat st {};
    bool replacing = ::stat(given.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (replacing) {
        // Through a symbolic link, the file it names is the one written.
        std::error_code ec;
        if (std::filesystem::is_symlink(given, ec)) {
            const std::filesystem::path target = std::filesystem::canonical(given, ec);
            if (!ec) path = target;
        }
    }
    if (replacing && st.st_nlink > 1) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return reason(errno);
        int error = writeAll(fd, text);
        if (!error && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) error = errno;
        if (!error && ::fsync(fd) != 0) error = errno;
        if (::close(fd) != 0 && !error) error = errno;
        return error ? reason(error) : std::string();
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string tmp = (folder / temporaryName(folder, path.filename().string())).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return reason(errno);
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return reason(error);
    };
    if (replacing) {
        // The file replaced keeps what it was: its mode, its owner where we may give it.
        ::fchmod(fd, st.st_mode & 07777);
        // Not ours to give, it becomes the writer's, as a new file would.
        [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
    } else {
        // The modes a new file of the reader's gets, not the temporary file's.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (const int error = writeAll(fd, text)) return fail(error);
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return reason(error);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return reason(error);
    }
    return {};
}
