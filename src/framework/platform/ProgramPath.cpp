/*
 * Finds out before an exec whether a program name leads to a runnable file: a name with a slash is
 * tested as it stands, one without is joined to each PATH directory in turn until one passes.
 */
#include "framework/platform/ProgramPath.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace programpath {
namespace {

ShellFailure fileFailure(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ShellFailure::NotFound;
    if (S_ISDIR(st.st_mode)) return ShellFailure::IsDirectory;
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return ShellFailure::NotExecutable;
    return ShellFailure::None;
}

} // namespace

ShellFailure check(const std::string& name) {
    if (name.empty()) return ShellFailure::NotFound;
    if (name.find('/') != std::string::npos) return fileFailure(name);
    const char* env = std::getenv("PATH");
    std::string_view dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    // The most telling reason of the directories searched: a file that is
    // there but unusable says more than one that is missing.
    ShellFailure best = ShellFailure::NotFound;
    while (true) {
        auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty entry, as between the colons of "/bin::/usr/bin" or after a trailing one, means
        // the current directory.
        const ShellFailure f = fileFailure((dir.empty() ? std::string(".") : dir) + "/" + name);
        if (f == ShellFailure::None) return f;
        // Only the first such reason is kept, and a usable file in a later directory still wins
        // over it.
        if (f != ShellFailure::NotFound && best == ShellFailure::NotFound) best = f;
        if (colon == std::string_view::npos) return best;
        dirs.remove_prefix(colon + 1);
    }
}

} // namespace programpath
