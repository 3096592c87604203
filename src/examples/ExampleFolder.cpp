/*
 * Finds the home folder and the examples folder in it, and turns typed names into paths and paths
 * into screen text. make() and resolve() build on path(), which builds on home(). Nothing is kept
 * between calls, so a changed HOME takes effect at once.
 */
#include "examples/ExampleFolder.h"

#include "examples/ExampleFile.h"
#include "framework/base/Cp437.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path ExampleFolder::home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

fs::path ExampleFolder::path() {
    const fs::path h = home();
    // Without a home folder the name is relative to the working directory.
    return h.empty() ? fs::path("tivel-ejemplos") : h / "tivel-ejemplos";
}

std::string ExampleFolder::make() {
    const fs::path p = path();
    if (::mkdir(p.c_str(), 0777) == 0) return {};
    const int error = errno;
    struct stat st {};
    // A folder already there is success, so callers may call make() each time. Anything else of
    // that name is reported as ENOTDIR.
    if (error == EEXIST && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    return ExampleFile::reason(error == EEXIST ? ENOTDIR : error);
}

fs::path ExampleFolder::resolve(std::string_view typed) {
    if (typed == "~") return home();
    if (typed.starts_with("~/")) return home() / fs::path(std::string(typed.substr(2)));
    const fs::path p{std::string(typed)};
    return p.is_absolute() ? p : path() / p;
}

std::string ExampleFolder::shown(const fs::path& p) {
    std::string text;
    try {
        text = cp437::fromUtf8(p.string());
    } catch (const std::invalid_argument&) {
        for (unsigned char c : p.string()) text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}
