#pragma once
// Whether a program can be started by exec as it is named: a path, or a
// name without a slash looked up in PATH as execvp does.
#include "framework/platform/Platform.h"

#include <string>

namespace programpath {

// Why exec could not start it, or None: it must be a regular, executable file.
ShellFailure check(const std::string& name);

} // namespace programpath
