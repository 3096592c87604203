#include "examples/ExampleFile.h"

#include "framework/base/Cp437Literal.h"
#include "messages/Messages.h"

#include <cerrno>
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
    case EDQUOT:
    case EFBIG: return std::string("no queda sitio en el disco"_cp);
    case EISDIR: return std::string("es una carpeta"_cp);
    case EROFS: return std::string("el disco es de solo lectura"_cp);
    case ENAMETOOLONG: return std::string("el nombre es demasiado largo"_cp);
    default: return messages::reasonOnScreen(error);
    }
}

std::string ExampleFile::write(const std::filesystem::path& path, std::string_view text) {
    if (path.filename().empty()) return std::string("falta el nombre del fichero"_cp);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string tmp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return reason(errno);
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return reason(error);
    };
    // The modes a new file of the reader's gets, not the temporary file's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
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
