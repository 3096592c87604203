#pragma once
// A write of all of a text to a descriptor, going on after a partial write
// or an interruption: 0, or the error that stopped it (ENOSPC for a write
// that wrote nothing). EFBIG past a file-size limit, as the program takes
// SIGXFSZ without dying of it.
#include <string_view>

int writeAll(int fd, std::string_view bytes);
